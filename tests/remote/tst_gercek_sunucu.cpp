// Calls through the proxy against the real application server: the program
// dotezmar-sunucu on a loopback port, over a fresh demo database.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "remote/giris.h"
#include "remote/kurulum.h"
#include "remote/proxim.h"
#include "remote/uzakhata.h"
#include "testsunucusu.h"

using namespace Qt::StringLiterals;

class GercekSunucuTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The temporary directory holds the demo database and is removed with the test object.
        QVERIFY(klasor_.isValid());
        const QString vt = klasor_.filePath(u"demo.sqlite"_s);
        QProcess demo;
        // Builds a fresh demo database with 300 stock items, allowing the child process up to two
        // minutes.
        demo.start(program(), {u"demo-veri"_s, u"--veritabani"_s, vt, u"--stok"_s, u"300"_s});
        QVERIFY(demo.waitForFinished(120000));
        // On a non-zero exit, the program's standard error becomes the failure message.
        QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());

        // A port that is free now is handed to the server on its command line.
        port_ = TestSunucusu::bosPort();
        // The server's standard error goes to the test's own, so its failures show in the test
        // log.
        sunucu_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sunucu_.start(
            program(),
            {u"--dinle"_s, u"127.0.0.1:%1"_s.arg(port_), u"--veritabani"_s, vt, u"--sessiz"_s});
        // This only confirms that the process was launched, not that it is listening.
        QVERIFY(sunucu_.waitForStarted());

        // The installation settings are global and are set before kurulumAdresiniYaz so that the
        // connection is built from this server's address and port.
        KurulumDegerleri k = KurulumDegerleri::varsayilan();
        k.sunucuAdresi = u"127.0.0.1"_s;
        k.port = QString::number(port_);
        k.baglantiZamanAsimiMs = 2000;
        KurulumAyarla(k);
        bagc_.kurulumAdresiniYaz();
        // The server needs a moment to listen: BaglantiKur waits for it.
        QVERIFY(BaglantiKur(bagc_, 0));
    }

    void cleanupTestCase()
    {
        // The shared connection is closed before the server is terminated, and the test then waits
        // up to 10 s for the process to exit.
        bagc_.Close();
        sunucu_.terminate();
        sunucu_.waitForFinished(10000);
    }

    void metinlerIkiYondeBozulmadanGecer()
    {
        TServerMethods1Client proxy(bagc_);
        // Quotes, backslashes, a tab, a newline, Turkish capitals and a character outside the
        // Basic Multilingual Plane must all survive both directions unchanged.
        const QString metin = u"Çağrı/İĞÜŞÖ \"tırnak\" \\ters\\ \t\n "_s + QString::fromUtf8("😀");
        QCOMPARE(proxy.EchoString(metin), metin);
        // ReverseString reverses by characters, so "Fren/ÖN" gives "NÖ/nerF" with "Ö" intact.
        QCOMPARE(proxy.ReverseString(u"Fren/ÖN"_s), u"NÖ/nerF"_s);
    }

    void giris_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("varmi");
        QTest::addColumn<bool>("dogru");
        QTest::addColumn<int>("musteriTipi");
        QTest::newRow("bayi") << u"DEMO-BAYI-0"_s << u"BAYI0"_s << u"DEMO0"_s << true << true << 0;
        QTest::newRow("temsilci") << u"DEMO-TEMSILCI-2"_s << u"TEMSILCI2"_s << u"DEMO2"_s << true
                                  << true << 2;
        // The computer is known, so the record exists, but the password does not match: varmi is
        // true and dogru is false.
        QTest::newRow("yanlış şifre")
            << u"DEMO-BAYI-3"_s << u"BAYI3"_s << u"DEMO0"_s << true << false << -1;
        // musteriTipi -1 is never checked, because the test returns early when dogru is false.
        QTest::newRow("bilinmeyen")
            << u"KAYITSIZ-BILGISAYAR"_s << u"X"_s << u"Y"_s << false << false << -1;
    }

    // The server checks the login; a right one leaves a session with the connection.
    void giris()
    {
        QFETCH(QString, kimlik);
        QFETCH(QString, adi);
        QFETCH(QString, sifre);
        QFETCH(bool, varmi);
        QFETCH(bool, dogru);
        QFETCH(int, musteriTipi);
        // A background load: its own clone, opened with BaglantiKur.
        const auto klon = bagc_.CloneConnection();
        QVERIFY(BaglantiKur(*klon, 0));
        const GirisCevabi cevap = GirisYap(*klon, kimlik, adi, sifre);
        klon->Close();
        QCOMPARE(cevap.kayit.Varmi(), varmi);
        QCOMPARE(cevap.kimlikDogru, dogru);
        // Version is 3 and the password field comes back empty whether or not the login succeeded.
        QCOMPARE(cevap.kayit.Version(), 3);
        QCOMPARE(cevap.kayit.SIFRE(), QString());
        // Only a correct login leaves a 64-character session number, and it is still readable
        // after Close.
        QCOMPARE(klon->oturumNo().size() == 64, dogru);
        if (!dogru)
            return;
        QCOMPARE(cevap.kayit.ADI(), adi);
        QCOMPARE(cevap.kayit.MusteriTipi(), musteriTipi);
        QCOMPARE(cevap.kayit.AKTIF(), 1);
        QVERIFY(cevap.kayit.CARINO() > 0);
    }

    // The session goes with every later call: on the connection closed and opened again, on
    // its clones and copies; after the logout it is gone.
    void oturumCagrilardaGider()
    {
        SunucuBaglantisi baglanti;
        baglanti.kurulumAdresiniYaz();
        QVERIFY(BaglantiKur(baglanti, 0));
        QVERIFY(GirisYap(baglanti, u"DEMO-BAYI-0"_s, u"BAYI0"_s, u"DEMO0"_s).kimlikDogru);
        const std::string oturum = baglanti.oturumNo();
        // Reopening the connection must keep the session obtained by the login above.
        QVERIFY(BaglantiKur(baglanti, 0)); // closed and opened again
        const auto cariKodu = [](SunucuBaglantisi &b) {
            TServerMethods1Client proxy(b);
            return nesneVeyaBos(proxy.MobilCariBilgisiGetir(0, u"DEMO-BAYI-0"_s)).CARIKOD();
        };
        QCOMPARE(cariKodu(baglanti), u"120.34.0001"_s);
        const auto klon = baglanti.CloneConnection();
        QCOMPARE(cariKodu(*klon), u"120.34.0001"_s);
        // kapaliKlon gives a copy that must be opened before use. It carries the same session
        // number.
        const auto kopya = baglanti.kapaliKlon();
        QVERIFY(BaglantiKur(*kopya, 0));
        QCOMPARE(cariKodu(*kopya), u"120.34.0001"_s);
        QCOMPARE(kopya->oturumNo(), oturum);

        // Logging out on the original connection ends the session on the server itself, so the
        // copy's next call fails with a server-type error mentioning that no session is open.
        OturumuKapat(baglanti, TSonucBilgisi());
        try {
            cariKodu(*kopya);
            QFAIL("a call went through after the logout");
        } catch (const UzakHata &h) {
            QCOMPARE(h.tur(), UzakHata::Tur::Sunucu);
            QVERIFY2(h.mesaj().contains(u"oturum açılmamış"_s), qPrintable(h.mesaj()));
        }
    }

    void sunucununSinirlariHataOlarakGelir()
    {
        TServerMethods1Client proxy(bagc_);
        // A request body beyond the server's limit.
        try {
            // 3 << 20 is 3,145,728 characters. The refusal arrives as a server-type error rather
            // than a connection failure.
            proxy.EchoString(QString(3 << 20, u'x'));
            QFAIL("the server took a body beyond its limit");
        } catch (const UzakHata &h) {
            QCOMPARE(h.tur(), UzakHata::Tur::Sunucu);
        }
        // The connection serves the next call as before.
        QCOMPARE(proxy.EchoString(u"tekrar"_s), u"tekrar"_s);
    }

private:
    // The program path comes from the build as the DOTEZMAR_SUNUCU_PROGRAMI macro.
    static QString program() { return QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI); }

    QTemporaryDir klasor_;
    QProcess sunucu_;
    int port_ = 0;
    SunucuBaglantisi bagc_;
};

QTEST_GUILESS_MAIN(GercekSunucuTesti)
#include "tst_gercek_sunucu.moc"
