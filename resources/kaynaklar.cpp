/*
 * Looks up SVG pictures compiled into the program's resources and builds the code-to-picture and
 * code-to-text tables that views use for stock statuses, document types and yes/no columns.
 */
#include "resources/kaynaklar.h"

#include <QFile>

using namespace Qt::StringLiterals;

QString ResimYolu(const QString &ad)
{
    // The ":/simgeler/" folder is tried before ":/resimler/", so a name found in both resolves to
    // the first; an empty string means neither holds it.
    const QString simge = u":/simgeler/"_s + ad + u".svg"_s;
    if (QFile::exists(simge))
        return simge;
    const QString resim = u":/resimler/"_s + ad + u".svg"_s;
    return QFile::exists(resim) ? resim : QString();
}

QIcon Simge(const QString &ad)
{
    const QString yol = ResimYolu(ad);
    // An empty path yields a null icon instead of an icon built from nothing.
    return yol.isEmpty() ? QIcon() : QIcon(yol);
}

QHash<int, QIcon> StokDurumSimgeleri()
{
    QHash<int, QIcon> simgeler;
    // Codes 0 to 5 map to "durum-0" to "durum-5"; a missing picture is stored as a null icon.
    for (int kod = 0; kod <= 5; ++kod)
        simgeler.insert(kod, Simge(u"durum-"_s + QString::number(kod)));
    return simgeler;
}

QHash<int, QString> StokDurumMetinleri()
{
    return {{0, u"Yok"_s},   {1, u"Var"_s},          {2, u"Telefon Açınız"_s},
            {3, u"Yolda"_s}, {4, u"Özel Sipariş"_s}, {5, u"Tedarik Sürecinde"_s}};
}

QHash<int, QIcon> DosyaTuruSimgeleri()
{
    QHash<int, QIcon> simgeler;
    for (int kod = 0; kod <= 6; ++kod)
        simgeler.insert(kod, Simge(u"dosyaturu-"_s + QString::number(kod)));
    return simgeler;
}

QHash<int, QIcon> EvetHayirSimgeleri()
{
    return {{1, Simge(u"evet"_s)}, {0, Simge(u"hayir"_s)}};
}
