#include "app/ekranlar.h"

#include <QPointer>

#include "app/girisformu.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "catalog/katalog.h"
#include "catalog/stoklistesi.h"
#include "content/hizmetler.h"
#include "content/vitrin.h"
#include "customers/carisecimi.h"
#include "orders/cariekstre.h"
#include "orders/siparisgecmisi.h"

// The only file of the shell that knows the screen folders.
Ekranlar EkranlariKur(IstemciOturumu &oturum, Kabuk &kabuk)
{
    Ekranlar e;
    e.katalog = new Katalog(oturum, kabuk);
    e.siparisGecmisi = new SiparisGecmisi(oturum, kabuk);
    e.cariEkstre = new CariEkstre(oturum, kabuk);
    e.hizmetler = new Hizmetler(oturum, kabuk);
    e.cariSecimi = new CariSecimi(oturum, kabuk);

    StokListesi *stok = e.katalog->stokListesi();
    QObject::connect(stok, &StokListesi::siparisBakiyeleriIstendi, e.siparisGecmisi,
                     &SiparisGecmisi::SiparisBakiyeleriniGoster);
    QObject::connect(stok, &StokListesi::siparisleriGosterIstendi, e.siparisGecmisi,
                     &SiparisGecmisi::SiparisleriGoster);
    // "Tekrar Sipariş Ver" filled the basket.
    QObject::connect(e.siparisGecmisi, &SiparisGecmisi::sepetDegisti, e.katalog,
                     &Katalog::SepetiYukle);

    e.vitrin = new Vitrin(oturum, kabuk);
    QObject::connect(e.vitrin, &Vitrin::urunSatiriAcIstendi, e.katalog, &Katalog::UrunSatiriniAc);
    // "Bakiyelerini Göster" in the customer selection.
    QObject::connect(e.cariSecimi, &CariSecimi::bakiyelerIstendi, e.siparisGecmisi,
                     &SiparisGecmisi::CariBakiyeleriniGoster);

    // Staff choose their account right after login, in the selection; the previous step comes
    // back when the screens go.
    CariSecimAdimi onceki = CariSecimAdimiKur(
        [secim = QPointer(e.cariSecimi)](SunucuBaglantisi &bag, TSonucBilgisi &bilgi) {
            return secim && secim->GiristeSec(bag, bilgi);
        });
    QObject::connect(e.cariSecimi, &QObject::destroyed,
                     [onceki = std::move(onceki)] { CariSecimAdimiKur(onceki); });
    return e;
}
