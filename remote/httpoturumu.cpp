#include "remote/httpoturumu.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

#include <QScopeGuard>
#include <QString>

#include "remote/cagri.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"

using namespace Qt::StringLiterals;

namespace {

// Only this many bytes of a non-2xx body are kept for the error text; the rest is read and
// dropped, so the transfer still completes.
constexpr std::size_t hataGovdesiSiniri = 64 * 1024;

void curlHazirla()
{
    // curl_global_init must run once before other libcurl use; call_once makes every constructor
    // share a single call, even across threads.
    static std::once_flag bir;
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Builds a Turkish summary chosen by the curl code, then adds in parentheses libcurl's error
// buffer text, or curl_easy_strerror for the code when that buffer is empty. A timeout, for
// example, gives "Sunucu zamanında cevap vermedi (...)".
QString curlMesaji(CURLcode kod, const char *ayrinti)
{
    QString mesaj;
    switch (kod) {
    case CURLE_COULDNT_CONNECT:
        mesaj = u"Sunucuya bağlanılamadı"_s;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        mesaj = u"Sunucunun adresi bulunamadı"_s;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        mesaj = u"Sunucu zamanında cevap vermedi"_s;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        mesaj = u"Sunucuyla güvenli bağlantı kurulamadı"_s;
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        mesaj = u"Sunucuyla bağlantı koptu"_s;
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        mesaj = u"Sunucu çok fazla yönlendirme yaptı"_s;
        break;
    default:
        mesaj = u"Sunucuyla iletişim kurulamadı"_s;
        break;
    }
    const QString detay =
        QString::fromUtf8(ayrinti && *ayrinti ? ayrinti : curl_easy_strerror(kod));
    return mesaj + u" ("_s + detay.trimmed() + u')';
}

bool basarili(long durum)
{
    // Only 2xx counts as success: 204 passes, while 100 and 301 do not.
    return durum >= 200 && durum < 300;
}

} // namespace

// State of one transfer, reached by the write and header callbacks; it must outlive the transfer,
// so each caller keeps it on its stack until calistir returns.
struct HttpOturumu::Aktarim
{
    CURL *kol = nullptr;
    CevapAlici *alici = nullptr;
    long durum = 0;
    // Marks that durum holds the current response's status; it is reset at every new status line.
    bool durumBelli = false;
    std::string hataGovdesi;
    // Set only by gonder, so the header callback can overwrite the session id; yokla leaves it
    // null and never changes the session.
    std::string *oturumNo = nullptr;
    // A receiver's exception is held here rather than let through libcurl's C frames; calistir
    // rethrows it.
    std::exception_ptr aliciHatasi;
    char hataMetni[CURL_ERROR_SIZE] = {};
    curl_slist *basliklar = nullptr;
    std::string adres;

    ~Aktarim() { curl_slist_free_all(basliklar); }

    // On the first piece of each response, reads the status and, for a 2xx answer with a receiver
    // and a known Content-Length, reports the size. Bodies of other statuses, or of a transfer
    // with no receiver, go to hataGovdesi up to the limit while all bytes are still claimed as
    // taken. 2xx pieces go to the receiver. Returning 0 (the receiver said false or threw) makes
    // libcurl abort with a write error.
    static std::size_t yaz(char *veri, std::size_t, std::size_t n, void *baglam)
    {
        auto &a = *static_cast<Aktarim *>(baglam);
        if (!a.durumBelli) {
            curl_easy_getinfo(a.kol, CURLINFO_RESPONSE_CODE, &a.durum);
            a.durumBelli = true;
            curl_off_t boyut = -1;
            if (basarili(a.durum) && a.alici &&
                curl_easy_getinfo(a.kol, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &boyut) == CURLE_OK &&
                boyut >= 0) {
                try {
                    a.alici->boyutBildirildi(boyut);
                } catch (...) {
                    a.aliciHatasi = std::current_exception();
                    return 0;
                }
            }
        }
        if (!basarili(a.durum) || !a.alici) {
            // The min keeps the room at 0 once the buffer is full, so the unsigned subtraction
            // cannot wrap.
            const std::size_t yer =
                hataGovdesiSiniri - std::min(hataGovdesiSiniri, a.hataGovdesi.size());
            a.hataGovdesi.append(veri, std::min(yer, n));
            return n;
        }
        try {
            return a.alici->veri(std::string_view(veri, n)) ? n : 0;
        } catch (...) {
            a.aliciHatasi = std::current_exception();
            return 0;
        }
    }

    // Sees each header line, status lines included.
    static std::size_t baslik(char *veri, std::size_t, std::size_t n, void *baglam)
    {
        auto &a = *static_cast<Aktarim *>(baglam);
        const std::string_view satir(veri, n);
        if (satir.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim 100).
            a.durumBelli = false;
            // Dropping the earlier body leaves only the final response's text for the error, not a
            // redirect page's.
            a.hataGovdesi.clear();
        } else if (a.oturumNo && satir.size() > 7 &&
                   QByteArrayView(satir.data(), 7).compare("pragma:", Qt::CaseInsensitive) == 0) {
            constexpr std::string_view anahtar = "dssession=";
            if (const auto bas = satir.find(anahtar); bas != std::string_view::npos) {
                std::string_view deger = satir.substr(bas + anahtar.size());
                deger = deger.substr(0, deger.find_first_of(",; \r\n"));
                if (!deger.empty())
                    a.oturumNo->assign(deger);
            }
        }
        return n;
    }
};

// oturumNo_ starts from the configured session so that the first request already sends it; this
// reads ayarlar_ after it is moved in, which relies on ayarlar_ being declared first.
HttpOturumu::HttpOturumu(HttpAyarlari ayarlar)
    : ayarlar_(std::move(ayarlar))
    , oturumNo_(ayarlar_.oturumNo)
{
    curlHazirla();
    kol_ = curl_easy_init();
    if (!kol_)
        throw UzakHata(UzakHata::Tur::Baglanti, u"HTTP istemcisi başlatılamadı"_s);
}

// The multi handle is freed only if one was ever made; aktar's guard has already taken the easy
// handle out of it after every transfer.
HttpOturumu::~HttpOturumu()
{
    curl_easy_cleanup(kol_);
    if (coklu_)
        curl_multi_cleanup(coklu_);
}

void HttpOturumu::hazirla(Aktarim &a, std::string_view yol)
{
    // Only the waiting hook can bring a second call here while one is under
    // way; the handle is the first call's until it ends.
    if (aktariliyor_)
        throw UzakHata(
            UzakHata::Tur::Baglanti,
            u"Bağlantı bir önceki isteğin cevabını bekliyor; biraz sonra yeniden deneyin."_s);
    // The reset clears all options of the previous request, so each call sets everything it needs
    // again, while the handle keeps its open connections.
    curl_easy_reset(kol_);
    a.kol = kol_;
    a.adres = ayarlar_.tabanAdres;
    a.adres += yol;
    curl_easy_setopt(kol_, CURLOPT_URL, a.adres.c_str());
    curl_easy_setopt(kol_, CURLOPT_ERRORBUFFER, a.hataMetni);
    // Keeps libcurl from using signals for its time-outs, so the handle can run in any thread.
    curl_easy_setopt(kol_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(kol_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(ayarlar_.baglantiZamanAsimiMs));
    // A reply that brings no byte for this long is given up.
    curl_easy_setopt(kol_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The read time-out in whole seconds, rounded up and at least 1: 60000 ms gives 60, 1500 gives
    // 2, and 0 gives 1.
    curl_easy_setopt(kol_, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>((ayarlar_.okumaZamanAsimiMs + 999) / 1000)));
    // Without a positive total time-out, a request has no overall limit, only the connect and
    // stall limits.
    if (ayarlar_.toplamZamanAsimiMs > 0)
        curl_easy_setopt(kol_, CURLOPT_TIMEOUT_MS, static_cast<long>(ayarlar_.toplamZamanAsimiMs));
    curl_easy_setopt(kol_, CURLOPT_TCP_KEEPALIVE, 1L);
    // The certificate and the host name are always checked (libcurl's defaults, said here so
    // that no one turns them off); a session never follows a redirect to plain http.
    curl_easy_setopt(kol_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(kol_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ayarlar_.caDosyasi.empty())
        curl_easy_setopt(kol_, CURLOPT_CAINFO, ayarlar_.caDosyasi.c_str());
    curl_easy_setopt(kol_, CURLOPT_PROTOCOLS_STR, "http,https");
    // An https base allows only https after a redirect; an http base may be redirected to either.
    curl_easy_setopt(kol_, CURLOPT_REDIR_PROTOCOLS_STR,
                     ayarlar_.tabanAdres.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(kol_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(kol_, CURLOPT_MAXREDIRS, 5L);
    // Keeps a redirected POST a POST with its body, where libcurl would otherwise switch to GET
    // after 301, 302 or 303.
    curl_easy_setopt(kol_, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    // gzip, not brotli: a server compresses a reply as it sends it, and
    // brotli's default level takes seconds over a 3 MB stock list where
    // gzip takes milliseconds and shrinks it nearly as well.
    curl_easy_setopt(kol_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(kol_, CURLOPT_USERAGENT, "dotezmar/3");
    curl_easy_setopt(kol_, CURLOPT_WRITEFUNCTION, &Aktarim::yaz);
    curl_easy_setopt(kol_, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(kol_, CURLOPT_HEADERFUNCTION, &Aktarim::baslik);
    curl_easy_setopt(kol_, CURLOPT_HEADERDATA, &a);
}

// One transfer of the prepared handle. With a waiting hook the transfer runs
// through the multi interface, waking at least every 20 ms to let the hook
// run; without one it simply blocks.
int HttpOturumu::aktar()
{
    const AgBeklerkenKancasi beklerken = agBeklerkenKancasi();
    if (!beklerken)
        return curl_easy_perform(kol_);
    // The multi handle is made on first need and then kept for later transfers; failing to make it
    // is reported as out of memory.
    if (!coklu_ && !(coklu_ = curl_multi_init()))
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(coklu_, kol_) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // While the flag is set, hazirla refuses a call made from inside the hook. The guard removes
    // the handle and clears the flag on every exit, including an exception thrown by the hook.
    aktariliyor_ = true;
    const auto birak = qScopeGuard([this] {
        curl_multi_remove_handle(coklu_, kol_);
        aktariliyor_ = false;
    });
    CURLcode sonuc = CURLE_OK;
    // curl_multi_perform sets suruyor to the number of running transfers; with this single handle
    // it drops to 0 when the transfer ends. A failure of the multi handle itself is reported as a
    // receive error.
    for (int suruyor = 1; suruyor > 0;) {
        if (curl_multi_perform(coklu_, &suruyor) != CURLM_OK) {
            sonuc = CURLE_RECV_ERROR;
            break;
        }
        if (suruyor > 0) {
            curl_multi_poll(coklu_, nullptr, 0, 20, nullptr);
            beklerken();
        }
    }
    int kalan = 0;
    // The finished transfer's own result comes from the multi handle's messages; all queued
    // messages are read, so none are left for the next transfer.
    while (const CURLMsg *mesaj = curl_multi_info_read(coklu_, &kalan)) {
        if (mesaj->msg == CURLMSG_DONE && mesaj->easy_handle == kol_)
            sonuc = mesaj->data.result;
    }
    return sonuc;
}

void HttpOturumu::calistir(Aktarim &a)
{
    // A receiver's exception is rethrown before the curl code, because the abort it caused shows
    // up as a write error and would otherwise hide it.
    const auto kod = static_cast<CURLcode>(aktar());
    if (a.aliciHatasi)
        std::rethrow_exception(a.aliciHatasi);
    if (kod != CURLE_OK)
        throw UzakHata(UzakHata::Tur::Baglanti, curlMesaji(kod, a.hataMetni));
    // A response with no body never reached the write callback, so its status is read here; a 0
    // means no status arrived.
    if (!a.durumBelli)
        curl_easy_getinfo(kol_, CURLINFO_RESPONSE_CODE, &a.durum);
}

void HttpOturumu::yokla()
{
    Aktarim a;
    hazirla(a, yoklamaYolu);
    curl_easy_setopt(kol_, CURLOPT_HTTPGET, 1L);
    // Without a total time-out the probe still gets one: twice the connect time-out and at least
    // 2000 ms, so a 5000 ms connect time-out gives 10000.
    if (ayarlar_.toplamZamanAsimiMs <= 0)
        curl_easy_setopt(kol_, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(2000, 2 * ayarlar_.baglantiZamanAsimiMs)));
    a.basliklar = curl_slist_append(a.basliklar, "Accept: application/JSON");
    curl_easy_setopt(kol_, CURLOPT_HTTPHEADER, a.basliklar);
    calistir(a);
    // Any answer shows the server is there; a gateway saying that the server
    // behind it is away does not.
    if (a.durum == 502 || a.durum == 503 || a.durum == 504 || a.durum == 0) {
        throw UzakHata(UzakHata::Tur::Baglanti,
                       u"Sunucu şu anda hizmet vermiyor (HTTP %1)"_s.arg(a.durum));
    }
}

// Each attempt builds a fresh Aktarim and header list. There are at most two attempts: the second
// only after a 403 whose body names SessionExpired, on a request that carried a session.
void HttpOturumu::gonder(std::string_view yol, std::string_view govde, CevapAlici &alici)
{
    for (int deneme = 0;; ++deneme) {
        Aktarim a;
        a.alici = &alici;
        a.oturumNo = &oturumNo_;
        // Whether this attempt sends a session is fixed before the transfer, because the header
        // callback may store a new id during it.
        const bool oturumluydu = !oturumNo_.empty();
        hazirla(a, yol);
        curl_easy_setopt(kol_, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so govde must stay valid until calistir returns, which
        // happens within this call.
        curl_easy_setopt(kol_, CURLOPT_POSTFIELDS, govde.data());
        curl_easy_setopt(kol_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(govde.size()));
        a.basliklar = curl_slist_append(a.basliklar, "Content-Type: text/plain;charset=UTF-8");
        a.basliklar = curl_slist_append(a.basliklar, "Accept: application/JSON");
        // An empty Expect header stops libcurl from sending "Expect: 100-continue" and waiting
        // before the body of a larger POST.
        a.basliklar = curl_slist_append(a.basliklar, "Expect:");
        if (oturumluydu) {
            const std::string pragma = "Pragma: dssession=" + oturumNo_;
            a.basliklar = curl_slist_append(a.basliklar, pragma.c_str());
        }
        curl_easy_setopt(kol_, CURLOPT_HTTPHEADER, a.basliklar);
        calistir(a);
        if (basarili(a.durum))
            return;
        // An expired session: forget it and ask once more in a new one.
        if (a.durum == 403 && oturumluydu && deneme == 0 &&
            a.hataGovdesi.find("SessionExpired") != std::string::npos) {
            oturumNo_.clear();
            continue;
        }
        // Any other non-2xx status, or a second expired session, becomes a server error whose text
        // hataMetni takes from the kept body.
        throw UzakHata(UzakHata::Tur::Sunucu, hataMetni(a.hataGovdesi, a.durum));
    }
}
