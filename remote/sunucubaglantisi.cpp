/*
 * Keeps the connection's parameters as an ordered name/value list looked up without regard to
 * case, and turns them into an HTTP session. Open builds the session from the address, the
 * installation's time-outs (or the connection's own) and the login session number, and keeps it
 * only after the server has answered a probe. A call goes through komutYolu and calistir, which
 * checks the input count, builds the request body, sends it and reads the reply as a stream, a raw
 * body or parsed JSON; afterwards the session number is copied back to the connection. BaglantiKur
 * retries Open, and three hooks, all guarded by one mutex, replace its wait, its failure message
 * and the wait while the network is busy.
 */
#include "remote/sunucubaglantisi.h"

#include <mutex>
#include <simdjson.h>
#include <thread>

#include <QDebug>
#include <QScopeGuard>

#include "remote/akisokuyucu.h"
#include "remote/httpoturumu.h"
#include "remote/jsonic.h"
#include "remote/kurulum.h"
#include "remote/uzakhata.h"

using namespace Qt::StringLiterals;

namespace {

// A reply this long is not one of ours; reading on would only exhaust memory.
constexpr long long cevapSiniri = 1024LL * 1024 * 1024;

// One lock for all three hooks. Readers copy a hook under the lock and call the copy after
// releasing it, so a hook that blocks for long, such as a message box, never holds the lock.
std::mutex kancaKilidi;
BaglantiMesajiKancasi mesajKancasi;
BeklemeKancasi beklemeKancasi;
AgBeklerkenKancasi beklerkenKancasi;

// jsonic::cevapHatasi does not return, so the size checks below stop reading at the first excess.
[[noreturn]] void cokBuyuk()
{
    jsonic::cevapHatasi(u"Sunucunun cevabı çok büyük"_s);
}

// A whole reply body, with room for the parser's padding after it.
class GovdeAlici final : public CevapAlici
{
public:
    // A declared size over the limit is refused before any byte is read. Otherwise room is
    // reserved for the body and the parser's padding, so the appends and the final resize in oku
    // do not reallocate.
    void boyutBildirildi(long long boyut) override
    {
        if (boyut > cevapSiniri)
            cokBuyuk();
        govde_.reserve(static_cast<std::size_t>(boyut) + simdjson::SIMDJSON_PADDING);
    }

    bool veri(std::string_view parca) override
    {
        // This counts what is held plus the new piece, so a reply that declared no size, or
        // declared less than it sends, is still capped at the limit.
        if (static_cast<long long>(govde_.size() + parca.size()) > cevapSiniri)
            cokBuyuk();
        govde_ += parca;
        return true;
    }

    // Call once, after the whole body has arrived. The zero padding is appended behind the body,
    // but the parser is given only the first n bytes as the document.
    std::vector<Deger> oku(const Metot &metot)
    {
        const std::size_t n = govde_.size();
        govde_.resize(n + simdjson::SIMDJSON_PADDING, '\0');
        return jsonic::dolguluCevapOku(metot, std::string_view(govde_.data(), n));
    }

    // calistir uses this instead of oku for a method that returns only a stream: the body as
    // received, with no padding added.
    QByteArray ham() const
    {
        return QByteArray(govde_.data(), static_cast<qsizetype>(govde_.size()));
    }

private:
    std::string govde_;
};

// Removes every trailing slash, so "datasnap/" becomes "datasnap" and "h//" becomes "h".
QString kaldirBolu(QString metin)
{
    while (metin.endsWith(u'/'))
        metin.chop(1);
    return metin;
}

} // namespace

// HostName starts empty, so Open refuses the connection until a host is written, for example by
// kurulumAdresiniYaz.
SunucuBaglantisi::SunucuBaglantisi()
    : baglantiAdi_(u"DataSnapCONNECTION"_s)
    , surucuAdi_(u"DataSnap"_s)
    , parametreler_ {{u"CommunicationProtocol"_s, u"tcp/ip"_s},
                     {u"DatasnapContext"_s, u"datasnap/"_s},
                     {u"Filters"_s, u"{}"_s},
                     {u"DSProxyPort"_s, u"8094"_s},
                     {u"HostName"_s, {}},
                     {u"Port"_s, u"9090"_s}}
{
}

SunucuBaglantisi::~SunucuBaglantisi() = default;

// Returns the first match. An unknown name gives an empty string, which cannot be told apart from
// a parameter set to empty.
QString SunucuBaglantisi::parametre(QStringView ad) const
{
    for (const auto &[anahtar, deger] : parametreler_) {
        if (anahtar.compare(ad, Qt::CaseInsensitive) == 0)
            return deger;
    }
    return {};
}

// An existing entry keeps its original spelling and position and only its value changes. A new
// name goes to the end of the list.
void SunucuBaglantisi::setParametre(const QString &ad, const QString &deger)
{
    for (auto &[anahtar, eski] : parametreler_) {
        if (anahtar.compare(ad, Qt::CaseInsensitive) == 0) {
            eski = deger;
            return;
        }
    }
    parametreler_.append({ad, deger});
}

void SunucuBaglantisi::kurulumAdresiniYaz()
{
    const KurulumDegerleri kurulum = Kurulum();
    setHostName(kurulum.sunucuAdresi);
    setPort(kurulum.port);
}

// Copies everything except the transport session, so the clone starts closed but carries the login
// session number and its own time-out.
std::unique_ptr<SunucuBaglantisi> SunucuBaglantisi::kapaliKlon() const
{
    auto klon = std::make_unique<SunucuBaglantisi>();
    klon->baglantiAdi_ = baglantiAdi_;
    klon->surucuAdi_ = surucuAdi_;
    klon->parametreler_ = parametreler_;
    klon->oturumNo_ = oturumNo_;
    klon->zamanAsimi_ = zamanAsimi_;
    return klon;
}

// Any UzakHata from opening is swallowed, so the caller gets a closed clone rather than an
// exception.
std::unique_ptr<SunucuBaglantisi> SunucuBaglantisi::CloneConnection() const
{
    std::unique_ptr<SunucuBaglantisi> klon = kapaliKlon();
    if (Connected()) {
        // A clone that cannot open now stays closed: its caller opens it
        // with BaglantiKur, which retries and reports.
        try {
            klon->Open();
        } catch (const UzakHata &) {
            klon->Close();
        }
    }
    return klon;
}

std::string SunucuBaglantisi::adres() const
{
    QString host = kaldirBolu(HostName().trimmed());
    QString sema = u"http"_s;
    for (const QString &on : {u"https://"_s, u"http://"_s}) {
        if (host.startsWith(on, Qt::CaseInsensitive)) {
            // Drops the "://" from the matched prefix, leaving "https" or "http".
            sema = on.left(on.size() - 3);
            host = host.mid(on.size());
        }
    }
    // An IPv6 address goes in brackets.
    if (host.count(u':') > 1 && !host.startsWith(u'['))
        host = u'[' + host + u']';
    const QString port = Port().trimmed();
    return QString(sema + u"://"_s + host + (port.isEmpty() ? QString() : u':' + port))
        .toStdString();
}

// Does nothing when already open, so a changed address or time-out takes effect only after Close
// and a new Open.
void SunucuBaglantisi::Open()
{
    if (Connected())
        return;
    if (HostName().trimmed().isEmpty())
        throw UzakHata(UzakHata::Tur::Baglanti, u"Sunucunun adresi verilmemiş"_s);
    const KurulumDegerleri kurulum = Kurulum();
    HttpAyarlari ayarlar {adres(), kurulum.baglantiZamanAsimiMs,    kurulum.okumaZamanAsimiMs,
                          0,       kurulum.caDosyasi.toStdString(), oturumNo_};
    // A positive own time-out replaces the connecting, reading and whole-request limits with one
    // value. Zero keeps the installation's values.
    if (zamanAsimi_.count() > 0) {
        const int ms = static_cast<int>(zamanAsimi_.count());
        ayarlar.baglantiZamanAsimiMs = ayarlar.okumaZamanAsimiMs = ayarlar.toplamZamanAsimiMs = ms;
    }
    auto oturum = std::make_unique<HttpOturumu>(std::move(ayarlar));
    // If the probe throws, the local pointer destroys the new session and oturum_ stays null, so
    // Connected() remains false.
    oturum->yokla();
    oturum_ = std::move(oturum);
}

// Ends only the transport. oturumNo_ is kept, so a reopened connection still carries the login
// session.
void SunucuBaglantisi::Close()
{
    oturum_.reset();
}

// Builds the path on every call. Proxies call komutYolu once and then calistir repeatedly.
std::vector<Deger> SunucuBaglantisi::cagir(const Metot &metot, std::span<const Deger> girdiler,
                                           const AkisIlerlemesi &ilerleme)
{
    return calistir(metot, komutYolu(metot), girdiler, ilerleme);
}

std::string SunucuBaglantisi::komutYolu(const Metot &metot) const
{
    return cagriYolu(metot, kaldirBolu(parametre(u"DatasnapContext")).toStdString());
}

std::vector<Deger> SunucuBaglantisi::calistir(const Metot &metot, const std::string &yol,
                                              std::span<const Deger> girdiler,
                                              const AkisIlerlemesi &ilerleme)
{
    if (!oturum_)
        throw UzakHata(UzakHata::Tur::Baglanti, u"Bağlantı açık değil"_s);
    // The input count is checked before the body is built, so a mismatched call never reaches the
    // server.
    if (girdiler.size() != static_cast<std::size_t>(metot.girdiSayisi()))
        throw UzakHata(UzakHata::Tur::Cevap,
                       u"%1 metodunun girdileri eksik ya da fazla"_s.arg(QString::fromLatin1(
                           metot.ad.data(), static_cast<qsizetype>(metot.ad.size()))));
    const std::string govde = istekGovdesi(metot, girdiler);

    // The session the server names (a login's) stays with the connection, whatever the call's
    // outcome.
    const auto oturumuAl = qScopeGuard([this] { oturumNo_ = oturum_->oturumNo(); });
    // There are three reply shapes. A method that streams beside other outputs is read as it
    // arrives, with progress reports. A method that returns only a stream gets the raw body as its
    // single output. Every other reply is parsed as JSON.
    if (metot.akisDoner()) {
        AkisliCevapOkuyucu okuyucu(metot, ilerleme);
        oturum_->gonder(yol, govde, okuyucu);
        return okuyucu.bitir();
    }
    GovdeAlici alici;
    oturum_->gonder(yol, govde, alici);
    if (metot.yalnizAkisDoner())
        return {alici.ham()};
    return alici.oku(metot);
}

// Closes first, so every attempt starts a fresh session. Any std::exception counts as a failed
// attempt, and the loop ends at the first success. Eleven failures mean eleven waits, 5.5 s in
// all.
bool BaglantiKur(SunucuBaglantisi &baglanti, int MesajGoster)
{
    baglanti.Close();
    for (int deneme = 0; deneme < baglantiDenemeSayisi && !baglanti.Connected(); ++deneme) {
        try {
            baglanti.Open();
        } catch (const std::exception &) {
            baglanti.Close();
            BeklemeKancasi bekle;
            {
                const std::lock_guard<std::mutex> kilitli(kancaKilidi);
                bekle = beklemeKancasi;
            }
            if (bekle)
                bekle(baglantiBeklemesi);
            else
                std::this_thread::sleep_for(baglantiBeklemesi);
        }
    }
    // The message is shown only when MesajGoster is exactly 1; any other value fails silently
    // apart from the return value.
    if (!baglanti.Connected() && MesajGoster == 1) {
        BaglantiMesajiKancasi goster;
        {
            const std::lock_guard<std::mutex> kilitli(kancaKilidi);
            goster = mesajKancasi;
        }
        if (goster)
            goster(baglantiKurulamiyorMesaji);
        else
            qWarning().noquote() << baglantiKurulamiyorMesaji;
    }
    return baglanti.Connected();
}

// An empty function restores the default behaviour (logging the message), as it does for the two
// hook setters below.
void baglantiMesajiKancasiKur(BaglantiMesajiKancasi kanca)
{
    const std::lock_guard<std::mutex> kilitli(kancaKilidi);
    mesajKancasi = std::move(kanca);
}

void beklemeKancasiKur(BeklemeKancasi kanca)
{
    const std::lock_guard<std::mutex> kilitli(kancaKilidi);
    beklemeKancasi = std::move(kanca);
}

void agBeklerkenKancasiKur(AgBeklerkenKancasi kanca)
{
    const std::lock_guard<std::mutex> kilitli(kancaKilidi);
    beklerkenKancasi = std::move(kanca);
}

// Returns a copy, so the network code can run the hook repeatedly without holding the lock.
AgBeklerkenKancasi agBeklerkenKancasi()
{
    const std::lock_guard<std::mutex> kilitli(kancaKilidi);
    return beklerkenKancasi;
}
