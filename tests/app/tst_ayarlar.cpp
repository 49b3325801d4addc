/*
 * Checks the user-settings code against a private temporary home: the application folder under
 * XDG_CONFIG_HOME, the documents folder, reading and writing the [kullanici] section of an ini
 * file, and where the password is kept. initTestCase points HOME and XDG_CONFIG_HOME into one
 * QTemporaryDir and makes the desktop secret store unreachable. Every test shares that home, and
 * slots run in order, so later tests see the files earlier ones made. SahteKasa is an in-memory
 * SifreKasasi that one test installs, and the last tests check host details and the swappable exit
 * hook.
 */
#include <map>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/utils/ayarlar.h"
#include "app/utils/cikis.h"
#include "app/utils/sistem.h"
#include "ortak/klasorler.h"

using namespace Qt::StringLiterals;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the owner may read or write: no bit for the group or the others.
bool yalnizSahibi(const QString &yol)
{
    const auto izin = QFile::permissions(yol);
    const auto baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    // Both owner bits are required as well, so a file with no permissions at all does not pass.
    return (izin & baskalari) == 0 &&
        izin.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void yaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

// A secret store in memory, which may refuse to keep anything.
class SahteKasa final : public SifreKasasi
{
public:
    bool yaz(const QString &anahtar, const QString &sifre) override
    {
        if (reddet)
            return false;
        // A later write for the same key replaces the earlier password.
        sifreler[anahtar] = sifre;
        return true;
    }
    std::optional<QString> oku(const QString &anahtar) override
    {
        const auto i = sifreler.find(anahtar);
        // nullopt marks a key never stored or already removed, as distinct from an empty password.
        return i == sifreler.end() ? std::nullopt : std::optional(i->second);
    }
    // Erasing a key that is not there does nothing.
    void sil(const QString &anahtar) override { sifreler.erase(anahtar); }

    std::map<QString, QString> sifreler;
    // When true, yaz stores nothing and returns false.
    bool reddet = false;
};

} // namespace

class AyarlarTesti final : public QObject
{
    Q_OBJECT

    QTemporaryDir ev;

private slots:
    void initTestCase()
    {
        // No desktop session: no secret store, as on a test machine.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/yok/dbus-oturumu");
        QVERIFY(ev.isValid());
        // Both variables point into ev, so every folder and file the code creates lands in the
        // temporary directory.
        qputenv("HOME", QFile::encodeName(ev.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.path() + u"/yapilandirma"_s));
    }

    void uygulamaKlasoruOlusturulurVeHepAyniDir()
    {
        // Runs first, before anything has created the folder; the first call creates it and the
        // second returns the same path.
        const QString beklenen = ev.path() + u"/yapilandirma/dotezmar"_s;
        QVERIFY(!QDir(beklenen).exists());
        QCOMPARE(UygulamaKlasoru(), beklenen);
        QVERIFY(QDir(beklenen).exists());
        QCOMPARE(UygulamaKlasoru(), beklenen);
        QCOMPARE(AyarDosyasi(), beklenen + u"/ayar.ini"_s);
    }

    void belgelerKlasoruYoksaEvKlasoru()
    {
        // With no Documents folder the home itself is returned; once Documents exists, it is used.
        QCOMPARE(BelgelerKlasoru(), ev.path());
        QVERIFY(QDir().mkpath(ev.path() + u"/Documents"_s));
        QCOMPARE(BelgelerKlasoru(), ev.path() + u"/Documents"_s);

        // The folder the user's desktop names wins.
        yaz(ev.path() + u"/yapilandirma/user-dirs.dirs"_s,
            "XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n");
        QVERIFY(QDir().mkpath(ev.path() + u"/Belgeler"_s));
        QCOMPARE(BelgelerKlasoru(), ev.path() + u"/Belgeler"_s);
    }

    void dosyaYoksaVarsayilanlar()
    {
        // A missing file gives an empty name and password with hatirla true.
        const KullaniciAyarlari a = KullaniciAyarlariniOku(ev.path() + u"/yok.ini"_s);
        QVERIFY(a.isim.isEmpty());
        QVERIFY(a.sifre.isEmpty());
        QVERIFY(a.hatirla);
    }

    void gidipGelirVeAnahtarDuzYazilir()
    {
        const QString dosya = AyarDosyasi();
        QFile::remove(dosya);
        // The password has leading and trailing spaces, '=' and ';', which the round trip must
        // keep exactly.
        const KullaniciAyarlari yazilan {u"ŞÜKRÜ"_s, u" p=ş;1 "_s, false};
        QString hata;
        QVERIFY2(KullaniciAyarlariniYaz(yazilan, dosya, &hata), qPrintable(hata));
        QCOMPARE(KullaniciAyarlariniOku(dosya), yazilan);
        // The overload without an argument reads AyarDosyasi(), the file just written.
        QCOMPARE(KullaniciAyarlariniOku(), yazilan);

        const QByteArray icerik = oku(dosya);
        QVERIFY(icerik.contains("[kullanici]\n"));
        // The name and the key are written as plain UTF-8 bytes, not in an escaped form.
        QVERIFY(icerik.contains("isim=\xC5\x9E\xC3\x9CKR\xC3\x9C\n"));
        QVERIFY(icerik.contains("hat\xC4\xB1rla=0\n"));
        QVERIFY(yalnizSahibi(dosya));
    }

    void baskaIcerikKorunur()
    {
        const QString dosya = ev.path() + u"/karisik.ini"_s;
        // Starts with a UTF-8 byte-order mark and has CRLF line ends, a comment and other
        // sections. The section name and the key differ in case and have spaces around '='.
        yaz(dosya,
            "\xEF\xBB\xBF; yorum\r\n[genel]\r\nisim=baska\r\n\r\n[KULLANICI]\r\nIsim = eski\r\n"
            "ekstra=kalsin\r\n\r\n[son]\r\nx=1\r\n");
        // Group and others may read, so the write must also narrow the permissions.
        QFile::setPermissions(dosya,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The section and the key match regardless of case, and the value is trimmed.
        const KullaniciAyarlari eski = KullaniciAyarlariniOku(dosya);
        QCOMPARE(eski.isim, u"eski"_s);
        QVERIFY(eski.hatirla);

        QVERIFY(KullaniciAyarlariniYaz({u"yeni"_s, u"s"_s, true}, dosya));
        const QByteArray icerik = oku(dosya);
        // After the write the byte-order mark is gone and lines end in LF. The existing key is
        // rewritten in place as isim and the unknown key stays. The missing keys are added at the
        // end of that section, before its blank line, and the other sections are untouched.
        QCOMPARE(
            icerik,
            QByteArray("; yorum\n[genel]\nisim=baska\n\n[KULLANICI]\nisim=yeni\nekstra=kalsin\n"
                       "sifre=s\nhat\xC4\xB1rla=1\n\n[son]\nx=1\n"));
        QCOMPARE(KullaniciAyarlariniOku(dosya), (KullaniciAyarlari {u"yeni"_s, u"s"_s, true}));
        QVERIFY(yalnizSahibi(dosya));
    }

    // Without a secret store the password is in the file, as it always was.
    void kasaYokkenSifreDosyada()
    {
        // Null because initTestCase made the desktop session unreachable.
        QCOMPARE(MasaustuSifreKasasi(), nullptr);
        const QString dosya = ev.path() + u"/kasasiz.ini"_s;
        QVERIFY(KullaniciAyarlariniYaz({u"ALI"_s, u"ŞEF1"_s, true}, dosya));
        QVERIFY(oku(dosya).contains("sifre=\xC5\x9E"
                                    "EF1\n"));
        QVERIFY(yalnizSahibi(dosya));
        QCOMPARE(KullaniciAyarlariniOku(dosya), (KullaniciAyarlari {u"ALI"_s, u"ŞEF1"_s, true}));
    }

    // With a secret store the password goes there and the file keeps none; a file written
    // before still gives its password, until the next write moves it; a store that refuses
    // leaves it in the file.
    void kasaVarkenSifreKasada()
    {
        const auto kasa = std::make_shared<SahteKasa>();
        // SifreKasasiKur returns the store it replaces, and the guard puts that store back so
        // later tests again run without one.
        const std::shared_ptr<SifreKasasi> onceki = SifreKasasiKur(kasa);
        const auto geriAl = qScopeGuard([&onceki] { SifreKasasiKur(onceki); });
        const QString dosya = ev.path() + u"/kasali.ini"_s;

        yaz(dosya, "[kullanici]\nisim=VELI\nsifre=ESKI\nhat\xC4\xB1rla=1\n");
        // A file that has its password in it still reads that password while a store is installed.
        QCOMPARE(KullaniciAyarlariniOku(dosya), (KullaniciAyarlari {u"VELI"_s, u"ESKI"_s, true}));

        QVERIFY(KullaniciAyarlariniYaz({u"ALI"_s, u"ŞEF1"_s, false}, dosya));
        // The write moves the password into the store and leaves sifre empty in the file.
        QCOMPARE(oku(dosya), QByteArray("[kullanici]\nisim=ALI\nsifre=\nhat\xC4\xB1rla=0\n"));
        QCOMPARE(kasa->sifreler.size(), size_t(1));
        QCOMPARE(kasa->sifreler.begin()->second, u"ŞEF1"_s);
        QCOMPARE(KullaniciAyarlariniOku(dosya), (KullaniciAyarlari {u"ALI"_s, u"ŞEF1"_s, false}));

        // An empty password leaves nothing behind in the store.
        QVERIFY(KullaniciAyarlariniYaz({u"ALI"_s, QString(), true}, dosya));
        // Writing an empty password removes the stored one instead of storing an empty string.
        QVERIFY(kasa->sifreler.empty());
        QCOMPARE(KullaniciAyarlariniOku(dosya).sifre, QString());

        kasa->reddet = true;
        // A refusing store still lets the write succeed, with the password kept in the file
        // instead.
        QVERIFY(KullaniciAyarlariniYaz({u"ALI"_s, u"YEDEK"_s, true}, dosya));
        QVERIFY(oku(dosya).contains("sifre=YEDEK\n"));
        QVERIFY(yalnizSahibi(dosya));
        QCOMPARE(KullaniciAyarlariniOku(dosya).sifre, u"YEDEK"_s);
    }

    void hatirlaDegerleri_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        // Any nonzero number reads as true, and text that is not a number falls back to the
        // default, true.
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("metin varsayılanı verir") << QByteArray("evet") << true;
    }

    void hatirlaDegerleri()
    {
        QFETCH(QByteArray, deger);
        QFETCH(bool, beklenen);
        const QString dosya = ev.path() + u"/hatirla.ini"_s;
        yaz(dosya, "[kullanici]\nhat\xC4\xB1rla=" + deger + "\n");
        QCOMPARE(KullaniciAyarlariniOku(dosya).hatirla, beklenen);
    }

    void yazilamayanDosyaHataVerirVeDegismez()
    {
        const QString dosya = ev.path() + u"/satir.ini"_s;
        yaz(dosya, "[kullanici]\nisim=ilk\n");
        QString hata;
        // A name containing a newline is rejected with a message, and the earlier file stays byte
        // for byte.
        QVERIFY(!KullaniciAyarlariniYaz({u"a\nb"_s, {}, true}, dosya, &hata));
        QVERIFY(!hata.isEmpty());
        QCOMPARE(oku(dosya), QByteArray("[kullanici]\nisim=ilk\n"));

        hata.clear();
        // A target whose folder does not exist also fails with a message.
        QVERIFY(!KullaniciAyarlariniYaz({}, ev.path() + u"/yok/klasor/ayar.ini"_s, &hata));
        QVERIFY(!hata.isEmpty());
    }

    void bilgisayarBilgileri()
    {
        // The computer name is the first label of the host name, cut to 15 characters; the user
        // name has the same limit.
        QCOMPARE(BilgisayarAdiAl(), QSysInfo::machineHostName().section(u'.', 0, 0).left(15));
        QVERIFY(KullaniciAdiAl().size() <= 15);
        // The address must be four dot-separated numbers, each from 0 to 255.
        const QStringList parcalar = IpAdresiAl().split(u'.');
        QCOMPARE(parcalar.size(), 4);
        for (const QString &p : parcalar) {
            bool sayi = false;
            const int n = p.toInt(&sayi);
            QVERIFY(sayi && n >= 0 && n <= 255);
        }
    }

    void cikisKancasiDegistirilebilir()
    {
        int gelen = -1;
        // CikisKancasiKur returns the hook it replaces. With this one installed, the test can see
        // the code ProgramiBitir was given, and the old hook is restored afterwards.
        const CikisKancasi onceki = CikisKancasiKur([&gelen](int kod) { gelen = kod; });
        ProgramiBitir(3);
        QCOMPARE(gelen, 3);
        CikisKancasiKur(onceki);
    }
};

QTEST_GUILESS_MAIN(AyarlarTesti)
#include "tst_ayarlar.moc"
