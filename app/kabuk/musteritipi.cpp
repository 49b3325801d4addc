/*
 * Turns a customer type and account code into three independent flags, and for each list into the
 * column rules a grid applies. Types 3 and 4 set the basket and campaign flags; the staff flag
 * comes from personelGorunumu.
 */
#include "app/kabuk/musteritipi.h"

#include "ortak/musteritipi.h"
#include "remote/baglantiu.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

MusteriTipiKurallari::MusteriTipiKurallari(int musteriTipi, const QString &cariKod)
    : personel_(personelGorunumu(musteriTipi, cariKod))
    , sepetDurumuGizli_(musteriTipi == 3)
    , kampanyaGizli_(musteriTipi == 4)
{
}

MusteriTipiKurallari::MusteriTipiKurallari(const TSonucBilgisi &oturum)
    : MusteriTipiKurallari(oturum.MusteriTipi(), oturum.carikod())
{
}

// Shown staff columns come first, then any hidden column. With both the staff and campaign flags
// set, the stock list gives KALAN, MALIYET, ALINANSIPARIS and VERILENSIPARIS shown, then K hidden.
// With no flag set the list is empty and uygula changes nothing.
QList<KolonKurali> MusteriTipiKurallari::kolonlar(MusteriListesi liste) const
{
    QList<KolonKurali> sonuc;
    auto goster = [&sonuc](std::initializer_list<QString> alanlar) {
        for (const QString &a : alanlar)
            sonuc.append({a, true});
    };
    switch (liste) {
    case MusteriListesi::Stok:
        if (personel_)
            goster({u"KALAN"_s, u"MALIYET"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s});
        if (kampanyaGizli_)
            sonuc.append({u"K"_s, false});
        break;
    case MusteriListesi::Yeniler:
    case MusteriListesi::Kampanya:
        if (personel_)
            goster({u"KALAN"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s});
        break;
    case MusteriListesi::Sepet:
        if (personel_)
            goster({u"KALAN"_s});
        if (sepetDurumuGizli_)
            sonuc.append({u"DURUM"_s, false});
        break;
    }
    return sonuc;
}

void MusteriTipiKurallari::uygula(MusteriListesi liste, VeriIzgarasi &izgara) const
{
    for (const KolonKurali &k : kolonlar(liste)) {
        izgara.kolonuGoster(k.alan, k.gorunur);
        izgara.secicideGoster(k.alan, k.gorunur);
    }
}
