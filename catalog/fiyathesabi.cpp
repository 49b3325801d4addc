/*
 * Turns a catalogue or basket row into the line editor's opening values, and does the line, basket
 * and order-summary arithmetic that the windows show. Results are rounded to two places by
 * IkiHaneyeYuvarla at each step, so later values are built from already rounded ones.
 * EditorDegerleriniHesapla reads the current row through the local field readers, while the other
 * functions take plain numbers or a whole basket table.
 */
#include "catalog/fiyathesabi.h"

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"
#include "remote/baglantiu.h"

using namespace Qt::StringLiterals;

namespace {

// A field of the table's current row, by name (0 / empty when missing).
double sayi(const BellekTablo &t, QStringView alan)
{
    return t.sayi(t.gecerliSatir(), t.kolonIndeksi(alan));
}

QString metin(const BellekTablo &t, QStringView alan)
{
    return t.metin(t.gecerliSatir(), t.kolonIndeksi(alan));
}

double kdvli(double fiyat, double kdv)
{
    // VAT is added and then rounded: 100 at 18 gives 118.00.
    return IkiHaneyeYuvarla(fiyat * (1 + kdv / 100));
}

QString indirimEtiketi(const BellekTablo &t, const QLocale &yerel)
{
    return u"İndirim:  % "_s + SayiBicimle(sayi(t, u"INDIRIM"), ParaBicimi, yerel);
}

} // namespace

std::optional<EditorDegerleri> EditorDegerleriniHesapla(const BellekTablo &t, SatirKaynagi nereden,
                                                        bool bdm, Kurlar kurlar,
                                                        const QLocale &yerel)
{
    EditorDegerleri d;
    d.barkod = metin(t, u"BARKOD");
    d.marka = metin(t, u"MARKA");
    d.finishkod = metin(t, u"FINISHKOD");
    d.model = metin(t, u"MODEL");
    d.kdvoran = sayi(t, u"KDV");

    if (nereden == SatirKaynagi::SepetSatiri) {
        d.stokno = static_cast<int>(sayi(t, u"STOKNO"));
        d.adi = metin(t, u"STOKADI");
        d.birimfiyat = sayi(t, u"BIRIMFIYAT");
        d.indirimEtiketi = u"İndirim:"_s;
        d.indoran = sayi(t, u"INDIRIMORANI1");
        d.indtutar = sayi(t, u"NETBIRIMFIYAT");
        // A basket line's VAT-inclusive unit price comes from its net price. For example, gross
        // 100, net 90 and VAT 20 give 108 here and 120 for kdvlifiyat.
        d.kdvdahiltutar = kdvli(d.indtutar, d.kdvoran);
        // The opening amount of an existing line is from the gross price.
        d.kdvlifiyat = kdvli(d.birimfiyat, d.kdvoran);
        d.adet = static_cast<int>(sayi(t, u"MIKTAR"));
        // Basket lines return here, so the cost-price branch below never applies to them.
        return d;
    }

    // The K column marks a campaign row, and any positive value counts.
    const bool kampanyali = sayi(t, u"K") > 0;
    d.stokno = static_cast<int>(sayi(t, u"STOK_STOKNO"));
    d.adi = metin(t, u"ADI");
    d.birimfiyat = sayi(t, u"FIYAT");
    d.indoran = sayi(t, u"INDIRIM");
    d.indtutar = sayi(t, u"NETFIYAT");
    d.kdvdahiltutar = sayi(t, u"KDVDAHIL");
    d.kdvlifiyat = sayi(t, u"KDVDAHIL");
    d.adet = 1;
    switch (nereden) {
    case SatirKaynagi::Stok:
        d.indirimEtiketi = kampanyali ? u"Kampanyalı"_s : indirimEtiketi(t, yerel);
        // A campaign row from the stock list shows no discount rate; its label takes the rate's
        // place.
        if (kampanyali)
            d.indoran = 0;
        break;
    case SatirKaynagi::Yeniler:
        d.indirimEtiketi = kampanyali ? u"Kampanyalı"_s : indirimEtiketi(t, yerel);
        // A new product takes KDVDAHIL from the row only when it is on campaign; otherwise the
        // value is rebuilt from NETFIYAT.
        if (!kampanyali)
            d.kdvdahiltutar = kdvli(d.indtutar, d.kdvoran);
        break;
    case SatirKaynagi::Kampanya:
        d.indirimEtiketi = u"İndirim:"_s;
        d.kdvdahiltutar = kdvli(d.indtutar, d.kdvoran);
        break;
    case SatirKaynagi::SepetSatiri:
        break;
    }

    // A "BDM" account orders at cost; the rate box keeps its value and is
    // sent with the line.
    if (bdm && nereden != SatirKaynagi::Yeniler) {
        // If MaliyetFiyati cannot read the cost, the whole result is void, so the editor gets
        // nothing rather than list prices.
        const std::optional<double> maliyet = MaliyetFiyati(metin(t, u"MALIYET"), kurlar, yerel);
        if (!maliyet)
            return std::nullopt;
        d.birimfiyat = *maliyet;
        d.kdvdahiltutar = kdvli(*maliyet, d.kdvoran);
        d.kdvlifiyat = d.kdvdahiltutar;
        d.indirimEtiketi = u"İndirim:  % 0"_s;
        d.indtutar = *maliyet;
    }
    return d;
}

SatirHesabi SatirHesapla(double birimfiyat, double indoran, double kdvoran, int adet)
{
    double p = birimfiyat;
    // The discount amount is rounded before it is taken off. For example, 100 at 12.5 % gives
    // 87.5, VAT 20 gives 105, and three pieces give 315; the total uses the rounded unit price.
    if (indoran > 0.0001)
        p = p - IkiHaneyeYuvarla(p * indoran / 100);
    SatirHesabi h;
    h.indtutar = p;
    h.kdvdahiltutar = IkiHaneyeYuvarla((kdvoran / 100 + 1) * h.indtutar);
    h.geneltutar = IkiHaneyeYuvarla(h.kdvdahiltutar * adet);
    return h;
}

double AcilisTutari(int adet, double kdvlifiyat)
{
    return IkiHaneyeYuvarla(adet * kdvlifiyat);
}

SepetToplami SepetToplamlariniHesapla(const BellekTablo &sepet)
{
    const int sec = sepet.kolonIndeksi(u"SEC");
    // Only lines whose SEC reads as 1 enter the totals.
    return SiparisToplamlariniHesapla(sepet,
                                      [&](qsizetype i) { return sepet.tamsayi(i, sec) == 1; });
}

bool SecimVarmi(const BellekTablo &sepet)
{
    // A closed or empty table is answered before its columns are looked up.
    if (!sepet.acik() || sepet.bos())
        return false;
    const int sec = sepet.kolonIndeksi(u"SEC");
    return sepet.ara(sec, 1) >= 0;
}

QString SiparisOzeti(const TSonucBilgisi &oturum, const QString &teslim, const QString &kargoTuru,
                     const QString &tutar, const QString &kargoFirmasi, const QString &aciklama)
{
    return QStringList {
        u"Kullanıcı: "_s + oturum.ADI(), u"Cari     : "_s + oturum.CariAdi(),
        u"Teslim   : "_s + teslim,       u"Kargo    : "_s + kargoTuru,
        u"Tutar    : "_s + tutar,        u"Kargo    : "_s + kargoFirmasi,
        u"Açıklama : "_s + aciklama,
    }
        .join(u"\r\n"_s);
}
