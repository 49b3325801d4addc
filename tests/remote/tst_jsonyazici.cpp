/*
 * Checks the JSON writer's output byte for byte: how texts from a QString or from UTF-8 are
 * escaped, how broken UTF-8 is replaced, how ondalikEkle formats doubles, and where commas fall
 * between chained values, keys and nested containers. Each escaping case runs the same text
 * through both metin and metinUtf8 and expects the same bytes, so the two paths must stay in step.
 * The number cases fix exact strings, and a seeded random run compares amounts with Qt's 'g'
 * conversion at 15 significant digits.
 */
#include <cmath>
#include <limits>

#include <QRandomGenerator>
#include <QTest>

#include "remote/jsonyazici.h"

using namespace Qt::StringLiterals;

class JsonYaziciTesti final : public QObject
{
    Q_OBJECT

private slots:
    void metinKacislari_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("düz") << u"ABC 123"_s << QByteArray("\"ABC 123\"");
        QTest::newRow("tırnak ve ters bölü") << u"a\"b\\c"_s << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("bölü") << u"12/34"_s << QByteArray("\"12\\/34\"");
        QTest::newRow("kontrol") << u"\b\f\n\r\t\x01"_s << QByteArray("\"\\b\\f\\n\\r\\t\\u0001\"");
        QTest::newRow("silme karakteri") << u"\x7F"_s << QByteArray("\"\\u007F\"");
        QTest::newRow("Türkçe") << u"ÇİĞÖŞÜ çığöşü"_s
                                << QByteArray("\"\\u00C7\\u0130\\u011E\\u00D6\\u015E\\u00DC "
                                              "\\u00E7\\u0131\\u011F\\u00F6\\u015F\\u00FC\"");
        QTest::newRow("vekil çifti")
            << QString::fromUtf8("a😀") << QByteArray("\"a\\uD83D\\uDE00\"");
        // A null QString writes an empty quoted string, not null.
        QTest::newRow("boş") << QString() << QByteArray("\"\"");
    }

    void metinKacislari()
    {
        QFETCH(QString, deger);
        QFETCH(QByteArray, beklenen);
        JsonYazici y;
        y.metin(deger);
        // With no argument, metin() gives back everything written so far; with an argument it
        // appends a quoted text value.
        QCOMPARE(QByteArray::fromStdString(y.metin()), beklenen);
        // The UTF-8 path escapes the same way.
        JsonYazici u;
        const QByteArray utf8 = deger.toUtf8();
        u.metinUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        QCOMPARE(QByteArray::fromStdString(u.metin()), beklenen);
    }

    void bozukUtf8YerineKonur()
    {
        JsonYazici y;
        y.metinUtf8("a\xC3\x28z\xF0\x9F"); // a broken two-byte and a cut four-byte sequence
        // The broken two-byte sequence costs one U+FFFD and leaves the '(' after it as itself; the
        // cut sequence at the end yields two replacements.
        QCOMPARE(QByteArray::fromStdString(y.metin()), QByteArray("\"a\\uFFFD(z\\uFFFD\\uFFFD\""));
    }

    // Fixed cases of the 15-significant-digit rule: plain notation while the exponent is small,
    // otherwise an uppercase E with no plus sign; minus zero prints as 0, and infinity and NaN
    // print as null because JSON has no number for them.
    void ondalikBicimi_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("sıfır") << 0.0 << QByteArray("0");
        QTest::newRow("eksi sıfır") << -0.0 << QByteArray("0");
        QTest::newRow("tam") << 18.0 << QByteArray("18");
        QTest::newRow("negatif kesir") << -2.75 << QByteArray("-2.75");
        // Five integer digits leave ten decimals for 15 significant digits, so the value rounds to
        // 43005.2916666667.
        QTest::newRow("15 hane") << 43005.291666666666 << QByteArray("43005.2916666667");
        // 0.1 + 0.2 is not exactly 0.3 as a double; rounding to 15 digits brings it back to 0.3.
        QTest::newRow("toplama hatası") << 0.1 + 0.2 << QByteArray("0.3");
        QTest::newRow("büyük tam") << 123456789012345.0 << QByteArray("123456789012345");
        QTest::newRow("üslü büyük") << 1e20 << QByteArray("1E20");
        // Sixteen integer digits exceed the 15 significant digits, so the value switches to E
        // notation and rounds to 1.23456789012346E15.
        QTest::newRow("16 haneli") << 1234567890123456.0 << QByteArray("1.23456789012346E15");
        QTest::newRow("küçük sabit") << 0.00001 << QByteArray("0.00001");
        QTest::newRow("üslü küçük") << 1.5e-7 << QByteArray("1.5E-7");
        QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << QByteArray("null");
        QTest::newRow("sayı değil") << std::nan("") << QByteArray("null");
        QTest::newRow("kuruş") << 0.05 << QByteArray("0.05");
        QTest::newRow("fiyat") << 106.2 << QByteArray("106.2");
        QTest::newRow("negatif kuruş") << -1234567.89 << QByteArray("-1234567.89");
        // The tiny leftover of 0.1 + 0.2 - 0.3 is not snapped to zero; it prints in E notation.
        QTest::newRow("kuruşa yakın") << 0.1 + 0.2 - 0.3 << QByteArray("5.55111512312578E-17");
        QTest::newRow("13 hane") << 9999999999999.99 << QByteArray("9999999999999.99");
    }

    // Amounts (whole hundredths, the common case) come out as the 15-digit
    // rule gives them: against Qt's own conversion, which uses plain notation
    // in the same range.
    void tutarlarGenelKuralaUyar()
    {
        // A fixed seed makes the 200,000 cases the same on every run.
        QRandomGenerator r(7);
        for (int i = 0; i < 200000; ++i) {
            // Cents below two billion, and every third value is multiplied by 37 so amounts also
            // pass the 32-bit range.
            const double kurus = double(r.bounded(2'000'000'000)) * (i % 3 ? 1 : 37);
            // Dividing by 100 gives whole hundredths; odd i keep the sign and even i turn
            // negative.
            double deger = kurus / 100 * (i % 2 ? 1 : -1);
            if (i % 5 == 0)
                deger = deger * 1.18; // not whole hundredths: the general rule
            std::string s;
            JsonYazici::ondalikEkle(s, deger);
            const QByteArray beklenen =
                deger == 0 ? QByteArray("0") : QByteArray::number(deger, 'g', 15);
            // The failure message prints the input with 17 digits, which is enough to tell
            // neighbouring doubles apart.
            if (QByteArray::fromStdString(s) != beklenen)
                QFAIL(
                    qPrintable(u"%1: %2, beklenen %3"_s.arg(deger, 0, 'g', 17)
                                   .arg(QString::fromStdString(s), QString::fromLatin1(beklenen))));
        }
    }

    void ondalikBicimi()
    {
        QFETCH(double, deger);
        QFETCH(QByteArray, beklenen);
        std::string s;
        JsonYazici::ondalikEkle(s, deger);
        QCOMPARE(QByteArray::fromStdString(s), beklenen);
    }

    // Chained calls return the writer, which places the commas itself: between array items and
    // between key-value pairs, never after an opening bracket, before a closing one or after a
    // key.
    void virgullerYerindedir()
    {
        JsonYazici y;
        y.nesneBasla()
            .anahtar("a")
            .tamsayi(-5)
            .anahtar("b")
            .diziBasla()
            .mantiksal(true)
            .bos()
            .diziBasla()
            .diziBitir()
            .nesneBasla()
            .nesneBitir()
            .diziBitir()
            .anahtar(u"ç"_s)
            .baytlar(std::string_view("\x00\x7F\xFF", 3))
            .nesneBitir();
        // baytlar writes each byte as an unsigned number, so 0xFF becomes 255, and a QString key
        // is escaped like any other text.
        QCOMPARE(QByteArray::fromStdString(y.metin()),
                 QByteArray("{\"a\":-5,\"b\":[true,null,[],{}],\"\\u00E7\":[0,127,255]}"));
    }
};

QTEST_APPLESS_MAIN(JsonYaziciTesti)
#include "tst_jsonyazici.moc"
