#include "testsunucusu.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

TestSunucusu::TestSunucusu(int port)
    : sunucu_(std::make_unique<httplib::Server>())
{
    baslat(port);
}

TestSunucusu::TestSunucusu(const std::string &sertifika, const std::string &anahtar)
    : sunucu_(std::make_unique<httplib::SSLServer>(sertifika.c_str(), anahtar.c_str()))
{
    // is_valid() is false when the certificate or key cannot be loaded. The constructor then
    // throws before baslat, so no listening thread is started.
    if (!sunucu_->is_valid())
        throw std::runtime_error("TLS test server: cannot read " + sertifika);
    baslat(0);
}

void TestSunucusu::baslat(int port)
{
    auto hepsi = [this](const httplib::Request &istek, httplib::Response &cevap) {
        isle(istek, cevap);
    };
    sunucu_->Get(".*", hepsi);
    sunucu_->Post(".*", hepsi);
    sunucu_->set_read_timeout(5);
    // Port 0 lets httplib choose a free port. If an explicit port cannot be bound, port_ stays 0,
    // and the wait loop below is skipped because of its port_ > 0 test.
    if (port == 0) {
        port_ = sunucu_->bind_to_any_port("127.0.0.1");
    } else if (sunucu_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    // Bound and listening already: connections wait in the backlog until
    // the loop takes them.
    is_ = std::thread([this] { sunucu_->listen_after_bind(); });
    // A stop() before the loop runs would be lost and durdur() would wait for ever.
    while (port_ > 0 && !sunucu_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestSunucusu::~TestSunucusu()
{
    durdur();
}

void TestSunucusu::durdur()
{
    // This is set before stop() so that handlers polling calisiyor() leave their loops; otherwise
    // the server thread could not finish and join would block.
    duruyor_ = true;
    sunucu_->stop();
    if (is_.joinable())
        is_.join();
}

void TestSunucusu::metot(const std::string &ad, Isleyici isleyici)
{
    const std::lock_guard<std::mutex> kilitli(kilit_);
    isleyiciler_[ad] = std::move(isleyici);
}

void TestSunucusu::cevap(const std::string &ad, std::string govde)
{
    metot(ad, [govde](const httplib::Request &, httplib::Response &c) {
        c.set_content(govde, "application/json");
    });
}

void TestSunucusu::yoklama(Isleyici isleyici)
{
    const std::lock_guard<std::mutex> kilitli(kilit_);
    yoklama_ = std::move(isleyici);
}

std::vector<TestSunucusu::Istek> TestSunucusu::istekler() const
{
    const std::lock_guard<std::mutex> kilitli(kilit_);
    return istekler_;
}

void TestSunucusu::isle(const httplib::Request &istek, httplib::Response &cevap)
{
    // Probes are answered here and never reach istekler_, so istekler() holds only method calls.
    // Probes are counted in yoklamalar_ instead.
    if (istek.path.find("/DSAdmin/") != std::string::npos) {
        ++yoklamalar_;
        Isleyici yoklama;
        {
            const std::lock_guard<std::mutex> kilitli(kilit_);
            // The handler is copied under the lock and called after the lock is released. A
            // stalling handler therefore does not block registration, recording or other requests.
            yoklama = yoklama_;
        }
        if (yoklama)
            yoklama(istek, cevap);
        else
            cevap.set_content(R"({"result":["Linux"]})", "application/json");
        return;
    }
    // ".../TServerMethods1/%22Ad%22/" (the path may come decoded: "Ad").
    std::string ad = istek.path;
    const std::string sinif = "/TServerMethods1/";
    if (const auto bas = ad.find(sinif); bas != std::string::npos)
        ad = ad.substr(bas + sinif.size());
    // Example: "%22SepetSatirSil%22/" loses its leading "%22", becoming "SepetSatirSil%22/", and
    // is then cut at the next "%22", giving "SepetSatirSil". The second pass does the same with a
    // literal quote for decoded paths.
    for (const std::string tirnak : {"%22", "\""}) {
        if (ad.rfind(tirnak, 0) == 0)
            ad = ad.substr(tirnak.size());
        if (const auto son = ad.find(tirnak); son != std::string::npos)
            ad = ad.substr(0, son);
    }
    Isleyici isleyici;
    {
        const std::lock_guard<std::mutex> kilitli(kilit_);
        istekler_.push_back({ad, istek.path, istek.body, istek.get_header_value("Content-Type"),
                             istek.get_header_value("Accept"), istek.get_header_value("Pragma"),
                             istek.remote_port});
        if (const auto it = isleyiciler_.find(ad); it != isleyiciler_.end())
            isleyici = it->second;
    }
    if (isleyici) {
        isleyici(istek, cevap);
        return;
    }
    // An unknown name gets HTTP 500 with an error body naming the method, the shape of reply the
    // older-server login tests rely on.
    cevap.status = 500;
    cevap.set_content(R"({"error":"TServerMethods1.)" + ad + R"( method not found"})",
                      "application/json");
}

int TestSunucusu::bosPort()
{
    // Binds a loopback socket to port 0, reads back the port the kernel assigned, and closes the
    // socket. The port is therefore free only at the moment of the call.
    const int soket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres {};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adres.sin_port = 0;
    ::bind(soket, reinterpret_cast<sockaddr *>(&adres), sizeof adres);
    socklen_t boy = sizeof adres;
    ::getsockname(soket, reinterpret_cast<sockaddr *>(&adres), &boy);
    ::close(soket);
    return ntohs(adres.sin_port);
}
