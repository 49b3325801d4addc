/*
 * Holds the session record and the main connection, and wraps each foreground server call in open,
 * call and close. The constructor hands the main connection to the background layer and the
 * destructor takes it back, so a task started after the session is gone clones nothing from it.
 * cagir uses the main connection itself; klondaCagir uses a throwaway clone.
 */
#include "app/kabuk/istemcioturumu.h"

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/mesajkutusu.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"

IstemciOturumu::IstemciOturumu(QObject *ust)
    : QObject(ust)
    , bagc_(std::make_unique<SunucuBaglantisi>())
{
    bagc_->kurulumAdresiniYaz();
    ArkaPlanAnaBaglantisi(bagc_.get());
}

IstemciOturumu::~IstemciOturumu()
{
    ArkaPlanAnaBaglantisi(nullptr);
}

TSonucBilgisi IstemciOturumu::bilgiKopyasi() const
{
    TSonucBilgisi kopya;
    kopya.Kopyala(sbilgi_);
    return kopya;
}

std::unique_ptr<SunucuBaglantisi> IstemciOturumu::klon() const
{
    return bagc_->kapaliKlon();
}

bool BaglantidaCagir(SunucuBaglantisi &bagc,
                     const std::function<void(TServerMethods1Client &)> &govde)
{
    // If the open fails, no proxy is made and govde never runs.
    if (!BaglantiKur(bagc, 1))
        return false;
    try {
        TServerMethods1Client proxy(bagc);
        govde(proxy);
    } catch (const UzakHata &h) {
        // The connection is closed before the message is shown, so it is not held open while the
        // message is on screen.
        bagc.Close();
        HataMesajiGoster(h.mesaj());
        return false;
    } catch (const std::exception &h) {
        bagc.Close();
        HataMesajiGoster(QString::fromUtf8(h.what()));
        return false;
    }
    bagc.Close();
    return true;
}

bool IstemciOturumu::cagir(const std::function<void(TServerMethods1Client &)> &govde)
{
    return BaglantidaCagir(*bagc_, govde);
}

bool IstemciOturumu::klondaCagir(const std::function<void(TServerMethods1Client &)> &govde)
{
    // The clone lives only for this call and is freed on return; the main connection's own state
    // is left as it was.
    const std::unique_ptr<SunucuBaglantisi> klon = bagc_->kapaliKlon();
    return BaglantidaCagir(*klon, govde);
}

void IstemciOturumu::setKurlar(Kurlar kurlar)
{
    // Equal rates emit nothing, so listeners refresh only on a real change.
    if (kurlar == kurlar_)
        return;
    kurlar_ = kurlar;
    emit kurlarDegisti();
}

void IstemciOturumu::kurallariUygula()
{
    kurallar_ = MusteriTipiKurallari(sbilgi_);
    emit kurallarUygulandi();
}

void IstemciOturumu::cariDegistir(const TSonucBilgisi &yeni)
{
    sbilgi_.Kopyala(yeni);
    emit cariDegisti();
}
