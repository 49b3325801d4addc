// The picture text of the opening advertisements and announcements: hexadecimal digits, two per
// byte, read from the start.
#include <QTest>

#include "ortak/resimmetni.h"

using namespace Qt::StringLiterals;

using Baytlar = std::optional<QByteArray>;
Q_DECLARE_METATYPE(Baytlar)

class ResimMetniTesti final : public QObject
{
    Q_OBJECT

private slots:
    void coz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<Baytlar>("baytlar"); // none: no picture
        QTest::newRow("empty") << QString() << Baytlar(QByteArray());
        QTest::newRow("pairs") << u"FFD8FF00"_s << Baytlar(QByteArray("\xFF\xD8\xFF\x00", 4));
        QTest::newRow("lower and mixed case") << u"abCd0f"_s << Baytlar(QByteArray("\xAB\xCD\x0F"));
        QTest::newRow("odd: the last digit alone") << u"ABC"_s << Baytlar(QByteArray("\xAB\x0C"));
        QTest::newRow("one digit") << u"7"_s << Baytlar(QByteArray("\x07"));
        QTest::newRow("letter past F") << u"A0G1"_s << Baytlar();
        QTest::newRow("blank inside") << u"A0 1"_s << Baytlar();
        QTest::newRow("trailing blank") << u"A0 "_s << Baytlar();
        QTest::newRow("odd and not a digit") << u"A0x"_s << Baytlar();
        QTest::newRow("not ASCII") << u"A٣"_s << Baytlar(); // Arabic-Indic three
        QTest::newRow("full-width digit") << u"１２"_s << Baytlar();
        QTest::newRow("0x prefix") << u"0x41"_s << Baytlar();
    }
    void coz()
    {
        QFETCH(QString, metin);
        QTEST(ResimMetniniCoz(metin), "baytlar");
    }

    void yazVeGeriOku()
    {
        QByteArray hepsi;
        for (int b = 0; b < 256; ++b)
            hepsi.append(char(b));
        const QString metin = ResimMetni(hepsi);
        QCOMPARE(metin.size(), 512);
        QCOMPARE(metin.first(6), u"000102"_s);
        QCOMPARE(metin.last(4), u"FEFF"_s);
        QCOMPARE(ResimMetniniCoz(metin), Baytlar(hepsi));
        QCOMPARE(ResimMetni({}), QString());
    }
};

QTEST_GUILESS_MAIN(ResimMetniTesti)
#include "tst_resimmetni.moc"
