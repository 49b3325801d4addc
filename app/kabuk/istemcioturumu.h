#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "app/kabuk/musteritipi.h"
#include "ortak/kurlar.h"
#include "remote/baglantiu.h"

class SunucuBaglantisi;
class TServerMethods1Client;

// A foreground call on a connection: opens it with BaglantiKur (its message on failure), runs
// govde with a proxy, closes it. A call that fails shows its text (the server's own for a server
// error). True when the call went through.
bool BaglantidaCagir(SunucuBaglantisi &baglanti,
                     const std::function<void(TServerMethods1Client &)> &govde);

// The session of the run, owned by the shell and handed to every screen: the session record
// `sbilgi`, the main connection `bagc`, the exchange rates and the customer-type rules. The
// record and the rates are written on the UI thread only; background bodies take copies.
class IstemciOturumu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IstemciOturumu)

public:
    explicit IstemciOturumu(QObject *ust = nullptr);
    ~IstemciOturumu() override;

    TSonucBilgisi &sbilgi() { return sbilgi_; }
    const TSonucBilgisi &sbilgi() const { return sbilgi_; }
    // A copy of the record for a call that sends one (the proxy frees what it sends).
    TSonucBilgisi bilgiKopyasi() const;

    SunucuBaglantisi &bagc() { return *bagc_; }
    // A closed clone of the main connection with its parameters as they are now.
    std::unique_ptr<SunucuBaglantisi> klon() const;
    // BaglantidaCagir on the main connection.
    bool cagir(const std::function<void(TServerMethods1Client &)> &govde);
    // The same on a clone of its own, for a call that may come while a dialog holds the main
    // connection.
    bool klondaCagir(const std::function<void(TServerMethods1Client &)> &govde);

    Kurlar kurlar() const { return kurlar_; }
    void setKurlar(Kurlar kurlar);

    const MusteriTipiKurallari &kurallar() const { return kurallar_; }
    // Takes the rules of the logged-in user (once, after login) and tells the screens.
    void kurallariUygula();

    // A staff member now acts for another account (the record's account fields are set).
    void cariDegistir(const TSonucBilgisi &yeni);

signals:
    void kurallarUygulandi();
    void cariDegisti();
    void kurlarDegisti();

private:
    TSonucBilgisi sbilgi_;
    std::unique_ptr<SunucuBaglantisi> bagc_;
    Kurlar kurlar_;
    MusteriTipiKurallari kurallar_;
};
