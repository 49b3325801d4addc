// A large document downloaded through the "Dosyalar" tab, as a dealer does it: the real server
// program on a fresh SQLite file of the demo (a small catalogue) with a document of --mb MiB added
// with "yonet belge-ekle", the demo dealer logged in, the documents screen in a window of this
// process. Prints
//   - the time and the rate of the transfer;
//   - how the window kept up meanwhile: the longest pause of a 10 ms timer of the UI thread, and
//     the progress updates the row got;
//   - the peak memory (VmHWM) of this process and of the server, each from just before the
//     download: the client's beside the document's size (the aim is below three times it), the
//     server's growth (a document is sent a piece at a time).
//
//   bench_belgeindir [--mb N]     (default 50)
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "app/kabuk/acici.h"
#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "content/dosyalar.h"
#include "content/hizmetler.h"
#include "ortak/bellektablo.h"
#include "remote/giris.h"
#include "remote/kurulum.h"
#include "remote/sunucubaglantisi.h"

using namespace Qt::StringLiterals;

namespace {

const QString sunucuProgrami = QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI);

// A peak figure of /proc/<pid>/status, in MiB.
double durumMiB(const QString &pid, const char *alan)
{
    QFile f(u"/proc/%1/status"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &satir : f.readAll().split('\n')) {
        if (satir.startsWith(alan))
            return satir.mid(qstrlen(alan)).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Starts the high-water mark of a process again (Linux: clear_refs 5).
void tepeyiSifirla(const QString &pid)
{
    QFile f(u"/proc/%1/clear_refs"_s.arg(pid));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The window's pages and nothing else of the main window.
class BenchKabugu final : public Kabuk
{
public:
    BenchKabugu()
        : pencere_(std::make_unique<QWidget>())
        , sayfalar_(new QStackedWidget(pencere_.get()))
        , serit_(new AramaSeridi(pencere_.get()))
    {
        auto *duzen = new QVBoxLayout(pencere_.get());
        duzen->addWidget(serit_);
        duzen->addWidget(sayfalar_, 1);
        for (int i = 0; i < SekmeSayisi; ++i) {
            auto *s = new QWidget;
            (new QVBoxLayout(s))->setContentsMargins(0, 0, 0, 0);
            sayfalar_->addWidget(s);
        }
        for (auto &e : eylemler_)
            e = new QAction(this);
        pencere_->resize(1280, 800);
    }
    QWidget *pencere() const override { return pencere_.get(); }
    QWidget *sayfa(Sekme s) const override { return sayfalar_->widget(int(s)); }
    void setRozet(Sekme, int) override { }
    int rozet(Sekme) const override { return 0; }
    void setSekmeBasligi(Sekme, const QString &) override { }
    void sekmeyeGec(Sekme s) override
    {
        sayfalar_->setCurrentIndex(int(s));
        emit sekmeGosterildi(s);
    }
    Sekme aktifSekme() const override { return Sekme(sayfalar_->currentIndex()); }
    bool sekmeGorunurMu(Sekme) const override { return true; }
    void setMesgul(Mesgul, bool) override { }
    AramaSeridi *aramaSeridi() const override { return serit_; }
    void setKurMetni(const QString &) override { }
    void setAfis(const QByteArray &) override { }
    TRealTimeMarquee *kayanYazi() const override { return nullptr; }
    QAction *menuEylemi(MenuOgesi o) const override { return eylemler_[std::size_t(o)]; }

private:
    std::unique_ptr<QWidget> pencere_;
    QStackedWidget *sayfalar_;
    AramaSeridi *serit_;
    std::array<QAction *, 2> eylemler_ {};
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything the client writes goes into a folder of the run.
    QTemporaryDir ev;
    qputenv("HOME", QFile::encodeName(ev.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.filePath(u".config"_s)));
    QDir(ev.path()).mkpath(u"Documents"_s);
    QApplication uygulama(argc, argv);
    QCommandLineParser p;
    p.addOption({u"mb"_s, u"Belgenin boyu (MiB)."_s, u"N"_s, u"50"_s});
    p.addHelpOption();
    p.process(uygulama);
    const qint64 boyut = p.value(u"mb"_s).toLongLong() * 1024 * 1024;

    // The document, written a MiB at a time, and the server with it.
    const QString veritabani = ev.filePath(u"bench.sqlite"_s);
    const QString belge = ev.filePath(u"Büyük Katalog.pdf"_s);
    {
        QFile f(belge);
        f.open(QIODevice::WriteOnly);
        QByteArray mib(1024 * 1024, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (qint64 yazilan = 0; yazilan < boyut; yazilan += mib.size()) {
            for (char &c : mib) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                c = char(x);
            }
            f.write(mib.constData(), std::min<qint64>(mib.size(), boyut - yazilan));
        }
    }
    for (const QStringList &komut :
         {QStringList {u"demo-veri"_s, u"--veritabani"_s, veritabani, u"--stok"_s, u"200"_s},
          QStringList {u"yonet"_s, u"--veritabani"_s, veritabani, u"belge-ekle"_s, belge,
                       u"Büyük Katalog"_s}}) {
        QProcess yonet;
        yonet.start(sunucuProgrami, komut);
        if (!yonet.waitForFinished(-1) || yonet.exitCode() != 0)
            qFatal("%s failed", qPrintable(komut.first()));
    }
    QFile::remove(belge);
    QProcess sunucu;
    sunucu.setReadChannel(QProcess::StandardError);
    sunucu.start(sunucuProgrami,
                 {u"--dinle"_s, u"127.0.0.1:0"_s, u"--veritabani"_s, veritabani, u"--sessiz"_s});
    QByteArray cikti;
    int port = 0;
    static const QRegularExpression dinliyor(u"http://127\\.0\\.0\\.1:(\\d+)/"_s);
    while (port == 0 && sunucu.waitForReadyRead(10000)) {
        cikti += sunucu.readAllStandardError();
        if (const auto m = dinliyor.match(QString::fromUtf8(cikti)); m.hasMatch())
            port = m.captured(1).toInt();
    }
    if (port == 0)
        qFatal("dotezmar-sunucu did not start: %s", cikti.constData());
    const QString sunucuPid = QString::number(sunucu.processId());
    KurulumDegerleri k = KurulumDegerleri::varsayilan();
    k.sunucuAdresi = u"127.0.0.1"_s;
    k.port = QString::number(port);
    KurulumAyarla(k);

    // The screen, as the program builds it; the question is answered "Evet", nothing is opened.
    AcmaKancasiKur([](const QUrl &) { return true; });
    MesajSesiCaliciKur([](const QString &) {});
    IstemciOturumu oturum;
    oturum.bagc().kurulumAdresiniYaz();
    oturum.bagc().Open();
    const GirisCevabi giris = GirisYap(oturum.bagc(), u"DEMO-BAYI-0"_s, u"BAYI0"_s, u"DEMO0"_s);
    if (!giris.kimlikDogru)
        qFatal("the demo dealer could not log in");
    oturum.sbilgi().Kopyala(giris.kayit);
    BenchKabugu kabuk;
    auto *hizmetler = new Hizmetler(oturum, kabuk);
    Dosyalar *dosyalar = hizmetler->dosyalar();
    kabuk.pencere()->show();
    kabuk.sekmeyeGec(Sekme::Dosyalar);
    ArkaPlanGorevleriniBitir();
    const BellekTablo &liste = dosyalar->dosyatable();
    const qsizetype satir = liste.ara(liste.kolonIndeksi(u"ACIKLAMA"), u"Büyük Katalog"_s);
    if (satir < 0)
        qFatal("the document list did not load");
    QTimer cevapla;
    QObject::connect(&cevapla, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->done(MesajSonucu::Evet);
    });
    cevapla.start(5);

    // The UI thread's pulse; at every beat the server's heap (RssAnon: what VmHWM counts beside
    // the store file's pages it maps) is sampled.
    const QString benimPid = QString::number(QCoreApplication::applicationPid());
    QElapsedTimer nabiz;
    qint64 enUzunAra = 0;
    int vurus = 0;
    double sunucuYigini = 0;
    QTimer kalp;
    QObject::connect(&kalp, &QTimer::timeout, [&] {
        if (vurus++ > 0)
            enUzunAra = std::max(enUzunAra, nabiz.restart());
        else
            nabiz.start();
        sunucuYigini = std::max(sunucuYigini, durumMiB(sunucuPid, "RssAnon:"));
    });
    int guncelleme = 0;
    dosyalar->dosyatable().dinle([&](const TabloDegisikligi &d) {
        guncelleme += d.tur == TabloDegisikligi::Tur::SatirDegisti;
    });

    const double istemciOnce = durumMiB(benimPid, "VmRSS:");
    const double sunucuOnce = durumMiB(sunucuPid, "VmRSS:");
    const double sunucuYiginiOnce = durumMiB(sunucuPid, "RssAnon:");
    tepeyiSifirla(benimPid);
    tepeyiSifirla(sunucuPid);
    QString yol;
    QObject::connect(dosyalar, &Dosyalar::belgeKaydedildi, [&](const QString &y) { yol = y; });
    QElapsedTimer sure;
    sure.start();
    kalp.start(10);
    dosyalar->Indir(satir);
    while (dosyalar->indirmeYapiliyorMu())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double saniye = sure.elapsed() / 1000.0;
    kalp.stop();

    const double istemciTepe = durumMiB(benimPid, "VmHWM:");
    const double sunucuTepe = durumMiB(sunucuPid, "VmHWM:");
    const double mib = boyut / (1024.0 * 1024.0);
    std::printf("belge                 %.0f MiB, kaydedildi: %s (%lld bayt)\n", mib,
                yol.isEmpty() ? "HAYIR" : "evet", qlonglong(QFileInfo(yol).size()));
    std::printf("aktarım               %.2f s, %.1f MiB/s\n", saniye, mib / saniye);
    std::printf("pencere               %d vuruş (10 ms), en uzun ara %lld ms; satıra %d ilerleme\n",
                vurus, qlonglong(enUzunAra), guncelleme);
    std::printf("istemci belleği       önce %.1f MiB, tepe %.1f MiB (%.2f × belge), artış %.1f MiB "
                "(%.2f × belge)\n",
                istemciOnce, istemciTepe, istemciTepe / mib, istemciTepe - istemciOnce,
                (istemciTepe - istemciOnce) / mib);
    std::printf(
        "sunucu belleği        önce %.1f MiB, tepe %.1f MiB, artış %.1f MiB; yığın (RssAnon) "
        "önce %.1f MiB, en çok %.1f MiB\n",
        sunucuOnce, sunucuTepe, sunucuTepe - sunucuOnce, sunucuYiginiOnce, sunucuYigini);
    sunucu.terminate();
    sunucu.waitForFinished(10000);
    return yol.isEmpty() ? 1 : 0;
}
