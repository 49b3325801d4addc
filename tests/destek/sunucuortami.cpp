/*
 * Runs the server program as a child process for tests and prepares the client's surroundings.
 * SunucuSureci gets a private SQLite file, either filled by a callback or copied from a demo file
 * built once per test program. It then starts the server on port 0 and reads the chosen port from
 * its standard error. IstemciOrtami moves HOME and XDG_CONFIG_HOME into a temporary folder, points
 * the client setup at a loopback port and collects exit codes through a hook, undoing all of it in
 * its destructor.
 */
#include "tests/destek/sunucuortami.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/utils/cikis.h"
#include "remote/kurulum.h"
#include "sunucu/veritabani.h"

using namespace Qt::StringLiterals;

namespace {

const QString sunucuProgrami = QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI);

// The demo database of `stok` items, made once per test program.
QString demoVeritabani(int stok)
{
    // The static folder lives until the program ends, so each stok count's demo file is generated
    // once and reused by every later server; generating may take up to 300000 ms, five minutes.
    static QTemporaryDir dizin;
    const QString dosya = dizin.filePath(u"demo-%1.sqlite"_s.arg(stok));
    if (!QFile::exists(dosya)) {
        QProcess demo;
        demo.start(sunucuProgrami,
                   {u"demo-veri"_s, u"--veritabani"_s, dosya, u"--stok"_s, QString::number(stok)});
        if (!demo.waitForFinished(300000) || demo.exitCode() != 0)
            qFatal("demo-veri failed: %s", demo.readAllStandardError().constData());
    }
    return dosya;
}

} // namespace

SunucuSureci::SunucuSureci(const Veri &veri, const QStringList &ekSecenekler)
    : veritabani_(dizin_.filePath(u"test.sqlite"_s))
{
    {
        // The inner block closes the fixture's connection before the server opens the same file.
        const std::unique_ptr<Veritabani> v = veritabaniAc(veritabani_);
        veri(*v);
    }
    baslat(ekSecenekler);
}

SunucuSureci::SunucuSureci(Demo demo, const QStringList &ekSecenekler)
    : veritabani_(dizin_.filePath(u"demo.sqlite"_s))
{
    if (!QFile::copy(demoVeritabani(demo.stok), veritabani_))
        qFatal("the demo database could not be copied");
    // Makes the copy readable and writable by its owner before the server opens it.
    QFile::setPermissions(veritabani_, QFile::ReadOwner | QFile::WriteOwner);
    baslat(ekSecenekler);
}

void SunucuSureci::baslat(const QStringList &ekSecenekler)
{
    surec_.setProgram(sunucuProgrami);
    // Port 0 lets the system pick a free port; the real one is learned from the server's start-up
    // line below.
    surec_.setArguments(QStringList {u"--dinle"_s, u"127.0.0.1:0"_s, u"--veritabani"_s, veritabani_,
                                     u"--sessiz"_s} +
                        ekSecenekler);
    surec_.setProcessChannelMode(QProcess::SeparateChannels);
    surec_.start();
    if (!surec_.waitForStarted(10000))
        qFatal("dotezmar-sunucu did not start: %s", qPrintable(surec_.errorString()));
    // "dotezmar-sunucu: http://127.0.0.1:PORT/datasnap/rest/ dinleniyor, ..."
    static const QRegularExpression dinliyor(u"https?://127\\.0\\.0\\.1:(\\d+)/"_s);
    QByteArray cikti;
    for (int i = 0; i < 300 && port_ == 0; ++i) {
        surec_.waitForReadyRead(100);
        cikti += surec_.readAllStandardError();
        const QRegularExpressionMatch m = dinliyor.match(QString::fromUtf8(cikti));
        if (m.hasMatch())
            port_ = m.captured(1).toInt();
        if (surec_.state() != QProcess::Running)
            break;
    }
    if (port_ == 0)
        qFatal("dotezmar-sunucu did not listen: %s", cikti.constData());
}

SunucuSureci::~SunucuSureci()
{
    durdur();
}

void SunucuSureci::durdur()
{
    // Does nothing once stopped, so the destructor can call it after a test already did; terminate
    // is tried first and kill follows after 10 s.
    if (surec_.state() == QProcess::NotRunning)
        return;
    surec_.terminate();
    if (!surec_.waitForFinished(10000))
        surec_.kill();
}

QString SunucuSureci::adres() const
{
    return u"http://127.0.0.1:%1"_s.arg(port_);
}

std::unique_ptr<Veritabani> SunucuSureci::vt() const
{
    return veritabaniAc(veritabani_);
}

QString SunucuSureci::yonet(const QStringList &argumanlar) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Both output channels are merged so the caller sees errors too; whatever was written within
    // 30 s is returned, even if the run failed or timed out.
    p.start(sunucuProgrami, QStringList {u"yonet"_s, u"--veritabani"_s, veritabani_} + argumanlar);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAll());
}

int BosPort()
{
    // Bound to a free port and closed again: nothing listens there afterwards.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays 0 so bind picks a free port, which getsockname then reports in network byte
    // order, hence ntohs.
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), boy);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &boy);
    ::close(s);
    return ntohs(a.sin_port);
}

// The old values are read before qputenv below overwrites them; the destructor puts them back.
IstemciOrtami::IstemciOrtami(int port)
    : eskiEv_(qgetenv("HOME"))
    , eskiYapilandirma_(qgetenv("XDG_CONFIG_HOME"))
    , cikislar_(std::make_shared<QList<int>>())
{
    qputenv("HOME", QFile::encodeName(ev_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev_.filePath(u".config"_s)));
    QDir(ev_.path()).mkpath(u"Documents"_s);

    // Starts from the defaults and overrides only the address, port, update address and a 2000 ms
    // connect timeout.
    KurulumDegerleri k = KurulumDegerleri::varsayilan();
    k.sunucuAdresi = u"127.0.0.1"_s;
    k.port = QString::number(port);
    k.guncellemeAdresi = u"http://127.0.0.1:%1"_s.arg(port);
    k.baglantiZamanAsimiMs = 2000;
    KurulumAyarla(k);
    // The hook captures the shared list, not this, so the list it appends to stays valid as long
    // as the hook holds it; the destructor removes the hook first.
    CikisKancasiKur([c = cikislar_](int kod) { c->append(kod); });
}

IstemciOrtami::~IstemciOrtami()
{
    CikisKancasiKur({});
    KurulumAyarla(KurulumDegerleri::varsayilan());
    qputenv("HOME", eskiEv_);
    qputenv("XDG_CONFIG_HOME", eskiYapilandirma_);
}

QString IstemciOrtami::belgeler() const
{
    return ev_.filePath(u"Documents"_s);
}
