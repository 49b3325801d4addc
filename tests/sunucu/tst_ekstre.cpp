// The account statement's server side: the movements with their running balance, the date
// range and the balance carried into it, the invoice lines and totals, the collection rows, the
// balance number; who may ask for which account's statement and documents, in sessions opened
// by real logins; and the demo statements.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "ortak/cariekstre.h"
#include "sunucu/dagitici.h"
#include "sunucu/demo/demoveri.h"
#include "sunucu/ekstre.h"
#include "sunucu/oturumlar.h"
#include "sunucu/restyolu.h"
#include "sunucu/sema.h"
#include "sunucu/yontemler.h"
#include "testdeposu.h"
#include "tests/sunucu/ekstrefiksturu.h"

using namespace Qt::StringLiterals;

namespace {

// Gathers the column names in table order, so a whole header can be compared in one QCOMPARE and
// the carried-balance table can be checked against the statement's columns.
QStringList kolonlar(const BellekTablo &t)
{
    QStringList adlar;
    for (const KolonTanimi &k : t.kolonlar())
        adlar << k.ad;
    return adlar;
}

// Resolves the column by name on every call, so a test reads the named field no matter where the
// server puts it in the table.
double sayi(const BellekTablo &t, qsizetype satir, QStringView alan)
{
    return t.sayi(satir, t.kolonIndeksi(alan));
}

QString metin(const BellekTablo &t, qsizetype satir, QStringView alan)
{
    return t.metin(satir, t.kolonIndeksi(alan));
}

// The totals of an invoice's lines, as the totals row must give them.
FaturaToplami satirlarinToplami(const BellekTablo &f)
{
    // Built the same way the server sums an invoice: one FaturaSatiriTutari per line, added up by
    // ekle, then compared field by field with the totals row from faturaToplamlari.
    FaturaToplami t;
    // Runs over every line of the invoice; an invoice with no lines leaves the totals as a default
    // FaturaToplami holds them.
    for (qsizetype s = 0; s < f.satirSayisi(); ++s) {
        FaturaSatiriTutari satir;
        // Only these four amounts feed the totals. The expense column is not copied, so expenses
        // reach the sum only through the net amount.
        satir.tlTutar = sayi(f, s, u"STOKHAR_TLTUTAR");
        satir.toplamIndirim = sayi(f, s, u"STOKHAR_TOPLAMINDIRIM");
        satir.netTlTutar = sayi(f, s, u"STOKHAR_NETTLTUTAR");
        satir.tlVergi = sayi(f, s, u"STOKHAR_TLVERGI");
        t.ekle(satir);
    }
    return t;
}

// One call through the dispatcher, as the endpoint makes it, in the session oturum (none when
// empty).
QJsonObject cagir(const Dagitici &d, const QString &metot, const QJsonArray &parametreler,
                  const std::string &oturum = {})
{
    // The method name is wrapped in %22, the percent-encoded double quote, so "CariEkstreVer"
    // gives /datasnap/rest/TServerMethods1/%22CariEkstreVer%22/.
    const std::string yol =
        QString(u"/datasnap/rest/TServerMethods1/%22"_s + metot + u"%22/"_s).toStdString();
    // The body is the compact JSON object {"_parameters": [...]}, with the parameters in the order
    // the method takes them.
    const QByteArray govde = QJsonDocument(QJsonObject {{u"_parameters"_s, parametreler}})
                                 .toJson(QJsonDocument::Compact);
    // The path is parsed as the HTTP front end would parse it, and the call goes through the
    // dispatcher with the session token and a loopback address. An empty token means no session at
    // all.
    const Yanit y = d.cagir(restYoluCoz("POST", yol), "POST", govde.toStdString(), false,
                            IstekBaglami {oturum, "127.0.0.1"});
    // A reply that is not a JSON object comes back as an empty object, which yanitOzeti reports as
    // a refusal.
    return QJsonDocument::fromJson(QByteArray::fromStdString(y.govde)).object();
}

// The session of a fixture user (ekstrefiksturu.h), opened by his login.
std::string oturumAc(Veritabani &vt, const QString &kullanici)
{
    // Names the login's computer after the user's sirano, e.g. PC-12 for sirano 12, with the
    // fixture's password S.
    const QString bilgisayar = u"PC-%1"_s.arg(
        vtTamsayi(vt.tekDeger("SELECT sirano FROM kullanicilar WHERE adi = ?", kullanici)));
    // The leading :: calls the server's oturumAc. Without it, this local function of the same name
    // would be chosen.
    const GirisYaniti y =
        ::oturumAc(vt, {bilgisayar, kullanici, u"S"_s, "127.0.0.1"}, std::chrono::minutes(60));
    // An empty token means the login failed. qFatal stops the whole run, since no check after it
    // could mean anything.
    if (y.belirtec.empty())
        qFatal("%s could not log in", qPrintable(kullanici));
    return y.belirtec;
}

// What a call answered: a table's row count, a text as it stands; empty for an error.
QString yanitOzeti(const QJsonObject &yanit)
{
    // Only the last element of the "result" array is read, because that is where the method's
    // value sits.
    const QJsonValue sonuc = yanit.value(u"result"_s).toArray().last();
    // CariDurumVer answers with a balance string, which is returned as it stands, e.g. "-3250.00".
    if (sonuc.isString())
        return sonuc.toString();
    const QJsonObject tablo = sonuc.toObject();
    // A table answers with an object whose first member is the row array, so {"x": [8 rows]} gives
    // "8". An object with no members gives the empty string used for a refusal.
    return tablo.isEmpty() ? QString() : QString::number(tablo.constBegin()->toArray().size());
}

// The dispatcher of every method over the fixture's store.
struct EkstreSunucusu
{
    // Two pooled connections over the fixture's store serve every call.
    explicit EkstreSunucusu(const QString &adres)
        : havuz(adres, 2)
        , dagitici(&havuz)
    {
        // Every server method is registered, so refused calls are checked against the same methods
        // that real clients reach.
        yontemleriKaydet(dagitici);
    }
    // Members are built in declaration order, so the pool exists before the dispatcher takes its
    // address and outlives it on destruction.
    VtHavuzu havuz;
    Dagitici dagitici;
};

} // namespace

class EkstreTesti final : public QObject
{
    Q_OBJECT

private slots:

    // DepoTurleri adds one data row per store type, so each test here runs on each store.
    void ekstreTarihSirasindaYuruyenBakiyeyle_data() { DepoTurleri(); }
    void ekstreTarihSirasindaYuruyenBakiyeyle()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(d, tur);
        auto vt = veritabaniAc(d.adres());
        // Loads the fixture's accounts, users and movements that every expectation below relies
        // on.
        ekstreKur(*vt);

        // Account 1's full statement with no date limits: eight movements.
        const BellekTablo e = cariEkstresi(*vt, 1);
        QCOMPARE(
            kolonlar(e),
            (QStringList {u"CARINO"_s, u"TARIH"_s, u"TURADI"_s, u"EVRAK"_s, u"BORC"_s, u"ALACAK"_s,
                          u"KUR"_s, u"BAKIYE"_s, u"D"_s, u"IDNO"_s, u"ACIKLAMA"_s}));
        // TARIH is typed as a date, not text, so the client can format and sort it.
        QCOMPARE(e.kolon(e.kolonIndeksi(u"TARIH")).tip, DbxTipi::Date);
        // The IDNO order here is the date order the rows come in.
        QCOMPARE(sutun(e, u"IDNO"), (QVariantList {1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(e.zaman(0, e.kolonIndeksi(u"TARIH")).date(), QDate(2024, 1, 2));
        // Sums in kuruş: a balance that shows 0,00 is zero, and on neither side.
        QCOMPARE(sutun(e, u"BAKIYE"),
                 (QVariantList {100.10, 1320.44, 2632.19, 0.0, 0.20, 0.30, 0.0, -3250.0}));
        // The side follows the running balance: B where it is above zero, A below, a blank where
        // it is exactly zero, as in rows 4 and 7.
        QCOMPARE(sutun(e, u"D"),
                 (QVariantList {u"B"_s, u"B"_s, u"B"_s, u" "_s, u"B"_s, u"B"_s, u" "_s, u"A"_s}));
        QCOMPARE(metin(e, 7, u"KUR"), u"USD"_s);
        // The balance is held in kuruş: -325000 kuruş is the -3250.00 of the last row.
        QCOMPARE(cariBakiyesi(*vt, 1), qint64(-325000));
        QCOMPARE(BakiyeSayisi(cariBakiyesi(*vt, 1)), u"-3250.00"_s);
        // An account with no movements gives an empty table, not an error.
        QCOMPARE(cariEkstresi(*vt, 3).satirSayisi(), 0);
    }

    void tarihAraligiVeDevreden_data() { DepoTurleri(); }
    void tarihAraligiVeDevreden()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(d, tur);
        auto vt = veritabaniAc(d.adres());
        ekstreKur(*vt);

        // From 10 January to 1 February only movements 2 to 4 fall in range. Movement 1 is dated 2
        // January.
        const BellekTablo e = cariEkstresi(*vt, 1, QDate(2024, 1, 10), QDate(2024, 2, 1));
        QCOMPARE(sutun(e, u"IDNO"), (QVariantList {2, 3, 4}));
        // Only an end: everything up to it.
        QCOMPARE(cariEkstresi(*vt, 1, {}, QDate(2024, 1, 9)).satirSayisi(), 1);

        // The carried row sums everything before 10 January. That is movement 1 alone, so its
        // 100.10 balance appears as a debit.
        const BellekTablo devir = devredenBakiye(*vt, 1, QDate(2024, 1, 10));
        QCOMPARE(kolonlar(devir), kolonlar(e));
        QCOMPARE(devir.satirSayisi(), 1);
        QCOMPARE(metin(devir, 0, u"TURADI"), u"Devreden Bakiye"_s);
        QCOMPARE(sayi(devir, 0, u"BORC"), 100.10);
        QCOMPARE(sayi(devir, 0, u"ALACAK"), 0.0);
        QCOMPARE(metin(devir, 0, u"D"), u"B"_s);
        // The carried row is dated on the range's first day.
        QCOMPARE(devir.zaman(0, devir.kolonIndeksi(u"TARIH")).date(), QDate(2024, 1, 10));

        // A credit balance carried: on the credit side.
        const BellekTablo alacakli = devredenBakiye(*vt, 1, QDate(2024, 3, 2));
        QCOMPARE(sayi(alacakli, 0, u"BORC"), 0.0);
        QCOMPARE(sayi(alacakli, 0, u"ALACAK"), 3250.0);
        QCOMPARE(metin(alacakli, 0, u"D"), u"A"_s);
        // Nothing before the first movement: nothing carried.
        QCOMPARE(devredenBakiye(*vt, 1, QDate(2024, 1, 2)).satirSayisi(), 0);
    }

    void faturaSatirlariVeToplamlari_data() { DepoTurleri(); }
    void faturaSatirlariVeToplamlari()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(d, tur);
        auto vt = veritabaniAc(d.adres());
        ekstreKur(*vt);

        // Movement 2 is one of account 1's invoices, with two lines.
        const BellekTablo f = faturaSatirlari(*vt, 1, 2);
        QCOMPARE(f.satirSayisi(), 2);
        // 63 columns in all: 17 shown, 14 the client can switch on, 32 never shown.
        QCOMPARE(f.kolonSayisi(), 17 + 14 + 32); // shown, switchable, never shown
        for (const QString &alan : {u"OEMNO"_s,
                                    u"STOKADI"_s,
                                    u"FINISHKOD"_s,
                                    u"MARKA"_s,
                                    u"MODEL"_s,
                                    u"ANAGRUP"_s,
                                    u"BIRIM"_s,
                                    u"STOKHAR_MIKTAR"_s,
                                    u"STOKHAR_TLBIRIMFIYATI"_s,
                                    u"STOKHAR_TLTUTAR"_s,
                                    u"STOKHAR_INDIRIM1"_s,
                                    u"STOKHAR_INDIRIM2"_s,
                                    u"KDV"_s,
                                    u"STOKHAR_TOPLAMINDIRIM"_s,
                                    u"STOKHAR_TOPLAMMASRAF"_s,
                                    u"STOKHAR_NETTLBIRIMFIYATI"_s,
                                    u"STOKHAR_NETTLTUTAR"_s,
                                    u"STOKHAR_HAREKETTARIHI"_s,
                                    u"STOKHAR_HAREKETTIPI2"_s,
                                    u"SATICIADI"_s,
                                    u"EVRAKNO"_s,
                                    u"STOKHAR_VADE"_s,
                                    u"IDNO"_s})
            QVERIFY2(f.kolonIndeksi(alan) >= 0, qPrintable(alan));
        // Discounts one after the other (10 %, then 5 % of the rest), expenses added.
        QCOMPARE(sutun(f, u"STOKHAR_TLTUTAR"), (QVariantList {600.0, 500.0}));
        // First line: 600 less 10 % is 540, and 5 % of that is 27, so the discount is 60 + 27 = 87
        // and the net is 513. A unit price of 256.5 means a quantity of 2.
        QCOMPARE(sutun(f, u"STOKHAR_TOPLAMINDIRIM"), (QVariantList {87.0, 0.0}));
        QCOMPARE(sutun(f, u"STOKHAR_TOPLAMMASRAF"), (QVariantList {0.0, 12.5}));
        // Second line: 500 with no discount plus 12.5 of expenses gives a net of 512.5.
        QCOMPARE(sutun(f, u"STOKHAR_NETTLTUTAR"), (QVariantList {513.0, 512.5}));
        QCOMPARE(sutun(f, u"STOKHAR_NETTLBIRIMFIYATI"), (QVariantList {256.5, 512.5}));
        // The tax rates differ per line: 18 % of 513 is 92.34, and 20 % of 512.5 is 102.5.
        QCOMPARE(sutun(f, u"STOKHAR_TLVERGI"), (QVariantList {92.34, 102.5}));
        QCOMPARE(metin(f, 0, u"BARKOD"), u"8690000000015"_s); // its first barcode
        QCOMPARE(metin(f, 1, u"SATIRACIKLMASI"), u"Nakliye dahil"_s);
        QCOMPARE(metin(f, 1, u"SATICIADI"), u"AYŞE KILIÇ"_s);
        QCOMPARE(metin(f, 1, u"STOKHAR_SAAT"), u"14:35"_s);
        QCOMPARE(f.tamsayi(1, f.kolonIndeksi(u"STOKHAR_VADE")), 60);
        QCOMPARE(f.zaman(1, f.kolonIndeksi(u"SIPARISTARIHI")).date(), QDate(2024, 1, 8));

        // The totals as invoiced agree with the lines.
        const BellekTablo alt = faturaToplamlari(*vt, 1, 2);
        QCOMPARE(kolonlar(alt),
                 (QStringList {u"TOPLAM"_s, u"TOPLAMINDIRIM"_s, u"MATRAH"_s, u"KDVTUTAR"_s,
                               u"KDVDAHIL"_s}));
        QCOMPARE(alt.satirSayisi(), 1);
        const FaturaToplami t = satirlarinToplami(f);
        QCOMPARE(sayi(alt, 0, u"TOPLAM"), t.toplam);
        QCOMPARE(sayi(alt, 0, u"TOPLAMINDIRIM"), t.toplamIndirim);
        QCOMPARE(sayi(alt, 0, u"MATRAH"), t.matrah);
        QCOMPARE(sayi(alt, 0, u"KDVTUTAR"), t.kdvTutar);
        // 513 + 512.5 net plus 92.34 + 102.5 tax gives 1220.34.
        QCOMPARE(sayi(alt, 0, u"KDVDAHIL"), 1220.34);

        // A euro invoice: lines priced in euros, shown in lira at the invoice's rate.
        const BellekTablo euro = faturaSatirlari(*vt, 1, 3);
        QCOMPARE(sayi(euro, 0, u"STOKHAR_DOVIZBIRIMFIYATI"), 10.55);
        QCOMPARE(sayi(euro, 0, u"STOKHAR_KURTL"), 35.1234);
        QCOMPARE(metin(euro, 0, u"KUR_KURSIMGE"), u"EUR"_s);
        // 10.55 EUR at 35.1234 is 370.55187, rounded to 370.55. Three units give a net of 1111.65
        // TL and 31.65 EUR.
        QCOMPARE(sayi(euro, 0, u"STOKHAR_TLBIRIMFIYATI"), 370.55);
        QCOMPARE(sayi(euro, 0, u"STOKHAR_NETTLTUTAR"), 1111.65);
        // 18 % of 1111.65 is 200.097, rounded to 200.10. 18 % of 31.65 is 5.697, rounded to 5.70.
        QCOMPARE(sayi(euro, 0, u"STOKHAR_TLVERGI"), 200.10);
        QCOMPARE(sayi(euro, 0, u"STOKHAR_DOVIZTUTAR"), 31.65);
        QCOMPARE(sayi(euro, 0, u"STOKHAR_DOVIZVERGI"), 5.70);

        // Another account's invoice, or a movement that is none: no rows.
        QCOMPARE(faturaSatirlari(*vt, 1, 9).satirSayisi(), 0);
        QCOMPARE(faturaSatirlari(*vt, 2, 2).satirSayisi(), 0);
        // Movement 4 is a collection, so it has no invoice totals.
        QCOMPARE(faturaToplamlari(*vt, 1, 4).satirSayisi(), 0);
        QCOMPARE(faturaToplamlari(*vt, 2, 2).satirSayisi(), 0);
        QCOMPARE(hareketCarisi(*vt, 9).value_or(0), 2);
        // An unknown movement gives an empty optional, not account 0.
        QVERIFY(!hareketCarisi(*vt, 99));
    }

    void tahsilatKolonlari_data() { DepoTurleri(); }
    void tahsilatKolonlari()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(d, tur);
        auto vt = veritabaniAc(d.adres());
        ekstreKur(*vt);

        // Collection 4 is split into cash and a cheque: 1500 + 1132.19 = 2632.19. That clears the
        // balance of row 3 to the zero of row 4.
        const BellekTablo t = tahsilatSatirlari(*vt, 1, 4);
        QCOMPARE(kolonlar(t),
                 (QStringList {u"Tarih"_s, u"Türü"_s, u"Cins"_s, u"Vade"_s, u"Tutar"_s,
                               u"Açıklama"_s, u"EvrakNo"_s, u"Ref"_s, u"Saat"_s, u"Kur"_s,
                               u"KurTL"_s, u"Döviz Tutar"_s}));
        QCOMPARE(sutun(t, u"Tutar"), (QVariantList {1500.0, 1132.19}));
        QCOMPARE(sutun(t, u"Cins"), (QVariantList {u"NAKİT"_s, u"ÇEK"_s}));
        QCOMPARE(t.zaman(1, t.kolonIndeksi(u"Vade")).date(), QDate(2024, 4, 1));

        // Movement 8 is a USD collection, with the foreign amount kept beside the lira one.
        const BellekTablo doviz = tahsilatSatirlari(*vt, 1, 8);
        QCOMPARE(metin(doviz, 0, u"Kur"), u"USD"_s);
        QCOMPARE(sayi(doviz, 0, u"Döviz Tutar"), 100.0);
        // Movement 2 is an invoice and movement 4 belongs to account 1, so both calls give no
        // rows.
        QCOMPARE(tahsilatSatirlari(*vt, 1, 2).satirSayisi(), 0);
        QCOMPARE(tahsilatSatirlari(*vt, 2, 4).satirSayisi(), 0);
    }

    void bakiyeSayisi_data()
    {
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("metin");
        QTest::newRow("zero") << qint64(0) << u"0.00"_s;
        QTest::newRow("owes") << qint64(123456) << u"1234.56"_s;
        QTest::newRow("owed") << qint64(-25000) << u"-250.00"_s;
        QTest::newRow("five kuruş owed") << qint64(-5) << u"-0.05"_s;
        // The smallest qint64 kuruş value still prints with its sign and two decimals, so the
        // conversion does not overflow on negative input.
        QTest::newRow("most negative")
            << std::numeric_limits<qint64>::min() << u"-92233720368547758.08"_s;
    }
    void bakiyeSayisi()
    {
        QFETCH(qint64, kurus);
        QTEST(BakiyeSayisi(kurus), "metin");
    }

    // Who calls is not known without a session: every method refuses, and shows nothing.
    void oturumsuzCagriReddedilir()
    {
        TEST_DEPOSU(d, u"sqlite"_s);
        ekstreKur(*veritabaniAc(d.adres()));
        EkstreSunucusu sunucu(d.adres());
        // Tahsilat 99 names a movement that does not exist. Even that must be refused before it is
        // looked up.
        const std::pair<QString, QJsonArray> cagrilar[] = {
            {u"CariEkstreVer"_s, {1}},
            {u"CariEkstreVer2"_s, {1, 45000, 46000}},
            {u"CariEkstreVer2Baslik"_s, {1, 45000}},
            {u"FaturaGetir"_s, {1, 2}},
            {u"FaturaAltGetir"_s, {2}},
            {u"Tahsilat"_s, {4}},
            {u"Tahsilat"_s, {99}},
            {u"CariDurumVer"_s, {1}},
        };
        for (const auto &[metot, parametreler] : cagrilar) {
            // Once with no token and once with a 64-character token no login issued. Both must get
            // the same refusal.
            for (const std::string &oturum : {std::string(), std::string(64, 'a')}) {
                const QJsonObject yanit = cagir(sunucu.dagitici, metot, parametreler, oturum);
                // A refused call carries no result at all, so nothing of the account leaks with
                // the error.
                QVERIFY2(!yanit.contains(u"result"_s), qPrintable(metot));
                QVERIFY2(yanit.value(u"error"_s).toString().contains(u"oturum açılmamış"_s),
                         qPrintable(metot));
            }
        }
    }

    // Each session reads the statement and the documents of the accounts its user may act for,
    // and nothing of another's: not by naming that account, nor by naming one of its movements
    // (an invoice or a collection) with his own account; a movement that does not exist is
    // refused alike. Every refusal is logged. Answers: the
    // rows of a table, the text of CariDurumVer, empty for a refusal.
    void yalnizcaYetkiliCari_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        QTest::addColumn<QString>("yanit");
        // Each row is named after the user, the method and its compact JSON parameters, so a
        // failing case names itself.
        const auto satir = [](const char *kullanici, const QString &metot,
                              const QJsonArray &parametreler, const QString &yanit) {
            QTest::addRow("%s %s %s", kullanici, qPrintable(metot),
                          QJsonDocument(parametreler).toJson(QJsonDocument::Compact).constData())
                << QString::fromLatin1(kullanici) << metot << parametreler << yanit;
        };
        const QString ekstre = u"CariEkstreVer"_s, aralik = u"CariEkstreVer2"_s,
                      devir = u"CariEkstreVer2Baslik"_s, fatura = u"FaturaGetir"_s,
                      alt = u"FaturaAltGetir"_s, tahsilat = u"Tahsilat"_s,
                      durum = u"CariDurumVer"_s;
        // An empty expected answer marks a refusal.
        const QString ret; // refused
        // The dealer of account 1.
        satir("BAYI", ekstre, {1}, u"8"_s);
        satir("BAYI", ekstre, {2}, ret);
        satir("BAYI", ekstre, {3}, ret);
        satir("BAYI", ekstre, {99}, ret);
        satir("BAYI", ekstre, {-1}, ret);
        satir("BAYI", aralik, {1, 45300, 45350}, u"6"_s);
        satir("BAYI", aralik, {2, 45000, 46000}, ret);
        satir("BAYI", devir, {1, 45330}, u"1"_s);
        satir("BAYI", devir, {2, 45330}, ret);
        satir("BAYI", durum, {1}, u"-3250.00"_s);
        satir("BAYI", durum, {2}, ret);
        satir("BAYI", fatura, {1, 2}, u"2"_s);
        satir("BAYI", fatura, {2, 9}, ret);
        satir("BAYI", fatura, {1, 9}, ret); // his account, another's invoice
        satir("BAYI", fatura, {2, 2}, ret); // his invoice, another account named
        satir("BAYI", fatura, {1, 99}, ret); // no such movement, refused alike
        satir("BAYI", alt, {2}, u"1"_s);
        satir("BAYI", alt, {9}, ret);
        satir("BAYI", alt, {4}, u"0"_s); // a collection has no invoice totals
        satir("BAYI", alt, {99}, ret);
        satir("BAYI", tahsilat, {4}, u"2"_s);
        satir("BAYI", tahsilat, {10}, ret);
        satir("BAYI", tahsilat, {-5}, ret);
        // The dealer of account 2.
        satir("EGE", ekstre, {2}, u"2"_s);
        satir("EGE", ekstre, {1}, ret);
        satir("EGE", fatura, {2, 2}, ret);
        satir("EGE", fatura, {2, 3}, ret);
        satir("EGE", alt, {3}, ret);
        satir("EGE", tahsilat, {8}, ret);
        satir("EGE", tahsilat, {10}, u"1"_s);
        // Staff, for every account; an invoice is still read for the account it belongs to.
        satir("MUDUR", ekstre, {2}, u"2"_s);
        satir("MUDUR", durum, {2}, u"0.00"_s);
        // Staff may name any account, but an invoice is still matched to its own account. Invoice
        // 9 with account 2 gives its line; with account 1 it gives 0 rows, not a refusal.
        satir("MUDUR", fatura, {2, 9}, u"1"_s);
        satir("MUDUR", fatura, {1, 9}, u"0"_s);
        satir("MUDUR", alt, {9}, u"1"_s);
        satir("MUDUR", tahsilat, {4}, u"2"_s);
        // An account that does not exist is refused even for staff.
        satir("MUDUR", ekstre, {99}, ret);
        satir("MUDUR", tahsilat, {99}, ret);
    }
    void yalnizcaYetkiliCari()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        QFETCH(QString, yanit);
        TEST_DEPOSU(d, u"sqlite"_s);
        auto vt = veritabaniAc(d.adres());
        ekstreKur(*vt);
        // The login runs on the test's own connection before the server starts, so the session is
        // in the store when the pool reads it.
        const std::string oturum = oturumAc(*vt, kullanici);
        EkstreSunucusu sunucu(d.adres());
        // ignoreMessage must come before the call that logs. The pattern requires the method, the
        // user's number and the account, which may be negative, as in -1.
        if (yanit.isEmpty()) // the refusal must be logged
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(
                    u"^yetkisiz çağrı: %1, kullanıcı \\d+, cari -?\\d+$"_s.arg(metot)));
        const QJsonObject cevap = cagir(sunucu.dagitici, metot, parametreler, oturum);
        QCOMPARE(yanitOzeti(cevap), yanit);
        // A refusal names the method and gives the fixed error text.
        if (yanit.isEmpty())
            QCOMPARE(cevap.value(u"error"_s).toString(),
                     metot + u": bu cari için işlem yetkiniz yok"_s);
    }

    void gecersizTarihReddedilir_data()
    {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        // A negative day, a day past year 9999, one too large for any date, and text in place of a
        // number.
        QTest::newRow("negative") << u"CariEkstreVer2"_s << QJsonArray {1, -1, 46000};
        QTest::newRow("past year 9999") << u"CariEkstreVer2"_s << QJsonArray {1, 45000, 3e6};
        QTest::newRow("huge") << u"CariEkstreVer2Baslik"_s << QJsonArray {1, 1e300};
        QTest::newRow("text") << u"CariEkstreVer2Baslik"_s << QJsonArray {1, u"dün"_s};
    }
    void gecersizTarihReddedilir()
    {
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        TEST_DEPOSU(d, u"sqlite"_s);
        auto vt = veritabaniAc(d.adres());
        ekstreKur(*vt);
        EkstreSunucusu sunucu(d.adres());
        const QJsonObject yanit =
            cagir(sunucu.dagitici, metot, parametreler, oturumAc(*vt, u"BAYI"_s));
        QVERIFY(!yanit.contains(u"result"_s));
        const QString hata = yanit.value(u"error"_s).toString();
        // The error must name either the date or the number, whichever check rejected the
        // parameter.
        QVERIFY2(hata.contains(u"tarih"_s) || hata.contains(u"sayı"_s), qPrintable(hata));
    }

    // The demo: a year of movements per demo account; every document agrees with its movement.
    void demoEkstreleriTutarli()
    {
        TEST_DEPOSU(d, u"sqlite"_s);
        auto vt = veritabaniAc(d.adres());
        semayiGuncelle(*vt);
        // A fixed today keeps the generated movements the same on every run.
        const QDate bugun(2024, 6, 15);
        demoVeriUret(*vt, {5, 400, bugun});

        QList<int> demoCarileri;
        for (const DemoHesabi &h : demoHesaplari()) {
            // Demo accounts of customer types 1 and 2 are skipped. The remaining four have
            // statements.
            if (h.musteriTipi != 1 && h.musteriTipi != 2)
                demoCarileri << int(vtTamsayi(
                    vt->tekDeger("SELECT carino FROM cariler WHERE carikod = ?", h.carikod)));
        }
        QCOMPARE(demoCarileri.size(), 4);
        QSet<QString> dovizler, turler;
        for (const int carino : demoCarileri) {
            const BellekTablo e = cariEkstresi(*vt, carino);
            QVERIFY(e.satirSayisi() >= 20);
            const QDate ilk = e.zaman(0, e.kolonIndeksi(u"TARIH")).date();
            const QDate son = e.zaman(e.satirSayisi() - 1, e.kolonIndeksi(u"TARIH")).date();
            QVERIFY2(ilk.daysTo(son) >= 300, qPrintable(ilk.toString() + son.toString()));
            QVERIFY(son <= bugun);
            // The last running balance, turned into kuruş, must equal the stored balance of the
            // account.
            QCOMPARE(Kurus(sayi(e, e.satirSayisi() - 1, u"BAKIYE")), cariBakiyesi(*vt, carino));

            for (qsizetype s = 0; s < e.satirSayisi(); ++s) {
                const int idno = int(e.tamsayi(s, e.kolonIndeksi(u"IDNO")));
                const QString tur = metin(e, s, u"TURADI");
                // A row's amount is taken as the sum of its debit and credit in kuruş.
                const qint64 tutar = Kurus(sayi(e, s, u"BORC")) + Kurus(sayi(e, s, u"ALACAK"));
                turler << tur;
                dovizler << tur + u' ' + metin(e, s, u"KUR");
                // Matching on "Fatura" covers both sales invoices and sales return invoices.
                if (tur.contains(u"Fatura"_s)) {
                    const BellekTablo f = faturaSatirlari(*vt, carino, idno);
                    const BellekTablo alt = faturaToplamlari(*vt, carino, idno);
                    QVERIFY2(f.satirSayisi() > 0, qPrintable(metin(e, s, u"EVRAK")));
                    const FaturaToplami t = satirlarinToplami(f);
                    for (qsizetype i = 0; i < f.satirSayisi(); ++i)
                        QCOMPARE(metin(f, i, u"EVRAKNO"), metin(e, s, u"EVRAK"));
                    QCOMPARE(sayi(alt, 0, u"TOPLAM"), t.toplam);
                    QCOMPARE(sayi(alt, 0, u"TOPLAMINDIRIM"), t.toplamIndirim);
                    QCOMPARE(sayi(alt, 0, u"MATRAH"), t.matrah);
                    QCOMPARE(sayi(alt, 0, u"KDVTUTAR"), t.kdvTutar);
                    QCOMPARE(sayi(alt, 0, u"KDVDAHIL"), t.kdvDahil);
                    // The invoice's total with VAT, in kuruş, must equal the amount its movement
                    // carries in the statement.
                    QCOMPARE(Kurus(t.kdvDahil), tutar);
                } else if (tur == u"Tahsilat" || tur == u"Tediye") {
                    const BellekTablo th = tahsilatSatirlari(*vt, carino, idno);
                    QVERIFY(th.satirSayisi() > 0);
                    EkstreToplami toplam;
                    for (qsizetype i = 0; i < th.satirSayisi(); ++i)
                        toplam.ekle(sayi(th, i, u"Tutar"), 0);
                    QCOMPARE(toplam.borc, tutar);
                }
            }
        }
        // Each entry pairs a movement type with its currency, so the demo must produce invoices in
        // all three currencies and lira collections and payments.
        for (const QString &beklenen : {u"Satış Faturası TL"_s, u"Satış Faturası EUR"_s,
                                        u"Satış Faturası USD"_s, u"Tahsilat TL"_s, u"Tediye TL"_s})
            QVERIFY2(dovizler.contains(beklenen), qPrintable(beklenen));
        QVERIFY(turler.contains(u"Satış İade Faturası"_s));
        QVERIFY(turler.contains(u"Devir"_s));
        QVERIFY(dovizler.contains(u"Tahsilat USD"_s) || dovizler.contains(u"Tahsilat EUR"_s));
    }
};

QTEST_MAIN(EkstreTesti)
#include "tst_ekstre.moc"
