// The server's side of the order: the catalogue search and its index, basket
// lines with their amounts, and order submission, on SQLite and PostgreSQL.
#include <atomic>
#include <cmath>
#include <thread>

#include <QTest>

#include "remote/jsonyazici.h"
#include "remote/tablojson.h"
#include "sunucu/dagitici.h"
#include "sunucu/hizlisiparis.h"
#include "sunucu/katalog.h"
#include "sunucu/katalogbellegi.h"
#include "sunucu/sema.h"
#include "sunucu/sepet.h"
#include "sunucu/yetki.h"
#include "tests/catalog/katalogfiksturu.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// A search for account carino as the stored user kullanici sees it (his staff view or not).
BellekTablo ara(Veritabani &vt, const QString &metin, int kullanici = 1, int carino = 1)
{
    // Resolves whether user kullanici gets the staff view and passes that flag on, so the search
    // runs as that user would see it; by default that is user 1, a dealer, on account 1.
    return stokAra(vt, metin, carino, kullaniciArayani(vt, kullanici)->personelGorunumu());
}

// The catalogue copy in memory answers exactly what the store answers, byte for byte.
void bellektekiAyni(Veritabani &vt, const QString &metin, int kullanici = 1, int carino = 1)
{
    // The staff flag is worked out once and reused for both sides, so the store search and the
    // copy in memory answer the same request.
    const bool personel = kullaniciArayani(vt, kullanici)->personelGorunumu();
    JsonYazici y;
    tabloYaz(y, stokAra(vt, metin, carino, personel));
    // The copy is read from the store after any writes the caller has made, so it reflects the
    // same state the store search just saw.
    const auto goruntu = KatalogGoruntusu::oku(vt);
    // Both sides are compared as byte arrays of the JSON text, so any difference in order,
    // formatting or a single value fails the comparison.
    QCOMPARE(QByteArray::fromStdString(goruntu->stokAra(vt, metin, carino, personel)),
             QByteArray::fromStdString(y.al()));
}

// Collects STOK_STOKNO in row order, so comparing against an expected list checks the ranking as
// well as which items were found.
QList<int> stoknolar(const BellekTablo &t)
{
    QList<int> l;
    const int k = t.kolonIndeksi(u"STOK_STOKNO");
    for (qsizetype s = 0; s < t.satirSayisi(); ++s)
        l << int(t.tamsayi(s, k));
    return l;
}

// Cells are read by column name, so the checks do not depend on column positions.
QVariant hucre(const BellekTablo &t, qsizetype satir, QStringView alan)
{
    return t.deger(satir, t.kolonIndeksi(alan));
}

// Returns the row whose column equals deger; basket checks use it because they do not rely on line
// order, and hizliSiparis checks that the result is not negative before using it.
qsizetype satiri(const BellekTablo &t, QStringView alan, int deger)
{
    return t.ara(t.kolonIndeksi(alan), deger);
}

// Builds a basket line for account 1 with VAT 18; price and rate count only when kendiFiyati is
// set, which bayiFiyatiKatalogdan shows for a dealer.
SepetSatiri satir(int kullanici, int stokno, double miktar, double fiyat, double indirim)
{
    SepetSatiri s;
    s.carino = 1;
    s.stokno = stokno;
    s.miktar = miktar;
    s.kdv = 18;
    s.fiyat = fiyat;
    s.indirim = indirim;
    // verenid records who gave the line; sepetVer reports it by name, and for user 2 that name is
    // TEMSILCI.
    s.verenid = kullanici;
    s.kendiFiyati = kullanici != 1; // users 2 and 3 are staff, user 1 a dealer
    return s;
}

// Order request for account 1 with delivery 2; the note carries CRLF and a Turkish letter so
// siparisSecilenlerden can check that it is stored unchanged.
SiparisIstegi istek(int kargoTuru = 2, int kargoFirma = 3)
{
    SiparisIstegi i;
    i.carino = 1;
    i.teslim = 2;
    i.kargoTuru = kargoTuru;
    i.kargoFirma = kargoFirma;
    // Kept short so it stays under siparisNotuEnCok; the invalid-order rows replace it with a note
    // one character too long.
    i.aciklama = u"Acil\r\ngönderin"_s;
    i.verenid = 1;
    return i;
}

// Reads a single scalar, such as a COUNT(*), as an integer.
qint64 sayi(Veritabani &vt, std::string_view sql)
{
    return vtTamsayi(vt.tekDeger(sql));
}

} // namespace

// Each test opens its own store with TEST_DEPOSU and seeds it with katalogKur, so item numbers,
// prices, the single existing order and its single line are known beforehand.
class KatalogSunucusuTesti final : public QObject
{
    Q_OBJECT

private slots:
    // Every row is added once for SQLite and once for PostgreSQL, so both stores must rank and
    // label the results identically.
    void arama_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<int>>("beklenen");
        // ESLESENKOD of each row: the key of the code that brought it, empty
        // for the item's own code and for description words.
        QTest::addColumn<QStringList>("eslesen");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            const auto satir = [&](const char *ad, const QString &metin, QList<int> beklenen,
                                   QStringList eslesen = {}) {
                // Rows that expect no match codes get one empty string per expected item; for {}
                // that is an empty list.
                if (eslesen.isEmpty())
                    eslesen = QStringList(beklenen.size(), QString());
                QTest::addRow("%s %s", qPrintable(tur), ad) << tur << metin << beklenen << eslesen;
            };
            // An OEM number with any separators; item 4's own code begins
            // with the same digits, and comes after the exact match.
            const QStringList oem = {u"0986494104"_s, QString()};
            // Blanks are removed before matching, so "0 986 494 104" becomes the key 0986494104
            // and matches item 1's OEM number exactly; item 4 follows because its own code begins
            // with those digits.
            satir("oem blanks", u"0 986 494 104"_s, {1, 4}, oem);
            satir("oem dashes", u"0986-494-104"_s, {1, 4}, oem);
            // Dots and slashes are separators too; each spelling yields the same key and the same
            // two rows.
            satir("oem dots slash", u"0986.494/104"_s, {1, 4}, oem);
            // Both by a prefix, in the order of their own codes.
            satir("oem prefix", u"0986 49"_s, {4, 1}, {QString(), u"0986494104"_s});
            // An exact barcode reports the barcode itself as the matched key.
            satir("barcode", u"8691000000028"_s, {2}, {u"8691000000028"_s});
            satir("second barcode", u"4050000000013"_s, {1}, {u"4050000000013"_s});
            // Item 1's code FR-10001 and item 2's FR.10002 both have keys beginning FR1000, so
            // both come back in code order. ESLESENKOD stays empty because each row was found by
            // the item's own code.
            satir("code prefix", u"FR1000"_s, {1, 2});
            // The manufacturer code loses its dots and dash, so 21.1111.2222-3 becomes the key
            // 21111122223, and that key is what ESLESENKOD reports.
            satir("manufacturer code", u"21.1111.2222-3"_s, {2}, {u"21111122223"_s});
            // Description words, in any case and with Turkish letters, in
            // the order of their codes; the item whose manufacturer code is
            // BALATA comes first.
            satir("words", u"fren balatası"_s, {4, 1});
            // BALATA matches item 6's manufacturer code exactly, so item 6 comes first with that
            // key; items 4 and 1 follow through the description prefix of BALATASI, with no key.
            satir("word prefixes", u"BALATA"_s, {6, 4, 1}, {u"BALATA"_s, QString(), QString()});
            // The words are typed in plain letters, and item 3 is still found.
            satir("folded words", u"YAG FILTRESI"_s, {3});
            // All three words must appear, in any order; only item 4 has every one of them.
            satir("word order", u"TAKIM FREN ARKA"_s, {4});
            // Both words exist in the catalogue, but no single item has both, so nothing comes
            // back.
            satir("no match", u"BALATASI OPEL"_s, {});
            satir("inactive excluded", u"ESKI"_s, {});
            // After trimming, two letters remain, which is below what a search accepts, so the
            // answer is empty.
            satir("too short", u"  ab  "_s, {});
            // Once the separators are removed, no text is left and nothing is found.
            satir("separators only", u"- - -"_s, {});
        }
    }
    // Checks the ranked stoknos, the ESLESENKOD of each row and the column count, and then that
    // the copy in memory gives the same bytes for the same text.
    void arama()
    {
        QFETCH(QString, tur);
        QFETCH(QString, metin);
        QFETCH(QList<int>, beklenen);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // Searches as user 1 on account 1, the dealer view.
        const BellekTablo t = ara(*vt, metin);
        QCOMPARE(stoknolar(t), beklenen);
        QStringList eslesen;
        for (qsizetype r = 0; r < t.satirSayisi(); ++r)
            eslesen << hucre(t, r, u"ESLESENKOD").toString();
        QTEST(eslesen, "eslesen");
        QCOMPARE(t.kolonSayisi(), 33); // an empty answer keeps its columns
        // Empty answers are compared as well, so the copy in memory must also keep all 33 columns.
        bellektekiAyni(*vt, metin);
    }

    // Worked prices: 100 less 10 % gives 90, and 90 × 1.18 gives 106.2; 200 less the brand's 15 %
    // gives 170, and 170 × 1.18 gives 200.6; the campaign item gives 80, and 80 × 1.08 gives 86.4,
    // with K 2.
    void hesabinFiyatlari()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // One expected row per code; k is the value expected in column K.
        struct Beklenen
        {
            QString kod;
            double fiyat, indirim, net, kdvDahil;
            int k;
        };
        // 100 at 10 %, VAT 18; 200 at the brand's 15 %; a campaign item at its
        // own price without discount, VAT 8.
        const Beklenen beklenenler[] = {{u"FR-10001"_s, 100, 10, 90, 106.2, 0},
                                        {u"FR.10002"_s, 200, 15, 170, 200.6, 0},
                                        {u"FL 10003"_s, 80, 0, 80, 86.4, 2}};
        for (const Beklenen &b : beklenenler) {
            // Each code, written with a different separator, must bring back exactly one item.
            const BellekTablo r = ara(*vt, b.kod);
            QCOMPARE(r.satirSayisi(), 1);
            QCOMPARE(hucre(r, 0, u"FIYAT").toDouble(), b.fiyat);
            QCOMPARE(hucre(r, 0, u"INDIRIM").toDouble(), b.indirim);
            QCOMPARE(hucre(r, 0, u"NETFIYAT").toDouble(), b.net);
            QCOMPARE(hucre(r, 0, u"KDVDAHIL").toDouble(), b.kdvDahil);
            QCOMPARE(hucre(r, 0, u"K").toInt(), b.k);
            bellektekiAyni(*vt, b.kod);
        }
        const BellekTablo r = ara(*vt, u"FR-10001"_s);
        QCOMPARE(hucre(r, 0, u"BARKOD").toString(), u"8691000000011"_s);
        // OEM1 is returned as stored, blanks included, while searching used its separator-free
        // key.
        QCOMPARE(hucre(r, 0, u"OEM1").toString(), u"0 986 494 104"_s);
        QCOMPARE(hucre(r, 0, u"OEM2").toString(), u"8671005"_s);
        // Item 1 has two OEM numbers, so the third column is empty.
        QCOMPARE(hucre(r, 0, u"OEM3").toString(), QString());
        QCOMPARE(hucre(r, 0, u"KDV").toInt(), 18);
        QCOMPARE(hucre(r, 0, u"DURUM").toInt(), 1);
        // LISTEFIYATI is the price before the account's discount.
        QCOMPARE(hucre(r, 0, u"LISTEFIYATI").toDouble(), 100.0);
    }

    // Cost and stock figures go to staff only.
    void personelKolonlari_data()
    {
        QTest::addColumn<int>("kullanici");
        QTest::addColumn<QString>("maliyet");
        QTest::addColumn<double>("kalan");
        QTest::addColumn<double>("alinan");
        QTest::addColumn<double>("verilen");
        QTest::newRow("dealer") << 1 << QString() << 0.0 << 0.0 << 0.0;
        QTest::newRow("representative") << 2 << u"50.00 TL"_s << 7.0 << 4.0 << 15.0;
        QTest::newRow("BDM account") << 3 << u"50.00 TL"_s << 7.0 << 4.0 << 15.0;
    }
    // Dealer user 1 gets an empty cost and zero stock and order figures; staff users 2 and 3 both
    // get the real ones.
    void personelKolonlari()
    {
        QFETCH(int, kullanici);
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        const BellekTablo r = ara(*vt, u"FR-10001"_s, kullanici);
        QTEST(hucre(r, 0, u"MALIYET").toString(), "maliyet");
        QTEST(hucre(r, 0, u"KALAN").toDouble(), "kalan");
        QTEST(hucre(r, 0, u"ALINANSIPARIS").toDouble(), "alinan");
        QTEST(hucre(r, 0, u"VERILENSIPARIS").toDouble(), "verilen");
        // The copy in memory must hide or show the same columns, both for an exact code and for a
        // word search.
        bellektekiAyni(*vt, u"FR-10001"_s, kullanici);
        bellektekiAyni(*vt, u"FREN"_s, kullanici);
        if (kullanici != 1) {
            const BellekTablo d = ara(*vt, u"FR.10002"_s, kullanici);
            // Item 2's cost is shown with its own currency, so the text is not always in TL.
            QCOMPARE(hucre(d, 0, u"MALIYET").toString(), u"12.50 $"_s);
        }
    }

    // Account 99 does not exist, so the search throws MetotHatasi instead of returning an empty
    // table.
    void bilinmeyenCariHataVerir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, ara(*vt, u"FREN"_s, 1, 99));
    }

    // Inserts stokAramaSiniri + 50 items from stokno 100 upward that all share one description, so
    // a word search has more hits than the limit allows.
    void sonucSinirli()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // The bulk writer is finished inside the transaction, before it commits.
        vt->islem([&] {
            auto y = vt->topluYazici("stoklar", {"stokno", "finishkod", "adi"});
            for (int s = 100; s < 100 + stokAramaSiniri + 50; ++s)
                y->ekle({qint64(s), u"X%1"_s.arg(s), u"SİLECEK SÜPÜRGESİ"_s});
            y->bitir();
        });
        // The index is not reported missing after these inserts.
        QVERIFY(katalogDiziniEksik(*vt) == false);
        // The index is rebuilt so the new items can be found by their words.
        katalogDiziniKur(*vt);
        // The search text is lower case while the stored words are upper case, and it must still
        // match.
        const BellekTablo t = ara(*vt, u"silecek"_s);
        QCOMPARE(t.satirSayisi(), stokAramaSiniri);
        QCOMPARE(stoknolar(t).first(), 100); // the lowest numbers, in order
        bellektekiAyni(*vt, u"silecek"_s);
    }

    // Emptying both index tables makes the index count as missing; a word search then finds
    // nothing, which shows that searches read the index.
    void dizinEksigiAnlasilir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        QVERIFY(!katalogDiziniEksik(*vt));
        vt->yurut("DELETE FROM stok_kelimeleri; DELETE FROM stok_anahtarlari");
        QVERIFY(katalogDiziniEksik(*vt));
        QCOMPARE(ara(*vt, u"FREN BALATASI"_s).satirSayisi(), 0);
        katalogDiziniKur(*vt); // rebuilding twice gives the same index
        katalogDiziniKur(*vt);
        // After two rebuilds, the search returns the same two items in the same order, with no
        // doubled rows.
        QCOMPARE(stoknolar(ara(*vt, u"FREN BALATASI"_s)), QList<int>({4, 1}));
    }

    // Stores a short blob as picture 1 and links it to item 2; item 1 has no picture and item 999
    // does not exist, and both give an empty array.
    void resim()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // The length is given explicitly so that every byte of the literal is kept.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0 resim", 10);
        vt->degistir("INSERT INTO resimler (resim_no, veri) VALUES (1, ?)", jpeg);
        vt->yurut("UPDATE stoklar SET resim_no = 1 WHERE stokno = 2");
        QCOMPARE(stokResmi(*vt, 2), jpeg);
        QVERIFY(stokResmi(*vt, 1).isEmpty());
        QVERIFY(stokResmi(*vt, 999).isEmpty());
    }

    // --- basket ---

    void satirTutarlari_data() { DepoTurleri(); }
    // Worked amounts: 3 × 100 gives 300, 10 % of that is 30, net is 270, the net unit price is 90,
    // and VAT at 18 % of 270 is 48.6.
    void satirTutarlari()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // The representative sets his own price and rate; the amounts are the server's.
        QCOMPARE(sepetEkle(*vt, satir(2, 1, 3, 100, 10)), 1);
        const BellekTablo t = sepetVer(*vt, 1);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(hucre(t, 0, u"TUTAR").toDouble(), 300.0);
        QCOMPARE(hucre(t, 0, u"INDIRIMTUTAR").toDouble(), 30.0);
        QCOMPARE(hucre(t, 0, u"NETTUTAR").toDouble(), 270.0);
        QCOMPARE(hucre(t, 0, u"NETBIRIMFIYAT").toDouble(), 90.0);
        QCOMPARE(hucre(t, 0, u"VERGITUTARI").toDouble(), 48.6);
        QCOMPARE(hucre(t, 0, u"KDV").toInt(), 18);
        QCOMPARE(hucre(t, 0, u"SEC").toInt(), 1);
        QCOMPARE(hucre(t, 0, u"STOKNO").toInt(), 1);
        QCOMPARE(hucre(t, 0, u"BARKOD").toString(), u"8691000000011"_s);
        QCOMPARE(hucre(t, 0, u"STOKADI").toString(), u"FREN BALATASI ÖN TAKIM RENAULT CLIO"_s);
        QCOMPARE(hucre(t, 0, u"VEREN").toString(), u"TEMSILCI"_s);
        // The server stamps the time the line was given; the client does not send it.
        QVERIFY(hucre(t, 0, u"VERILISTARIHI").toDateTime().isValid());

        // Rounding of each amount: 7 × 33.33 = 233.31, 12.5 % of it 29.16375.
        QCOMPARE(sepetEkle(*vt, satir(2, 2, 7, 33.33, 12.5)), 1);
        const BellekTablo u = sepetVer(*vt, 1);
        // The row is looked up by stokno because the basket's line order is not relied on.
        const qsizetype i = satiri(u, u"STOKNO", 2);
        QCOMPARE(hucre(u, i, u"TUTAR").toDouble(), 233.31);
        // The discount is rounded on its own to 29.16, and net is 233.31 − 29.16 = 204.15; VAT is
        // 18 % of 204.15 = 36.747, rounded to 36.75.
        QCOMPARE(hucre(u, i, u"INDIRIMTUTAR").toDouble(), 29.16);
        QCOMPARE(hucre(u, i, u"NETTUTAR").toDouble(), 204.15);
        QCOMPARE(hucre(u, i, u"VERGITUTARI").toDouble(), 36.75);
    }

    // A dealer's client cannot set its own price: the account's price stands.
    void bayiFiyatiKatalogdan()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // The dealer sends a price of 0.01 and a rate of 99 %; the stored line still takes item
        // 2's 200 and the brand's 15 %.
        QCOMPARE(sepetEkle(*vt, satir(1, 2, 1, 0.01, 99)), 1);
        QCOMPARE(sepetEkle(*vt, satir(1, 3, 1, 1, 50)), 1);
        const BellekTablo t = sepetVer(*vt, 1);
        QCOMPARE(hucre(t, satiri(t, u"STOKNO", 2), u"BIRIMFIYAT").toDouble(), 200.0);
        QCOMPARE(hucre(t, satiri(t, u"STOKNO", 2), u"INDIRIMORANI1").toDouble(), 15.0);
        // Item 3 keeps its campaign price of 80 with no discount, although the dealer asked for 50
        // %.
        QCOMPARE(hucre(t, satiri(t, u"STOKNO", 3), u"BIRIMFIYAT").toDouble(), 80.0);
        QCOMPARE(hucre(t, satiri(t, u"STOKNO", 3), u"INDIRIMORANI1").toDouble(), 0.0);
    }

    // Adding the same item twice merges into one line with quantity 2 + 3 = 5; both calls still
    // report 1.
    void ayniUrunTekSatir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        QCOMPARE(sepetEkle(*vt, satir(1, 1, 2, 100, 10)), 1);
        QCOMPARE(sepetEkle(*vt, satir(1, 1, 3, 100, 10)), 1);
        const BellekTablo t = sepetVer(*vt, 1);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(hucre(t, 0, u"MIKTAR").toDouble(), 5.0);
    }

    // Each row breaks one rule: a quantity that is not positive, NaN or too large; a rate outside
    // 0 to 100; an unknown or inactive item; an unknown account; or user 0.
    void gecersizSatirReddedilir_data()
    {
        QTest::addColumn<int>("carino");
        QTest::addColumn<int>("stokno");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<int>("kullanici");
        QTest::newRow("zero quantity") << 1 << 1 << 0.0 << 0.0 << 2;
        QTest::newRow("negative quantity") << 1 << 1 << -2.0 << 0.0 << 2;
        QTest::newRow("NaN quantity") << 1 << 1 << std::nan("") << 0.0 << 2;
        QTest::newRow("huge quantity") << 1 << 1 << 1e12 << 0.0 << 2;
        QTest::newRow("rate over 100") << 1 << 1 << 1.0 << 101.0 << 2;
        QTest::newRow("negative rate") << 1 << 1 << 1.0 << -1.0 << 2;
        QTest::newRow("unknown item") << 1 << 999 << 1.0 << 0.0 << 2;
        QTest::newRow("inactive item") << 1 << 5 << 1.0 << 0.0 << 2;
        QTest::newRow("unknown account") << 77 << 1 << 1.0 << 0.0 << 2;
        QTest::newRow("unknown user") << 1 << 1 << 1.0 << 0.0 << 0;
    }
    void gecersizSatirReddedilir()
    {
        QFETCH(int, carino);
        QFETCH(int, stokno);
        QFETCH(double, miktar);
        QFETCH(double, indirim);
        QFETCH(int, kullanici);
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // A valid line given first, so the check below can show that a refused call leaves it
        // untouched.
        QCOMPARE(sepetEkle(*vt, satir(2, 2, 1, 10, 0)), 1);
        SepetSatiri s = satir(kullanici, stokno, miktar, 10, indirim);
        s.carino = carino;
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, sepetEkle(*vt, s));
        // Changing the existing line with the same values is refused the same way.
        if (stokno == 1) {
            // Only one line exists, so this query returns its sirano; the change is tried only for
            // rows on item 1.
            const qint64 sirano = sayi(*vt, "SELECT sirano FROM sepet");
            QVERIFY_THROWS_EXCEPTION(MetotHatasi, sepetGuncelle(*vt, s, int(sirano)));
        }
        // The basket is unchanged afterwards: one line with quantity 1 and price 10.
        const BellekTablo t = sepetVer(*vt, 1);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(hucre(t, 0, u"MIKTAR").toDouble(), 1.0);
        QCOMPARE(hucre(t, 0, u"BIRIMFIYAT").toDouble(), 10.0);
    }

    // Worked change: 4 × 90 gives 360, less 5 % gives 342.
    void satirDegisirSilinirSecilir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        sepetEkle(*vt, satir(2, 1, 1, 100, 0));
        sepetEkle(*vt, satir(2, 2, 1, 200, 0));
        const BellekTablo t = sepetVer(*vt, 1);
        const int bir = hucre(t, satiri(t, u"STOKNO", 1), u"SIRANO").toInt();
        const int iki = hucre(t, satiri(t, u"STOKNO", 2), u"SIRANO").toInt();

        // The client sends stokno 0 with a change: the line keeps its item.
        SepetSatiri degisen = satir(2, 0, 4, 90, 5);
        // Updating returns the number of lines changed.
        QCOMPARE(sepetGuncelle(*vt, degisen, bir), 1);
        // Another account's line is neither changed nor deleted.
        degisen.carino = 2;
        // Lines are filtered by account, so a request for account 2 changes none and returns 0.
        QCOMPARE(sepetGuncelle(*vt, degisen, iki), 0);
        QCOMPARE(sepetSatirSil(*vt, 2, iki), 0);
        sepetSecimGuncelle(*vt, 2, iki, 1); // nor its mark set
        // The line still belongs to account 1; an unknown sirano gives nullopt rather than an
        // error.
        QCOMPARE(sepetSatirininCarisi(*vt, iki), std::optional<int>(1));
        QCOMPARE(sepetSatirininCarisi(*vt, 999), std::nullopt);
        // Only account 1's own request clears the mark on its line.
        sepetSecimGuncelle(*vt, 1, iki, 0);

        const BellekTablo u = sepetVer(*vt, 1);
        QCOMPARE(u.satirSayisi(), 2);
        QCOMPARE(hucre(u, satiri(u, u"SIRANO", bir), u"STOKNO").toInt(), 1);
        QCOMPARE(hucre(u, satiri(u, u"SIRANO", bir), u"MIKTAR").toDouble(), 4.0);
        QCOMPARE(hucre(u, satiri(u, u"SIRANO", bir), u"NETTUTAR").toDouble(), 342.0);
        QCOMPARE(hucre(u, satiri(u, u"SIRANO", iki), u"SEC").toInt(), 0);
        QCOMPARE(hucre(u, satiri(u, u"SIRANO", iki), u"MIKTAR").toDouble(), 1.0);

        QCOMPARE(sepetSatirSil(*vt, 1, iki), 1);
        // Deleting an already deleted line returns 0, not an error.
        QCOMPARE(sepetSatirSil(*vt, 1, iki), 0);
        QCOMPARE(sepetVer(*vt, 1).satirSayisi(), 1);
        // Clearing the basket reports how many lines were removed.
        QCOMPARE(sepetHepsiniSil(*vt, 1), 1);
        QCOMPARE(sepetVer(*vt, 1).satirSayisi(), 0);
        // An empty basket still keeps all 50 columns.
        QCOMPARE(sepetVer(*vt, 1).kolonSayisi(), 50);
    }

    // Reads the delivery choices, the cargo types, and the carriers of type 2; a type with no
    // carriers gives an empty table.
    void teslimVeKargo()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        const BellekTablo teslim = teslimSecenekleri(*vt);
        QCOMPARE(teslim.satirSayisi(), 2);
        // Columns are read by position here: column 0 is the number and column 1 the name.
        QCOMPARE(teslim.tamsayi(1, 0), 2);
        QCOMPARE(teslim.metin(1, 1), u"KARGO"_s);
        QCOMPARE(kargoTurleri(*vt).metin(0, 1), u"ALICI ÖDEMELİ"_s);
        const BellekTablo firmalar = kargoFirmalari(*vt, 2);
        QCOMPARE(firmalar.satirSayisi(), 2);
        QCOMPARE(hucre(firmalar, 0, u"SIRANO").toInt(), 2);
        QCOMPARE(hucre(firmalar, 0, u"ADI").toString(), u"ANADOLU KARGO"_s);
        QCOMPARE(hucre(firmalar, 0, u"UYARI").toString(), u"Desi"_s);
        QCOMPARE(kargoFirmalari(*vt, 9).satirSayisi(), 0);
    }

    // --- orders ---

    void siparisSecilenlerden_data() { DepoTurleri(); }
    // Three lines are added and item 2 is unmarked; only items 1 and 3 become order lines, and
    // item 2 stays in the basket.
    void siparisSecilenlerden()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        sepetEkle(*vt, satir(2, 1, 3, 100, 10));
        sepetEkle(*vt, satir(2, 2, 1, 200, 0));
        sepetEkle(*vt, satir(2, 3, 2, 80, 0));
        const BellekTablo t = sepetVer(*vt, 1);
        sepetSecimGuncelle(*vt, 1, hucre(t, satiri(t, u"STOKNO", 2), u"SIRANO").toInt(), 0);

        int idno = 0;
        QVERIFY(siparisKaydet(*vt, istek(), &idno));
        // The fixture already holds one order, so the new idno is above 1.
        QVERIFY(idno > 1);
        VtKomutu &s =
            vt->sorgula("SELECT carino, verenid, teslim_no, kargo_turu, kargo_firma, durum,"
                        " verenin_notu FROM siparisler WHERE idno = ?",
                        qint64(idno));
        QVERIFY(s.sonraki());
        QCOMPARE(s.tamsayi(0), 1);
        QCOMPARE(s.tamsayi(2), 2);
        QCOMPARE(s.tamsayi(3), 2);
        QCOMPARE(s.tamsayi(4), 3);
        // A new order is saved with status 2.
        QCOMPARE(s.tamsayi(5), 2);
        QCOMPARE(s.metin(6), u"Acil\r\ngönderin"_s);
        // The first result is read to its end before the next query is issued.
        while (s.sonraki()) { }
        VtKomutu &l = vt->sorgula("SELECT stokno, miktar, kalan, birimfiyat, indirimorani1, kdv"
                                  " FROM siparis_satirlari WHERE idno = ? ORDER BY stokno",
                                  qint64(idno));
        QVERIFY(l.sonraki());
        QCOMPARE(l.tamsayi(0), 1);
        QCOMPARE(l.ondalik(1), 3.0);
        // Nothing is delivered yet, so the remaining quantity equals the quantity ordered.
        QCOMPARE(l.ondalik(2), 3.0);
        QCOMPARE(l.ondalik(3), 100.0);
        QCOMPARE(l.ondalik(4), 10.0);
        QVERIFY(l.sonraki());
        QCOMPARE(l.tamsayi(0), 3);
        // The order line has item 3's VAT of 8, although satir() sent 18.
        QCOMPARE(l.ondalik(5), 8.0);
        QVERIFY(!l.sonraki());

        // The unselected line stays; sending again finds nothing selected.
        const BellekTablo kalan = sepetVer(*vt, 1);
        QCOMPARE(kalan.satirSayisi(), 1);
        QCOMPARE(hucre(kalan, 0, u"STOKNO").toInt(), 2);
        // With nothing selected, the call returns false instead of throwing, and no order is
        // added: the fixture's order and the new one make 2.
        QVERIFY(!siparisKaydet(*vt, istek()));
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM siparisler"), 2);
    }

    void siparisGecersizseHicbirSeyDegismez_data()
    {
        QTest::addColumn<int>("teslim");
        QTest::addColumn<int>("kargoTuru");
        QTest::addColumn<int>("kargoFirma");
        QTest::addColumn<int>("notUzunlugu");
        // Each row breaks one rule: an unknown delivery choice, a carrier of another cargo type,
        // no carrier, an unknown cargo type, or a note one character over the limit.
        QTest::newRow("unknown delivery") << 9 << 2 << 3 << 5;
        QTest::newRow("carrier of another type") << 2 << 2 << 1 << 5;
        QTest::newRow("no carrier") << 2 << 2 << 0 << 5;
        QTest::newRow("unknown type") << 2 << 7 << 3 << 5;
        QTest::newRow("note too long") << 2 << 2 << 3 << siparisNotuEnCok + 1;
    }
    void siparisGecersizseHicbirSeyDegismez()
    {
        QFETCH(int, teslim);
        QFETCH(int, kargoTuru);
        QFETCH(int, kargoFirma);
        QFETCH(int, notUzunlugu);
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        sepetEkle(*vt, satir(2, 1, 3, 100, 10));
        SiparisIstegi i = istek(kargoTuru, kargoFirma);
        i.teslim = teslim;
        i.aciklama = QString(notUzunlugu, u'x');
        // After the throw, the basket line, the one existing order and its one line are all as
        // before, so nothing was partly written.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, siparisKaydet(*vt, i));
        QCOMPARE(sepetVer(*vt, 1).satirSayisi(), 1);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM siparisler"), 1);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM siparis_satirlari"), 1);
    }

    // Two computers of one account send at the same moment: one order,
    // every line once.
    void esZamanliGonderimTekSiparis_data() { DepoTurleri(); }
    // Over ten rounds, two connections submit the same account's four lines at once; each round
    // exactly one succeeds, and the other returns false without throwing.
    void esZamanliGonderimTekSiparis()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        {
            // The store is seeded on a connection that is closed before any threads start.
            auto vt = veritabaniAc(depo.adres());
            katalogKur(*vt);
        }
        // tur_ is used because tur already holds the store type.
        for (int tur_ = 0; tur_ < 10; ++tur_) {
            {
                auto vt = veritabaniAc(depo.adres());
                for (int s : {1, 2, 3, 4})
                    sepetEkle(*vt, satir(2, s, s, 10, 0));
            }
            std::atomic<int> hazir {0};
            std::atomic<int> basarili {0};
            std::atomic<int> hatali {0};
            const auto gonder = [&] {
                // Each thread opens its own connection.
                auto vt = veritabaniAc(depo.adres());
                ++hazir;
                // Each thread spins until both are connected, so the two submissions start
                // together.
                while (hazir < 2) { }
                try {
                    if (siparisKaydet(*vt, istek()))
                        ++basarili;
                } catch (const std::exception &) {
                    ++hatali;
                }
            };
            std::thread a(gonder), b(gonder);
            a.join();
            b.join();
            QCOMPARE(hatali.load(), 0);
            QCOMPARE(basarili.load(), 1);
        }
        auto vt = veritabaniAc(depo.adres());
        // The fixture's order plus one per round gives 1 + 10 = 11.
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM siparisler"), 11);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM siparis_satirlari"), 1 + 10 * 4);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM sepet"), 0);
        // No item appears twice within any order, so no line was taken by both submissions.
        QCOMPARE(sayi(*vt,
                      "SELECT MAX(c) FROM (SELECT COUNT(*) AS c FROM siparis_satirlari"
                      " GROUP BY idno, stokno) x"),
                 1);
    }

    // --- quick order ---

    // Every code of a list by its exact code key: separators and case do not matter, a prefix
    // or a description word finds nothing, an inactive item is left out, two items sharing a
    // code both come back; each with the account's price.
    void hizliSiparis_data() { DepoTurleri(); }
    void hizliSiparis()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // Position by position: the OEM number and "fr 10001" find item 1; the barcode finds item
        // 2; the prefix FR1000, the empty text, " ab " and the word fren find nothing; BALATA
        // finds item 6 by manufacturer code; 51712-1C000 finds items 2 and 4; the repeated "fr
        // 10001" is answered again.
        const QStringList kodlar = {u"0986-494-104"_s, u"fr 10001"_s, u"8691000000028"_s,
                                    u"FR1000"_s,       u"12345678"_s, u"FR-10005"_s,
                                    QString(),         u" ab "_s,     u"4050000000013"_s,
                                    u"fren"_s,         u"BALATA"_s,   u"51712-1C000"_s,
                                    u"fr 10001"_s};
        const QList<QList<int>> beklenen = {{1}, {1}, {2}, {},  {3},    {}, {},
                                            {},  {1}, {},  {6}, {2, 4}, {1}};
        // Searches as account 1, so the prices are that account's.
        const BellekTablo t = hizliSiparisAra(*vt, kodlar, 1);
        QList<QList<int>> bulunan(kodlar.size());
        const int sira = t.kolonIndeksi(u"SIRA");
        for (qsizetype s = 0; s < t.satirSayisi(); ++s)
            bulunan[t.tamsayi(s, sira)] << int(hucre(t, s, u"STOK_STOKNO").toInt());
        QCOMPARE(bulunan, beklenen);

        struct Fiyat
        {
            int stokno;
            double fiyat, indirim, net, kdvDahil;
            int k;
        };
        // The account's 10 %, the brand's 15 %, a campaign price without discount.
        for (const Fiyat &f : {Fiyat {1, 100, 10, 90, 106.2, 0}, Fiyat {2, 200, 15, 170, 200.6, 0},
                               Fiyat {3, 80, 0, 80, 86.4, 2}}) {
            // Quick order must price items the same way as the catalogue search: 90, 170 and the
            // campaign's 80.
            const qsizetype s = satiri(t, u"STOK_STOKNO", f.stokno);
            QVERIFY(s >= 0);
            QCOMPARE(hucre(t, s, u"FIYAT").toDouble(), f.fiyat);
            QCOMPARE(hucre(t, s, u"INDIRIM").toDouble(), f.indirim);
            QCOMPARE(hucre(t, s, u"NETFIYAT").toDouble(), f.net);
            QCOMPARE(hucre(t, s, u"KDVDAHIL").toDouble(), f.kdvDahil);
            QCOMPARE(hucre(t, s, u"K").toInt(), f.k);
        }
        const qsizetype bir = satiri(t, u"STOK_STOKNO", 1);
        QCOMPARE(hucre(t, bir, u"FINISHKOD").toString(), u"FR-10001"_s);
        QCOMPARE(hucre(t, bir, u"BARKOD").toString(), u"8691000000011"_s);
        QCOMPARE(hucre(t, bir, u"DURUM").toInt(), 1);
    }

    void hizliSiparisSinirlari()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // A list of hizliSiparisEnCokKod codes, all the same, gives that many rows, because
        // repeats are not merged.
        QCOMPARE(
            hizliSiparisAra(*vt, QStringList(hizliSiparisEnCokKod, u"FR-10001"_s), 1).satirSayisi(),
            hizliSiparisEnCokKod);
        // One code over the limit throws.
        QVERIFY_THROWS_EXCEPTION(
            MetotHatasi, hizliSiparisAra(*vt, QStringList(hizliSiparisEnCokKod + 1, u"X"_s), 1));
        // A code one character over hizliSiparisKodUzunlugu throws.
        QVERIFY_THROWS_EXCEPTION(
            MetotHatasi, hizliSiparisAra(*vt, {QString(hizliSiparisKodUzunlugu + 1, u'1')}, 1));
        // The unknown account 99 throws as well.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, hizliSiparisAra(*vt, {u"FR-10001"_s}, 99));
    }
};

// The test class is declared in this file, so moc output for it is included here, and
// QTEST_GUILESS_MAIN provides main without a GUI application.
QTEST_GUILESS_MAIN(KatalogSunucusuTesti)
#include "tst_katalogsunucusu.moc"
