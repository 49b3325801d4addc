/*
 * Downloads the setup package from the update server into the Documents folder, shows the progress
 * in a fixed dialog, then starts the package silently and asks the program to end. Showing the
 * window queues indirmeyeBasla, which removes any older package and starts a thread that streams
 * the reply through libcurl into a QSaveFile. The window and the thread share an Aktarim: the
 * thread's progress callback stores the counters and queues at most one ilerlemeGoster at a time,
 * and its end queues bitti with an error text, empty on success. The destructor sets the cancel
 * flag and joins the thread.
 */
#include "app/dosyaindiru.h"

#include <atomic>
#include <curl/curl.h>
#include <limits>
#include <memory>
#include <mutex>

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/kabuk/mesajkutusu.h"
#include "app/utils/cikis.h"
#include "ortak/bicim.h"
#include "ortak/klasorler.h"
#include "remote/kurulum.h"

using namespace Qt::StringLiterals;

namespace {

// Both the last part of the download path and the local file name.
const QString paketAdi = u"DTezmarOtomotivSetup.exe"_s;
constexpr long zamanAsimiMs = 60000; // to connect, and without a byte of the reply

} // namespace

// The state the window and the download thread share.
struct Tdosyaindir::Aktarim
{
    QString adres;
    QString hedef;
    std::atomic<bool> iptal {false};
    std::atomic<qint64> alinan {0};
    std::atomic<qint64> toplam {0};
    std::atomic<bool> gosterimBekliyor {false}; // a progress update is already on its way
};

namespace {

// libcurl write callback. It returns the bytes it took, or 0 when the QSaveFile accepted fewer,
// which libcurl turns into CURLE_WRITE_ERROR; the error branch after curl_easy_perform then
// reports the file's own reason.
size_t yaz(char *veri, size_t boyut, size_t adet, void *hedef)
{
    auto *dosya = static_cast<QSaveFile *>(hedef);
    const qint64 n = static_cast<qint64>(boyut * adet);
    return dosya->write(veri, n) == n ? boyut * adet : 0; // 0 breaks the transfer off
}

} // namespace

// Gives an empty pair when the length is unknown. Otherwise, for 5242880 of 20971520 bytes the
// percentage is 25.0 and the long line reads "Bilgi: %25.00  İndirilen: 5.00/20.00 Mb", with the
// locale's decimal mark and no group separators.
std::pair<QString, QString> IlerlemeSatirlari(qint64 alinan, qint64 toplam, const QLocale &yerel)
{
    if (toplam <= 0)
        return {};
    const double yuzde = double(alinan) / double(toplam) * 100.0;
    constexpr double megabayt = 1024.0 * 1024.0;
    QLocale duz = yerel;
    duz.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto f = [&](double x) { return duz.toString(x, 'f', 2); };
    return {u"Bilgi: %"_s + SayiBicimle(yuzde, ParaBicimi, yerel),
            u"Bilgi: %"_s + f(yuzde) + u"  İndirilen: "_s + f(double(alinan) / megabayt) + u'/' +
                f(double(toplam) / megabayt) + u" Mb"_s};
}

QString Tdosyaindir::IndirmeAdresi()
{
    // The installation gives the scheme, host and port; the path is always the same.
    QUrl adres = QUrl::fromUserInput(Kurulum().guncellemeAdresi);
    adres.setPath(u"/exe/"_s + paketAdi);
    adres.setQuery(QString());
    adres.setFragment(QString());
    return adres.toString(QUrl::FullyEncoded);
}

QString Tdosyaindir::HedefDosya()
{
    return BelgelerKlasoru() + u'/' + paketAdi;
}

// The caller owns the dialog, so its destructor, which stops and joins the download thread, runs
// when the caller's pointer goes.
std::unique_ptr<Tdosyaindir> Tdosyaindir::Yeni(QWidget *AOwner, int _y)
{
    return std::unique_ptr<Tdosyaindir>(new Tdosyaindir(AOwner, _y));
}

Tdosyaindir::Tdosyaindir(QWidget *AOwner, int _y)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , adres_(IndirmeAdresi())
{
    setObjectName(u"dosyaindir"_s);
    setWindowTitle(u"Dosya İndir"_s);
    // Set before the centring step at the end, which places the window by rect().
    setFixedSize(543, 309);

    mesaj_ = new QLabel(u"TEZMAR Otomotiv Online Sipariş Programı (Doruna) Programının\r\n"
                        "Yeni versiyonu indirilecektir\r\nLütfen Bekleyiniz...!\r\nVersion: "_s +
                            QString::number(_y) + u'-' + QString::number(3),
                        this);
    mesaj_->setObjectName(u"mesaj"_s);
    mesaj_->setAlignment(Qt::AlignCenter);
    mesaj_->setWordWrap(true);
    QFont buyuk = mesaj_->font();
    buyuk.setPixelSize(17);
    buyuk.setBold(true);
    mesaj_->setFont(buyuk);

    bilgi_ = new QLabel(this);
    bilgi_->setObjectName(u"bilgi"_s);
    bilgi_->setAlignment(Qt::AlignCenter);

    ilerleme_ = new QProgressBar(this);
    ilerleme_->setObjectName(u"ilerleme"_s);
    ilerleme_->setRange(0, 100);
    ilerleme_->setValue(0);
    ilerleme_->setTextVisible(false);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(18, 18, 18, 18);
    duzen->addWidget(mesaj_, 1);
    duzen->addWidget(bilgi_);
    duzen->addWidget(ilerleme_);

    // Centred on the desktop.
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

// The progress callback sees iptal and returns 1, which aborts curl_easy_perform; the thread then
// posts no bitti. The join is needed because the callback reaches this window through its pointer,
// and because destroying a joinable std::thread terminates the program.
Tdosyaindir::~Tdosyaindir()
{
    if (aktarim_)
        aktarim_->iptal = true;
    if (indirici_.joinable())
        indirici_.join();
}

void Tdosyaindir::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // A second show must not start a second thread: assigning to a joinable indirici_ would
    // terminate.
    if (!basladi_) {
        basladi_ = true;
        // Once the window is on the screen.
        QTimer::singleShot(0, this, &Tdosyaindir::indirmeyeBasla);
    }
}

void Tdosyaindir::closeEvent(QCloseEvent *olay)
{
    olay->ignore(); // the update ends the program itself
}

void Tdosyaindir::keyPressEvent(QKeyEvent *olay)
{
    // Escape is swallowed so QDialog cannot reject the window from the keyboard.
    if (olay->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(olay);
}

void Tdosyaindir::indirmeyeBasla()
{
    aktarim_ = std::make_shared<Aktarim>();
    aktarim_->adres = adres_;
    aktarim_->hedef = HedefDosya();
    // An older package of the same name goes first, so that a failed download
    // never leaves the old one to be started by mistake.
    QFile::remove(aktarim_->hedef);

    // The thread holds its own reference to the Aktarim, so the file name, address and flags stay
    // valid for as long as it runs.
    indirici_ = std::thread([this, a = aktarim_] {
        static std::once_flag bir;
        // curl_global_init must not run concurrently with other libcurl calls; call_once makes it
        // run once per process, before this thread's first handle.
        std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

        QString hata;
        // QSaveFile writes to a temporary file and replaces hedef only on commit, so a failed or
        // aborted download leaves no partial package under the real name.
        QSaveFile dosya(a->hedef);
        if (!dosya.open(QIODevice::WriteOnly)) {
            hata = dosya.errorString();
        } else if (CURL *c = curl_easy_init()) {
            char hataMetni[CURL_ERROR_SIZE] = {};
            const std::string adres = a->adres.toStdString();
            curl_slist *basliklar = nullptr;
            basliklar =
                curl_slist_append(basliklar,
                                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,"
                                  "image/webp,image/apng,*/*;q=0.8");
            basliklar = curl_slist_append(basliklar,
                                          "Accept-Language: en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
            curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
            // Limits both the first request and any redirect target to HTTP and HTTPS.
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, 15L);
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, basliklar);
            curl_easy_setopt(c, CURLOPT_USERAGENT,
                             "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/60.0.3112.32 Safari/537.36");
            // Sent as "Accept-Encoding: gzip, deflate"; what comes compressed is unpacked.
            curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, zamanAsimiMs);
            // A reply that stalls for as long is given up.
            curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
            // LOW_SPEED_TIME is in seconds: 60000 / 1000 gives 60, so less than 1 byte per second
            // for 60 seconds aborts the transfer.
            curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, zamanAsimiMs / 1000);
            // An error page is not a setup package.
            curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
            // Keeps libcurl from using signals for its time-outs, which a program with several
            // threads needs.
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataMetni);
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yaz);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &dosya);
            // Needed for libcurl to call the transfer-info callback set below at all.
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
            curl_easy_setopt(
                c, CURLOPT_XFERINFOFUNCTION,
                +[](void *veri, curl_off_t toplam, curl_off_t alinan, curl_off_t,
                    curl_off_t) -> int {
                    auto *pencere = static_cast<Tdosyaindir *>(veri);
                    Aktarim &a = *pencere->aktarim_;
                    if (a.iptal)
                        return 1;
                    // libcurl calls this often even when nothing new has arrived; unchanged
                    // figures post nothing.
                    if (alinan == a.alinan && toplam == a.toplam)
                        return 0;
                    a.alinan = alinan;
                    a.toplam = toplam;
                    // One update on its way at a time: the window shows the
                    // newest figures when it gets to it, and is never flooded.
                    if (!a.gosterimBekliyor.exchange(true))
                        QMetaObject::invokeMethod(pencere, &Tdosyaindir::ilerlemeGoster,
                                                  Qt::QueuedConnection);
                    return 0;
                });
            const CURLcode sonuc = curl_easy_perform(c);
            // A write error reports the file's reason. Any other error uses libcurl's detailed
            // buffer when it was filled, and otherwise the generic text for the code.
            // cancelWriting discards the temporary file.
            if (sonuc != CURLE_OK) {
                if (sonuc == CURLE_WRITE_ERROR)
                    hata = dosya.errorString();
                else
                    hata = QString::fromUtf8(hataMetni[0] ? hataMetni : curl_easy_strerror(sonuc));
                dosya.cancelWriting();
            } else if (!dosya.commit()) {
                hata = dosya.errorString();
            }
            curl_slist_free_all(basliklar);
            curl_easy_cleanup(c);
        } else {
            hata = u"libcurl başlatılamadı"_s;
        }
        // A cancelled transfer means the window is being destroyed, so nothing is posted to it.
        // The error text is captured by value.
        if (!a->iptal)
            QMetaObject::invokeMethod(
                this, [this, hata] { bitti(hata); }, Qt::QueuedConnection);
    });
}

void Tdosyaindir::ilerlemeGoster()
{
    // Cleared before the counters are read, so figures stored after this point post a fresh update
    // instead of being dropped.
    aktarim_->gosterimBekliyor = false;
    const qint64 alinan = aktarim_->alinan;
    const qint64 toplam = aktarim_->toplam;
    if (toplam <= 0)
        return; // an unknown length shows nothing
    const auto [kisa, uzun] = IlerlemeSatirlari(alinan, toplam);
    bilgi_->setText(kisa);
    bilgi_->setText(uzun);
    // The bar counts in kilobytes, so that packages past 2 GiB fit its range.
    const bool buyuk = toplam > std::numeric_limits<int>::max();
    // For 3 GiB (3221225472 bytes, above the int maximum of 2147483647) the maximum becomes
    // 3145728 and the value is the received bytes divided by 1024.
    ilerleme_->setMaximum(int(buyuk ? toplam / 1024 : toplam));
    ilerleme_->setValue(int(buyuk ? alinan / 1024 : alinan));
}

void Tdosyaindir::bitti(const QString &hata)
{
    // The thread posts bitti as its last step, so this join returns without waiting for a
    // transfer.
    if (indirici_.joinable())
        indirici_.join();
    if (!hata.isEmpty()) {
        HataMesajiGoster(u"Hata Oluştu !\r\nHata: "_s + hata);
        bitir();
        return;
    }
    // Shows the last figures, which a pending update might not have reached yet.
    ilerlemeGoster();
    const QString dosya = aktarim_->hedef;
    emit indirildi(dosya);
    // The package is a program of its own: it must be allowed to run.
    QFile::setPermissions(dosya,
                          QFile::permissions(dosya) | QFile::ExeOwner | QFile::ExeUser |
                              QFile::ExeGroup | QFile::ExeOther);
    // startDetached lets the installer outlive this program. It runs with /silent, in the
    // package's own folder, so that ending the program straight after does not stop it.
    qint64 pid = 0;
    QProcess baslatici;
    baslatici.setProgram(dosya);
    baslatici.setArguments({u"/silent"_s});
    baslatici.setWorkingDirectory(QFileInfo(dosya).absolutePath());
    if (!baslatici.startDetached(&pid))
        HataMesajiGoster(u"Hata Oluştu !\r\nHata: "_s + dosya + u" başlatılamadı: "_s +
                         baslatici.errorString());
    bitir();
}

void Tdosyaindir::bitir()
{
    ProgramiBitir(0);
    done(QDialog::Rejected); // reached only where the exit hook lets the program go on
}
