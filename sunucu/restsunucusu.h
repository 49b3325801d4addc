#pragma once

#include <cstddef>
#include <memory>

#include <QString>

class Dagitici;

// Limits and addresses of the endpoint, each with its default.
struct SunucuAyarlari
{
    QString adres = QStringLiteral("127.0.0.1"); // loopback unless told otherwise
    int port = 99;
    std::size_t govdeSiniri = 1 << 20; // request body, bytes, whatever its framing; larger: 413
    std::size_t baslikSiniri = 16 << 10; // request line and headers together, bytes; larger: 431
    int okumaSuresi = 5; // seconds for a request's headers, and again for its body
    int yazmaSuresi = 10; // seconds for a reply to be taken (one more per 64 KiB)
    int canliTutmaSuresi = 5; // seconds an idle keep-alive connection is kept
    int canliTutmaIstekSayisi = 1000; // requests on one connection
    int baglantiSiniri = 64; // calls served at once, one thread each
    int bekleyenSiniri = 64; // further connections kept open (being read, waiting, idle)
    int adresSiniri = 32; // open connections of one client address; 0: no limit
    bool gunluk = true; // one line per request on stderr
    // The client's setup package, served at guncellemeYolu; empty: not served.
    QString guncellemeDosyasi;
    // PEM certificate chain and private key: HTTPS instead of HTTP when both are set.
    QString sertifika;
    QString anahtar;
    // The demo's stand-in for the dealer portal's payment page (sunucu/hizmetler.h).
    bool demoOdemeSayfasi = false;
};

// Where clients download the setup package of a new version.
inline constexpr const char *guncellemeYolu = "/exe/DTezmarOtomotivSetup.exe";

// The HTTP endpoint (Boost.Beast on Asio). Routes every request under
// /datasnap/rest/ to the dispatcher, answers errors as {"error":...}, sends
// the session header, and keeps to the limits above: connections are read
// and written without holding a thread, each request has deadlines for its
// headers, body and reply, and a connection beyond the limits gets 503 at
// once.
class RestSunucusu
{
public:
    RestSunucusu(SunucuAyarlari ayarlar, const Dagitici &dagitici);
    ~RestSunucusu();
    RestSunucusu(const RestSunucusu &) = delete;
    RestSunucusu &operator=(const RestSunucusu &) = delete;

    // Binds the address (and reads the certificate); port 0 takes a free
    // one. False (with hata()) when the address cannot be bound or the
    // certificate cannot be used.
    bool bagla();
    int port() const { return port_; }
    const QString &hata() const { return hata_; }
    // Serves until durdur(); returns when every connection has ended.
    void calistir();
    // Safe from any thread (also a signal-waiting one): stops accepting,
    // closes idle connections and requests still being read, lets running
    // calls finish and their replies go out, at most yazmaSuresi more.
    void durdur();

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
    int port_ = 0;
    QString hata_;
};
