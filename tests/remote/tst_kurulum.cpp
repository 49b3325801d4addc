/*
 * Tests the installation file: kurulumDosyasiOku lays an INI file's values over
 * KurulumDegerleri::varsayilan(), keeping the default for any entry that is missing or cannot be
 * parsed and resolving a relative CA path against the file's folder. Writing with
 * kurulumDosyasiYaz and reading back must give an equal struct. The last test puts a kurulum.ini
 * beside the test program, expects kurulumDosyasi() to find it and Kurulum() to read it, and then
 * shows KurulumAyarla replacing what Kurulum() returns.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "remote/kurulum.h"

using namespace Qt::StringLiterals;

namespace {

// When the open fails, QVERIFY marks the test failed and returns from this helper only.
void dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

} // namespace

class KurulumTesti final : public QObject
{
    Q_OBJECT

private slots:
    void dosyaVarsayilanlarinUzerineYazar()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(u"kurulum.ini"_s);
        // Both timeouts are spoiled on purpose: 'abc' is not a number and -5 is negative, so each
        // must fall back to its default.
        dosyaYaz(yol,
                 "[sunucu]\nadres=https://sunucu.bayi.example\nport=8443\n"
                 "baglanti_zaman_asimi_ms=abc\nokuma_zaman_asimi_ms=-5\nca_dosyasi=tls/ca.pem\n"
                 "[adresler]\nweb=https://www.ornek.example/\n"
                 "[kimlik]\nsabit_kimlik=123456789012\n");
        const KurulumDegerleri v = KurulumDegerleri::varsayilan();
        const KurulumDegerleri d = kurulumDosyasiOku(yol);
        QCOMPARE(d.sunucuAdresi, u"https://sunucu.bayi.example"_s);
        QCOMPARE(d.port, u"8443"_s);
        QCOMPARE(d.webAdresi, u"https://www.ornek.example/"_s);
        QCOMPARE(d.sabitKimlik, u"123456789012"_s);
        // A CA file named relative to the installation file is beside it.
        QCOMPARE(d.caDosyasi, klasor.filePath(u"tls/ca.pem"_s));
        QCOMPARE(v.caDosyasi, QString()); // by default the system's authorities only
        // What the file leaves out or spoils keeps the default.
        QCOMPARE(d.baglantiZamanAsimiMs, v.baglantiZamanAsimiMs);
        QCOMPARE(d.okumaZamanAsimiMs, v.okumaZamanAsimiMs);
        QCOMPARE(d.bayiPortali, v.bayiPortali);
        QCOMPARE(d.takmaSeri1, v.takmaSeri1);
        // The default port is 99, so the 8443 checked above can only have come from the file.
        QCOMPARE(v.port, u"99"_s);
    }

    void yazilanOkunur()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(u"kurulum.ini"_s);
        KurulumDegerleri d = KurulumDegerleri::varsayilan();
        d.sunucuAdresi = u"10.0.0.5"_s;
        d.port = u"4099"_s;
        // A ';', non-ASCII text and a path containing a space must all survive the INI round trip
        // unchanged.
        d.guncellemeAdresi = u"http://indir.example/yol;a=1"_s;
        d.baglantiZamanAsimiMs = 750;
        d.takmaSeri2 = u"ÇĞ SERİ"_s;
        d.caDosyasi = u"/etc/dotezmar/ozel ca.pem"_s;
        QVERIFY(kurulumDosyasiYaz(yol, d));
        // The read must equal the written struct field for field.
        QCOMPARE(kurulumDosyasiOku(yol, {}), d);
    }

    void programinYanindakiDosyaOkunur()
    {
        const QString yol = QDir(QCoreApplication::applicationDirPath()).filePath(u"kurulum.ini"_s);
        // The program's folder must not already hold a kurulum.ini, since this test writes its own
        // and deletes it.
        QVERIFY(!QFile::exists(yol));
        dosyaYaz(yol, "[sunucu]\nport=1234\n");
        const QString bulunan = kurulumDosyasi();
        const KurulumDegerleri d = Kurulum();
        // The file is removed before the checks because a failing QCOMPARE returns at once and
        // would otherwise leave the file behind.
        QFile::remove(yol);
        QCOMPARE(bulunan, yol);
        QCOMPARE(d.port, u"1234"_s);
        QCOMPARE(d.sunucuAdresi, KurulumDegerleri::varsayilan().sunucuAdresi);

        KurulumDegerleri test = d;
        test.port = u"5555"_s;
        // After KurulumAyarla, Kurulum() returns the given values even though the file is gone.
        KurulumAyarla(test);
        QCOMPARE(Kurulum().port, u"5555"_s);
    }
};

// Creates a QCoreApplication without a GUI, which the last test needs for applicationDirPath.
QTEST_GUILESS_MAIN(KurulumTesti)
#include "tst_kurulum.moc"
