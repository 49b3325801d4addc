/*
 * Works out order line amounts and their totals with two-decimal rounding at each step.
 * SatirTutarlariniHesapla derives one line's amounts, SiparisToplayici sums lines with a rounding
 * after every addition, SiparisToplamlariniHesapla feeds table rows into it, and MaliyetFiyati
 * reads a catalogue cost text into a price.
 */
#include "ortak/siparishesabi.h"

#include <cmath>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"

using namespace Qt::StringLiterals;

namespace {

// r2, and 0 for what is not a number: within the basket's ranges every amount is finite, and a
// line kept before they were checked shows 0 rather than a null no one can add up.
double tutar(double deger)
{
    return std::isfinite(deger) ? IkiHaneyeYuvarla(deger) : 0.0;
}

} // namespace

SatirTutarlari SatirTutarlariniHesapla(double miktar, double birimFiyat, double indirimOrani,
                                       double kdv)
{
    SatirTutarlari s;
    // Example: 3 × 12.50 with 10 % off and 20 % VAT gives 37.50, discount 3.75, net 33.75, net
    // unit price 11.25 and VAT 6.75.
    s.tutar = tutar(miktar * birimFiyat);
    s.indirimTutari = tutar(s.tutar * indirimOrani / 100);
    s.netTutar = tutar(s.tutar - s.indirimTutari);
    s.netBirimFiyat = tutar(birimFiyat - tutar(birimFiyat * indirimOrani / 100));
    s.vergi = tutar(s.netTutar * kdv / 100);
    return s;
}

void SiparisToplayici::ekle(double tutar, double indirimTutari, double vergi)
{
    // Each running total is rounded to two decimals before the next line is added to it.
    tutar_ = IkiHaneyeYuvarla(tutar_ + tutar);
    indirim_ = IkiHaneyeYuvarla(indirim_ + indirimTutari);
    vergi_ = IkiHaneyeYuvarla(vergi_ + vergi);
}

SiparisToplami SiparisToplayici::toplam() const
{
    SiparisToplami s;
    s.toplam = tutar_;
    s.indirim = indirim_;
    s.araToplam = IkiHaneyeYuvarla(tutar_ - indirim_);
    s.vergi = vergi_;
    s.genelToplam = IkiHaneyeYuvarla(s.araToplam + s.vergi);
    return s;
}

SiparisToplami SiparisToplamlariniHesapla(const BellekTablo &t,
                                          const std::function<bool(qsizetype)> &alinsin)
{
    const int tutar = t.kolonIndeksi(u"TUTAR");
    const int indirim = t.kolonIndeksi(u"INDIRIMTUTAR");
    const int vergi = t.kolonIndeksi(u"VERGITUTARI");
    SiparisToplayici toplayici;
    for (qsizetype i = 0; i < t.satirSayisi(); ++i) {
        // An empty alinsin takes every row.
        if (!alinsin || alinsin(i))
            toplayici.ekle(t.sayi(i, tutar), t.sayi(i, indirim), t.sayi(i, vergi));
    }
    return toplayici.toplam();
}

std::optional<double> MaliyetFiyati(const QString &maliyet, Kurlar kurlar, const QLocale &yerel)
{
    // When both $ and € appear the euro rate wins, being checked last; with neither the rate stays
    // 1.
    double kur = 1.0;
    if (maliyet.contains(u'$'))
        kur = kurlar.usd;
    if (maliyet.contains(u'€'))
        kur = kurlar.eur;
    QString s = maliyet;
    s.remove(u' ');
    // Example: "12.50 $" in a Turkish locale becomes "12,50", and 12.5 / 1.18 × a rate of 30 gives
    // 317.80.
    s.replace(u'.', yerel.decimalPoint());
    s.remove(u"TL"_s);
    s.remove(u'$');
    s.remove(u'€');
    const std::optional<double> sayi = SayiOku(s, yerel);
    if (!sayi)
        return std::nullopt;
    return IkiHaneyeYuvarla(*sayi / 1.18 * kur);
}
