/*
 * Checks number formatting, two-decimal rounding, number parsing and the money pattern on table
 * columns. Data-driven rows of pattern, value and expected text are formatted with a Turkish
 * locale, which groups with '.' and marks decimals with ','. IkiHaneyeYuvarla is checked against
 * fixed rows, against a random sweep that formats each value and reads it back, and against NaN
 * and infinity. Tests that call QLocale::setDefault set it back to the C locale at the end, so
 * later tests start from the same default.
 */
#include <cmath>
#include <limits>

#include <QRandomGenerator>
#include <QTest>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"

using namespace Qt::StringLiterals;

// The fixed Turkish locale is passed explicitly to most calls, so results do not depend on the
// process default locale.
class BicimTesti final : public QObject
{
    Q_OBJECT

    const QLocale turkce {QLocale::Turkish, QLocale::Turkey};

private slots:
    // Each row gives a pattern, a value and the exact text SayiBicimle must return under the
    // Turkish locale.
    void desenler_data()
    {
        QTest::addColumn<QString>("desen");
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("beklenen");

        const QString para = ParaBicimi.toString();
        const QString yuvarlama = YuvarlamaBicimi.toString();
        const QString ikiHane = u"#,###,##00.00"_s;
        QTest::newRow("para, grup") << para << 1234567.891 << u"1.234.567,89"_s;
        QTest::newRow("para, küsurat") << para << 1234.5 << u"1.234,50"_s;
        QTest::newRow("para, sıfırın altı") << para << 0.5 << u"0,50"_s;
        QTest::newRow("para, sıfır") << para << 0.0 << u"0,00"_s;
        QTest::newRow("para, eksi") << para << -1234.567 << u"-1.234,57"_s;
        // A negative value that rounds to zero prints as zero with no minus sign.
        QTest::newRow("para, eksi sıfıra yuvarlanır") << para << -0.004 << u"0,00"_s;
        // The rounding carry adds a digit, and with it a new group: 999999.996 becomes
        // 1.000.000,00.
        QTest::newRow("para, taşan yuvarlama") << para << 999999.996 << u"1.000.000,00"_s;
        QTest::newRow("para, yedi haneden uzun")
            << para << 123456789012.0 << u"123.456.789.012,00"_s;
        // The double nearest 2.675 lies just below it, so it rounds down; the double nearest 2.345
        // lies just above, so it rounds up.
        QTest::newRow("para, 2.675 yarının altında saklanır") << para << 2.675 << u"2,67"_s;
        QTest::newRow("para, 2.345 yarının üstünde saklanır") << para << 2.345 << u"2,35"_s;
        // 0.125 and -0.625 are exact in binary, so these rows show that a true half rounds away
        // from zero.
        QTest::newRow("para, tam yarı uzağa") << para << 0.125 << u"0,13"_s;
        QTest::newRow("para, eksi tam yarı uzağa") << para << -2.5 / 4 << u"-0,63"_s;
        // A '#' before the decimal point prints no digit for a zero integer part, so 0.5 gives
        // ",50".
        QTest::newRow("yuvarlama, baştaki sıfır yok") << yuvarlama << 0.5 << u",50"_s;
        QTest::newRow("yuvarlama, grup") << yuvarlama << 1234.5 << u"1.234,50"_s;
        QTest::newRow("yuvarlama, sıfır") << yuvarlama << 0.0 << u",00"_s;
        // Two '0' placeholders force at least two integer digits, so 5 gives "05,00".
        QTest::newRow("iki hane, tek basamak") << ikiHane << 5.0 << u"05,00"_s;
        QTest::newRow("iki hane, grup") << ikiHane << 12345.0 << u"12.345,00"_s;
        QTest::newRow("gruplamasız") << u"0.00"_s << 1234.5 << u"1234,50"_s;
        QTest::newRow("isteğe bağlı ondalık") << u"0.##"_s << 2.5 << u"2,5"_s;
        QTest::newRow("ondalık kalmayınca ayırıcı yok") << u"0.##"_s << 2.0 << u"2"_s;
        // With no decimal places, 2.5 rounds away from zero to 3.
        QTest::newRow("ondalıksız yuvarlama") << u"#,##0"_s << 2.5 << u"3"_s;
        // A lone '#' prints nothing for zero, so the result is an empty string.
        QTest::newRow("yalnız # ve sıfır") << u"#"_s << 0.0 << QString();
        QTest::newRow("metin ekleri") << u"#,##0.00 'TL'"_s << 1500.0 << u"1.500,00 TL"_s;
        // A second section formats negatives with its own signs, and the value is printed without
        // its minus.
        QTest::newRow("eksi bölüm") << u"0.00;(0.00)"_s << -3.5 << u"(3,50)"_s;
        QTest::newRow("sıfır bölümü") << u"0.00;-0.00;'yok'"_s << 0.0 << u"yok"_s;
        // An empty negative section falls back to the first section, which then adds the minus
        // itself.
        QTest::newRow("boş eksi bölüm ilkini kullanır") << u"0.00;;'yok'"_s << -1.0 << u"-1,00"_s;
        // A ';' inside quotes is literal text and does not start a new section.
        QTest::newRow("tırnak içinde noktalı virgül") << u"0 'a;b'"_s << 7.0 << u"7 a;b"_s;
        // Even with no integer placeholder, a non-zero integer part is still printed in full.
        QTest::newRow("ondalık yeri yok") << u".00"_s << 12.5 << u"12,50"_s;
        // An empty pattern selects general formatting; 0.1 + 0.2 is not exactly 0.3 in binary, yet
        // it prints as "0,3".
        QTest::newRow("genel") << QString() << 1234.5 << u"1234,5"_s;
        QTest::newRow("genel, ikili gürültü") << QString() << 0.1 + 0.2 << u"0,3"_s;
        QTest::newRow("genel, tamsayı") << QString() << 42.0 << u"42"_s;
        QTest::newRow("genel, eksi") << QString() << -0.25 << u"-0,25"_s;
        // Very large and very small values switch to exponent form with 'E' and no '+' sign.
        QTest::newRow("genel, büyük") << QString() << 1e20 << u"1E20"_s;
        QTest::newRow("genel, küçük") << QString() << 1.5e-7 << u"1,5E-7"_s;
        QTest::newRow("genel, 15 hane") << QString() << 123456789012345.0 << u"123456789012345"_s;
        // NaN and infinity print as fixed words whatever the pattern.
        QTest::newRow("NaN") << para << std::numeric_limits<double>::quiet_NaN() << u"NAN"_s;
        QTest::newRow("eksi sonsuz")
            << para << -std::numeric_limits<double>::infinity() << u"-INF"_s;
    }

    void desenler()
    {
        QFETCH(QString, desen);
        QFETCH(double, deger);
        QFETCH(QString, beklenen);
        QCOMPARE(SayiBicimle(deger, desen, turkce), beklenen);
    }

    // The explicit C locale gives ',' groups and a '.' decimal point. SayiBicimi::uygula with no
    // locale argument follows QLocale::setDefault.
    void ayiricilarYereldenGelir()
    {
        QCOMPARE(SayiBicimle(1234567.891, ParaBicimi, QLocale::c()), u"1,234,567.89"_s);
        QLocale::setDefault(turkce);
        QCOMPARE(SayiBicimi(ParaBicimi).uygula(1234.5), u"1.234,50"_s);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(SayiBicimi(ParaBicimi).uygula(1234.5), u"1,234.50"_s);
    }

    // Rows pair an input with the double that IkiHaneyeYuvarla must return exactly.
    void yuvarlama_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("2.345 yarının üstünde saklanır") << 2.345 << 2.35;
        QTest::newRow("2.355 yarının altında saklanır") << 2.355 << 2.35;
        QTest::newRow("2.675 yarının altında saklanır") << 2.675 << 2.67;
        QTest::newRow("0.5 kalır") << 0.5 << 0.5;
        QTest::newRow("eksi") << -1234.567 << -1234.57;
        QTest::newRow("tam yarı uzağa") << 0.125 << 0.13;
        QTest::newRow("eksi tam yarı uzağa") << -0.125 << -0.13;
        // 1.005 is stored just below the half, so it rounds down to 1.0.
        QTest::newRow("1.005 yarının altında") << 1.005 << 1.0;
        QTest::newRow("taşma") << 9.999 << 10.0;
        QTest::newRow("grup ayırıcısı atılır") << 1234567.891 << 1234567.89;
        QTest::newRow("sıfır") << 0.0 << 0.0;
        // 1e17 has no fractional part to round, so it comes back unchanged.
        QTest::newRow("büyük") << 1e17 << 1e17;
    }

    // Each row runs once under the C default and once under the Turkish default.
    void yuvarlama()
    {
        QFETCH(double, deger);
        QFETCH(double, beklenen);
        QCOMPARE(IkiHaneyeYuvarla(deger), beklenen);
        // The process locale must not change the result.
        QLocale::setDefault(turkce);
        QCOMPARE(IkiHaneyeYuvarla(deger), beklenen);
        QLocale::setDefault(QLocale::c());
    }

    // The quick way for most values gives what the text gives, near halves
    // and exact halves included.
    void yuvarlamaMetninkiyleAyni()
    {
        const SayiBicimi bicim(YuvarlamaBicimi);
        const QLocale c = QLocale::c();
        // A fixed seed makes every run test the same values, so a failure can be reproduced.
        QRandomGenerator r(11);
        for (int i = 0; i < 300000; ++i) {
            // Integers below 100000000 divided by 1000 give values up to 99999.999 with three
            // decimals, so many lie exactly on or beside a half hundredth.
            double deger = double(r.bounded(100'000'000)) / 1000; // halves of hundredths
            // The other two thirds of the values are either scaled by 1.00 to 1.39 or drawn across
            // magnitudes up to about 1e11 and shifted by 5, which also makes some negative.
            if (i % 3 == 1)
                deger = deger * (1 + double(r.bounded(40)) / 100); // prices with VAT
            else if (i % 3 == 2)
                deger = r.generateDouble() * std::pow(10.0, r.bounded(12)) - 5;
            // Group separators are removed before parsing. If parsing still fails, the unrounded
            // value stands in, and the comparison below then catches the mismatch.
            const double metinden =
                SayiOku(bicim.uygula(deger, c).remove(c.groupSeparator()), c).value_or(deger);
            // The failure message prints 17 significant digits, enough to recover the exact
            // failing double.
            if (IkiHaneyeYuvarla(deger) != metinden)
                QFAIL(qPrintable(QString::number(deger, 'g', 17)));
        }
    }

    void yuvarlamaSonluOlmayaniBirakir()
    {
        // NaN is checked with std::isnan because NaN never compares equal to itself.
        QVERIFY(std::isnan(IkiHaneyeYuvarla(std::nan(""))));
        QCOMPARE(IkiHaneyeYuvarla(std::numeric_limits<double>::infinity()),
                 std::numeric_limits<double>::infinity());
    }

    // Rows give text, whether SayiOku must accept it, and the value it must return under the
    // Turkish locale.
    void okuma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("para") << u"1.234.567,89"_s << true << 1234567.89;
        // A leading decimal separator with no integer digits is accepted, with or without a minus
        // sign.
        QTest::newRow("baştaki ayırıcı") << u",50"_s << true << 0.5;
        QTest::newRow("eksi baştaki ayırıcı") << u"-,50"_s << true << -0.5;
        QTest::newRow("boşluklar") << u"  12,5 "_s << true << 12.5;
        QTest::newRow("üs") << u"1,5E-7"_s << true << 1.5e-7;
        QTest::newRow("boş") << QString() << false << 0.0;
        QTest::newRow("yalnız ayırıcı") << u","_s << false << 0.0;
        // Two decimal separators, trailing letters and an exponent without digits are all
        // rejected.
        QTest::newRow("iki ondalık ayırıcı") << u"1,2,3"_s << false << 0.0;
        QTest::newRow("harf") << u"12a"_s << false << 0.0;
        QTest::newRow("eksik üs") << u"1E"_s << false << 0.0;
    }

    void okuma()
    {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        QFETCH(double, beklenen);
        const auto deger = SayiOku(metin, turkce);
        // The value is compared only for accepted text, because a rejected parse returns an empty
        // optional.
        QCOMPARE(deger.has_value(), gecerli);
        if (gecerli)
            QCOMPARE(*deger, beklenen);
    }

    // Values with at most two decimals must read back exactly after formatting with either
    // pattern, including texts with no leading zero such as ",50".
    void bicimVeOkumaGidipGelir()
    {
        for (const double d : {0.5, -1234.57, 1234567.89, 0.01, 99999999.99}) {
            QCOMPARE(SayiOku(SayiBicimle(d, ParaBicimi, turkce), turkce), d);
            QCOMPARE(SayiOku(SayiBicimle(d, YuvarlamaBicimi, turkce), turkce), d);
        }
    }

    // ParaBicimiUygula must give ParaBicimi only to the Double columns, and it replaces a Double
    // column's existing "0.0" pattern. Currency, Bcd, Int32 and WideString columns stay empty.
    void paraBicimiYalnizDoubleAlanlara()
    {
        BellekTablo t;
        auto kolon = [](const QString &ad, DbxTipi tip, const QString &bicim = {}) {
            KolonTanimi k;
            k.ad = ad;
            k.tip = tip;
            k.gorunumBicimi = bicim;
            return k;
        };
        // yenidenTanimla returns whether the definition was accepted; the kolon(n) indexes below
        // follow the order of this list.
        QVERIFY(t.yenidenTanimla({kolon(u"FIYAT"_s, DbxTipi::Double),
                                  kolon(u"KUR"_s, DbxTipi::Currency), kolon(u"BCD"_s, DbxTipi::Bcd),
                                  kolon(u"ADET"_s, DbxTipi::Int32),
                                  kolon(u"ADI"_s, DbxTipi::WideString),
                                  kolon(u"ISKONTO"_s, DbxTipi::Double, u"0.0"_s)}));
        ParaBicimiUygula(t);
        QCOMPARE(t.kolon(0).gorunumBicimi, ParaBicimi.toString());
        QVERIFY(t.kolon(1).gorunumBicimi.isEmpty());
        QVERIFY(t.kolon(2).gorunumBicimi.isEmpty());
        QVERIFY(t.kolon(3).gorunumBicimi.isEmpty());
        QVERIFY(t.kolon(4).gorunumBicimi.isEmpty());
        QCOMPARE(t.kolon(5).gorunumBicimi, ParaBicimi.toString());
    }
};

// No application object is created; these tests need no event loop.
QTEST_APPLESS_MAIN(BicimTesti)
#include "tst_bicim.moc"
