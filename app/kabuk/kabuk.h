#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "app/kabuk/sekme.h"

class AramaSeridi;
class QAction;
class QWidget;
class TRealTimeMarquee;

// What a screen sees of the main window: the page of its tab, the tabs' badges and captions,
// switching tabs, the busy signs, the search strip and the header's parts that screens fill. The
// main window implements it; a screen's tests use a stub (tests/destek). A screen never reaches
// the window any other way.
class Kabuk : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Kabuk)

public:
    explicit Kabuk(QObject *ust = nullptr)
        : QObject(ust)
    {
    }

    // The window, as the parent of a screen's dialogs.
    virtual QWidget *pencere() const = 0;

    // The page of a tab: an empty container with a zero-margin vertical layout.
    virtual QWidget *sayfa(Sekme sekme) const = 0;
    virtual void setRozet(Sekme sekme, int sayi) = 0;
    virtual int rozet(Sekme sekme) const = 0;
    virtual void setSekmeBasligi(Sekme sekme, const QString &baslik) = 0;
    virtual void sekmeyeGec(Sekme sekme) = 0;
    virtual Sekme aktifSekme() const = 0;
    virtual bool sekmeGorunurMu(Sekme sekme) const = 0;
    virtual void setMesgul(Mesgul hangisi, bool mesgul) = 0;

    // The search strip under the header.
    virtual AramaSeridi *aramaSeridi() const = 0;
    // The header's exchange-rate label ("Kurlar" until the rates arrive).
    virtual void setKurMetni(const QString &metin) = 0;
    // The header's banner: an animated picture (GIF bytes); empty keeps the placeholder.
    virtual void setAfis(const QByteArray &resim) = 0;
    // The news line of the bottom strip.
    virtual TRealTimeMarquee *kayanYazi() const = 0;
    // An entry of the header's menu.
    virtual QAction *menuEylemi(MenuOgesi oge) const = 0;

signals:
    // A tab page was shown: its screen loads its data.
    void sekmeGosterildi(Sekme sekme);
    // "Başka Cari Seç" was pressed: staff choose another account to act for.
    void baskaCariSecIstendi();
};
