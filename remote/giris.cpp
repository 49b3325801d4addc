#include "remote/giris.h"

#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"

using namespace Qt::StringLiterals;

GirisCevabi GirisYap(SunucuBaglantisi &baglanti, const QString &idsi, const QString &kullanici,
                     const QString &sifre)
{
    TServerMethods1Client proxy(baglanti);
    GirisCevabi cevap;
    try {
        // The server fills the user name only when it and the password are right.
        cevap.kayit = nesneVeyaBos(proxy.OturumAc(idsi, kullanici, sifre));
        cevap.kimlikDogru =
            cevap.kayit.Varmi() && !kullanici.isEmpty() && cevap.kayit.ADI() == kullanici;
        return cevap;
    } catch (const UzakHata &h) {
        if (!h.metotYok())
            throw;
    }
    // An older server: the record of this computer, compared letter for letter.
    cevap.kayit = nesneVeyaBos(proxy.BuyukGetir(idsi));
    cevap.kimlikDogru = cevap.kayit.ADI() == kullanici && cevap.kayit.SIFRE() == sifre;
    cevap.kayit.setSIFRE({});
    return cevap;
}

void OturumuKapat(const SunucuBaglantisi &baglanti, const TSonucBilgisi &bilgi,
                  std::chrono::milliseconds sure)
{
    if (baglanti.oturumNo().empty())
        return;
    // Opened with the short time-outs from the start.
    const std::unique_ptr<SunucuBaglantisi> kapatan = baglanti.kapaliKlon();
    kapatan->setZamanAsimi(sure);
    try {
        kapatan->Open();
        TServerMethods1Client(*kapatan).CikisGonder(bilgi);
    } catch (const std::exception &) {
        // Best effort: the session ends by itself when it is not used.
    }
}
