/*
 * Builds a fake application shell for screen tests: one plain window holding the search strip, a
 * stacked widget with one empty page per tab, and the marquee. Badges, captions and busy flags are
 * only stored in arrays indexed by the enum's value, so tests can read back what a screen set.
 * Switching tabs emits sekmeGosterildi only when the active tab changes. OturumuAc fills a client
 * session from a login record, tries a real login when a computer id is given, and applies the
 * session's rules in every case.
 */
#include "tests/destek/sahtekabuk.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/kabuk/aramaseridi.h"
#include "remote/giris.h"
#include "remote/sunucubaglantisi.h"
#include "widgets/kayanyazi/realtimemarquee.h"

using namespace Qt::StringLiterals;

// The three child widgets start without a parent; adding them to the layout on pencere_ hands them
// to that window, which pencere_ owns and deletes.
SahteKabuk::SahteKabuk()
    : pencere_(std::make_unique<QWidget>())
    , sayfalar_(new QStackedWidget)
    , aramaSeridi_(new AramaSeridi)
    , kayanYazi_(new TRealTimeMarquee)
{
    pencere_->setObjectName(u"sahteKabuk"_s);
    auto *duzen = new QVBoxLayout(pencere_.get());
    duzen->addWidget(aramaSeridi_);
    duzen->addWidget(sayfalar_, 1);
    duzen->addWidget(kayanYazi_);
    // One page per Sekme value, in enum order, so sayfa() and sekmeyeGec() can index the stack
    // with int(sekme); each page gets a zero-margin layout for a screen to fill.
    for (int i = 0; i < SekmeSayisi; ++i) {
        auto *sayfa = new QWidget;
        auto *sayfaDuzeni = new QVBoxLayout(sayfa);
        sayfaDuzeni->setContentsMargins(0, 0, 0, 0);
        sayfalar_->addWidget(sayfa);
    }
    // Only three actions are made, one for each slot of eylemler_; the web address action has no
    // text.
    eylemler_[std::size_t(MenuOgesi::MailGonder)] = new QAction(u"Mail Gönder"_s, this);
    eylemler_[std::size_t(MenuOgesi::WebAdresi)] = new QAction(this);
    eylemler_[std::size_t(MenuOgesi::HizliSiparis)] = new QAction(u"Hızlı Sipariş"_s, this);
    pencere_->resize(1280, 800);
}

SahteKabuk::~SahteKabuk() = default;

QWidget *SahteKabuk::pencere() const
{
    return pencere_.get();
}

QWidget *SahteKabuk::sayfa(Sekme sekme) const
{
    return sayfalar_->widget(int(sekme));
}

void SahteKabuk::setRozet(Sekme sekme, int sayi)
{
    rozetler_[std::size_t(sekme)] = sayi;
}

int SahteKabuk::rozet(Sekme sekme) const
{
    return rozetler_[std::size_t(sekme)];
}

void SahteKabuk::setSekmeBasligi(Sekme sekme, const QString &baslik)
{
    basliklar_[std::size_t(sekme)] = baslik;
}

void SahteKabuk::sekmeyeGec(Sekme sekme)
{
    // The page is shown before the check, so even a first call for StokListesi, which aktif_
    // already holds, shows it; the signal fires only on a real change.
    sayfalar_->setCurrentIndex(int(sekme));
    if (aktif_ == sekme)
        return;
    aktif_ = sekme;
    emit sekmeGosterildi(sekme);
}

void SahteKabuk::setMesgul(Mesgul hangisi, bool mesgul)
{
    mesgul_[std::size_t(hangisi)] = mesgul;
}

QAction *SahteKabuk::menuEylemi(MenuOgesi oge) const
{
    return eylemler_[std::size_t(oge)];
}

void OturumuAc(IstemciOturumu &oturum, const TSonucBilgisi &kayit)
{
    // The session keeps the record but with its password cleared; the login below still uses
    // kayit's own password.
    oturum.sbilgi().Kopyala(kayit);
    oturum.sbilgi().setSIFRE({});
    SunucuBaglantisi &bagc = oturum.bagc();
    bagc.kurulumAdresiniYaz();
    // A login is tried only with a computer id and a connection that succeeds; a thrown login
    // error is swallowed, the connection is still closed, and kurallariUygula runs either way.
    if (!kayit.BILGISAYARID().isEmpty() && BaglantiKur(bagc, 0)) {
        try {
            GirisYap(bagc, kayit.BILGISAYARID(), kayit.ADI(), kayit.SIFRE());
        } catch (const std::exception &) {
            // no session: the calls say so
        }
        bagc.Close();
    }
    oturum.kurallariUygula();
}
