/*
 * Reads and writes the remembered login in an INI file by hand, one line at a time, so that a
 * write keeps the file's other sections, keys and comments. A small parser classifies each line as
 * a section header or a key/value pair. Reading keeps the first match of each key inside
 * "kullanici". Writing rewrites those lines in place, or adds missing ones after the section's
 * last key line. The password goes to a secret store when one is in place and takes it; a
 * mutex-guarded slot holds that store, filled on first use from the desktop probe unless
 * SifreKasasiKur set it first.
 */
#include "app/utils/ayarlar.h"

#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <qt6keychain/keychain.h>

#include "ortak/klasorler.h"

using namespace Qt::StringLiterals;

namespace {

const QString Bolum = u"kullanici"_s;
const QString IsimAnahtari = u"isim"_s;
const QString SifreAnahtari = u"sifre"_s;
const QString HatirlaAnahtari = u"hatırla"_s;

// Drops a UTF-8 byte order mark and accepts both LF and CRLF endings. An unopenable file gives an
// empty list with okundu false; the caller must tell a missing file from an unreadable one itself.
QStringList satirlariOku(const QString &dosya, bool *okundu = nullptr)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        if (okundu)
            *okundu = false;
        return {};
    }
    if (okundu)
        *okundu = true;
    QByteArray veri = f.readAll();
    if (veri.startsWith("\xEF\xBB\xBF"))
        veri.remove(0, 3);
    QStringList satirlar = QString::fromUtf8(veri).split(u'\n');
    for (QString &s : satirlar) {
        if (s.endsWith(u'\r'))
            s.chop(1);
    }
    // "a\nb\n" splits into ["a","b",""] and ends as ["a","b"], so the writer's join plus one '\n'
    // gives back the same bytes.
    if (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast(); // the final line break
    return satirlar;
}

// Section and key names match regardless of case, so "[Kullanici]" and "ISIM=" are ours.
bool esit(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line.
std::optional<QString> bolumAdi(QStringView satir)
{
    satir = satir.trimmed();
    if (!satir.startsWith(u'['))
        return std::nullopt;
    // Text after the first ']' is ignored, so "[ kullanici ] ; x" gives "kullanici"; "[abc"
    // without ']' is not a section.
    const qsizetype son = satir.indexOf(u']');
    if (son < 0)
        return std::nullopt;
    return satir.mid(1, son - 1).trimmed().toString();
}

struct AnahtarDeger
{
    QString anahtar;
    QString deger;
};

std::optional<AnahtarDeger> anahtarDeger(QStringView satir)
{
    const QStringView t = satir.trimmed();
    // Lines starting with ';' or '#' are comments; a line without '=' or starting with '='
    // (esittir 0) is skipped.
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return std::nullopt;
    const qsizetype esittir = t.indexOf(u'=');
    if (esittir <= 0)
        return std::nullopt;
    QStringView deger = t.mid(esittir + 1).trimmed();
    // Matching outer quotes are stripped: isim = " Ali " gives " Ali "; a lone '"' (size 1) stays
    // as it is.
    if (deger.size() >= 2 && (deger.front() == u'"' || deger.front() == u'\'') &&
        deger.back() == deger.front())
        deger = deger.mid(1, deger.size() - 2);
    return AnahtarDeger {t.left(esittir).trimmed().toString(), deger.toString()};
}

// A value an INI reader gives back unchanged: surrounding blanks or quotes get a pair of quotes.
QString yazilacakDeger(const QString &deger)
{
    // Mirrors anahtarDeger's unquoting: " Ali" is written as "\" Ali\"", and 'x' as "\"'x'\"", so
    // each reads back unchanged.
    const bool korunmali = !deger.isEmpty() &&
        (deger.front().isSpace() || deger.back().isSpace() ||
         (deger.size() >= 2 && (deger.front() == u'"' || deger.front() == u'\'') &&
          deger.back() == deger.front()));
    return korunmali ? u'"' + deger + u'"' : deger;
}

// The secret store through QtKeychain, its jobs waited for in a local event loop.
class KeychainKasasi final : public SifreKasasi
{
public:
    bool yaz(const QString &anahtar, const QString &sifre) override
    {
        QKeychain::WritePasswordJob is(servis);
        is.setKey(anahtar);
        is.setTextData(sifre);
        return calistir(is);
    }
    std::optional<QString> oku(const QString &anahtar) override
    {
        QKeychain::ReadPasswordJob is(servis);
        is.setKey(anahtar);
        // Any job error, including no entry under the key, gives none; a failed delete is ignored.
        if (!calistir(is))
            return std::nullopt;
        return is.textData();
    }
    void sil(const QString &anahtar) override
    {
        QKeychain::DeletePasswordJob is(servis);
        is.setKey(anahtar);
        calistir(is);
    }

private:
    static inline const QString servis = u"dotezmar"_s;

    static bool calistir(QKeychain::Job &is)
    {
        // Without a QCoreApplication no event loop can drive the job, so it counts as a failure.
        if (!QCoreApplication::instance())
            return false;
        // The job lives on the stack, so it must not delete itself.
        is.setAutoDelete(false);
        // With no plain-text fallback, a failing store makes the write return false, and the
        // password then goes to the owner-only file instead.
        is.setInsecureFallback(false);
        QEventLoop dongu;
        QObject::connect(&is, &QKeychain::Job::finished, &dongu, &QEventLoop::quit);
        is.start();
        // Blocks the caller until the job ends, while still dispatching other events of the
        // thread.
        dongu.exec();
        return is.error() == QKeychain::NoError;
    }
};

std::mutex kasaKilidi;
// An empty optional means the probe has not run yet; a held null means no store, so passwords stay
// in the file.
std::optional<std::shared_ptr<SifreKasasi>> kurulanKasa;

std::shared_ptr<SifreKasasi> kasa()
{
    const std::lock_guard kilitli(kasaKilidi);
    // The D-Bus probe runs once, under the lock, and its result (even null) is kept for later
    // calls.
    if (!kurulanKasa)
        kurulanKasa = MasaustuSifreKasasi();
    return *kurulanKasa;
}

// One entry of the store per settings file.
QString kasaAnahtari(const QString &dosya)
{
    // The absolute path makes "./ayar.ini" and its full path share one entry, while files in
    // different folders keep separate passwords.
    return u"ayar.ini:"_s + QFileInfo(dosya).absoluteFilePath();
}

} // namespace

std::shared_ptr<SifreKasasi> MasaustuSifreKasasi()
{
    QDBusConnection oturum = QDBusConnection::sessionBus();
    // Without a session bus or its interface there is nothing to ask, so there is no store.
    if (!oturum.isConnected() || !oturum.interface())
        return nullptr;
    const QStringList hizmetler = {u"org.freedesktop.secrets"_s, u"org.kde.kwalletd6"_s,
                                   u"org.kde.kwalletd5"_s};
    const QStringList etkinlestirilebilir = oturum.interface()->activatableServiceNames().value();
    for (const QString &h : hizmetler) {
        // A service counts if it runs now or if the bus can start it on demand.
        if (oturum.interface()->isServiceRegistered(h).value() || etkinlestirilebilir.contains(h))
            return std::make_shared<KeychainKasasi>();
    }
    return nullptr;
}

std::shared_ptr<SifreKasasi> SifreKasasiKur(std::shared_ptr<SifreKasasi> yeni)
{
    const std::lock_guard kilitli(kasaKilidi);
    // Before the first use this returns null, even though no probe ran; once set, the probe never
    // runs.
    std::shared_ptr<SifreKasasi> onceki = kurulanKasa.value_or(nullptr);
    kurulanKasa = std::move(yeni);
    return onceki;
}

QString AyarDosyasi()
{
    return UygulamaKlasoru() + u"/ayar.ini"_s;
}

KullaniciAyarlari KullaniciAyarlariniOku(const QString &dosya)
{
    KullaniciAyarlari sonuc;
    bool isimVar = false, sifreVar = false, hatirlaVar = false;
    bool bizimBolum = false;
    for (const QString &satir : satirlariOku(dosya)) {
        if (const auto ad = bolumAdi(satir)) {
            // A later "[kullanici]" section switches reading on again; its keys count only where
            // earlier lines gave none.
            bizimBolum = esit(*ad, Bolum);
            continue;
        }
        if (!bizimBolum)
            continue;
        const auto ad = anahtarDeger(satir);
        if (!ad)
            continue;
        // The first occurrence of a key counts, as with every INI reader.
        if (!isimVar && esit(ad->anahtar, IsimAnahtari)) {
            sonuc.isim = ad->deger;
            isimVar = true;
        } else if (!sifreVar && esit(ad->anahtar, SifreAnahtari)) {
            sonuc.sifre = ad->deger;
            sifreVar = true;
        } else if (!hatirlaVar && esit(ad->anahtar, HatirlaAnahtari)) {
            bool sayi = false;
            const int n = ad->deger.toInt(&sayi);
            // "hatırla=evet" keeps the default true but still marks the key as seen; "2" gives
            // true and "0" gives false.
            if (sayi)
                sonuc.hatirla = n != 0;
            hatirlaVar = true;
        }
    }
    // A password in the file wins; the store is asked only when the file gives none.
    if (sonuc.sifre.isEmpty()) {
        if (const std::shared_ptr<SifreKasasi> k = kasa())
            sonuc.sifre = k->oku(kasaAnahtari(dosya)).value_or(QString());
    }
    return sonuc;
}

bool KullaniciAyarlariniYaz(const KullaniciAyarlari &ayarlar, const QString &dosya, QString *hata)
{
    auto basarisiz = [hata](const QString &neden) {
        if (hata)
            *hata = neden;
        return false;
    };
    for (const auto &[anahtar, deger] :
         {std::pair(IsimAnahtari, ayarlar.isim), std::pair(SifreAnahtari, ayarlar.sifre)}) {
        // A line break would split a value into new lines of the file; the check runs before the
        // store or the file is touched.
        if (deger.contains(u'\n') || deger.contains(u'\r'))
            return basarisiz(u"\"%1\" değeri satır sonu içeremez."_s.arg(anahtar));
    }
    // The secret store keeps the password where it takes it; the file then keeps none.
    const std::shared_ptr<SifreKasasi> k = kasa();
    // True only with a store, a non-empty password and a successful store write; in every other
    // case the password goes into the file.
    const bool kasada = k && !ayarlar.sifre.isEmpty() && k->yaz(kasaAnahtari(dosya), ayarlar.sifre);
    // Clearing the password also removes the store's entry, so a later read cannot bring back the
    // old one.
    if (k && ayarlar.sifre.isEmpty())
        k->sil(kasaAnahtari(dosya));
    // The order here gives yazildi its indexes and the order of the lines that get added.
    const std::pair<QString, QString> yeniler[] = {
        {IsimAnahtari, ayarlar.isim},
        {SifreAnahtari, kasada ? QString() : ayarlar.sifre},
        {HatirlaAnahtari, ayarlar.hatirla ? u"1"_s : u"0"_s},
    };

    bool okundu = false;
    QStringList satirlar = satirlariOku(dosya, &okundu);
    // A missing file is a fresh start; an existing one that cannot be read fails, so it is never
    // replaced by our section alone.
    if (!okundu && QFile::exists(dosya))
        return basarisiz(u"%1 okunamadı."_s.arg(dosya));

    // Where our section starts and where its last key line is.
    qsizetype bolumBasi = -1, bolumSonu = -1;
    bool yazildi[3] = {false, false, false};
    bool bizimBolum = false;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (const auto ad = bolumAdi(satirlar[i])) {
            // Only the first "[kullanici]" section is edited; any later one is left as it stands.
            bizimBolum = bolumBasi < 0 && esit(*ad, Bolum);
            if (bizimBolum)
                bolumBasi = bolumSonu = i;
            continue;
        }
        if (!bizimBolum)
            continue;
        const auto ad = anahtarDeger(satirlar[i]);
        if (!ad)
            continue;
        bolumSonu = i;
        for (int k = 0; k < 3; ++k) {
            // Only the first line of each key is rewritten, in our spelling ("ISIM=x" becomes
            // "isim=..."); later duplicates stay.
            if (!yazildi[k] && esit(ad->anahtar, yeniler[k].first)) {
                satirlar[i] = yeniler[k].first + u'=' + yazilacakDeger(yeniler[k].second);
                yazildi[k] = true;
            }
        }
    }
    QStringList eksikler;
    for (int k = 0; k < 3; ++k) {
        if (!yazildi[k])
            eksikler << yeniler[k].first + u'=' + yazilacakDeger(yeniler[k].second);
    }
    if (bolumBasi < 0) {
        // A blank line separates the new section unless the file is empty or already ends in a
        // blank line.
        if (!satirlar.isEmpty() && !satirlar.last().trimmed().isEmpty())
            satirlar << QString();
        satirlar << u'[' + Bolum + u']';
        satirlar << eksikler;
    } else {
        for (qsizetype k = 0; k < eksikler.size(); ++k)
            satirlar.insert(bolumSonu + 1 + k, eksikler[k]);
    }

    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly))
        return basarisiz(u"%1 yazılamadı: %2"_s.arg(dosya, f.errorString()));
    // Owner-only before a single byte of the password is written.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return basarisiz(u"%1 yazılamadı: izinler ayarlanamadı."_s.arg(dosya));
    f.write((satirlar.join(u'\n') + u'\n').toUtf8());
    // Until commit the old file stays in place; a failed commit leaves it unchanged.
    if (!f.commit())
        return basarisiz(u"%1 yazılamadı: %2"_s.arg(dosya, f.errorString()));
    return true;
}
