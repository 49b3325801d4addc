/*
 * Builds the order-status and balances widgets into the shell's pages and routes their requests,
 * the shell's tab shows and the session's changes to them. Each show of either tab reloads it; a
 * change of account empties both and reloads only the one in view. The slots open their windows as
 * stack dialogs run with exec, so each window lives only while its call runs.
 */
#include "orders/siparisgecmisi.h"

#include <QApplication>
#include <QLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "orders/ayrinti_siparis.h"
#include "orders/bakiyesiparisler.h"
#include "orders/siparisdurumlari.h"
#include "orders/tumsiparisler.h"

SiparisGecmisi::SiparisGecmisi(IstemciOturumu &oturum, Kabuk &kabuk)
    : QObject(&kabuk)
    , oturum_(oturum)
    , kabuk_(kabuk)
{
    // Created without a parent; adding it to the page's layout makes the page its parent.
    durumlar_ = new SiparisDurumlari(oturum, kabuk);
    kabuk.sayfa(Sekme::Onceki)->layout()->addWidget(durumlar_);
    bakiyeler_ =
        new Tbakiyesiparisler(oturum, BakiyeAcilisi::Sekme, 0, kabuk.sayfa(Sekme::Bakiyeler));
    kabuk.sayfa(Sekme::Bakiyeler)->layout()->addWidget(bakiyeler_);

    connect(durumlar_, &SiparisDurumlari::incelemeIstendi, this, &SiparisGecmisi::SiparisiIncele);
    connect(durumlar_, &SiparisDurumlari::bakiyelerIstendi, this,
            &SiparisGecmisi::SiparisBakiyeleriniGoster);
    connect(durumlar_, &SiparisDurumlari::tumSiparislerIstendi, this,
            [this] { SiparisleriGoster(0); });

    // Both tabs load on every show; the balances tab starts with an empty footer.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme sekme) {
        if (sekme == Sekme::Onceki) {
            durumlar_->Yukle();
        } else if (sekme == Sekme::Bakiyeler) {
            bakiyeler_->dipTemizle();
            bakiyeler_->BakiyeAlalim();
        }
    });
    connect(&oturum, &IstemciOturumu::kurallarUygulandi, bakiyeler_,
            &Tbakiyesiparisler::gorunumuUygula);
    // Staff now act for another account: nothing of the previous one stays in view.
    connect(&oturum, &IstemciOturumu::cariDegisti, this, [this] {
        durumlar_->oncekiler().bosalt();
        bakiyeler_->temizle();
        // The tab not in view is only emptied here. It loads the new account's data when
        // sekmeGosterildi next fires for it.
        if (kabuk_.aktifSekme() == Sekme::Onceki)
            durumlar_->Yukle();
        else if (kabuk_.aktifSekme() == Sekme::Bakiyeler)
            bakiyeler_->BakiyeAlalim();
    });
}

void SiparisGecmisi::SiparisiIncele(int idno)
{
    Tayrinti_siparis pencere(oturum_, idno, kabuk_.pencere());
    // Connected before Yukle and exec, so basket changes made from the detail window reach the
    // shell while the window is still open.
    connect(&pencere, &Tayrinti_siparis::sepetDegisti, this, &SiparisGecmisi::sepetDegisti);
    pencere.Yukle();
    pencere.exec();
}

void SiparisGecmisi::SiparisleriGoster(int stokno)
{
    Ttumsiparisler pencere(oturum_, stokno, kabuk_.pencere());
    pencere.Getir();
    pencere.Goster();
    pencere.exec();
}

void SiparisGecmisi::SiparisBakiyeleriniGoster()
{
    Tbakiyesiparisler pencere(oturum_, BakiyeAcilisi::Modal, 0, kabuk_.pencere());
    pencere.BakiyeAlalim();
    pencere.Goster();
    pencere.exec();
}

void SiparisGecmisi::CariBakiyeleriniGoster(int carino)
{
    // When a modal window is open it becomes the parent, so the balances belong to it rather than
    // to the main window.
    QWidget *onde = QApplication::activeModalWidget();
    ::CariBakiyeleriniGoster(oturum_, carino, onde ? onde : kabuk_.pencere());
}
