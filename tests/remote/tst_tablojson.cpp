/*
 * Tests the table JSON format in both directions: tabloYaz writes a BellekTablo as a "table" array
 * of column descriptors plus one value array per column keyed by the column's name, and tabloOku
 * parses that text back, throwing UzakHata for anything it refuses. Round-trip, empty-table and
 * accepted-input cases check what survives a trip, and the error cases check that messages name
 * the column and the 1-based row. Further cases target the reader's fast paths, texts unescaped
 * straight into a column and numbers written in place, including the switch to value-by-value
 * reading and the reuse of column blocks from an earlier table. Tolerant date parsing by
 * tabloZamaniOku is checked last.
 */
#include <QTest>

#include "remote/jsonyazici.h"
#include "remote/tablojson.h"
#include "remote/uzakhata.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a column definition; size and subtype default to 0.
KolonTanimi kolon(const QString &ad, DbxTipi tip, int boyut = 0, int altTip = 0)
{
    KolonTanimi k;
    k.ad = ad;
    k.tip = tip;
    k.boyut = boyut;
    k.altTip = altTip;
    return k;
}

// Writes the table and returns the text; the default form, Kolonlu, keeps the descriptors even
// when the table has no rows.
std::string yaz(const BellekTablo &t, BosTabloBicimi bicim = BosTabloBicimi::Kolonlu)
{
    JsonYazici y;
    tabloYaz(y, t, bicim);
    return y.al();
}

// Views the array's bytes without copying them, so the array must stay alive while the view is
// read.
std::string_view gorunum(const QByteArray &b)
{
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

// A descriptor with the values that matter to a reader.
QByteArray tanim(const char *ad, int tip)
{
    // Only the name and the type code vary; the other eleven fields are always the same.
    return "[\"" + QByteArray(ad) + "\"," + QByteArray::number(tip) +
        ",0,0,0,4,4,0,true,false,0,false,false]";
}

} // namespace

class TabloJsonTesti final : public QObject
{
    Q_OBJECT

private slots:
    // Writes a table holding every column type, reads the text back, and expects the names, types,
    // sizes, subtypes, nulls and values to match cell by cell.
    void herKolonTipiGidipGelir()
    {
        BellekTablo t;
        QVERIFY(t.yenidenTanimla({
            kolon(u"STOKNO"_s, DbxTipi::Int32),
            kolon(u"ADET"_s, DbxTipi::Int16),
            kolon(u"IDNO"_s, DbxTipi::Int64),
            kolon(u"FIYAT"_s, DbxTipi::Double),
            kolon(u"TUTAR"_s, DbxTipi::Currency),
            kolon(u"AKTIF"_s, DbxTipi::Boolean),
            kolon(u"ADI"_s, DbxTipi::WideString, 60),
            kolon(u"KOD"_s, DbxTipi::AnsiString, 20, 31),
            kolon(u"TARIH"_s, DbxTipi::Date),
            kolon(u"SAAT"_s, DbxTipi::Time),
            kolon(u"ZAMAN"_s, DbxTipi::DateTime),
            kolon(u"DAMGA"_s, DbxTipi::TimeStamp),
            kolon(u"NOT"_s, DbxTipi::Blob, 0, 32),
        }));
        // A full row, a row of nulls, and a row of awkward values.
        t.ekleTamsayi(0, 42);
        t.ekleTamsayi(1, -3);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the value must travel as an
        // exact integer.
        t.ekleTamsayi(2, 9007199254740993LL);
        t.ekleOndalik(3, 1234.5678);
        // 0.1 in a Currency column must come back equal, with no rounding step lost.
        t.ekleOndalik(4, 0.1);
        t.ekleMantiksal(5, true);
        t.ekleMetin(6, u"Fren balatası ÖN/ARKA \"takım\""_s);
        t.ekleMetin(7, u"AB-12"_s);
        t.ekleZaman(8, QDate(2024, 2, 29));
        // A Time cell takes a null date and only the time.
        t.ekleZaman(9, {}, QTime(23, 59, 58));
        t.ekleZaman(10, QDate(2017, 9, 27), QTime(7, 0));
        // Five milliseconds are written as '.5' after the seconds, as the DAMGA check below
        // expects, and must read back as 5.
        t.ekleZaman(11, QDate(1999, 12, 31), QTime(12, 30, 15, 5));
        t.ekleIkili(12,
                    QByteArray("\x00\x01\xFF"
                               "a",
                               4));
        // The second row is all nulls, with one ekleBos per column in column order.
        for (int k = 0; k < 13; ++k)
            t.ekleBos(k);
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
        t.ekleTamsayi(0, -2147483647 - 1);
        t.ekleTamsayi(1, 32767);
        t.ekleTamsayi(2, 0);
        t.ekleOndalik(3, -1e20);
        t.ekleOndalik(4, 0);
        t.ekleMantiksal(5, false);
        t.ekleMetin(6, QString());
        t.ekleMetin(7, u"\t\n\x01"_s);
        // Year 1 and year 9999 are the extreme dates a Date cell must carry.
        t.ekleZaman(8, QDate(1, 1, 1));
        t.ekleZaman(9, {}, QTime(0, 0));
        // Midnight still writes the time part, as '00:00:00.0' in the ZAMAN check below.
        t.ekleZaman(10, QDate(2017, 9, 27), QTime(0, 0));
        t.ekleZaman(11, QDate(9999, 12, 31), QTime(23, 59, 59, 999));
        // An empty blob, which is not the same as the null blob in the second row.
        t.ekleIkili(12, QByteArray());
        QVERIFY(t.doldurmayiBitir());

        const std::string json = yaz(t);
        QVERIFY(
            json.starts_with(R"({"table":[["STOKNO",6,0,0,0,4,4,0,true,false,0,false,false],)"));
        // Each column's values follow under its name in row order, with null for the row of nulls.
        QVERIFY(json.find(R"("ZAMAN":["2017-09-27 07:00:00.0",null,"2017-09-27 00:00:00.0"])") !=
                std::string::npos);
        QVERIFY(json.find(R"("DAMGA":["1999-12-31 12:30:15.5",)") != std::string::npos);

        const BellekTablo geri = tabloOku(json);
        QCOMPARE(geri.kolonSayisi(), t.kolonSayisi());
        QCOMPARE(geri.satirSayisi(), 3);
        for (int k = 0; k < t.kolonSayisi(); ++k) {
            QCOMPARE(geri.kolon(k).ad, t.kolon(k).ad);
            QCOMPARE(geri.kolon(k).tip, t.kolon(k).tip);
            QCOMPARE(geri.kolon(k).boyut, t.kolon(k).boyut);
            QCOMPARE(geri.kolon(k).altTip, t.kolon(k).altTip);
            for (qsizetype r = 0; r < 3; ++r) {
                QCOMPARE(geri.bosMu(r, k), t.bosMu(r, k));
                QCOMPARE(geri.deger(r, k), t.deger(r, k));
            }
        }
    }

    void bosTabloBicimleri()
    {
        BellekTablo t;
        QVERIFY(t.yenidenTanimla({kolon(u"SIRANO"_s, DbxTipi::Int32)}));
        QVERIFY(t.doldurmayiBitir());
        // Yalin drops the descriptors of an empty table, so reading it back gives no columns;
        // Kolonlu keeps them with an empty value array each, so the read-back table is open with
        // one column and no rows.
        QCOMPARE(yaz(t, BosTabloBicimi::Yalin), std::string(R"({"table":[]})"));
        const std::string kolonlu = yaz(t);
        QCOMPARE(kolonlu,
                 std::string(R"({"table":[["SIRANO",6,0,0,0,4,4,0,true,false,0,false,)"
                             R"(false]],"SIRANO":[]})"));

        const BellekTablo kolonlar = tabloOku(kolonlu);
        QCOMPARE(kolonlar.kolonSayisi(), 1);
        QCOMPARE(kolonlar.satirSayisi(), 0);
        QVERIFY(kolonlar.acik());
        const BellekTablo yalin = tabloOku(R"({"table":[]})");
        QCOMPARE(yalin.kolonSayisi(), 0);
        QCOMPARE(yalin.satirSayisi(), 0);
    }

    // Inputs the reader accepts; each row gives the first row's cells and the number of rows
    // expected.
    void okunanlar_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("ilkSatir"); // the first row's cells, joined with '|'
        QTest::addColumn<int>("satirSayisi");
        // Value arrays may come before the descriptors; the reader matches them to columns by name
        // whatever the order.
        QTest::newRow("değerler tanımdan önce") << "{\"A\":[1,2],\"table\":[" + tanim("A", 6) +
                "," + tanim("B", 26) + "],\"B\":[\"x\",\"y\"]}"
                                                << u"1|x"_s << 2;
        // 2.0 and -0.0 are accepted in an integer column because neither has a fraction; the first
        // reads as 2.
        QTest::newRow("tam değerli ondalık tamsayıya")
            << "{\"table\":[" + tanim("A", 6) + "],\"A\":[2.0,-0.0]}" << u"2"_s << 2;
        // A number or a Boolean in a text column keeps its JSON spelling, trailing zero included.
        QTest::newRow("sayı metin kolonunda yazıldığı gibi")
            << "{\"table\":[" + tanim("A", 26) + "],\"A\":[12.50,true]}" << u"12.50"_s << 2;
        // An unknown key is skipped, even when its value is an object.
        QTest::newRow("bilinmeyen anahtar")
            << "{\"table\":[" + tanim("A", 6) + "],\"A\":[7],\"B\":{\"x\":1}}" << u"7"_s << 1;
        // A number in a date column is read as a day count: 43005.2916666667 gives 2017-09-27
        // 07:00.
        QTest::newRow("gün sayısı tarih olarak")
            << "{\"table\":[" + tanim("A", 11) + "],\"A\":[43005.2916666667]}"
            << u"2017-09-27T07:00:00.000"_s << 1;
        QTest::newRow("metin olarak not")
            << "{\"table\":[" + tanim("A", 3) + "],\"A\":[\"metin\"]}" << u"metin"_s << 1;
        // 1 and 0 read as true and false, and null is kept as a null cell, making three rows.
        QTest::newRow("mantıksal sayı olarak")
            << "{\"table\":[" + tanim("A", 4) + "],\"A\":[1,0,null]}" << u"true"_s << 3;
    }

    void okunanlar()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, ilkSatir);
        QFETCH(int, satirSayisi);
        const BellekTablo t = tabloOku(gorunum(json));
        QCOMPARE(t.satirSayisi(), satirSayisi);
        QStringList hucreler;
        for (int k = 0; k < t.kolonSayisi(); ++k) {
            const QVariant d = t.deger(0, k);
            // Dates are compared in ISO form with milliseconds; every other cell through
            // QVariant::toString.
            hucreler.append(d.typeId() == QMetaType::QDateTime
                                ? d.toDateTime().toString(Qt::ISODateWithMs)
                                : d.toString());
        }
        QCOMPARE(hucreler.join(u'|'), ilkSatir);
    }

    // Inputs that tabloOku must refuse by throwing UzakHata.
    void okunamayanlar_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray a = tanim("A", 6);
        const QByteArray b = tanim("B", 26);
        QTest::newRow("JSON değil") << QByteArray("{\"table\":[");
        QTest::newRow("nesne değil") << QByteArray("[1,2]");
        QTest::newRow("tanım yok") << QByteArray("{\"A\":[1]}");
        // Every value array must be as long as the others.
        QTest::newRow("dizi boyları farklı")
            << "{\"table\":[" + a + "," + b + "],\"A\":[1,2],\"B\":[\"x\"]}";
        // Every described column needs its own value array.
        QTest::newRow("bir kolonun dizisi yok") << "{\"table\":[" + a + "," + b + "],\"A\":[1]}";
        QTest::newRow("desteklenmeyen tip") << "{\"table\":[" + tanim("A", 37) + "],\"A\":[{}]}";
        // Column names clash regardless of case, so 'A' and 'a' count as the same name.
        QTest::newRow("tekrarlı kolon adı") << "{\"table\":[" + a + "," + tanim("a", 6) + "]}";
        // An integer column refuses a quoted number, unlike a text column.
        QTest::newRow("metin tamsayı kolonunda") << "{\"table\":[" + a + "],\"A\":[1,\"2\"]}";
        QTest::newRow("kesirli sayı tamsayı kolonunda") << "{\"table\":[" + a + "],\"A\":[2.5]}";
        // 2147483648 is one past the largest Int32.
        QTest::newRow("tamsayı taşar") << "{\"table\":[" + a + "],\"A\":[2147483648]}";
        // Blob values can be arrays of byte numbers, and each must be at most 255.
        QTest::newRow("bayt 255'ten büyük")
            << "{\"table\":[" + tanim("A", 3) + "],\"A\":[[1,256]]}";
        QTest::newRow("tarih bozuk")
            << "{\"table\":[" + tanim("A", 11) + "],\"A\":[\"27.09.2017\"]}";
        // A column's value must be an array, not a single value.
        QTest::newRow("değerler dizi değil") << "{\"table\":[" + a + "],\"A\":5}";
        // A second value array under the same key is refused rather than replacing the first.
        QTest::newRow("değerler iki kez") << "{\"table\":[" + a + "],\"A\":[1],\"A\":[2]}";
        // A descriptor holding only a name is incomplete.
        QTest::newRow("eksik tanım") << QByteArray("{\"table\":[[\"A\"]]}");
    }

    void okunamayanlar()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(UzakHata, tabloOku(gorunum(json)));
    }

    // Texts are unescaped from the JSON straight into the column, 16 bytes
    // at a time while they are plain ASCII: escapes and multi-byte
    // characters on either side of those blocks, nulls between texts, and a
    // number that sends the rest of the column down the value-by-value road.
    void metinler_data()
    {
        QTest::addColumn<QByteArray>("dizi"); // the column's values as JSON
        QTest::addColumn<QStringList>("beklenen"); // a null QString: a null cell
        const QString uzun = u"0123456789abcdef0123456789ABCDEF"_s;
        QTest::newRow("boş ve uzun ASCII")
            << "[\"\",\"" + uzun.toLatin1() + "\",\"x\"]" << QStringList {u""_s, uzun, u"x"_s};
        // Lengths around 16 and 32 put the escape or the multi-byte character just before, on or
        // just after a block boundary.
        for (const int n : {14, 15, 16, 17, 31, 32}) {
            const QByteArray on = uzun.left(n).toLatin1();
            QTest::newRow(qPrintable(u"%1 ASCII sonra kaçış"_s.arg(n)))
                << "[\"" + on + "\\u00e7\\\"" + on + "\"]"
                << QStringList {uzun.left(n) + u"ç\""_s + uzun.left(n)};
            // Raw UTF-8 of two, three and four bytes per character must be decoded as it stands.
            QTest::newRow(qPrintable(u"%1 ASCII sonra UTF-8"_s.arg(n))) << "[\"" + on + "ç€😀" + on +
                    "\"]" << QStringList {uzun.left(n) + u"ç€😀"_s + uzun.left(n)};
        }
        QTest::newRow("kısa kaçışlar")
            << QByteArray("[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]") << QStringList {u"\"\\/\b\f\n\r\t"_s};
        QTest::newRow("büyük harfli onaltılık ve sıfır")
            << QByteArray("[\"\\u00C7\\u0000x\"]") << QStringList {u"Ç"_s + QChar(0) + u"x"_s};
        // Surrogate pair escapes, in lower or upper case, combine into one character.
        QTest::newRow("vekil çifti kaçışla")
            << QByteArray("[\"a\\ud83d\\ude00b\",\"\\uD83D\\uDE00\"]")
            << QStringList {u"a😀b"_s, u"😀"_s};
        // A byte order mark at the start of the text is kept as U+FEFF, not stripped.
        QTest::newRow("baştaki BOM kalır")
            << QByteArray("[\"\xef\xbb\xbfx\"]") << QStringList {QChar(0xfeff) + u"x"_s};
        // Nulls between texts are recorded as null cells, so each later text stays on its own row.
        QTest::newRow("null metinler arasında")
            << QByteArray("[\"a\",null,\"b\",null]") << QStringList {u"a"_s, {}, u"b"_s, {}};
        // After the number the column is read value by value, and the remaining escape, null and
        // true must still come out right.
        QTest::newRow("sayıdan sonra tek tek")
            << QByteArray("[\"a\\u00e7\",12.50,\"b\\u00e7\",null,true]")
            << QStringList {u"aç"_s, u"12.50"_s, u"bç"_s, {}, u"true"_s};
    }

    void metinler()
    {
        QFETCH(QByteArray, dizi);
        QFETCH(QStringList, beklenen);
        const BellekTablo t =
            tabloOku(gorunum("{\"table\":[" + tanim("A", 26) + "],\"A\":" + dizi + "}"));
        QCOMPARE(t.satirSayisi(), beklenen.size());
        for (qsizetype r = 0; r < beklenen.size(); ++r) {
            // A null expected entry means a null cell, while an empty one means an empty text.
            QCOMPARE(t.bosMu(r, 0), beklenen[r].isNull());
            QCOMPARE(t.metin(r, 0), beklenen[r].isNull() ? QString() : beklenen[r]);
        }
    }

    // A bad escape is refused with the error it always had, naming its row;
    // so is a text column longer than the first (in place or value by value).
    void bozukMetinler_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("hata");
        const QByteArray a = tanim("A", 26);
        const QString uymaz = u"A kolonunun 2. satırındaki değer kolonun tipine uymuyor"_s;
        for (const char *kacis : {"\\ud83d", "\\ude00", "\\ud83dx", "\\ud83d\\u0041", "\\u12G4",
                                  "\\x", "\\u00", "0123456789abcdef\\uDC00"}) {
            QTest::newRow(kacis) << "{\"table\":[" + a + "],\"A\":[\"ok\",\"a" + kacis + "\"]}"
                                 << uymaz;
        }
        // Twenty values, far more than the single value of the first column.
        QByteArray yirmi = "[";
        for (int i = 0; i < 20; ++i)
            yirmi += i ? ",\"x\"" : "\"x\"";
        yirmi += "]";
        const QString farkli = u"Tablonun kolonlarında farklı sayıda değer var"_s;
        // The first column holds one value, so twenty texts in the next column must be refused
        // with the count message.
        QTest::newRow("metin kolonu ilkinden uzun") << "{\"table\":[" + tanim("B", 6) + "," + a +
                "],\"B\":[1],\"A\":" + yirmi + "}" << farkli;
        // The same length check through the number column's path, with yirmi's texts replaced by
        // 1.5 values.
        QTest::newRow("sayı kolonu ilkinden uzun") << "{\"table\":[" + a + "," + tanim("B", 7) +
                "],\"A\":[\"x\"],\"B\":" + yirmi.replace("\"x\"", "1.5") +
                "}" << farkli;
    }

    void bozukMetinler()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, hata);
        try {
            tabloOku(gorunum(json));
            QFAIL("read");
        } catch (const UzakHata &h) {
            // Both kinds of failure are Cevap errors, and the message must match exactly.
            QCOMPARE(h.tur(), UzakHata::Tur::Cevap);
            QCOMPARE(h.mesaj(), hata);
        }
    }

    // Number and Boolean columns are written in place until a value of
    // another form turns up; from there on each value goes as before.
    void sayilarYerindeVeTekTek_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QByteArray>("dizi");
        QTest::addColumn<QVariantList>("beklenen"); // an invalid QVariant: a null cell
        // In an Int32 column, 2.0 reads as 2 and true as 1, and the null after the first value
        // does not stop the rest.
        QTest::newRow("Int32") << 6 << QByteArray("[1,null,2.0,true,-3]")
                               << QVariantList {1, {}, 2, 1, -3};
        QTest::newRow("Int16 sınırda")
            << 5 << QByteArray("[32767,-32768,null]") << QVariantList {32767, -32768, {}};
        // 2^53 + 1 must stay exact in Int64, not be rounded the way a double would be.
        QTest::newRow("Int64") << 18 << QByteArray("[9007199254740993,null,-1]")
                               << QVariantList {9007199254740993LL, {}, -1LL};
        // UInt32 values compare as 64-bit integers, so 4294967295 fits.
        QTest::newRow("UInt32") << 13 << QByteArray("[4294967295,0]")
                                << QVariantList {4294967295LL, 0LL};
        // An exponent form such as -0.25e2 parses to -25.
        QTest::newRow("Double") << 7 << QByteArray("[1.5,null,2,-0.25e2]")
                                << QVariantList {1.5, {}, 2.0, -25.0};
        // In a Boolean column, 2 reads as true and 0 as false.
        QTest::newRow("Boolean") << 4 << QByteArray("[true,null,false,2,0]")
                                 << QVariantList {true, {}, false, true, false};
    }

    void sayilarYerindeVeTekTek()
    {
        QFETCH(int, tip);
        QFETCH(QByteArray, dizi);
        QFETCH(QVariantList, beklenen);
        const BellekTablo t =
            tabloOku(gorunum("{\"table\":[" + tanim("A", tip) + "],\"A\":" + dizi + "}"));
        QCOMPARE(t.satirSayisi(), beklenen.size());
        for (qsizetype r = 0; r < beklenen.size(); ++r) {
            // An invalid expected QVariant marks a null cell; values are compared only for the
            // other cells.
            QCOMPARE(t.bosMu(r, 0), !beklenen[r].isValid());
            if (beklenen[r].isValid())
                QCOMPARE(t.deger(r, 0), beklenen[r]);
        }
    }

    // Each bad value is in row 2, after a good one, so the message must name row 2 whichever path
    // reads it.
    void sayiHatalariSatiriniSoyler_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QByteArray>("dizi");
        QTest::newRow("Int16 taşar") << 5 << QByteArray("[1,32768]");
        QTest::newRow("UInt32 eksi") << 13 << QByteArray("[1,-1]");
        QTest::newRow("Double metin") << 7 << QByteArray("[1,\"1\"]");
        QTest::newRow("Boolean metin") << 4 << QByteArray("[true,\"true\"]");
        // An array in an Int32 column, after a null.
        QTest::newRow("Int32 dizi") << 6 << QByteArray("[null,[]]");
    }

    void sayiHatalariSatiriniSoyler()
    {
        QFETCH(int, tip);
        QFETCH(QByteArray, dizi);
        try {
            tabloOku(gorunum("{\"table\":[" + tanim("A", tip) + "],\"A\":" + dizi + "}"));
            QFAIL("read");
        } catch (const UzakHata &h) {
            QCOMPARE(h.mesaj(), u"A kolonunun 2. satırındaki değer kolonun tipine uymuyor"_s);
        }
    }

    // The column blocks a table lets go of go to the next table that needs
    // blocks of their size, whatever its columns hold: none of the old
    // values or nulls may show through. 300,000 rows make every block large.
    void eskiTablonunBloklariYeniyeKarismaz()
    {
        // n rows drive every column block to a large size.
        constexpr int n = 300000;
        // A column of n values; yaz(d, i) appends the i-th.
        const auto dizi = [&](auto yaz) {
            QByteArray d;
            // About ten bytes per value, so the array rarely has to grow.
            d.reserve(n * 10);
            d.append('[');
            for (int i = 0; i < n; ++i) {
                if (i)
                    d.append(',');
                yaz(d, i);
            }
            d.append(']');
            return d;
        };
        const auto tablo = [](const QByteArrayList &tanimlar, const QByteArrayList &diziler) {
            QByteArray json = "{\"table\":[" + tanimlar.join(',') + "]";
            for (qsizetype k = 0; k < diziler.size(); ++k)
                json.append(",\"").append(char('A' + k)).append("\":").append(diziler[k]);
            json.append('}');
            return json;
        };
        // Starts from an empty pool, so any block the new table reuses comes from the old table.
        BellekTablo::bloklariBirak();
        {
            // Old table: an Int32 column with nulls on even rows, and a text column of non-empty
            // texts.
            const QByteArray json =
                tablo({tanim("A", 6), tanim("B", 26)},
                      {dizi([](QByteArray &d, int i) {
                           if (i % 2)
                               d.append(QByteArray::number(i));
                           else
                               d.append("null");
                       }),
                       dizi([](QByteArray &d, int i) {
                           d.append("\"s").append(QByteArray::number(i)).append('"');
                       })});
            // eski is destroyed at the end of this scope, releasing its blocks before the second
            // table is read.
            const BellekTablo eski = tabloOku(gorunum(json));
            QCOMPARE(eski.satirSayisi(), n);
            QVERIFY(eski.bosMu(n - 2, 0));
            QCOMPARE(eski.metin(n - 1, 1), u"s%1"_s.arg(n - 1));
        }
        // New table over the same number of rows: a Double column with one null at row 7, an Int32
        // column of -i with no nulls, and a text column of empty texts, so any leftover null flag
        // or text byte from the old columns would show.
        const QByteArray json =
            tablo({tanim("A", 7), tanim("B", 6), tanim("C", 26)},
                  {dizi([](QByteArray &d, int i) {
                       if (i == 7)
                           d.append("null");
                       else
                           d.append(QByteArray::number(i)).append(".5");
                   }),
                   dizi([](QByteArray &d, int i) { d.append(QByteArray::number(-i)); }),
                   dizi([](QByteArray &d, int) { d.append("\"\""); })});
        const BellekTablo t = tabloOku(gorunum(json));
        QCOMPARE(t.satirSayisi(), n);
        // Checks every cell of every row and stops at the first wrong row.
        for (int i = 0; i < n; ++i) {
            if (t.bosMu(i, 0) != (i == 7) || (i != 7 && t.sayi(i, 0) != i + 0.5) || t.bosMu(i, 1) ||
                t.tamsayi(i, 1) != -i || t.bosMu(i, 2) || !t.metinGorunumu(i, 2).isEmpty())
                QFAIL(qPrintable(u"row %1"_s.arg(i)));
        }
        // Leaves the pool empty for any test that follows.
        BellekTablo::bloklariBirak();
    }

    // Each text reads as a UTC date-time or as no value: a space or a T may separate date and
    // time, the seconds or the whole time may be missing, and a time alone takes 1899-12-30 as its
    // date. The digits after the seconds are milliseconds, at most three of them, so .50 gives 50
    // and .123456 gives 123.
    void tarihlerHosgoruyleOkunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QDateTime>("beklenen"); // invalid: not a date
        auto z = [](int y, int a, int g, int s = 0, int d = 0, int sn = 0, int ms = 0) {
            return QDateTime(QDate(y, a, g), QTime(s, d, sn, ms), Qt::UTC);
        };
        QTest::newRow("tam") << QByteArray("2017-09-27 07:00:00.0") << z(2017, 9, 27, 7);
        QTest::newRow("milisaniye dolgusuz")
            << QByteArray("2017-09-27 07:00:00.50") << z(2017, 9, 27, 7, 0, 0, 50);
        QTest::newRow("uzun kesir")
            << QByteArray("2017-09-27 07:00:00.123456") << z(2017, 9, 27, 7, 0, 0, 123);
        // '.0' directly after the date is read as midnight.
        QTest::newRow("gece yarısı kısa") << QByteArray("2017-09-27.0") << z(2017, 9, 27);
        QTest::newRow("yalnız tarih") << QByteArray("2017-09-27") << z(2017, 9, 27);
        QTest::newRow("saniyesiz") << QByteArray("2017-09-27 07:05") << z(2017, 9, 27, 7, 5);
        QTest::newRow("T ayracı") << QByteArray("2017-09-27T07:05:03") << z(2017, 9, 27, 7, 5, 3);
        QTest::newRow("yalnız saat") << QByteArray("07:05:03") << z(1899, 12, 30, 7, 5, 3);
        // Out-of-range fields, another field order, trailing characters and an empty text all give
        // no value.
        QTest::newRow("geçersiz ay") << QByteArray("2017-13-01") << QDateTime();
        QTest::newRow("geçersiz saat") << QByteArray("2017-09-27 25:00:00") << QDateTime();
        QTest::newRow("başka biçim") << QByteArray("27.09.2017") << QDateTime();
        QTest::newRow("artık") << QByteArray("2017-09-27x") << QDateTime();
        QTest::newRow("boş") << QByteArray() << QDateTime();
    }

    void tarihlerHosgoruyleOkunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QDateTime, beklenen);
        const std::optional<QDateTime> z = tabloZamaniOku(gorunum(metin));
        QCOMPARE(z.has_value(), beklenen.isValid());
        if (z)
            QCOMPARE(*z, beklenen);
    }
};

// No application object is created; these tests do not need one.
QTEST_APPLESS_MAIN(TabloJsonTesti)
#include "tst_tablojson.moc"
