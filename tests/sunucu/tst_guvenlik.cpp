// Who may act for which account, tried as an outside caller would: raw calls
// to the real server program over a small fixture, with the sessions, records
// and arguments a caller can forge.
#include <httplib.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "sunucu/dagitici.h"
#include "sunucu/oturumlar.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Accounts: 1 ÇAĞ OTO and 2 EGE OTO served by representative 1, 3 KUZEY OTO by
// representative 2, 4 the distributor's "BDM" home account.
// Users (computer / user / password, type, account):
//   PC-BAYI1 / BAYI1 / B1     dealer, type 0, account 1
//   PC-BAYI2 / BAYI2 / B2     dealer, type 3, account 2
//   PC-TEMSILCI / TEMSILCI / T1   representative 1, type 1, account 4
//   PC-MUDUR / MUDUR / M1     staff, type 2, account 4
//   PC-BDM / BDM / D1         a user of the BDM account, type 0
// Every account 1 to 3 has one basket line; item 1 costs 40 TL.
struct Kullanici
{
    int no;
    const char16_t *kimlik;
    const char16_t *adi;
    const char16_t *sifre;
    int tip;
    int carino;
};
constexpr Kullanici kullanicilar[] = {
    {1, u"PC-BAYI1", u"BAYI1", u"B1", 0, 1},       {2, u"PC-BAYI2", u"BAYI2", u"B2", 3, 2},
    {3, u"PC-TEMSILCI", u"TEMSILCI", u"T1", 1, 4}, {4, u"PC-MUDUR", u"MUDUR", u"M1", 2, 4},
    {5, u"PC-BDM", u"BDM", u"D1", 0, 4},
};

const Kullanici &kullanici(QStringView adi)
{
    for (const Kullanici &k : kullanicilar) {
        if (adi == k.adi)
            return k;
    }
    qFatal("no such user in the fixture");
}

void fiksturKur(const QString &adres)
{
    auto vt = veritabaniAc(adres);
    semayiGuncelle(*vt);
    vt->yurut(
        "INSERT INTO saticilar (satici_no, adi) VALUES (1, 'AYŞE KAYA'), (2, 'CAN DEMİR');"
        "INSERT INTO cariler (carino, carikod, cariadi, satici_no) VALUES "
        "(1, '120.35.0001', 'ÇAĞ OTO', 1), (2, '120.35.0002', 'EGE OTO', 1),"
        " (3, '120.06.0003', 'KUZEY OTO', 2), (4, 'BDM.01', 'MERKEZ', NULL);"
        "INSERT INTO stoklar (stokno, finishkod, adi, fiyat, maliyet, maliyet_doviz, kdv) VALUES "
        "(1, 'FR-1', 'FREN BALATASI', 100, 40, 'TL', 18), (2, 'FL-2', 'YAĞ FİLTRESİ', 50, 20, "
        "'TL', 18);"
        "INSERT INTO teslim_secenekleri (numara, adi) VALUES (1, 'DEPODAN');"
        "INSERT INTO kargo_turleri (numara, adi) VALUES (1, 'ALICI ÖDEMELİ');"
        "INSERT INTO kargo_firmalari (sirano, kargo_turu, adi) VALUES (1, 1, 'ANADOLU');"
        "INSERT INTO siparis_durumlari (numara, adi) VALUES (2, 'ALINDI');");
    for (const Kullanici &k : kullanicilar) {
        vt->degistir("INSERT INTO kullanicilar (sirano, adi, sifre, carino, musteri_tipi) "
                     "VALUES (?, ?, ?, ?, ?)",
                     qint64(k.no), QString::fromUtf16(k.adi),
                     sifreOzeti(QString::fromUtf16(k.sifre), SifreMaliyeti::Tanitim),
                     qint64(k.carino), qint64(k.tip));
        vt->degistir("INSERT INTO bilgisayarlar (bilgisayar_id, kullanici_no, kayit_tarihi) "
                     "VALUES (?, ?, '2024-01-01 00:00:00')",
                     QString::fromUtf16(k.kimlik), qint64(k.no));
    }
    vt->yurut("UPDATE kullanicilar SET satici_no = 1 WHERE musteri_tipi = 1");
    for (int carino = 1; carino <= 3; ++carino)
        vt->degistir("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih) "
                     "VALUES (?, ?, ?, 100, 1, '2024-01-01 00:00:00')",
                     qint64(carino), qint64(carino == 2 ? 2 : 1), qint64(carino + 1));
    vt->kimlikSayaclariniDuzelt();
}

// What the store holds for the accounts: baskets and orders, row by row.
QByteArray hesapOzeti(const QString &adres)
{
    auto vt = veritabaniAc(adres);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *sql :
         {"SELECT sirano, carino, stokno, miktar, birimfiyat, indirimorani1, verenid, sec "
          "FROM sepet ORDER BY sirano",
          "SELECT idno, carino, verenid FROM siparisler ORDER BY idno",
          "SELECT COUNT(*) FROM siparis_satirlari"}) {
        VtKomutu &k = vt->sorgula(sql);
        while (k.sonraki()) {
            for (int i = 0; i < k.kolonSayisi(); ++i)
                h.addData(QByteArray(vtMetin(k.deger(i)).toUtf8() + '|'));
        }
    }
    return h.result().toHex();
}

// The server program on a free loopback port; what it logs is kept.
class Sunucu
{
public:
    explicit Sunucu(const QString &veritabani, const QStringList &secenekler = {})
    {
        surec_.setReadChannel(QProcess::StandardError);
        surec_.start(QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI),
                     QStringList {u"--dinle"_s, u"127.0.0.1:0"_s, u"--veritabani"_s, veritabani,
                                  u"--sessiz"_s} +
                         secenekler);
        static const QRegularExpression dinliyor(u"http://127\\.0\\.0\\.1:(\\d+)/"_s);
        for (int i = 0; i < 300 && port_ == 0 && surec_.state() != QProcess::NotRunning; ++i) {
            surec_.waitForReadyRead(100);
            gunluk_ += QString::fromUtf8(surec_.readAllStandardError());
            if (const QRegularExpressionMatch m = dinliyor.match(gunluk_); m.hasMatch())
                port_ = m.captured(1).toInt();
        }
        if (port_ == 0)
            qFatal("dotezmar-sunucu did not listen: %s", qPrintable(gunluk_));
    }
    ~Sunucu()
    {
        surec_.terminate();
        if (!surec_.waitForFinished(10000))
            surec_.kill();
    }
    int port() const { return port_; }
    // Everything it has written to its log so far.
    QString gunluk()
    {
        while (surec_.waitForReadyRead(200))
            gunluk_ += QString::fromUtf8(surec_.readAllStandardError());
        return gunluk_;
    }

private:
    QProcess surec_;
    QString gunluk_;
    int port_ = 0;
};

struct Cevap
{
    int durum = 0;
    QJsonValue sonuc; // the result (the last of the reply's array)
    QString hata;
    std::string oturum; // the session id the reply names
};

// POST /datasnap/rest/TServerMethods1/"metot"/ with its parameters, in a session or without.
Cevap cagir(int port, const char *metot, const QJsonArray &parametreler,
            const std::string &oturum = {})
{
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    httplib::Headers basliklar;
    if (!oturum.empty())
        basliklar.emplace("Pragma", "dssession=" + oturum);
    const std::string govde = QJsonDocument(QJsonObject {{u"_parameters"_s, parametreler}})
                                  .toJson(QJsonDocument::Compact)
                                  .toStdString();
    const auto y = c.Post(std::string("/datasnap/rest/TServerMethods1/%22") + metot + "%22/",
                          basliklar, govde, "text/plain;charset=UTF-8");
    if (!y)
        qFatal("no reply from the server");
    Cevap cevap;
    cevap.durum = y->status;
    const QJsonObject nesne = QJsonDocument::fromJson(QByteArray::fromStdString(y->body)).object();
    cevap.sonuc = nesne.value(u"result"_s).toArray().last();
    cevap.hata = nesne.value(u"error"_s).toString();
    const std::string pragma = y->get_header_value("Pragma");
    if (const size_t bas = pragma.find("dssession="); bas != std::string::npos)
        cevap.oturum = pragma.substr(bas + 10, pragma.find(',', bas) - bas - 10);
    return cevap;
}

// The session of a fixture user.
std::string oturumAc(int port, QStringView adi)
{
    const Kullanici &k = kullanici(adi);
    const Cevap c = cagir(
        port, "OturumAc",
        {QString::fromUtf16(k.kimlik), QString::fromUtf16(k.adi), QString::fromUtf16(k.sifre)});
    if (c.durum != 200 || c.oturum.size() != 64)
        qFatal("login failed: %s", qPrintable(c.hata));
    return c.oturum;
}

// The session record a client sends, with whatever it claims.
QJsonObject kayit(int sirano, int carino, int tip = 0, const QString &carikod = {})
{
    return {{u"type"_s, u"baglantiu.TSonucBilgisi"_s},
            {u"id"_s, 1},
            {u"fields"_s,
             QJsonObject {{u"FSirano"_s, sirano},
                          {u"FCARINO"_s, carino},
                          {u"FMusteriTipi"_s, tip},
                          {u"Fcarikod"_s, carikod}}}};
}

QJsonObject alanlar(const Cevap &c)
{
    return c.sonuc.toObject().value(u"fields"_s).toObject();
}

// A column of a table result, row by row.
QStringList kolon(const Cevap &c, const QString &ad)
{
    QStringList degerler;
    for (const QJsonValue &v : c.sonuc.toObject().value(ad).toArray())
        degerler << v.toVariant().toString();
    return degerler;
}

QString sepetSatiri(const QString &adres, int carino)
{
    return vtMetin(
        veritabaniAc(adres)->tekDeger("SELECT sirano FROM sepet WHERE carino = ?", qint64(carino)));
}

const QString yetkisiz = u"bu cari için işlem yetkiniz yok"_s;
const QString oturumsuz = u"oturum açılmamış ya da oturumun süresi dolmuş"_s;

} // namespace

class GuvenlikTesti final : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDeposu> depo_;
    std::unique_ptr<Sunucu> sunucu_;
    int port_ = 0;

private slots:
    void initTestCase()
    {
        depo_ = std::make_unique<TestDeposu>(u"sqlite"_s);
        fiksturKur(depo_->adres());
        sunucu_ = std::make_unique<Sunucu>(depo_->adres());
        port_ = sunucu_->port();
    }
    void cleanupTestCase() { sunucu_.reset(); }

    // The login answers the record without the password and a session token; neither it nor
    // the old login tells anyone a password or its hash.
    void girisSifreVermez()
    {
        const Cevap c = cagir(port_, "OturumAc", {u"PC-BAYI1"_s, u"BAYI1"_s, u"B1"_s});
        QCOMPARE(c.durum, 200);
        QCOMPARE(alanlar(c).value(u"FADI"_s).toString(), u"BAYI1"_s);
        QCOMPARE(alanlar(c).value(u"FCARINO"_s).toInt(), 1);
        QCOMPARE(alanlar(c).value(u"FSIFRE"_s).toString(), QString());
        QVERIFY(QRegularExpression(u"^[0-9a-f]{64}$"_s)
                    .match(QString::fromStdString(c.oturum))
                    .hasMatch());

        for (const Kullanici &k : kullanicilar) {
            const Cevap b = cagir(port_, "BuyukGetir", {QString::fromUtf16(k.kimlik)});
            QCOMPARE(alanlar(b).value(u"FADI"_s).toString(), QString::fromUtf16(k.adi));
            QCOMPARE(alanlar(b).value(u"FSIFRE"_s).toString(), QString());
        }
        // The store keeps hashes and only the token's hash.
        auto vt = veritabaniAc(depo_->adres());
        QVERIFY(sifreOzetiMi(vtMetin(vt->tekDeger("SELECT sifre FROM kullanicilar"))));
        QCOMPARE(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM oturumlar WHERE ozet = ?",
                                        QString::fromStdString(c.oturum))),
                 0);
        QCOMPARE(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM oturumlar WHERE ozet = ?",
                                        belirtecOzeti(c.oturum))),
                 1);
    }

    // Wrong credentials open no session; the record tells nothing but that the computer is known.
    void yanlisGiris_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("sifre");
        QTest::newRow("yanlış şifre") << u"PC-BAYI2"_s << u"BAYI2"_s << u"B1"_s;
        QTest::newRow("başkasının adı ve şifresi") << u"PC-BAYI2"_s << u"BAYI1"_s << u"B1"_s;
        QTest::newRow("küçük harf") << u"PC-BAYI2"_s << u"bayi2"_s << u"B2"_s;
        QTest::newRow("boş") << u"PC-BAYI2"_s << QString() << QString();
    }
    void yanlisGiris()
    {
        QFETCH(QString, kimlik);
        QFETCH(QString, adi);
        QFETCH(QString, sifre);
        const Cevap c = cagir(port_, "OturumAc", {kimlik, adi, sifre});
        QCOMPARE(c.durum, 200);
        QVERIFY(alanlar(c).value(u"FVarmi"_s).toBool());
        QCOMPARE(alanlar(c).value(u"FADI"_s).toString(), QString());
        QCOMPARE(alanlar(c).value(u"FCARINO"_s).toInt(), 0);
        QCOMPARE(alanlar(c).value(u"FAKTIF"_s).toInt(), 0);
        QVERIFY(c.oturum.size() != 64);
        QVERIFY(cagir(port_, "SepetVer", {2}, c.oturum).hata.contains(oturumsuz));
        // Clean up this computer's count for the tests that follow.
        veritabaniAc(depo_->adres())->yurut("DELETE FROM giris_denemeleri");
    }

    // sirano 1, 2, 3 ... answered every user's record: now only one's own, in a session.
    void siranoIleTaranamaz()
    {
        const std::string oturum = oturumAc(port_, u"BAYI1");
        for (int sirano = 0; sirano <= 6; ++sirano) {
            const Cevap c = cagir(port_, "MobilCariBilgisiGetir", {sirano, u"PC-BAYI1"_s});
            QCOMPARE(c.durum, 500);
            QVERIFY2(c.hata.contains(oturumsuz), qPrintable(c.hata));
            if (sirano > 1) {
                const Cevap d = cagir(port_, "MobilCariBilgisiGetir", {sirano, QString()}, oturum);
                QCOMPARE(d.durum, 500);
                QVERIFY(d.hata.contains(u"yalnızca kendi cari bilgilerinizi"_s));
            }
        }
        QCOMPARE(cagir(port_, "MobilCariBilgisiGetir", {0, u"PC-BAYI2"_s}, oturum).durum, 500);
        const Cevap kendi = cagir(port_, "MobilCariBilgisiGetir", {0, u"PC-BAYI1"_s}, oturum);
        QCOMPARE(kendi.durum, 200);
        QCOMPARE(alanlar(kendi).value(u"FCARIKOD"_s).toString(), u"120.35.0001"_s);
        QCOMPARE(alanlar(kendi).value(u"FSIFRE"_s).toString(), QString());
        QCOMPARE(alanlar(kendi).value(u"FBILGISAYARID"_s).toString(), u"PC-BAYI1"_s);
    }

    // A session the server did not open, or one that has ended, acts for nobody.
    void sahteVeBitmisOturum()
    {
        const QByteArray oncesi = hesapOzeti(depo_->adres());
        const std::string sahte = std::string(64, 'a');
        const std::string bitecek = oturumAc(port_, u"BAYI1");
        const std::string kapanacak = oturumAc(port_, u"BAYI1");
        QCOMPARE(cagir(port_, "SepetVer", {1}, bitecek).durum, 200);
        // Unused for longer than the server's limit (12 hours by default).
        veritabaniAc(depo_->adres())
            ->degistir(
                "UPDATE oturumlar SET son_kullanim = ? WHERE ozet = ?",
                QDateTime::currentDateTimeUtc().addDays(-1).toString(u"yyyy-MM-dd hh:mm:ss"_s),
                belirtecOzeti(bitecek));
        QCOMPARE(cagir(port_, "CikisGonder", {kayit(1, 1)}, kapanacak).durum, 200);

        for (const std::string &oturum : {sahte, bitecek, kapanacak, std::string()}) {
            const Cevap c = cagir(port_, "SepetVer", {1}, oturum);
            QCOMPARE(c.durum, 500);
            QVERIFY2(c.hata.contains(oturumsuz), qPrintable(c.hata));
            QCOMPARE(cagir(port_, "SepetEkle",
                           {kayit(1, 1), 1, 1, QString(), QString(), 1.0, 18.0, 100.0, 0.0, 1, 0},
                           oturum)
                         .durum,
                     500);
            QCOMPARE(cagir(port_, "SepetHepsiniSil", {kayit(1, 1)}, oturum).durum, 500);
            QCOMPARE(cagir(port_, "HizliSiparisAra", {1, u"FR-1"_s}, oturum).durum, 500);
        }
        QCOMPARE(hesapOzeti(depo_->adres()), oncesi);
        QVERIFY(sunucu_->gunluk().contains(u"oturumsuz çağrı geri çevrildi: SepetHepsiniSil"_s));
    }

    // Each session reaches exactly its accounts: a dealer its own, a representative the
    // accounts he serves and his home account, type 2 every one.
    void hesaplaraErisim_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QList<int>>("erisilen");
        QTest::newRow("bayi") << u"BAYI1"_s << QList<int> {1};
        QTest::newRow("bayi, tip 3") << u"BAYI2"_s << QList<int> {2};
        QTest::newRow("BDM") << u"BDM"_s << QList<int> {4};
        QTest::newRow("temsilci") << u"TEMSILCI"_s << QList<int> {1, 2, 4};
        QTest::newRow("tip 2") << u"MUDUR"_s << QList<int> {1, 2, 3, 4};
    }
    void hesaplaraErisim()
    {
        QFETCH(QString, adi);
        QFETCH(QList<int>, erisilen);
        const std::string oturum = oturumAc(port_, adi);
        for (int carino = 0; carino <= 5; ++carino) {
            const bool izinli = erisilen.contains(carino);
            const Cevap sepet = cagir(port_, "SepetVer", {carino}, oturum);
            QVERIFY2(sepet.durum == (izinli ? 200 : 500), qPrintable(sepet.hata));
            if (izinli)
                QCOMPARE(kolon(sepet, u"CARINO"_s).size(), carino <= 3 ? 1 : 0);
            else
                QVERIFY(sepet.hata.contains(yetkisiz));
            const Cevap arama =
                cagir(port_, "StokAraTezmar", {u"FREN"_s, kayit(0, carino)}, oturum);
            QCOMPARE(arama.durum, izinli ? 200 : 500);
            const Cevap liste = cagir(port_, "HizliSiparisAra", {carino, u"fr-1\nFL 2"_s}, oturum);
            QCOMPARE(liste.durum, izinli ? 200 : 500);
            if (izinli)
                QCOMPARE(kolon(liste, u"STOK_STOKNO"_s), (QStringList {u"1"_s, u"2"_s}));
        }
    }

    // A dealer naming another account (as an argument or in the record he sends) changes
    // nothing there and reads nothing of it; each refusal is logged.
    void baskaHesabaDokunamaz()
    {
        const std::string oturum = oturumAc(port_, u"BAYI1");
        const QString ikininSatiri = sepetSatiri(depo_->adres(), 2);
        const QByteArray oncesi = hesapOzeti(depo_->adres());
        const std::pair<const char *, QJsonArray> denemeler[] = {
            {"SepetEkle", {kayit(1, 1), 2, 1, QString(), QString(), 5.0, 18.0, 1.0, 0.0, 1, 0}},
            {"SepetGuncelle",
             {kayit(1, 2), 2, 2, QString(), QString(), 9.0, 18.0, 1.0, 0.0, 1,
              ikininSatiri.toInt()}},
            {"SepetSatirSil", {kayit(1, 2), ikininSatiri.toInt(), QString()}},
            {"SepetHepsiniSil", {kayit(1, 2)}},
            {"SepetSecimGuncelle", {ikininSatiri.toInt(), 0}},
            {"SiparisKaydet", {kayit(1, 1), 2, 1, 1, u"başkası adına"_s, 1, 1}},
            {"StokAraTezmar", {u"FREN"_s, kayit(1, 3, 2, u"BDM.01"_s)}},
            {"SepetVer", {3}},
            {"HizliSiparisAra", {3, u"FR-1"_s}},
        };
        for (const auto &[metot, parametreler] : denemeler) {
            const Cevap c = cagir(port_, metot, parametreler, oturum);
            QCOMPARE(c.durum, 500);
            QVERIFY2(c.hata == QString::fromLatin1(metot) + u": "_s + yetkisiz, qPrintable(c.hata));
        }
        QCOMPARE(hesapOzeti(depo_->adres()), oncesi);
        const QString gunluk = sunucu_->gunluk();
        for (const auto &[metot, parametreler] : denemeler) {
            QVERIFY2(gunluk.contains(
                         u"yetkisiz çağrı: %1, kullanıcı 1"_s.arg(QString::fromLatin1(metot))),
                     metot);
        }
    }

    // Cost prices follow the session: a dealer who claims type 2 and a BDM code in his record
    // sees none; the representative and the BDM user do.
    void maliyetOturumaGore_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("maliyet");
        QTest::newRow("bayi, tip 2 diyen kayıtla") << u"BAYI1"_s << 1 << QString();
        QTest::newRow("temsilci") << u"TEMSILCI"_s << 1 << u"40.00 TL"_s;
        QTest::newRow("BDM") << u"BDM"_s << 4 << u"40.00 TL"_s;
    }
    void maliyetOturumaGore()
    {
        QFETCH(QString, adi);
        QFETCH(int, carino);
        QFETCH(QString, maliyet);
        const Cevap c = cagir(port_, "StokAraTezmar", {u"FR-1"_s, kayit(4, carino, 2, u"BDM.01"_s)},
                              oturumAc(port_, adi));
        QCOMPARE(c.durum, 200);
        QCOMPARE(kolon(c, u"MALIYET"_s), QStringList {maliyet});
    }

    // Who places a line and at what price: the session says, not the call. A dealer's line
    // gets the catalogue's price whatever he sends; a representative's keeps his.
    void satiriVerenOturumdur()
    {
        const Cevap bayi =
            cagir(port_, "SepetEkle",
                  {kayit(4, 1, 2), 1, 2, QString(), QString(), 1.0, 18.0, 0.01, 99.0, 4, 0},
                  oturumAc(port_, u"BAYI1"));
        QCOMPARE(bayi.sonuc.toInt(), 1);
        const Cevap temsilci =
            cagir(port_, "SepetEkle",
                  {kayit(1, 2), 2, 1, QString(), QString(), 1.0, 18.0, 77.0, 5.0, 1, 0},
                  oturumAc(port_, u"TEMSILCI"));
        QCOMPARE(temsilci.sonuc.toInt(), 1);
        auto vt = veritabaniAc(depo_->adres());
        VtKomutu &k = vt->sorgula("SELECT carino, verenid, birimfiyat, indirimorani1 FROM sepet "
                                  "WHERE (carino = 1 AND stokno = 2) OR (carino = 2 AND stokno = "
                                  "1) ORDER BY carino");
        QVERIFY(k.sonraki());
        QCOMPARE(k.tamsayi(1), 1); // BAYI1, not the 4 he sent
        QCOMPARE(k.ondalik(2), 50.0);
        QCOMPARE(k.ondalik(3), 0.0);
        QVERIFY(k.sonraki());
        QCOMPARE(k.tamsayi(1), 3);
        QCOMPARE(k.ondalik(2), 77.0);
        QCOMPARE(k.ondalik(3), 5.0);
        QVERIFY(!k.sonraki());
    }

    // Servers on one store accept each other's sessions, and a logout on one ends the session
    // on all of them.
    void oturumSunucularArasinda_data() { DepoTurleri(); }
    void oturumSunucularArasinda()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        fiksturKur(depo.adres());
        Sunucu a(depo.adres());
        Sunucu b(depo.adres());
        const std::string oturum = oturumAc(a.port(), u"BAYI2");
        QCOMPARE(cagir(b.port(), "SepetVer", {2}, oturum).durum, 200);
        QVERIFY(cagir(b.port(), "SepetVer", {1}, oturum).hata.contains(yetkisiz));
        QCOMPARE(cagir(b.port(), "CikisGonder", {kayit(2, 2)}, oturum).durum, 200);
        QVERIFY(cagir(a.port(), "SepetVer", {2}, oturum).hata.contains(oturumsuz));
    }

    // After a few wrong passwords a computer has to wait before each further attempt, and the
    // waits grow; an attempt made sooner is refused with a message saying how long to wait,
    // also with the right password. Other computers from the same address go on, until the
    // address has failed too often. Every failure and refusal is logged.
    void girisDenemeleriSinirli()
    {
        TestDeposu depo(u"sqlite"_s);
        fiksturKur(depo.adres());
        Sunucu sunucu(depo.adres());
        for (int i = 0; i < bilgisayarBasinaSerbestDeneme; ++i) {
            const Cevap c =
                cagir(sunucu.port(), "OturumAc", {u"PC-BAYI1"_s, u"BAYI1"_s, u"YANLIS%1"_s.arg(i)});
            QCOMPARE(c.durum, 200);
            QVERIFY(!alanlar(c).value(u"FAKTIF"_s).toInt());
        }
        const Cevap engel = cagir(sunucu.port(), "OturumAc", {u"PC-BAYI1"_s, u"BAYI1"_s, u"B1"_s});
        QCOMPARE(engel.durum, 500);
        QVERIFY2(QRegularExpression(u"^Çok fazla hatalı giriş denemesi yapıldı\\. "
                                    "Lütfen \\d+ saniye sonra tekrar deneyiniz\\.$"_s)
                     .match(engel.hata)
                     .hasMatch(),
                 qPrintable(engel.hata));
        QCOMPARE(oturumAc(sunucu.port(), u"BAYI2").size(), size_t(64));

        // An address that tries many computers is held up as a whole.
        for (int i = bilgisayarBasinaSerbestDeneme; i < adresBasinaSerbestDeneme; ++i)
            cagir(sunucu.port(), "OturumAc", {u"PC-UYDURMA-%1"_s.arg(i), u"X"_s, u"Y"_s});
        const Cevap adres = cagir(sunucu.port(), "OturumAc", {u"PC-MUDUR"_s, u"MUDUR"_s, u"M1"_s});
        QVERIFY2(adres.hata.contains(u"Çok fazla hatalı giriş denemesi"_s), qPrintable(adres.hata));

        const QString gunluk = sunucu.gunluk();
        QCOMPARE(gunluk.count(u"hatalı giriş: bilgisayar PC-BAYI1, adres 127.0.0.1"_s),
                 bilgisayarBasinaSerbestDeneme);
        QCOMPARE(gunluk.count(u"hatalı giriş: bilgisayar PC-UYDURMA-"_s),
                 adresBasinaSerbestDeneme - bilgisayarBasinaSerbestDeneme);
        QVERIFY(gunluk.contains(u"giriş geri çevrildi (çok fazla hatalı deneme): bilgisayar "
                                "PC-BAYI1, adres 127.0.0.1"_s));
        QVERIFY(gunluk.contains(
            u"giriş geri çevrildi (çok fazla hatalı deneme): bilgisayar PC-MUDUR"_s));
    }

    // The wait after the free attempts: 30 s, then twice as long after every further failure,
    // at most 15 minutes; a count is forgotten 15 minutes after its last failure.
    void beklemeIkiKatinaCikar_data()
    {
        QTest::addColumn<int>("hatali");
        QTest::addColumn<int>("gecenSaniye");
        QTest::addColumn<int>("kalanSaniye"); // 0: the attempt is let through
        QTest::newRow("serbest") << 4 << 0 << 0;
        QTest::newRow("5 hata, hemen") << 5 << 0 << 30;
        QTest::newRow("5 hata, 31 sn sonra") << 5 << 31 << 0;
        QTest::newRow("6 hata, 50 sn sonra") << 6 << 50 << 10;
        QTest::newRow("6 hata, 61 sn sonra") << 6 << 61 << 0;
        QTest::newRow("40 hata, 10 dk sonra") << 40 << 600 << 300;
        QTest::newRow("40 hata, 15 dk sonra") << 40 << 901 << 0;
    }
    void beklemeIkiKatinaCikar()
    {
        QFETCH(int, hatali);
        QFETCH(int, gecenSaniye);
        QFETCH(int, kalanSaniye);
        TestDeposu depo(u"sqlite"_s);
        fiksturKur(depo.adres());
        auto vt = veritabaniAc(depo.adres());
        vt->degistir("INSERT INTO giris_denemeleri (anahtar, hatali, son_hata) VALUES (?, ?, ?)",
                     u"bilgisayar:PC-BAYI1"_s, qint64(hatali),
                     QDateTime::currentDateTimeUtc()
                         .addSecs(-gecenSaniye)
                         .toString(u"yyyy-MM-dd hh:mm:ss"_s));
        try {
            const GirisYaniti y = ::oturumAc(*vt, {u"PC-BAYI1"_s, u"BAYI1"_s, u"B1"_s, "::1"},
                                             std::chrono::minutes(5));
            QCOMPARE(0, kalanSaniye);
            QVERIFY(!y.belirtec.empty());
        } catch (const MetotHatasi &h) {
            const QString ileti = QString::fromUtf8(h.what());
            const QString beklenen = kalanSaniye < 60 ? u"%1 saniye"_s.arg(kalanSaniye)
                                                      : u"%1 dakika"_s.arg(kalanSaniye / 60);
            // A second may pass between writing the row and reading it.
            const QString birEksik = u"%1 saniye"_s.arg(kalanSaniye - 1);
            QVERIFY2(kalanSaniye > 0 && (ileti.contains(beklenen) || ileti.contains(birEksik)),
                     qPrintable(ileti));
        }
    }

    // For old clients, and only when the installation asks for it: BuyukGetir sends the
    // password they compare, and a call without a session acts for the user its record (or its
    // computer) names, never for an account that user may not act for. A server started
    // without the option deletes the plain copies.
    void eskiIstemciSecenegi()
    {
        TestDeposu depo(u"sqlite"_s);
        fiksturKur(depo.adres());
        veritabaniAc(depo.adres())
            ->yurut("UPDATE kullanicilar SET eski_sifre = 'B1' WHERE adi = 'BAYI1'");
        {
            Sunucu eski(depo.adres(), {u"--eski-istemci-girisi"_s});
            const int p = eski.port();
            const Cevap giris = cagir(p, "BuyukGetir", {u"PC-BAYI1"_s});
            QCOMPARE(alanlar(giris).value(u"FSIFRE"_s).toString(), u"B1"_s);
            QCOMPARE(alanlar(giris).value(u"FADI"_s).toString(), u"BAYI1"_s);
            QCOMPARE(cagir(p, "SepetVer", {1}).durum, 200);
            QCOMPARE(cagir(p, "SepetEkle",
                           {kayit(1, 1), 1, 2, QString(), QString(), 1.0, 18.0, 1.0, 0.0, 1, 0})
                         .sonuc.toInt(),
                     1);
            QCOMPARE(cagir(p, "MobilCariBilgisiGetir", {0, u"PC-BAYI1"_s}).durum, 200);
            const Cevap baska = cagir(p, "SepetHepsiniSil", {kayit(1, 3)});
            QVERIFY(baska.hata.contains(yetkisiz));
            QCOMPARE(cagir(p, "SepetEkle",
                           {kayit(9, 1), 1, 2, QString(), QString(), 1.0, 18.0, 1.0, 0.0, 1, 0})
                         .durum,
                     500);
            QVERIFY(eski.gunluk().contains(u"UYARI: eski istemci girişi açık"_s));
        }
        Sunucu yeni(depo.adres());
        QVERIFY(yeni.gunluk().contains(u"eski istemciler için saklanan 1 şifre silindi"_s));
        QCOMPARE(alanlar(cagir(yeni.port(), "BuyukGetir", {u"PC-BAYI1"_s}))
                     .value(u"FSIFRE"_s)
                     .toString(),
                 QString());
        QVERIFY(cagir(yeni.port(), "SepetVer", {1}).hata.contains(oturumsuz));
    }
};

QTEST_GUILESS_MAIN(GuvenlikTesti)
#include "tst_guvenlik.moc"
