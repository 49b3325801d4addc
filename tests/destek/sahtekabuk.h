#pragma once

#include <array>
#include <memory>

#include <QAction>
#include <QByteArray>
#include <QString>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"

class QStackedWidget;
class QWidget;

// A shell for a screen's tests: a plain window with the search strip above a stack of the tab
// pages, remembering what screens set (badges, captions, busy signs, rates text, banner). No main
// window is built. Showing a tab emits sekmeGosterildi as the real shell does.
class SahteKabuk final : public Kabuk
{
public:
    SahteKabuk();
    ~SahteKabuk() override;

    QWidget *pencere() const override;
    QWidget *sayfa(Sekme sekme) const override;
    void setRozet(Sekme sekme, int sayi) override;
    int rozet(Sekme sekme) const override;
    void setSekmeBasligi(Sekme sekme, const QString &baslik) override;
    void sekmeyeGec(Sekme sekme) override;
    Sekme aktifSekme() const override { return aktif_; }
    bool sekmeGorunurMu(Sekme) const override { return true; }
    void setMesgul(Mesgul hangisi, bool mesgul) override;
    AramaSeridi *aramaSeridi() const override { return aramaSeridi_; }
    void setKurMetni(const QString &metin) override { kurMetni = metin; }
    void setAfis(const QByteArray &resim) override { afis = resim; }
    TRealTimeMarquee *kayanYazi() const override { return kayanYazi_; }
    QAction *menuEylemi(MenuOgesi oge) const override;

    QString sekmeBasligi(Sekme sekme) const { return basliklar_[std::size_t(sekme)]; }
    bool mesgul(Mesgul hangisi) const { return mesgul_[std::size_t(hangisi)]; }
    QString kurMetni;
    QByteArray afis;

private:
    std::unique_ptr<QWidget> pencere_;
    QStackedWidget *sayfalar_;
    AramaSeridi *aramaSeridi_;
    TRealTimeMarquee *kayanYazi_;
    std::array<QAction *, 3> eylemler_ {};
    std::array<int, SekmeSayisi> rozetler_ {};
    std::array<QString, SekmeSayisi> basliklar_ {};
    std::array<bool, MesgulSayisi> mesgul_ {};
    Sekme aktif_ = Sekme::StokListesi;
};

// A session logged in as `kayit` (the record a login would have filled), with its rules applied.
void OturumuAc(IstemciOturumu &oturum, const TSonucBilgisi &kayit);
