#include "content/baslangicicerigi.h"

#include <cmath>
#include <exception>
#include <limits>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"

using namespace Qt::StringLiterals;

namespace {

// Runs one step; what it throws only skips it.
template<class Adim> void dene(Adim &&adim)
{
    try {
        adim();
    } catch (const std::exception &) {
    }
}

bool kurGecerli(double kur)
{
    return std::isfinite(kur) && kur > 0;
}

} // namespace

BaslangicIcerigi BaslangicIceriginiAl(SunucuBaglantisi &baglanti, const TSonucBilgisi &oturum)
{
    BaslangicIcerigi icerik;
    TServerMethods1Client proxy(baglanti);
    dene([&] { icerik.kayanYazi = proxy.KayanYaziGetir(); });
    dene([&] {
        qint64 boy = 0;
        QByteArray afis = proxy.BannerResimVer(boy);
        // Only what came whole, as announced.
        if (boy != 0 && afis.size() == boy)
            icerik.afis = std::move(afis);
    });
    // Count and rates are one step: the count is kept only when the rates came too (the
    // announcements' badge shows it all the same).
    dene([&] {
        const int adet = proxy.AcilisReklamAdet();
        icerik.duyuruSayisi = adet;
        double usd = 0, eur = 0;
        proxy.KurlariAl(usd, eur);
        icerik.acilisAdet = adet;
        // No rates on the server (or nonsense): the cost prices keep converting at 1.0.
        if (kurGecerli(usd) && kurGecerli(eur))
            icerik.kurlar = Kurlar {usd, eur};
    });
    dene([&] { icerik.balonlar = BalonlariOku(proxy.BalonGetir(oturum)); });
    return icerik;
}

QString KurMetni(Kurlar kurlar)
{
    const SayiBicimi genel;
    return u"           Kurlar: $: "_s + genel.uygula(kurlar.usd) + u"          €: "_s +
        genel.uygula(kurlar.eur) + u"   "_s;
}

int RozetSayisi(double deger)
{
    if (std::isnan(deger))
        return 0;
    const double yuvarlak = std::nearbyint(deger); // the default rounding: halves to even
    if (yuvarlak >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (yuvarlak <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(yuvarlak);
}

std::optional<Balonlar> BalonlariOku(const BellekTablo &cevap)
{
    if (cevap.kolonSayisi() < 5 || cevap.satirSayisi() == 0)
        return std::nullopt;
    const qsizetype son = cevap.satirSayisi() - 1;
    const auto tamsayi = [&](int kolon) { return RozetSayisi(double(cevap.tamsayi(son, kolon))); };
    return Balonlar {tamsayi(0), tamsayi(1), tamsayi(2), tamsayi(3),
                     RozetSayisi(cevap.sayi(son, 4))};
}
