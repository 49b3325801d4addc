#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Veritabani;

// The real dotezmar-sunucu program for a test: on a free loopback port, over a fresh SQLite file
// of its own, which a fixture fills (Veri) or which holds the demo data (Demo, made once per test
// program and copied for each server).
class SunucuSureci
{
public:
    using Veri = std::function<void(Veritabani &vt)>;
    struct Demo
    {
        int stok = 3000; // items of the demo catalogue
    };

    // ekSecenekler: further options of the server ("--guncelleme-dosyasi", ...).
    explicit SunucuSureci(const Veri &veri, const QStringList &ekSecenekler = {});
    explicit SunucuSureci(Demo demo, const QStringList &ekSecenekler = {});
    ~SunucuSureci();
    SunucuSureci(const SunucuSureci &) = delete;
    SunucuSureci &operator=(const SunucuSureci &) = delete;

    int port() const { return port_; }
    QString adres() const;
    QString veritabani() const { return veritabani_; }
    // A connection of the test's own to the server's database.
    std::unique_ptr<Veritabani> vt() const;
    // Runs "dotezmar-sunucu yonet ..." on the same database; its output.
    QString yonet(const QStringList &argumanlar) const;
    // Stops the server: afterwards nothing answers on its port.
    void durdur();

private:
    void baslat(const QStringList &ekSecenekler);

    QTemporaryDir dizin_;
    QString veritabani_;
    QProcess surec_;
    int port_ = 0;
};

// A loopback port nothing listens on.
int BosPort();

// Points the client at a server (host 127.0.0.1, the port, the update address), keeps every
// folder in a temporary home, and records the program's exits instead of taking them. Restores
// what it changed when it goes.
class IstemciOrtami
{
public:
    explicit IstemciOrtami(int port);
    ~IstemciOrtami();
    IstemciOrtami(const IstemciOrtami &) = delete;
    IstemciOrtami &operator=(const IstemciOrtami &) = delete;

    QString ev() const { return ev_.path(); }
    QString belgeler() const;
    // Exit codes the program ended with (the process goes on in tests).
    const QList<int> &cikislar() const { return *cikislar_; }

private:
    QTemporaryDir ev_;
    QByteArray eskiEv_, eskiYapilandirma_;
    std::shared_ptr<QList<int>> cikislar_;
};
