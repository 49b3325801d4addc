// Beast's string_view is std::string_view, as everywhere else in the tree.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include "sunucu/restsunucusu.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>
#include <zlib.h>

#include <QDateTime>

#include "ortak/onaltilik.h"
#include "remote/jsonyazici.h"
#include "sunucu/dagitici.h"
#include "sunucu/hizmetler.h"
#include "sunucu/restyolu.h"

using namespace Qt::StringLiterals;

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Saat = std::chrono::steady_clock;
using Istek = http::request<http::string_body>;

namespace {

// A reply may take one second more per this many bytes beyond yazmaSuresi,
// a body as much beyond okumaSuresi: a large body or the setup package
// still goes through on a slow line, and a trickling client ends anyway.
constexpr std::size_t saniyeBasinaBayt = 64 * 1024;
// How long, and how much, a closing connection still reads and drops what
// the client sends, so that its reply is not lost to a reset.
constexpr auto oyalanmaSuresi = std::chrono::seconds(2);
constexpr std::size_t oyalanmaBaytlari = 256 * 1024;
// Closing connections treated so at once; beyond, they are closed outright.
constexpr int enCokOyalanan = 256;
// What a connection's buffer holds beyond a request's headers: the start of
// its body, or of the requests pipelined after it.
constexpr std::size_t tamponPayi = 64 * 1024;
// Replies smaller than this go uncompressed.
constexpr std::size_t sikistirmaEsigi = 1024;

QString durumIletisi(unsigned durum)
{
    switch (durum) {
    case 400:
        return u"Geçersiz istek"_s;
    case 404:
        return u"Bulunamadı"_s;
    case 408:
        return u"İstek zamanında gelmedi"_s;
    case 413:
        return u"İstek gövdesi çok büyük"_s;
    case 415:
        return u"Sıkıştırılmış istek gövdesi kabul edilmiyor"_s;
    case 431:
        return u"İstek başlıkları çok büyük"_s;
    case 501:
        return u"Desteklenmiyor"_s;
    case 503:
        return u"Sunucu şu anda çok yoğun, lütfen biraz sonra tekrar deneyin"_s;
    case 505:
        return u"Desteklenmeyen HTTP sürümü"_s;
    default:
        return u"Sunucu hatası"_s;
    }
}

std::string hataGovdesi(const QString &ileti)
{
    return JsonYazici().nesneBasla().anahtar("error").metin(ileti).nesneBitir().al();
}

// A session id is sent back as it came only when it is a plain token of
// bounded length: nothing a header or a log could be forged with.
bool duzgunOturumNo(std::string_view no)
{
    return !no.empty() && no.size() <= 128 && std::all_of(no.begin(), no.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-';
    });
}

std::string yeniOturumNo()
{
    thread_local std::mt19937_64 uretec {std::random_device {}()};
    std::uniform_int_distribution<int> parca(100000, 999999);
    return std::to_string(parca(uretec)) + "." + std::to_string(parca(uretec)) + "." +
        std::to_string(parca(uretec));
}

// The value of a query parameter, percent-decoded ('+' is a blank).
std::optional<std::string> sorguDegeri(std::string_view hedef, std::string_view ad)
{
    const size_t soru = hedef.find('?');
    if (soru == std::string_view::npos)
        return std::nullopt;
    std::string_view sorgu = hedef.substr(soru + 1);
    while (!sorgu.empty()) {
        const size_t son = sorgu.find('&');
        const std::string_view cift = sorgu.substr(0, son);
        sorgu = son == std::string_view::npos ? std::string_view {} : sorgu.substr(son + 1);
        const size_t esit = cift.find('=');
        if (cift.substr(0, esit) != ad)
            continue;
        const std::string_view ham =
            esit == std::string_view::npos ? std::string_view {} : cift.substr(esit + 1);
        std::string deger;
        for (size_t i = 0; i < ham.size(); ++i) {
            const int y = ham[i] == '%' && i + 2 < ham.size() ? onaltilikDeger(ham[i + 1]) : -1;
            const int d = y >= 0 ? onaltilikDeger(ham[i + 2]) : -1;
            if (d >= 0) {
                deger += static_cast<char>(y * 16 + d);
                i += 2;
            } else {
                deger += ham[i] == '+' ? ' ' : ham[i];
            }
        }
        return deger;
    }
    return std::nullopt;
}

// The session id the request carries (?sid=, ?SESSIONID= or
// Pragma: dssession=..., the URL winning); empty when none, or when it is
// not a plain token.
std::string istekOturumu(const Istek &istek)
{
    for (const char *ad : {"sid", "SESSIONID"}) {
        if (std::optional<std::string> no = sorguDegeri(istek.target(), ad))
            return duzgunOturumNo(*no) ? *no : std::string();
    }
    const std::string_view pragma = istek[http::field::pragma];
    const size_t bas = pragma.find("dssession=");
    if (bas == std::string_view::npos)
        return {};
    std::string_view no = pragma.substr(bas + 10);
    no = no.substr(0, no.find(','));
    return duzgunOturumNo(no) ? std::string(no) : std::string();
}

// Text for the log: printable ASCII as it is, anything else (line breaks,
// terminal escapes, bytes of other encodings), the blank and the backslash
// as \xHH, at most enCok bytes of the original. A field of a log line is
// then one word that nothing can end early.
std::string gunlukMetni(std::string_view metin, size_t enCok = 200)
{
    if (metin.empty())
        return "-";
    std::string sonuc;
    for (const char c : metin.substr(0, enCok)) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7f && b != '\\') {
            sonuc += c;
        } else {
            char kod[5];
            std::snprintf(kod, sizeof kod, "\\x%02X", b);
            sonuc += kod;
        }
    }
    if (metin.size() > enCok)
        sonuc += "...";
    return sonuc;
}

bool dogruMu(const std::optional<std::string> &deger)
{
    return deger && (*deger == "1" || beast::iequals(*deger, "true"));
}

// Whether Accept-Encoding takes gzip (and does not refuse it with q=0).
bool gzipKabulEder(std::string_view kabul)
{
    while (!kabul.empty()) {
        const size_t son = kabul.find(',');
        std::string_view oge = kabul.substr(0, son);
        kabul = son == std::string_view::npos ? std::string_view {} : kabul.substr(son + 1);
        const size_t noktaliVirgul = oge.find(';');
        std::string_view ad = oge.substr(0, noktaliVirgul);
        while (!ad.empty() && (ad.front() == ' ' || ad.front() == '\t'))
            ad.remove_prefix(1);
        while (!ad.empty() && (ad.back() == ' ' || ad.back() == '\t'))
            ad.remove_suffix(1);
        if (!beast::iequals(ad, "gzip"))
            continue;
        if (noktaliVirgul == std::string_view::npos)
            return true;
        std::string q(oge.substr(noktaliVirgul + 1));
        q.erase(std::remove_if(q.begin(), q.end(), [](char c) { return c == ' ' || c == '\t'; }),
                q.end());
        return !(q.starts_with("q=0") && q.find_first_not_of("0.", 2) == std::string::npos);
    }
    return false;
}

// A gzip stream, made piece by piece.
class Gzip
{
public:
    explicit Gzip(int duzey)
    {
        hazir_ = deflateInit2(&z_, duzey, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Gzip()
    {
        if (hazir_)
            deflateEnd(&z_);
    }
    Gzip(const Gzip &) = delete;
    Gzip &operator=(const Gzip &) = delete;

    // What veri adds to the stream (son: and the stream's end; zlib may keep some back until
    // then); nullopt when zlib fails.
    std::optional<std::string> ekle(std::string_view veri, bool son)
    {
        if (!hazir_)
            return std::nullopt;
        std::string cikti;
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(veri.data()));
        z_.avail_in = static_cast<uInt>(veri.size());
        int kod = Z_OK;
        do {
            const std::size_t dolu = cikti.size();
            cikti.resize(dolu + std::max<std::size_t>(deflateBound(&z_, z_.avail_in), 4096));
            z_.next_out = reinterpret_cast<Bytef *>(cikti.data() + dolu);
            z_.avail_out = static_cast<uInt>(cikti.size() - dolu);
            kod = deflate(&z_, son ? Z_FINISH : Z_NO_FLUSH);
            cikti.resize(cikti.size() - z_.avail_out);
            if (kod == Z_STREAM_ERROR)
                return std::nullopt;
        } while (z_.avail_in > 0 || (son && kod != Z_STREAM_END));
        return cikti;
    }

private:
    z_stream z_ {};
    bool hazir_ = false;
};

// "/datasnap/rest/TServerMethods1/%22EchoString%22/" -> "TServerMethods1.EchoString"
std::string gunlukAdi(std::string_view fiil, std::string_view hedef)
{
    const RestYolu yol = restYoluCoz(fiil, hedef);
    if (yol.tur == RestYolu::Tur::Metot)
        return QString(yol.sinif + u'.' + yol.metot).toStdString();
    return std::string(hedef.substr(0, hedef.find('?')));
}

std::chrono::seconds sure(int saniye, std::size_t bayt = 0)
{
    return std::chrono::seconds(saniye) +
        std::chrono::seconds(static_cast<long long>(bayt / saniyeBasinaBayt));
}

// What a request is answered with.
struct Cevap
{
    unsigned durum = 200;
    std::string govde;
    std::string tur = "application/json";
    std::string oturum; // sent back in Pragma; empty: no Pragma
    std::string dosya; // a file sent instead of govde
    std::function<std::string()> akis; // pieces sent after govde (Yanit::akis)
};

Cevap hataCevabi(unsigned durum, const QString &ileti = {})
{
    return {durum,
            hataGovdesi(ileti.isEmpty() ? durumIletisi(durum) : ileti),
            "application/json",
            {},
            {},
            {}};
}

// One line of the log.
struct GunlukKaydi
{
    std::string fiil;
    std::string ad;
    unsigned durum = 0;
};

} // namespace

class BaglantiTabani;

struct RestSunucusu::Ic
{
    Ic(SunucuAyarlari a, const Dagitici &d);

    void kabulEt();
    void kabulEdildi(tcp::socket soket);
    // Takes a place for a new connection from adres: false when the server
    // or that address has none left.
    bool yerAyir(const std::string &adres);
    void yerBirak(const std::string &adres); // under kilit
    void reddet(tcp::socket soket, const std::string &adres);
    void oyalaVeKapat(tcp::socket soket);
    void durdur();
    Cevap yanitla(const Istek &istek, const std::string &adres, GunlukKaydi &kayit) const;
    void gunlukYaz(const std::string &adres, const GunlukKaydi &kayit, Saat::time_point bas) const;

    const SunucuAyarlari ayarlar;
    const Dagitici &dagitici;
    std::atomic<bool> duruyor = false;

    // The open connections and what they count for.
    std::mutex kilit;
    std::condition_variable bitti;
    std::list<BaglantiTabani *> baglantilar;
    std::unordered_map<std::string, int> adresBasina;
    int acik = 0;
    std::atomic<int> oyalanan = 0;

    std::optional<asio::ssl::context> tls;
    // Accepting, refusing and closing refused connections runs on a thread
    // of its own, so that a 503 never waits for a busy server.
    asio::io_context kabul {1};
    // The serving threads, each with its own connections: a thread runs
    // one call at a time and, around it, its connections' reads and
    // writes. Nothing is handed from thread to thread on the way.
    struct Isci
    {
        std::atomic<int> baglanti = 0; // outlives baglam, whose handlers own connections
        asio::io_context baglam {1};
        asio::executor_work_guard<asio::io_context::executor_type> surer {baglam.get_executor()};
    };
    std::vector<std::unique_ptr<Isci>> isciler;
    std::atomic<unsigned> siradaki = 0;
    tcp::acceptor dinleyici {kabul};
    asio::steady_timer kabulBeklemesi {kabul};
};

// A connection as the server's bookkeeping sees it: counted from its
// creation to its end, reached by the shutdown.
class BaglantiTabani : public std::enable_shared_from_this<BaglantiTabani>
{
public:
    BaglantiTabani(RestSunucusu::Ic &ic, std::string adres, std::atomic<int> &yuk)
        : adres_(std::move(adres))
        , ic_(ic)
        , yuk_(yuk)
    {
        ++yuk_;
        std::lock_guard kilit(ic_.kilit);
        yer_ = ic_.baglantilar.insert(ic_.baglantilar.end(), this);
    }
    virtual ~BaglantiTabani()
    {
        --yuk_;
        std::lock_guard kilit(ic_.kilit);
        ic_.baglantilar.erase(yer_);
        ic_.yerBirak(adres_);
        if (ic_.baglantilar.empty())
            ic_.bitti.notify_all();
    }
    BaglantiTabani(const BaglantiTabani &) = delete;
    BaglantiTabani &operator=(const BaglantiTabani &) = delete;

    virtual void baslat() = 0;
    // From any thread: ends the connection unless it is answering a request
    // (then it ends after the reply).
    virtual void bitirIstegi() = 0;

protected:
    const std::string adres_;
    RestSunucusu::Ic &ic_;

private:
    std::atomic<int> &yuk_; // the connections of the serving thread
    std::list<BaglantiTabani *>::iterator yer_;
};

namespace {

using DuzAkis = tcp::socket;
using TlsAkis = beast::ssl_stream<tcp::socket>;

bool ayristirmaHatasi(const beast::error_code &hata)
{
    return hata.category() == http::make_error_code(http::error::bad_method).category();
}

// One connection: reads a request, answers it, and again while it is kept
// alive. Every step has a deadline; nothing holds a thread while it waits
// for the client. Pipelined requests wait in the buffer and are answered
// in order.
template<class Akis> class Baglanti final : public BaglantiTabani
{
public:
    Baglanti(RestSunucusu::Ic &ic, std::string adres, std::atomic<int> &yuk, Akis akis)
        : BaglantiTabani(ic, std::move(adres), yuk)
        , akis_(std::move(akis))
        , sayac_(akis_.get_executor())
        , tampon_(ic.ayarlar.baslikSiniri + tamponPayi)
    {
    }

    void baslat() override
    {
        if constexpr (tls) {
            sureKoy(sure(ic_.ayarlar.okumaSuresi));
            akis_.async_handshake(asio::ssl::stream_base::server,
                                  [self = kendi()](beast::error_code hata) {
                                      if (self->sonuc(hata))
                                          return self->kes();
                                      self->istekBekle();
                                  });
        } else {
            istekBekle();
        }
    }

    void bitirIstegi() override
    {
        asio::post(akis_.get_executor(), [self = kendi()] {
            if (!self->cevaplaniyor_)
                self->kes();
        });
    }

private:
    std::shared_ptr<Baglanti> kendi()
    {
        return std::static_pointer_cast<Baglanti>(shared_from_this());
    }
    static constexpr bool tls = std::is_same_v<Akis, TlsAkis>;
    tcp::socket &soket() { return beast::get_lowest_layer(akis_); }

    // Starts the deadline of the next step: when it passes, the step's
    // socket operation is cancelled and its handler sees a time-out.
    // (Beast's own time-outs close the socket: no 408 could follow.) One
    // timer per connection, moved lazily: a later deadline waits until the
    // timer goes off, only an earlier one sets it again, so that a request
    // that goes well costs no timer system call of its own.
    void sureKoy(std::chrono::seconds sure)
    {
        sonAn_ = Saat::now() + sure;
        sureDoldu_ = false;
        if (!sayacKurulu_ || sayac_.expiry() > sonAn_)
            sayaciKur();
    }

    void sayaciKur()
    {
        sayacKurulu_ = true;
        sayac_.expires_at(sonAn_);
        sayac_.async_wait([self = kendi()](beast::error_code hata) {
            if (hata)
                return; // set again, or the connection ended
            self->sayacKurulu_ = false;
            if (self->sonAn_ == Saat::time_point::max())
                return; // no step under way: the next one sets it
            if (Saat::now() < self->sonAn_)
                return self->sayaciKur(); // the deadline moved on
            self->sureDoldu_ = true;
            beast::error_code yoksay;
            self->soket().cancel(yoksay);
        });
    }

    // How a step ended: its deadline stops; cancelled by it, it timed out.
    beast::error_code sonuc(const beast::error_code &hata)
    {
        sonAn_ = Saat::time_point::max();
        if (sureDoldu_ && hata == asio::error::operation_aborted)
            return beast::error::timeout;
        return hata;
    }

    // Waits for the first byte of the next request: a new connection for
    // okumaSuresi, a kept-alive one for canliTutmaSuresi. Its deadlines run
    // from there.
    void istekBekle()
    {
        if (ic_.duruyor)
            return kes();
        if (tampon_.size() > 0)
            return basligiOku();
        sureKoy(sure(istekSayisi_ > 0 ? ic_.ayarlar.canliTutmaSuresi : ic_.ayarlar.okumaSuresi));
        akis_.async_read_some(tampon_.prepare(4096),
                              [self = kendi()](beast::error_code hata, std::size_t n) {
                                  if (self->sonuc(hata))
                                      return self->kes();
                                  self->tampon_.commit(n);
                                  self->basligiOku();
                              });
    }

    void basligiOku()
    {
        bas_ = Saat::now();
        kayit_ = {};
        ayristirici_.emplace();
        ayristirici_->header_limit(static_cast<std::uint32_t>(ic_.ayarlar.baslikSiniri));
        ayristirici_->body_limit(ic_.ayarlar.govdeSiniri);
        sureKoy(sure(ic_.ayarlar.okumaSuresi));
        http::async_read_header(akis_, tampon_, *ayristirici_,
                                [self = kendi()](beast::error_code hata, std::size_t) {
                                    self->basliklarOkundu(self->sonuc(hata));
                                });
    }

    void basliklarOkundu(const beast::error_code &hata)
    {
        // What was read of the request line names it in the log, also when
        // the rest could not be read.
        if (ayristirici_->got_some()) {
            const Istek &istek = ayristirici_->get();
            kayit_.fiil = istek.method_string();
            kayit_.ad = gunlukAdi(kayit_.fiil, istek.target());
        }
        if (hata)
            return okumaHatasi(hata);
        const Istek &istek = ayristirici_->get();
        if (istek.version() != 10 && istek.version() != 11)
            return hataIleBitir(505);
        // RFC 9112: a request of HTTP/1.1 names one Host, never more.
        const auto hostlar = istek.count(http::field::host);
        if (hostlar > 1 || (hostlar == 0 && istek.version() == 11))
            return hataIleBitir(400, u"Geçersiz istek: Host başlığı eksik ya da birden çok"_s);
        // A transfer coding other than chunked leaves the body's end unknown.
        if (istek.count(http::field::transfer_encoding) > 0 && !ayristirici_->chunked())
            return hataIleBitir(400, u"Geçersiz istek: desteklenmeyen Transfer-Encoding"_s);
        // Compressed bodies are refused rather than unpacked: a few kilobytes
        // of gzip can unpack into gigabytes.
        const std::string_view kodlama = istek[http::field::content_encoding];
        if (!kodlama.empty() && !beast::iequals(kodlama, "identity"))
            return hataIleBitir(415);
        if (!ayristirici_->is_done() && istek.version() == 11 &&
            beast::iequals(istek[http::field::expect], "100-continue")) {
            static constexpr std::string_view devam = "HTTP/1.1 100 Continue\r\n\r\n";
            sureKoy(sure(ic_.ayarlar.yazmaSuresi));
            asio::async_write(akis_, asio::buffer(devam.data(), devam.size()),
                              [self = kendi()](beast::error_code h, std::size_t) {
                                  if (self->sonuc(h))
                                      return self->kes();
                                  self->govdeyiOku();
                              });
            return;
        }
        govdeyiOku();
    }

    void govdeyiOku()
    {
        if (ayristirici_->is_done())
            return isle();
        const std::size_t beklenen =
            ayristirici_->content_length().value_or(ic_.ayarlar.govdeSiniri);
        sureKoy(sure(ic_.ayarlar.okumaSuresi, beklenen));
        http::async_read(akis_, tampon_, *ayristirici_,
                         [self = kendi()](beast::error_code hata, std::size_t) {
                             if (const beast::error_code h = self->sonuc(hata))
                                 return self->okumaHatasi(h);
                             self->isle();
                         });
    }

    // A request that could not be read: answered when it can be, then closed.
    void okumaHatasi(const beast::error_code &hata)
    {
        if (hata == http::error::body_limit)
            return hataIleBitir(413);
        if (hata == http::error::header_limit)
            return hataIleBitir(431);
        // Some of the request came (a read starts with its first byte), the
        // rest did not come in time. (Over TLS the cancelled read leaves no
        // stream to answer on.)
        if (hata == beast::error::timeout)
            return tls ? kes() : hataIleBitir(408);
        if (hata == http::error::bad_content_length)
            return hataIleBitir(400, u"Geçersiz istek: Content-Length hatalı"_s);
        if (hata == http::error::bad_transfer_encoding)
            return hataIleBitir(400, u"Geçersiz istek: Transfer-Encoding hatalı"_s);
        if (ayristirmaHatasi(hata) && hata != http::error::end_of_stream &&
            hata != http::error::partial_message)
            return hataIleBitir(400);
        kes(); // the client went away
    }

    void isle()
    {
        cevaplaniyor_ = true;
        const Istek &istek = ayristirici_->get();
        Cevap cevap = ic_.yanitla(istek, adres_, kayit_);
        ++istekSayisi_;
        // A reply to HEAD must not have a body; the connection ends after it.
        const bool canli = istek.keep_alive() && istek.method() != http::verb::head &&
            !ic_.duruyor && ic_.ayarlar.canliTutmaSuresi > 0 &&
            istekSayisi_ < ic_.ayarlar.canliTutmaIstekSayisi;
        cevapla(std::move(cevap), canli);
    }

    void hataIleBitir(unsigned durum, const QString &ileti = {})
    {
        cevaplaniyor_ = true;
        Cevap cevap = hataCevabi(durum, ileti);
        if (ayristirici_ && ayristirici_->is_header_done()) {
            const std::string no = istekOturumu(ayristirici_->get());
            cevap.oturum = no.empty() ? yeniOturumNo() : no;
        }
        cevapla(std::move(cevap), false);
    }

    void cevapla(Cevap cevap, bool canli)
    {
        const unsigned surum =
            ayristirici_ && ayristirici_->is_header_done() ? ayristirici_->get().version() : 11;
        const auto basliklar = [&](auto &yanit) {
            yanit.version(surum);
            yanit.result(cevap.durum);
            yanit.set(http::field::content_type, cevap.tur);
            if (!cevap.oturum.empty())
                yanit.set(http::field::pragma,
                          "dssession=" + cevap.oturum + ",dssessionexpires=1200000");
            yanit.keep_alive(canli);
        };
        if (cevap.akis)
            return akisiGonder(cevap, surum == 11 && canli, basliklar);
        if (!cevap.dosya.empty()) {
            auto yanit = std::make_shared<http::response<http::file_body>>();
            if (dosyaAc(cevap.dosya, yanit->body())) {
                basliklar(*yanit);
                yanit->set(http::field::content_disposition,
                           "attachment; filename=\"DTezmarOtomotivSetup.exe\"");
                yanit->prepare_payload();
                kayit_.durum = cevap.durum;
                return gonder(yanit, yanit->body().size(), canli);
            }
            cevap = hataCevabi(404);
        }
        auto yanit = std::make_shared<http::response<http::string_body>>();
        basliklar(*yanit);
        if (cevap.govde.size() >= sikistirmaEsigi &&
            (cevap.tur.starts_with("application/json") || cevap.tur.starts_with("text/")) &&
            gzipli()) {
            if (std::optional<std::string> gzip = Gzip(Z_BEST_SPEED).ekle(cevap.govde, true)) {
                cevap.govde = std::move(*gzip);
                yanit->set(http::field::content_encoding, "gzip");
            }
        }
        if (ayristirici_)
            yanit->set(http::field::vary, "Accept-Encoding");
        yanit->body() = std::move(cevap.govde);
        yanit->prepare_payload();
        kayit_.durum = cevap.durum;
        const std::size_t boyut = yanit->body().size();
        gonder(yanit, boyut, canli);
    }

    bool gzipli() const
    {
        return ayristirici_ && gzipKabulEder(ayristirici_->get()[http::field::accept_encoding]);
    }

    // A body made as it is sent (a large document): one piece at a time, each asked for when the
    // connection has taken the one before and given a deadline of its own, so that a long
    // transfer that keeps moving is never cut and the connection holds one piece at most. Chunked
    // (HTTP/1.0: up to the connection's end); gzipped at zlib's fastest level for a client that
    // takes it (a document's byte values are 3.6 characters a byte, and the default level spends
    // ten times the CPU to save a tenth more). A piece that cannot be made breaks the transfer
    // off: the client sees a broken reply, never a wrong one.
    struct AkisliGovde
    {
        http::response<http::empty_body> yanit;
        std::optional<http::response_serializer<http::empty_body>> dizici;
        std::string bekleyen; // what goes out before the pieces
        std::function<std::string()> sonraki;
        std::optional<Gzip> gzip;
        bool parcali = false;
        std::string parca; // being written
        bool bitti = false;
    };

    template<class Basliklar> void akisiGonder(Cevap &cevap, bool canli, const Basliklar &basliklar)
    {
        auto a = std::make_shared<AkisliGovde>();
        basliklar(a->yanit);
        a->yanit.keep_alive(canli);
        a->parcali = a->yanit.version() == 11;
        a->yanit.chunked(a->parcali);
        if (ayristirici_)
            a->yanit.set(http::field::vary, "Accept-Encoding");
        if (gzipli()) {
            a->gzip.emplace(Z_BEST_SPEED);
            a->yanit.set(http::field::content_encoding, "gzip");
        }
        a->bekleyen = std::move(cevap.govde);
        a->sonraki = std::move(cevap.akis);
        a->dizici.emplace(a->yanit);
        kayit_.durum = cevap.durum;
        sureKoy(sure(ic_.ayarlar.yazmaSuresi));
        http::async_write_header(akis_, *a->dizici,
                                 [self = kendi(), a, canli](beast::error_code hata, std::size_t) {
                                     if (const beast::error_code h = self->sonuc(hata))
                                         return self->yazildi(h, canli);
                                     self->akisParcasi(a, canli);
                                 });
    }

    void akisParcasi(const std::shared_ptr<AkisliGovde> &a, bool canli)
    {
        const auto yazilinca = [self = kendi(), a, canli](beast::error_code hata, std::size_t) {
            if (const beast::error_code h = self->sonuc(hata))
                return self->yazildi(h, canli);
            self->akisParcasi(a, canli);
        };
        if (a->bitti) {
            if (!a->parcali)
                return yazildi({}, canli);
            sureKoy(sure(ic_.ayarlar.yazmaSuresi));
            asio::async_write(akis_, http::make_chunk_last(),
                              [self = kendi(), canli](beast::error_code hata, std::size_t) {
                                  self->yazildi(self->sonuc(hata), canli);
                              });
            return;
        }
        try {
            do {
                std::string ham =
                    a->bekleyen.empty() ? a->sonraki() : std::exchange(a->bekleyen, {});
                a->bitti = ham.empty();
                if (!a->gzip) {
                    a->parca = std::move(ham);
                } else if (std::optional<std::string> z = a->gzip->ekle(ham, a->bitti)) {
                    a->parca = std::move(*z);
                } else {
                    throw std::runtime_error("gzip");
                }
            } while (a->parca.empty() && !a->bitti);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "iç hata: %s yanıtı yarıda kesildi: %s\n",
                         gunlukMetni(kayit_.ad).c_str(), gunlukMetni(e.what(), 1000).c_str());
            return yazildi(asio::error::operation_aborted, canli);
        }
        if (a->parca.empty())
            return akisParcasi(a, canli); // the end, with nothing left to send before it
        sureKoy(sure(ic_.ayarlar.yazmaSuresi, a->parca.size()));
        if (a->parcali)
            asio::async_write(akis_, http::make_chunk(asio::buffer(a->parca)), yazilinca);
        else
            asio::async_write(akis_, asio::buffer(a->parca), yazilinca);
    }

    // The file is opened once per reply: a package replaced meanwhile is
    // never sent half old, half new.
    static bool dosyaAc(const std::string &yol, http::file_body::value_type &govde)
    {
        const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat bilgi
        {
        };
        if (fd < 0 || ::fstat(fd, &bilgi) != 0 || !S_ISREG(bilgi.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        beast::file dosya;
        dosya.native_handle(fd);
        beast::error_code hata;
        govde.reset(std::move(dosya), hata);
        return !hata;
    }

    template<class Yanit> void gonder(std::shared_ptr<Yanit> yanit, std::size_t boyut, bool canli)
    {
        sureKoy(sure(ic_.ayarlar.yazmaSuresi, boyut));
        http::async_write(akis_, *yanit,
                          [self = kendi(), yanit, canli](beast::error_code hata, std::size_t) {
                              self->yazildi(self->sonuc(hata), canli);
                          });
    }

    void yazildi(const beast::error_code &hata, bool canli)
    {
        ic_.gunlukYaz(adres_, kayit_, bas_);
        cevaplaniyor_ = false;
        if (hata)
            return kes();
        if (!canli)
            return bitir();
        ayristirici_.reset();
        istekBekle();
    }

    // Closes after a reply: TLS says so, plain TCP reads what still comes
    // for a moment so that the reply is not lost to a reset.
    void bitir()
    {
        if constexpr (tls) {
            sureKoy(oyalanmaSuresi);
            akis_.async_shutdown([self = kendi()](beast::error_code hata) {
                self->sonuc(hata);
                self->kes();
            });
        } else {
            ic_.oyalaVeKapat(std::move(akis_));
            sayac_.cancel(); // its wait holds the connection
        }
    }

    void kes()
    {
        cevaplaniyor_ = false;
        sonAn_ = Saat::time_point::max();
        sayac_.cancel();
        beast::error_code yoksay;
        soket().close(yoksay);
    }

    Akis akis_;
    asio::steady_timer sayac_;
    Saat::time_point sonAn_ = Saat::time_point::max(); // the step's deadline; max: none
    bool sayacKurulu_ = false; // a wait of sayac_ is under way
    bool sureDoldu_ = false; // the step's deadline passed
    beast::flat_buffer tampon_;
    std::optional<http::request_parser<http::string_body>> ayristirici_;
    Saat::time_point bas_ = Saat::now();
    GunlukKaydi kayit_;
    int istekSayisi_ = 0;
    bool cevaplaniyor_ = false; // a request read whole, until its reply is out
};

// Reads and drops what a closing connection still sends, until the client
// closes, the time is up or enough was read; then closes it.
class Oyalayici : public std::enable_shared_from_this<Oyalayici>
{
public:
    Oyalayici(tcp::socket soket, std::atomic<int> &sayac)
        : soket_(std::move(soket))
        , sure_(soket_.get_executor())
        , sayac_(sayac)
    {
    }
    ~Oyalayici() { --sayac_; }
    Oyalayici(const Oyalayici &) = delete;
    Oyalayici &operator=(const Oyalayici &) = delete;

    void baslat()
    {
        beast::error_code hata;
        soket_.shutdown(tcp::socket::shutdown_send, hata);
        sure_.expires_after(oyalanmaSuresi);
        sure_.async_wait([self = shared_from_this()](beast::error_code) {
            beast::error_code yoksay;
            self->soket_.close(yoksay);
        });
        oku();
    }

private:
    void oku()
    {
        soket_.async_read_some(asio::buffer(tampon_),
                               [self = shared_from_this()](beast::error_code hata, std::size_t n) {
                                   self->okunan_ += n;
                                   if (hata || self->okunan_ > oyalanmaBaytlari)
                                       self->sure_.cancel(); // closes it
                                   else
                                       self->oku();
                               });
    }

    tcp::socket soket_;
    asio::steady_timer sure_;
    std::atomic<int> &sayac_;
    std::array<char, 4096> tampon_ {};
    std::size_t okunan_ = 0;
};

} // namespace

RestSunucusu::Ic::Ic(SunucuAyarlari a, const Dagitici &d)
    : ayarlar(std::move(a))
    , dagitici(d)
{
    for (int i = 0; i < std::max(1, ayarlar.baglantiSiniri); ++i)
        isciler.push_back(std::make_unique<Isci>());
}

void RestSunucusu::Ic::kabulEt()
{
    dinleyici.async_accept([this](beast::error_code hata, tcp::socket soket) {
        if (duruyor || hata == asio::error::operation_aborted || !dinleyici.is_open())
            return;
        if (!hata) {
            kabulEdildi(std::move(soket));
            return kabulEt();
        }
        // Out of descriptors, most likely: try again shortly instead of
        // spinning on the same failure.
        kabulBeklemesi.expires_after(std::chrono::milliseconds(100));
        kabulBeklemesi.async_wait([this](beast::error_code h) {
            if (!h)
                kabulEt();
        });
    });
}

void RestSunucusu::Ic::kabulEdildi(tcp::socket soket)
{
    beast::error_code hata;
    const tcp::endpoint uc = soket.remote_endpoint(hata);
    if (hata)
        return; // gone already
    const asio::ip::address ip = uc.address().is_v6() && uc.address().to_v6().is_v4_mapped()
        ? asio::ip::address(asio::ip::make_address_v4(asio::ip::v4_mapped, uc.address().to_v6()))
        : uc.address();
    const std::string adres = ip.to_string();
    if (!yerAyir(adres))
        return reddet(std::move(soket), adres);
    soket.set_option(tcp::no_delay(true), hata);
    // Served by the thread with the fewest connections (the next in turn
    // among equals).
    const unsigned bas = siradaki++;
    Isci *isci = isciler[bas % isciler.size()].get();
    for (size_t i = 1; i < isciler.size(); ++i) {
        Isci *aday = isciler[(bas + i) % isciler.size()].get();
        if (aday->baglanti < isci->baglanti)
            isci = aday;
    }
    const tcp::socket::native_handle_type fd = soket.release(hata);
    if (hata) {
        std::lock_guard kilit(this->kilit);
        yerBirak(adres);
        return;
    }
    tcp::socket yeni(isci->baglam);
    yeni.assign(uc.protocol(), fd, hata);
    if (hata) {
        ::close(fd);
        std::lock_guard kilit(this->kilit);
        yerBirak(adres);
        return;
    }
    std::shared_ptr<BaglantiTabani> baglanti;
    if (tls)
        baglanti = std::make_shared<Baglanti<TlsAkis>>(*this, adres, isci->baglanti,
                                                       TlsAkis(std::move(yeni), *tls));
    else
        baglanti = std::make_shared<Baglanti<DuzAkis>>(*this, adres, isci->baglanti,
                                                       DuzAkis(std::move(yeni)));
    asio::post(isci->baglam, [baglanti] { baglanti->baslat(); });
}

bool RestSunucusu::Ic::yerAyir(const std::string &adres)
{
    std::lock_guard k(kilit);
    const auto yer = adresBasina.find(adres);
    if (ayarlar.adresSiniri > 0 && yer != adresBasina.end() && yer->second >= ayarlar.adresSiniri)
        return false;
    if (acik >= std::max(1, ayarlar.baglantiSiniri) + std::max(0, ayarlar.bekleyenSiniri))
        return false;
    ++acik;
    ++adresBasina[adres];
    return true;
}

void RestSunucusu::Ic::yerBirak(const std::string &adres)
{
    --acik;
    const auto yer = adresBasina.find(adres);
    if (yer != adresBasina.end() && --yer->second <= 0)
        adresBasina.erase(yer);
}

// A connection beyond the limits gets 503 at once, unread, and is closed:
// nothing it does can hold anyone up.
void RestSunucusu::Ic::reddet(tcp::socket soket, const std::string &adres)
{
    static const std::string yanit = [] {
        const std::string govde = hataGovdesi(durumIletisi(503));
        return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
            std::to_string(govde.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" +
            govde;
    }();
    beast::error_code hata;
    soket.non_blocking(true, hata);
    soket.write_some(asio::buffer(yanit), hata); // a new connection's send buffer takes it whole
    gunlukYaz(adres, {"-", "-", 503}, Saat::now());
    oyalaVeKapat(std::move(soket));
}

void RestSunucusu::Ic::oyalaVeKapat(tcp::socket soket)
{
    if (oyalanan >= enCokOyalanan) {
        beast::error_code yoksay;
        soket.close(yoksay);
        return;
    }
    ++oyalanan;
    std::make_shared<Oyalayici>(std::move(soket), oyalanan)->baslat();
}

void RestSunucusu::Ic::durdur()
{
    duruyor = true;
    asio::post(kabul, [this] {
        beast::error_code hata;
        dinleyici.close(hata);
        kabulBeklemesi.cancel();
        std::vector<std::shared_ptr<BaglantiTabani>> hepsi;
        {
            std::lock_guard k(kilit);
            for (BaglantiTabani *b : baglantilar) {
                if (std::shared_ptr<BaglantiTabani> p = b->weak_from_this().lock())
                    hepsi.push_back(std::move(p));
            }
        }
        for (const std::shared_ptr<BaglantiTabani> &b : hepsi)
            b->bitirIstegi();
        for (const std::unique_ptr<Isci> &isci : isciler)
            isci->surer.reset();
    });
}

Cevap RestSunucusu::Ic::yanitla(const Istek &istek, const std::string &adres,
                                GunlukKaydi &kayit) const
{
    const std::string_view fiil = istek.method_string();
    const std::string_view hedef = istek.target();
    const std::string istekOturumNo = istekOturumu(istek);
    const auto cevap = [&](Cevap c) {
        c.oturum = istekOturumNo.empty() ? yeniOturumNo() : istekOturumNo;
        return c;
    };
    if (fiil != "GET" && fiil != "POST" && fiil != "PUT" && fiil != "DELETE")
        return cevap(hataCevabi(501));
    if (!ayarlar.guncellemeDosyasi.isEmpty() && fiil == "GET" &&
        hedef.substr(0, hedef.find('?')) == guncellemeYolu)
        return cevap(
            {200, {}, "application/octet-stream", {}, ayarlar.guncellemeDosyasi.toStdString(), {}});
    if (ayarlar.demoOdemeSayfasi && fiil == "GET" &&
        hedef.substr(0, hedef.find('?')) == odemeSayfasiYolu) {
        const auto deger = [&](const char *ad) {
            return QString::fromStdString(sorguDegeri(hedef, ad).value_or(std::string()));
        };
        return cevap(
            {200,
             odemeSayfasi(deger("carino"), deger("sube"), deger("firmasi"), deger("bakiye")),
             "text/html; charset=utf-8",
             {},
             {},
             {}});
    }

    const RestYolu yol = restYoluCoz(fiil, hedef);
    switch (yol.tur) {
    case RestYolu::Tur::Bulunamadi:
        return cevap(hataCevabi(404));
    case RestYolu::Tur::Desteklenmiyor:
        return cevap(hataCevabi(501));
    case RestYolu::Tur::OturumKapat:
        return cevap({200, "{\"result\":[true]}", "application/json", {}, {}, {}});
    case RestYolu::Tur::Metot:
        break;
    }
    try {
        Yanit y = dagitici.cagir(yol, fiil, istek.body(), dogruMu(sorguDegeri(hedef, "json")),
                                 {istekOturumNo, adres});
        Cevap c = cevap({static_cast<unsigned>(y.durum),
                         std::move(y.govde),
                         std::move(y.icerikTuru),
                         {},
                         {},
                         std::move(y.akis)});
        if (duzgunOturumNo(y.oturum))
            c.oturum = std::move(y.oturum); // a login opened a session
        return c;
    } catch (...) {
        // The last line of defence: whatever a method throws becomes a 500.
        std::string ne = "bilinmeyen hata";
        try {
            throw;
        } catch (const std::exception &e) {
            ne = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "iç hata: %s %s: %s\n", gunlukMetni(fiil).c_str(),
                     gunlukMetni(kayit.ad).c_str(), gunlukMetni(ne, 1000).c_str());
        return cevap(hataCevabi(500, u"Sunucu iç hatası"_s));
    }
}

void RestSunucusu::Ic::gunlukYaz(const std::string &adres, const GunlukKaydi &kayit,
                                 Saat::time_point bas) const
{
    if (!ayarlar.gunluk)
        return;
    const double ms = std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
    const std::string zaman =
        QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s).toStdString();
    std::fprintf(stderr, "%s %s %s %s %u %.1f ms\n", zaman.c_str(), adres.c_str(),
                 gunlukMetni(kayit.fiil, 20).c_str(), gunlukMetni(kayit.ad).c_str(), kayit.durum,
                 ms);
}

namespace {

// Runs the handlers of baglam until it has no more work. What escapes one
// (out of memory, say) ends that request's connection, not the server.
void isleyicileriCalistir(asio::io_context &baglam)
{
    for (;;) {
        try {
            baglam.run();
            return;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "iç hata: %s\n", gunlukMetni(e.what(), 1000).c_str());
        }
    }
}

} // namespace

RestSunucusu::RestSunucusu(SunucuAyarlari ayarlar, const Dagitici &dagitici)
    : ic_(std::make_unique<Ic>(std::move(ayarlar), dagitici))
{
}

RestSunucusu::~RestSunucusu() = default;

bool RestSunucusu::bagla()
{
    const SunucuAyarlari &a = ic_->ayarlar;
    if (!a.sertifika.isEmpty() || !a.anahtar.isEmpty()) {
        if (a.sertifika.isEmpty() || a.anahtar.isEmpty()) {
            hata_ = u"HTTPS için sertifika ve anahtar birlikte verilmeli"_s;
            return false;
        }
        asio::ssl::context tls(asio::ssl::context::tls_server);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                        asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        beast::error_code hata;
        tls.use_certificate_chain_file(a.sertifika.toStdString(), hata);
        if (hata) {
            hata_ = u"sertifika okunamadı (%1): %2"_s.arg(a.sertifika,
                                                          QString::fromStdString(hata.message()));
            return false;
        }
        tls.use_private_key_file(a.anahtar.toStdString(), asio::ssl::context::pem, hata);
        if (hata || SSL_CTX_check_private_key(tls.native_handle()) != 1) {
            hata_ = u"anahtar okunamadı ya da sertifikaya uymuyor (%1)"_s.arg(a.anahtar);
            return false;
        }
        ic_->tls.emplace(std::move(tls));
    }

    beast::error_code hata;
    const asio::ip::address ip = asio::ip::make_address(a.adres.toStdString(), hata);
    tcp::acceptor &d = ic_->dinleyici;
    if (!hata) {
        const tcp::endpoint uc(ip, static_cast<unsigned short>(a.port));
        d.open(uc.protocol(), hata);
        // SO_REUSEADDR, so that a restart need not wait for the last run's
        // closed connections; not SO_REUSEPORT, with which a second server
        // on the same port would start and silently take half of the
        // connections.
        if (!hata)
            d.set_option(asio::socket_base::reuse_address(true), hata);
        if (!hata)
            d.bind(uc, hata);
        // As long a queue of connections not yet accepted as the system
        // allows: clients that connect together must not lose handshakes.
        if (!hata)
            d.listen(asio::socket_base::max_listen_connections, hata);
    }
    if (hata) {
        beast::error_code yoksay;
        d.close(yoksay);
        port_ = -1;
        hata_ =
            u"%1:%2 adresi dinlenemiyor (kullanımda mı, yetki gerekiyor mu?)"_s.arg(a.adres).arg(
                a.port);
        return false;
    }
    port_ = d.local_endpoint().port();
    return true;
}

void RestSunucusu::calistir()
{
    Ic &ic = *ic_;
    if (!ic.duruyor)
        ic.kabulEt();
    std::vector<std::thread> isciler;
    for (const std::unique_ptr<Ic::Isci> &isci : ic.isciler)
        isciler.emplace_back([&baglam = isci->baglam] { isleyicileriCalistir(baglam); });
    isleyicileriCalistir(ic.kabul); // until durdur() closes the listening socket
    {
        // Replies still going out get at most yazmaSuresi; then the rest is cut.
        std::unique_lock k(ic.kilit);
        if (!ic.bitti.wait_for(k, std::chrono::seconds(ic.ayarlar.yazmaSuresi),
                               [&ic] { return ic.baglantilar.empty(); }))
            for (const std::unique_ptr<Ic::Isci> &isci : ic.isciler)
                isci->baglam.stop();
    }
    for (std::thread &t : isciler)
        t.join();
}

void RestSunucusu::durdur()
{
    ic_->durdur();
}
