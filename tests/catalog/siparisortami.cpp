/*
 * Runs an in-process server for the order tests: it builds the catalogue fixture in a temporary
 * SQLite file, serves it over REST on a free port from a worker thread, and points the client
 * setup at that port until teardown. It also supplies a fixture session, a main window whose login
 * step copies that session, and a timer that answers modal dialogs.
 */
#include "siparisortami.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "app/unit1.h"
#include "remote/kurulum.h"
#include "sunucu/dagitici.h"
#include "sunucu/restsunucusu.h"
#include "sunucu/yontemler.h"
#include "tests/catalog/katalogfiksturu.h"

using namespace Qt::StringLiterals;

IcSunucu::IcSunucu()
    : veritabani_(dizin_.filePath(u"katalog.sqlite"_s))
{
    {
        // The scope closes this connection before the pool opens its own four on the same file.
        auto vt = veritabaniAc(veritabani_);
        katalogKur(*vt);
    }
    havuz_ = std::make_unique<VtHavuzu>(veritabani_, 4);
    dagitici_ = std::make_unique<Dagitici>(havuz_.get());
    yontemleriKaydet(*dagitici_);
    SunucuAyarlari a;
    // Port 0 lets the system pick a free port, and port() then reports the bound one.
    a.port = 0;
    a.gunluk = false;
    sunucu_ = std::make_unique<RestSunucusu>(a, *dagitici_);
    if (!sunucu_->bagla())
        qFatal("the test server could not bind");
    // calistir blocks, so it runs on its own thread until durdur stops and joins it.
    is_ = std::thread([this] { sunucu_->calistir(); });

    KurulumDegerleri k = KurulumDegerleri::varsayilan();
    k.sunucuAdresi = u"127.0.0.1"_s;
    k.port = QString::number(sunucu_->port());
    k.baglantiZamanAsimiMs = 2000;
    KurulumAyarla(k);
}

IcSunucu::~IcSunucu()
{
    // durdur returns early once the thread is joined, so a second call does nothing.
    durdur();
    // Restoring the default setup keeps later clients from reaching the stopped server.
    KurulumAyarla(KurulumDegerleri::varsayilan());
}

int IcSunucu::port() const
{
    return sunucu_->port();
}

void IcSunucu::durdur()
{
    if (!is_.joinable())
        return;
    sunucu_->durdur();
    is_.join();
}

TSonucBilgisi FiksturOturumu(int kullanici, int musteriTipi, const QString &carikod)
{
    TSonucBilgisi b;
    b.setSirano(kullanici);
    b.setCARINO(1);
    b.setADI(u"BAYI"_s);
    b.setCariAdi(u"ÇAĞ OTO"_s);
    b.setcarikod(carikod.isEmpty() ? u"120.34.0001"_s : carikod);
    b.setMusteriTipi(musteriTipi);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

std::unique_ptr<TForm1> AnaPencere(const TSonucBilgisi &oturum)
{
    // The login callback fills the session from the fixture instead of the server and reports
    // success.
    return std::make_unique<TForm1>([oturum](SunucuBaglantisi &, TSonucBilgisi &sbilgi) {
        sbilgi.Kopyala(oturum);
        sbilgi.setDisip(u"12"_s);
        return true;
    });
}

Cevaplayici::Cevaplayici()
{
    zamanlayici_.setInterval(5);
    connect(&zamanlayici_, &QTimer::timeout, this, [this] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Message boxes are recorded and closed at once: a "Soru" title returns soruCevabi, any
        // other returns 1.
        if (d->objectName() == u"MesajKutusu"_s) {
            mesajlar << d->windowTitle() + u": "_s +
                    d->findChild<QLabel *>(u"mesajMetni"_s)->text();
            d->done(d->windowTitle() == u"Soru"_s ? soruCevabi : 1);
            return;
        }
        // Other dialogs are recorded and passed to pencere once; gorulen_ stops the 5 ms timer
        // from handling them again.
        if (gorulen_.contains(d))
            return;
        gorulen_ << d;
        mesajlar << d->windowTitle();
        if (pencere)
            pencere(d);
    });
    zamanlayici_.start();
}
