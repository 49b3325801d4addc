/*
 * Exercises the in-memory table, whose columns come from yenidenTanimla with a DbxTipi type each.
 * It can be filled in bulk, column by column through the ekle calls and committed by
 * doldurmayiBitir, or row by row through satirEkle or duzenle, then yaz, then kaydet or vazgec.
 * Cells are read by row and column with conversions (deger, metin, sayi, tamsayi), or at the
 * cursor that ilk, sonraki, satiraGit and bul move. Listeners receive a TabloDegisikligi for each
 * change; kontrolleriKapat and kontrolleriAc fold a block of changes into one reset. Copies and
 * moves are checked to keep data and listeners apart.
 */
#include <QTest>

#include "ortak/bellektablo.h"

using namespace Qt::StringLiterals;

// Lets DbxTipi be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(DbxTipi)

namespace {

// The statement's shape: amounts, the running balance and its side.
BellekTablo ekstre(const QList<std::pair<double, double>> &satirlar)
{
    BellekTablo t;
    t.yenidenTanimla(
        {KolonTanimi(u"BORC"_s, DbxTipi::Double), KolonTanimi(u"ALACAK"_s, DbxTipi::Double),
         KolonTanimi(u"BAKIYE"_s, DbxTipi::Double), KolonTanimi(u"D"_s, DbxTipi::WideString)});
    for (const auto &[borc, alacak] : satirlar) {
        t.ekleOndalik(0, borc);
        t.ekleOndalik(1, alacak);
        t.ekleBos(2);
        t.ekleBos(3);
    }
    t.doldurmayiBitir();
    return t;
}

// Collects every notification a table sends, to count them by kind.
struct Kayitci
{
    QList<TabloDegisikligi> duyulanlar;
    BellekTablo::Dinleyici dinleyici()
    {
        // The lambda captures this, so the collector has to outlive any table it listens to.
        return [this](const TabloDegisikligi &d) { duyulanlar.append(d); };
    }
    qsizetype say(TabloDegisikligi::Tur tur) const
    {
        return std::count_if(duyulanlar.begin(), duyulanlar.end(),
                             [tur](const TabloDegisikligi &d) { return d.tur == tur; });
    }
};

} // namespace

class BellekTabloTesti final : public QObject
{
    Q_OBJECT

private slots:
    // A default table has no columns and is closed: no row can be added, and any read is invalid.
    void hicYuklenmemisTabloKapalidir()
    {
        BellekTablo t;
        QVERIFY(!t.acik());
        QVERIFY(t.bos());
        QVERIFY(t.sonda());
        QVERIFY(!t.satirEkle());
        QVERIFY(!t.deger(0, 0).isValid());
    }

    void hucreTurleri_data()
    {
        QTest::addColumn<DbxTipi>("tip");
        QTest::addColumn<QVariant>("yazilan");
        QTest::addColumn<QVariant>("okunan");
        QTest::addColumn<QString>("metin");

        // Each row gives the type, the value written, the value read back and its text form.
        QTest::newRow("Int32") << DbxTipi::Int32 << QVariant(-2147483647) << QVariant(-2147483647)
                               << u"-2147483647"_s;
        QTest::newRow("Int16") << DbxTipi::Int16 << QVariant(-300) << QVariant(-300) << u"-300"_s;
        QTest::newRow("UInt32 büyük") << DbxTipi::UInt32 << QVariant(4294967295LL)
                                      << QVariant(4294967295LL) << u"4294967295"_s;
        QTest::newRow("Int64") << DbxTipi::Int64 << QVariant(9007199254740993LL)
                               << QVariant(9007199254740993LL) << u"9007199254740993"_s;
        QTest::newRow("Double") << DbxTipi::Double << QVariant(1234.5) << QVariant(1234.5)
                                << u"1234.5"_s;
        QTest::newRow("Currency") << DbxTipi::Currency << QVariant(0.1) << QVariant(0.1)
                                  << u"0.1"_s;
        QTest::newRow("Boolean") << DbxTipi::Boolean << QVariant(true) << QVariant(true)
                                 << u"True"_s;
        QTest::newRow("WideString Türkçe") << DbxTipi::WideString << QVariant(u"Şanzıman Ğİ"_s)
                                           << QVariant(u"Şanzıman Ğİ"_s) << u"Şanzıman Ğİ"_s;
        // An empty string written to a text column reads back as a non-null empty text, with empty
        // text form.
        QTest::newRow("boş metin")
            << DbxTipi::AnsiString << QVariant(QString()) << QVariant(u""_s) << QString();
        QTest::newRow("Date") << DbxTipi::Date << QVariant(QDate(2023, 2, 28))
                              << QVariant(QDate(2023, 2, 28)) << u"2023-02-28"_s;
        // A date column keeps only the date of a date-time.
        QTest::newRow("Date saatini atar")
            << DbxTipi::Date << QVariant(QDateTime(QDate(2023, 2, 28), QTime(13, 5)))
            << QVariant(QDate(2023, 2, 28)) << u"2023-02-28"_s;
        QTest::newRow("Time") << DbxTipi::Time << QVariant(QTime(7, 8, 9))
                              << QVariant(QTime(7, 8, 9)) << u"07:08:09"_s;
        QTest::newRow("TimeStamp ms")
            << DbxTipi::TimeStamp << QVariant(QDateTime(QDate(2017, 9, 27), QTime(7, 0, 0, 50)))
            << QVariant(QDateTime(QDate(2017, 9, 27), QTime(7, 0, 0, 50)))
            << u"2017-09-27 07:00:00.050"_s;
        QTest::newRow("DateTime eski tarih")
            << DbxTipi::DateTime << QVariant(QDateTime(QDate(1492, 10, 12), QTime(21, 0)))
            << QVariant(QDateTime(QDate(1492, 10, 12), QTime(21, 0))) << u"1492-10-12 21:00:00"_s;
        // The bytes 00, FF and 'a' show as U+0000, U+FFFD and 'a': the invalid byte becomes the
        // replacement character.
        QTest::newRow("Blob") << DbxTipi::Blob
                              << QVariant(QByteArray("\x00\xff"
                                                     "a",
                                                     3))
                              << QVariant(QByteArray("\x00\xff"
                                                     "a",
                                                     3))
                              << u"\u0000\ufffda"_s;
        // A null read back stays invalid, and its text is empty.
        QTest::newRow("null") << DbxTipi::Int32 << QVariant() << QVariant() << QString();
    }

    // A value written through an edit and one appended in bulk read back the same.
    void hucreTurleri()
    {
        QFETCH(DbxTipi, tip);
        QFETCH(QVariant, yazilan);
        QFETCH(QVariant, okunan);
        QFETCH(QString, metin);

        BellekTablo t;
        QVERIFY(t.yenidenTanimla({KolonTanimi(u"A"_s, tip)}));
        QVERIFY(t.satirEkle());
        // The lowercase "a" finds column "A".
        QVERIFY(t.yaz(u"a", yazilan)); // names are case-insensitive
        QVERIFY(t.kaydet());
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.deger(0, 0), okunan);
        // The type is compared as well, so a value read back in another QVariant type fails.
        QCOMPARE(t.deger(0, 0).typeId(), okunan.typeId());
        QCOMPARE(t.metin(0, 0), metin);
        // Only a null counts as empty; the empty-text row is not.
        QCOMPARE(t.bosMu(0, 0), !okunan.isValid());
        QCOMPARE(t.alan(u"A"), okunan);
    }

    void yanlisTurdekiDegerEklenmez_data()
    {
        QTest::addColumn<DbxTipi>("tip");
        QTest::addColumn<QString>("ekleme");
        QTest::addColumn<bool>("kabul");

        // Each entry is a kind and a value separated by a space, parsed in the test; "zaman" takes
        // a fixed date.
        QTest::newRow("Int32 ← tam sayı") << DbxTipi::Int32 << u"tam 5"_s << true;
        QTest::newRow("Int32 ← 5.0") << DbxTipi::Int32 << u"ondalik 5"_s << true;
        // Int32 takes 5.0 but not 5.5, and 2147483648 is one past its largest value.
        QTest::newRow("Int32 ← 5.5") << DbxTipi::Int32 << u"ondalik 5.5"_s << false;
        QTest::newRow("Int32 ← 2^31") << DbxTipi::Int32 << u"tam 2147483648"_s << false;
        QTest::newRow("Int16 ← 70000") << DbxTipi::Int16 << u"tam 70000"_s << false;
        QTest::newRow("UInt8 ← -1") << DbxTipi::UInt8 << u"tam -1"_s << false;
        QTest::newRow("Int64 ← 1e300") << DbxTipi::Int64 << u"ondalik 1e300"_s << false;
        QTest::newRow("Int32 ← metin") << DbxTipi::Int32 << u"metin 5"_s << false;
        QTest::newRow("Double ← tam") << DbxTipi::Double << u"tam 7"_s << true;
        QTest::newRow("Double ← metin") << DbxTipi::Double << u"metin 7"_s << false;
        // Boolean takes an integer but not a text.
        QTest::newRow("Boolean ← tam") << DbxTipi::Boolean << u"tam 1"_s << true;
        QTest::newRow("Boolean ← metin") << DbxTipi::Boolean << u"metin true"_s << false;
        QTest::newRow("WideString ← tam") << DbxTipi::WideString << u"tam 1"_s << false;
        QTest::newRow("Date ← metin") << DbxTipi::Date << u"metin 2020-01-01"_s << false;
        QTest::newRow("Date ← tarih") << DbxTipi::Date << u"zaman"_s << true;
        QTest::newRow("Blob ← metin") << DbxTipi::Blob << u"metin x"_s << false;
    }

    // A refused value appends nothing, so the decoder can reject the table whole.
    void yanlisTurdekiDegerEklenmez()
    {
        QFETCH(DbxTipi, tip);
        QFETCH(QString, ekleme);
        QFETCH(bool, kabul);

        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"A"_s, tip)});
        // The first word picks the append call, the rest is the value.
        const QString tur = ekleme.section(u' ', 0, 0);
        const QString deger = ekleme.section(u' ', 1);
        bool sonuc = false;
        if (tur == u"tam")
            sonuc = t.ekleTamsayi(0, deger.toLongLong());
        else if (tur == u"ondalik")
            sonuc = t.ekleOndalik(0, deger.toDouble());
        else if (tur == u"metin")
            sonuc = t.ekleMetin(0, deger);
        else
            sonuc = t.ekleZaman(0, QDate(2020, 1, 1));
        QCOMPARE(sonuc, kabul);
        // A refused value appends nothing, so the single column holds 0 or 1 entries and the fill
        // still ends.
        QVERIFY(t.doldurmayiBitir());
        QCOMPARE(t.satirSayisi(), kabul ? 1 : 0);
    }

    void utf8MetinlerBozulmadanOkunur_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("beklenen");

        QTest::newRow("Türkçe") << QByteArray("Çığ ŞÖÜ İı") << u"Çığ ŞÖÜ İı"_s;
        QTest::newRow("dört baytlık") << QByteArray("a\xf0\x9f\x94\xa7"
                                                    "b")
                                      << u"a🔧b"_s;
        // A leading BOM is kept as U+FEFF rather than dropped.
        QTest::newRow("BOM korunur") << QByteArray("\xef\xbb\xbfX") << u"\ufeffX"_s;
        QTest::newRow("bozuk bayt") << QByteArray("a\xff"
                                                  "b")
                                    << u"a\ufffdb"_s;
        // A sequence cut off at the end becomes one replacement character.
        QTest::newRow("yarım dizi") << QByteArray("a\xc5") << u"a\ufffd"_s;
        // No bytes give a null string.
        QTest::newRow("boş") << QByteArray() << QString();
    }

    // Each text is decoded on its own: a broken one never spills into the next.
    void utf8MetinlerBozulmadanOkunur()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, beklenen);

        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"A"_s, DbxTipi::WideString)});
        QVERIFY(t.ekleMetinUtf8(0, utf8));
        // Appended right after, so a cut-off sequence above cannot swallow the start of this text.
        QVERIFY(t.ekleMetinUtf8(0, "son"));
        QVERIFY(t.doldurmayiBitir());
        QCOMPARE(t.metin(0, 0), beklenen);
        QCOMPARE(t.metinGorunumu(0, 0), beklenen);
        QCOMPARE(t.metin(1, 0), u"son"_s);
    }

    void toplucaDoldurmaSutunSutunYapilir()
    {
        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"STOK_STOKNO"_s, DbxTipi::Int32),
                          KolonTanimi(u"ADI"_s, DbxTipi::WideString),
                          KolonTanimi(u"FIYAT"_s, DbxTipi::Double)});
        // Reserving room for 3 rows adds no rows.
        t.satirAyir(3);
        // Column by column, as the server sends them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(t.ekleTamsayi(0, 100 + i));
        QVERIFY(t.ekleMetin(1, u"Fren balatası"));
        // A null is still an entry, so each column ends with three values.
        t.ekleBos(1);
        QVERIFY(t.ekleMetinUtf8(1, "Yağ filtresi"));
        QVERIFY(t.ekleOndalik(2, 12.5));
        QVERIFY(t.ekleOndalik(2, 0));
        t.ekleBos(2);
        QCOMPARE(t.satirSayisi(), 0); // nothing is a row until the fill ends
        QVERIFY(t.doldurmayiBitir());

        QCOMPARE(t.satirSayisi(), 3);
        QCOMPARE(t.tamsayi(2, 0), 102);
        QCOMPARE(t.metin(0, 1), u"Fren balatası"_s);
        QVERIFY(t.bosMu(1, 1));
        QVERIFY(!t.bosMu(1, 2)); // zero is a value, not a null
        QVERIFY(t.bosMu(2, 2));
        QCOMPARE(t.metin(2, 1), u"Yağ filtresi"_s);
        // A load leaves the last row current.
        QCOMPARE(t.gecerliSatir(), 2);
        QCOMPARE(t.alan(u"ADI"), QVariant(u"Yağ filtresi"_s));
    }

    void esitOlmayanSutunlarReddedilirVeEskiSatirlarKalir()
    {
        Kayitci kayitci; // outlives the table, which tells it when it goes
        BellekTablo t;
        t.yenidenTanimla(
            {KolonTanimi(u"N"_s, DbxTipi::Int32), KolonTanimi(u"S"_s, DbxTipi::WideString)});
        t.ekleTamsayi(0, 1);
        t.ekleMetin(1, u"bir");
        QVERIFY(t.doldurmayiBitir());

        // The listener is attached after the first fill, so the rejected fill below is seen to
        // send nothing.
        t.dinle(kayitci.dinleyici());
        t.ekleTamsayi(0, 2);
        t.ekleTamsayi(0, 3);
        t.ekleMetin(1, u"iki");
        // Column 0 has two new values and column 1 one, so the fill is refused and the earlier row
        // stays.
        QVERIFY(!t.doldurmayiBitir());
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.tamsayi(0, 0), 1);
        QCOMPARE(t.metin(0, 1), u"bir"_s);
        QVERIFY(kayitci.duyulanlar.isEmpty());

        // The dropped values leave no trace in later appends.
        t.ekleTamsayi(0, 4);
        t.ekleMetin(1, u"dört");
        QVERIFY(t.doldurmayiBitir());
        QCOMPARE(t.tamsayi(1, 0), 4);
        QCOMPARE(t.metin(1, 1), u"dört"_s);
    }

    void yenidenTanimlamaEskiKolonVeSatirlariSiler()
    {
        BellekTablo t = ekstre({{100, 0}, {0, 30}});
        // Redefining drops the four statement columns and both rows; the table stays open.
        QVERIFY(t.yenidenTanimla({KolonTanimi(u"KOD"_s, DbxTipi::WideString)}));
        QVERIFY(t.acik());
        QVERIFY(t.bos());
        QCOMPARE(t.kolonSayisi(), 1);
        QCOMPARE(t.kolonIndeksi(u"BORC"), -1);
        // Column names are found regardless of letter case.
        QCOMPARE(t.kolonIndeksi(u"kod"), 0);
    }

    void gecersizKolonListesiTabloyuDegistirmez_data()
    {
        QTest::addColumn<QStringList>("adlar");
        // Duplicate names, names differing only in case and an empty name are all refused.
        QTest::newRow("aynı ad") << QStringList {u"A"_s, u"B"_s, u"A"_s};
        QTest::newRow("harf büyüklüğü farklı") << QStringList {u"Kod"_s, u"KOD"_s};
        QTest::newRow("boş ad") << QStringList {u"A"_s, QString()};
    }

    void gecersizKolonListesiTabloyuDegistirmez()
    {
        QFETCH(QStringList, adlar);
        BellekTablo t = ekstre({{100, 0}});
        QList<KolonTanimi> kolonlar;
        for (const QString &ad : adlar)
            kolonlar.append(KolonTanimi(ad, DbxTipi::Int32));
        QVERIFY(!t.yenidenTanimla(kolonlar));
        // The refused list leaves the four columns, the row and its value 100.
        QCOMPARE(t.kolonSayisi(), 4);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.sayi(0, 0), 100.0);
    }

    void bosaltKolonlariTutarKapatTabloyuKapatir()
    {
        BellekTablo t = ekstre({{1, 0}, {2, 0}});
        // bosalt empties the rows but keeps the columns and leaves the table open.
        t.bosalt();
        QVERIFY(t.acik());
        QVERIFY(t.bos());
        QCOMPARE(t.kolonSayisi(), 4);
        QVERIFY(t.satirEkle());
        QVERIFY(t.yaz(u"BORC", 5));
        QVERIFY(t.kaydet());
        QCOMPARE(t.sayi(0, 0), 5.0);

        // kapat closes and empties as well, still keeping the columns; ac opens it again.
        t.kapat();
        QVERIFY(!t.acik());
        QVERIFY(t.bos());
        QCOMPARE(t.kolonSayisi(), 4);
        QVERIFY(!t.satirEkle());
        t.ac();
        QVERIFY(t.acik());
        QVERIFY(t.satirEkle());
    }

    void ilkSonrakiHerSatiriBirKezGezer()
    {
        BellekTablo t = ekstre({{1, 0}, {2, 0}, {3, 0}});
        QList<double> gezilen;
        // ilk goes to row 0, sonraki past the last row sets sonda.
        for (t.ilk(); !t.sonda(); t.sonraki())
            gezilen.append(t.alan(u"BORC").toDouble());
        QCOMPARE(gezilen, (QList<double> {1, 2, 3}));
        QCOMPARE(t.gecerliSatir(), 2); // past the end the cursor stays on the last row

        BellekTablo bos = ekstre({});
        // On an empty table ilk is already at the end.
        bos.ilk();
        QVERIFY(bos.sonda());
    }

    // The statement writes the running balance and its side into every row.
    void duzenleVeKaydetSatiriYazar()
    {
        BellekTablo t = ekstre({{100, 0}, {0, 30}, {0, 70}});
        double b = 0;
        for (t.ilk(); !t.sonda(); t.sonraki()) {
            QVERIFY(t.duzenle());
            // The running balance is 100, then 100 − 30 = 70, then 70 − 70 = 0, so D becomes "B",
            // "B" and stays " ".
            b += t.alan(u"BORC").toDouble() - t.alan(u"ALACAK").toDouble();
            QVERIFY(t.yaz(u"BAKIYE", b));
            QVERIFY(t.yaz(u"D", u" "_s));
            QCOMPARE(t.alan(u"D"), QVariant(u" "_s)); // the pending value is read back
            if (b > 0)
                t.yaz(u"D", u"B"_s);
            else if (b < 0)
                t.yaz(u"D", u"A"_s);
            QVERIFY(t.kaydet());
        }
        QCOMPARE(t.sayi(0, 2), 100.0);
        QCOMPARE(t.sayi(1, 2), 70.0);
        QCOMPARE(t.sayi(2, 2), 0.0);
        QCOMPARE(t.metin(0, 3), u"B"_s);
        QCOMPARE(t.metin(1, 3), u"B"_s);
        QCOMPARE(t.metin(2, 3), u" "_s);
    }

    void vazgecBekleyenDegerleriAtar()
    {
        BellekTablo t = ekstre({{100, 0}});
        QVERIFY(t.duzenle());
        // Without kaydet, vazgec drops the pending 5 and the edit ends.
        QVERIFY(t.yaz(u"BORC", 5));
        t.vazgec();
        QCOMPARE(t.sayi(0, 0), 100.0);
        // With no edit left, kaydet fails.
        QVERIFY(!t.kaydet());
        QVERIFY(!t.yaz(u"BORC", 5)); // writes need an edit
    }

    void donusmeyenDegerYazilmaz_data()
    {
        QTest::addColumn<DbxTipi>("tip");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("kabul");

        // Surrounding spaces are trimmed, but a comma is not a decimal point for an integer
        // column.
        QTest::newRow("Int32 ← \"12\"") << DbxTipi::Int32 << QVariant(u" 12 "_s) << true;
        QTest::newRow("Int32 ← \"1,5\"") << DbxTipi::Int32 << QVariant(u"1,5"_s) << false;
        QTest::newRow("Int32 ← 2.5") << DbxTipi::Int32 << QVariant(2.5) << false;
        QTest::newRow("Double ← \"2.5\"") << DbxTipi::Double << QVariant(u"2.5"_s) << true;
        QTest::newRow("Double ← \"abc\"") << DbxTipi::Double << QVariant(u"abc"_s) << false;
        // "TRUE" is taken in any case, "evet" is not.
        QTest::newRow("Boolean ← \"evet\"") << DbxTipi::Boolean << QVariant(u"evet"_s) << false;
        QTest::newRow("Boolean ← \"TRUE\"") << DbxTipi::Boolean << QVariant(u"TRUE"_s) << true;
        // February 30 is refused, February 29 of 2024 is a real date.
        QTest::newRow("Date ← \"2024-02-30\"")
            << DbxTipi::Date << QVariant(u"2024-02-30"_s) << false;
        QTest::newRow("Date ← \"2024-02-29\"")
            << DbxTipi::Date << QVariant(u"2024-02-29"_s) << true;
        QTest::newRow("Blob ← 5") << DbxTipi::Blob << QVariant(5) << false;
    }

    void donusmeyenDegerYazilmaz()
    {
        QFETCH(DbxTipi, tip);
        QFETCH(QVariant, deger);
        QFETCH(bool, kabul);

        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"A"_s, tip)});
        t.satirEkle();
        // The cell is nulled first, so after a refused write it is still null and bosMu shows
        // whether the write was taken.
        QVERIFY(t.yaz(0, QVariant()));
        QCOMPARE(t.yaz(0, deger), kabul);
        // A refused write does not stop the row from being saved.
        QVERIFY(t.kaydet());
        QCOMPARE(t.bosMu(0, 0), !kabul);
    }

    void eklenenSatirSonaGelirVeGecerliOlur()
    {
        BellekTablo t = ekstre({{1, 0}});
        t.ilk();
        // The new row is added after the last row, not at the cursor on row 0.
        QVERIFY(t.satirEkle());
        QVERIFY(t.yaz(u"ALACAK", 9));
        QVERIFY(!t.alan(u"BORC").isValid()); // a new row starts empty
        QVERIFY(t.kaydet());
        QCOMPARE(t.satirSayisi(), 2);
        QCOMPARE(t.gecerliSatir(), 1);
        QVERIFY(t.bosMu(1, 0));
        QCOMPARE(t.sayi(1, 1), 9.0);
    }

    // Many edits of one text column keep every row's text right while the
    // storage drops the texts nobody points to any more.
    void cokDuzenlenenMetinlerDogruKalir()
    {
        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"S"_s, DbxTipi::WideString)});
        // 50 rows take 200 rounds of rewrites each, 10 000 writes in all; only row 7's final write
        // is a null.
        for (int i = 0; i < 50; ++i)
            t.ekleMetin(0, u"ilk %1"_s.arg(i));
        t.doldurmayiBitir();
        for (int tur = 0; tur < 200; ++tur) {
            for (int i = 0; i < 50; ++i) {
                t.satiraGit(i);
                t.duzenle();
                t.yaz(0,
                      tur == 199 && i == 7 ? QVariant()
                                           : QVariant(u"tur %1 satır %2"_s.arg(tur).arg(i)));
                t.kaydet();
            }
        }
        for (int i = 0; i < 50; ++i) {
            if (i == 7)
                QVERIFY(t.bosMu(i, 0));
            else
                QCOMPARE(t.metin(i, 0), u"tur 199 satır %1"_s.arg(i));
        }
    }

    void bulDegereGoreSatirBulur_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<int>("satir");

        // NO holds 10 to 50 on rows 0 to 4; 20.0 and "10" match the integers 20 and 10, while 20.5
        // matches nothing.
        QTest::newRow("tam sayı") << u"NO"_s << QVariant(30) << 2;
        QTest::newRow("tam sayı ondalık olarak") << u"NO"_s << QVariant(20.0) << 1;
        QTest::newRow("tam sayı metin olarak") << u"NO"_s << QVariant(u"10"_s) << 0;
        QTest::newRow("kesirli hiçbirine eşit değil") << u"NO"_s << QVariant(20.5) << -1;
        QTest::newRow("metin birebir") << u"ADI"_s << QVariant(u"Kargo B"_s) << 1;
        // Text is matched with its exact letter case.
        QTest::newRow("metin harf büyüklüğü") << u"ADI"_s << QVariant(u"kargo b"_s) << -1;
        // "Aynı" is on rows 2 and 3; bul gives row 2 although the cursor starts on row 3.
        QTest::newRow("ilk eşleşen") << u"ADI"_s << QVariant(u"Aynı"_s) << 2;
        // A null value finds the null name on row 4.
        QTest::newRow("null") << u"ADI"_s << QVariant() << 4;
        QTest::newRow("olmayan alan") << u"YOK"_s << QVariant(1) << -1;
    }

    void bulDegereGoreSatirBulur()
    {
        QFETCH(QString, alan);
        QFETCH(QVariant, deger);
        QFETCH(int, satir);

        BellekTablo t;
        t.yenidenTanimla(
            {KolonTanimi(u"NO"_s, DbxTipi::Int32), KolonTanimi(u"ADI"_s, DbxTipi::WideString)});
        const QList<QVariant> adlar {u"Kargo A"_s, u"Kargo B"_s, u"Aynı"_s, u"Aynı"_s, QVariant()};
        for (int i = 0; i < adlar.size(); ++i) {
            t.ekleTamsayi(0, (i + 1) * 10);
            if (adlar[i].isValid())
                t.ekleMetin(1, adlar[i].toString());
            else
                t.ekleBos(1);
        }
        t.doldurmayiBitir();
        // The cursor is put on row 3 so a failed search is seen to leave it there.
        t.satiraGit(3);
        QCOMPARE(t.bul(alan, deger), satir >= 0);
        QCOMPARE(t.gecerliSatir(), satir >= 0 ? satir : 3);
    }

    void donusturerekOkuma()
    {
        BellekTablo t;
        t.yenidenTanimla({KolonTanimi(u"D"_s, DbxTipi::Double),
                          KolonTanimi(u"S"_s, DbxTipi::WideString),
                          KolonTanimi(u"B"_s, DbxTipi::Boolean)});
        // The sum 0.1 + 0.2 is not exactly 0.3 as a double, yet its text reads 0.3.
        t.ekleOndalik(0, 0.1 + 0.2);
        // The spaces around 42 are trimmed when it is read as a number; "yok" reads as 0.
        t.ekleMetin(1, u" 42 "_s);
        t.ekleMantiksal(2, true);
        t.ekleOndalik(0, -2.5);
        t.ekleMetin(1, u"yok"_s);
        t.ekleMantiksal(2, false);
        t.doldurmayiBitir();

        QCOMPARE(t.metin(0, 0), u"0.3"_s);
        QCOMPARE(t.tamsayi(1, 0), -3); // rounds half away from zero
        QCOMPARE(t.tamsayi(0, 1), 42);
        QCOMPARE(t.sayi(1, 1), 0.0);
        QCOMPARE(t.tamsayi(0, 2), 1);
        QVERIFY(!t.mantiksal(1, 2));
        // Reads outside the table give empty values, never a crash.
        QVERIFY(!t.deger(2, 0).isValid());
        QVERIFY(!t.deger(0, 3).isValid());
        QVERIFY(t.metinGorunumu(-1, 1).isEmpty());
        // An out-of-range column gives an empty definition.
        QCOMPARE(t.kolon(9).ad, QString());
    }

    void kontrollerKapaliykenTekDegisiklikDuyulmaz()
    {
        Kayitci kayitci;
        BellekTablo t = ekstre({{1, 0}, {2, 0}});
        t.dinle(kayitci.dinleyici());

        // Two disables need two enables; until then nothing is heard.
        t.kontrolleriKapat();
        t.kontrolleriKapat(); // nested, as a load inside a disabled block
        for (t.ilk(); !t.sonda(); t.sonraki()) {
            t.duzenle();
            t.yaz(u"D", u"B"_s);
            t.kaydet();
        }
        t.satirEkle();
        t.kaydet();
        t.bicimAyarla(0, u"#,###,##0.00"_s);
        t.kontrolleriAc();
        QVERIFY(kayitci.duyulanlar.isEmpty());
        t.kontrolleriAc();
        // The whole disabled block is heard as a single reset.
        QCOMPARE(kayitci.duyulanlar.size(), 1);
        QCOMPARE(kayitci.duyulanlar[0].tur, TabloDegisikligi::Tur::Sifirlandi);
        t.kontrolleriAc(); // one enable too many changes nothing
        QCOMPARE(kayitci.duyulanlar.size(), 1);

        // With the controls enabled every change is heard on its own.
        kayitci.duyulanlar.clear();
        t.satiraGit(1);
        t.duzenle();
        t.yaz(u"D", u"A"_s);
        t.kaydet();
        t.satirEkle();
        t.kaydet();
        t.bicimAyarla(1, u"0.0"_s);
        QCOMPARE(kayitci.duyulanlar.size(), 3);
        QCOMPARE(kayitci.duyulanlar[0].tur, TabloDegisikligi::Tur::SatirDegisti);
        QCOMPARE(kayitci.duyulanlar[0].satir, 1);
        QCOMPARE(kayitci.duyulanlar[1].tur, TabloDegisikligi::Tur::SatirEklendi);
        // Two rows, one added while disabled as row 2, so this one is row 3.
        QCOMPARE(kayitci.duyulanlar[1].satir, 3);
        QCOMPARE(kayitci.duyulanlar[2].tur, TabloDegisikligi::Tur::BicimDegisti);
        // A format change is heard with its column number.
        QCOMPARE(kayitci.duyulanlar[2].kolon, 1);
        QCOMPARE(t.kolon(1).gorunumBicimi, u"0.0"_s);
    }

    void dinleyiciBildirimSirasindaAyrilabilir()
    {
        BellekTablo t = ekstre({{1, 0}});
        int birinci = 0;
        int ikinci = 0;
        BellekTablo::DinleyiciNo no = 0;
        // dinle returns before any notification, so no already holds the number when the listener
        // removes itself.
        no = t.dinle([&](const TabloDegisikligi &) {
            ++birinci;
            t.dinlemeyiBirak(no);
        });
        t.dinle([&](const TabloDegisikligi &) { ++ikinci; });
        // The first bosalt reaches both listeners; the second reaches only the one that stayed,
        // hence 1 and 2.
        t.bosalt();
        t.bosalt();
        QCOMPARE(birinci, 1);
        QCOMPARE(ikinci, 2);
    }

    void yokolanTabloDinleyicilerineSoyler()
    {
        Kayitci kayitci;
        {
            BellekTablo t;
            t.dinle(kayitci.dinleyici());
        }
        // A destroyed table tells each listener once.
        QCOMPARE(kayitci.say(TabloDegisikligi::Tur::Yokoluyor), 1);
    }

    // A load fills a table of its own; assigning it keeps the grid's listener.
    void atamaVerileriAlirDinleyicileriTutar()
    {
        Kayitci kayitci;
        BellekTablo stok = ekstre({{1, 0}});
        stok.dinle(kayitci.dinleyici());

        BellekTablo yeni;
        yeni.yenidenTanimla({KolonTanimi(u"KOD"_s, DbxTipi::WideString)});
        yeni.ekleMetin(0, u"X1"_s);
        yeni.ekleMetin(0, u"X2"_s);
        yeni.doldurmayiBitir();
        // Move assignment takes the columns and rows of yeni but keeps stok's listener, which
        // hears one reset.
        stok = std::move(yeni);

        QCOMPARE(kayitci.say(TabloDegisikligi::Tur::Sifirlandi), 1);
        QCOMPARE(stok.kolonSayisi(), 1);
        QCOMPARE(stok.satirSayisi(), 2);
        QCOMPARE(stok.metin(1, 0), u"X2"_s);
        // The moved-from table is left closed.
        QVERIFY(!yeni.acik());

        stok.bosalt();
        // The listener still works after the assignment.
        QCOMPARE(kayitci.say(TabloDegisikligi::Tur::Sifirlandi), 2);
    }

    void kopyaAsliniEtkilemez()
    {
        BellekTablo asil = ekstre({{1, 0}});
        asil.duzenle();
        asil.yaz(u"D", u"asıl"_s);
        asil.kaydet();

        // The copy is edited in both columns; the original keeps "asıl" and 1.
        BellekTablo kopya = asil;
        kopya.duzenle();
        kopya.yaz(u"D", u"kopya"_s);
        kopya.yaz(u"BORC", 7);
        kopya.kaydet();

        QCOMPARE(asil.metin(0, 3), u"asıl"_s);
        QCOMPARE(asil.sayi(0, 0), 1.0);
        QCOMPARE(kopya.metin(0, 3), u"kopya"_s);
        QCOMPARE(kopya.sayi(0, 0), 7.0);
    }

    // Large columns live in mapped blocks of their own: growth past those
    // sizes, copies and edits keep every value.
    void buyukSutunlarDegerleriniKorur()
    {
        BellekTablo t;
        t.yenidenTanimla(
            {KolonTanimi(u"S"_s, DbxTipi::WideString), KolonTanimi(u"D"_s, DbxTipi::Double)});
        const int n = 300'000; // texts well past 2 MiB, numbers past 256 KiB, without reserving
        for (int i = 0; i < n; ++i) {
            QVERIFY(t.ekleMetin(0, u"%1-ürün"_s.arg(i)));
            QVERIFY(t.ekleOndalik(1, i * 0.5));
        }
        QVERIFY(t.doldurmayiBitir());
        // The copy's last row is edited, and the original's rows are checked every 4999th row and
        // at the end.
        BellekTablo kopya = t;
        kopya.satiraGit(n - 1);
        kopya.duzenle();
        kopya.yaz(0, u"son"_s);
        kopya.kaydet();
        for (int i = 0; i < n; i += 4999) {
            QCOMPARE(t.metin(i, 0), u"%1-ürün"_s.arg(i));
            QCOMPARE(t.sayi(i, 1), i * 0.5);
        }
        QCOMPARE(t.metin(n - 1, 0), u"%1-ürün"_s.arg(n - 1));
        QCOMPARE(kopya.metin(n - 1, 0), u"son"_s);
        QCOMPARE(kopya.metin(n - 2, 0), u"%1-ürün"_s.arg(n - 2));
    }

    // Grids order time cells by this stamp without building dates.
    void zamanDamgasiSirayiKorur()
    {
        BellekTablo t;
        t.yenidenTanimla(
            {KolonTanimi(u"Z"_s, DbxTipi::TimeStamp), KolonTanimi(u"S"_s, DbxTipi::Time)});
        // The two middle times sit a millisecond apart on either side of midnight between 29 and
        // 30 December 1899.
        const QList<QDateTime> zamanlar {QDateTime(QDate(1492, 10, 12), QTime(21, 0)),
                                         QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59, 999)),
                                         QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                                         QDateTime(QDate(2017, 9, 27), QTime(7, 0, 0, 1))};
        for (const QDateTime &z : zamanlar) {
            t.ekleZaman(0, z.date(), z.time());
            t.ekleZaman(1, z.date(), z.time());
        }
        t.doldurmayiBitir();
        for (int i = 1; i < zamanlar.size(); ++i)
            QVERIFY(t.zamanDamgasi(i - 1, 0) < t.zamanDamgasi(i, 0));
        // Time-of-day cells compare by the time alone.
        QVERIFY(t.zamanDamgasi(2, 1) < t.zamanDamgasi(3, 1));
        QVERIFY(t.zamanDamgasi(1, 1) > t.zamanDamgasi(3, 1));
        // The stamp is only for ordering; zaman gives back the full date-time.
        QCOMPARE(t.zaman(0, 0), zamanlar[0]);
    }

    void tanimliOlmayanDbxKodlari()
    {
        // Codes 26 and 33 map to types; each code in the list below has no type and gives nullopt.
        QCOMPARE(dbxTipiBul(26), std::optional<DbxTipi>(DbxTipi::WideString));
        QCOMPARE(dbxTipiBul(33), std::optional<DbxTipi>(DbxTipi::BinaryBlob));
        for (int kod : {0, 14, 15, 19, 23, 30, 32, 40, -1})
            QVERIFY2(!dbxTipiBul(kod), qPrintable(QString::number(kod)));
    }
};

QTEST_GUILESS_MAIN(BellekTabloTesti)
#include "tst_bellektablo.moc"
