// Text folding and the search key: the one definition the search box, the server's index and
// the demo data share.
#include <QTest>

#include "ortak/metin.h"
#include "ortak/musteritipi.h"
#include "ortak/onaltilik.h"

using namespace Qt::StringLiterals;

class MetinTesti final : public QObject
{
    Q_OBJECT

private slots:
    // The folded form is upper case with Turkish letters and circumflexes mapped to plain ASCII.
    // The key is the folded form with spaces and separators also removed.
    void katlama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("katli");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("Turkish letters")
            << u"çağ ışık İĞNE öşü"_s << u"CAG ISIK IGNE OSU"_s << u"CAGISIKIGNEOSU"_s;
        // Lowercase i folds to plain I, not the dotted capital a Turkish upper-casing would give.
        QTest::newRow("i is I, never İ") << u"fiat"_s << u"FIAT"_s << u"FIAT"_s;
        QTest::newRow("circumflex") << u"kâğıt î û"_s << u"KAGIT I U"_s << u"KAGITIU"_s;
        // Spaces, '-', '.' and '/' all disappear from the key, while the folded form keeps them.
        QTest::newRow("separators")
            << u"0 986-494.104/ş"_s << u"0 986-494.104/S"_s << u"0986494104S"_s;
        QTest::newRow("Ç and Ş in a code") << u"ÇŞ-10"_s << u"CS-10"_s << u"CS10"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void katlama()
    {
        QFETCH(QString, metin);
        QFETCH(QString, katli);
        QFETCH(QString, anahtar);
        QCOMPARE(aramaKatla(metin), katli);
        QCOMPARE(kodAnahtari(metin), anahtar);
        // Folding twice changes nothing: a folded search text meets a folded index.
        QCOMPARE(aramaKatla(katli), katli);
        QCOMPARE(kodAnahtari(katli), anahtar);
    }

    // Words split on spaces, hyphens, commas and slashes, are folded, and a repeated word is kept
    // once at its first position. Text made only of separators gives an empty list.
    void kelimeler()
    {
        QCOMPARE(aramaKelimeleri(u"  fren-balatası, FREN  ön/takım "),
                 QStringList({u"FREN"_s, u"BALATASI"_s, u"ON"_s, u"TAKIM"_s}));
        QVERIFY(aramaKelimeleri(u" -/. "_s).isEmpty());
    }

    // Types 1, 2 and 3 count as personnel whatever the code, even an empty one. Type 0 with a
    // lowercase "bdm" code and type 4 do not.
    void personel_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("cariKod");
        QTest::addColumn<bool>("personel");
        QTest::newRow("dealer") << 0 << u"120.34.0001"_s << false;
        QTest::newRow("representative") << 1 << u"120.34.0001"_s << true;
        QTest::newRow("staff") << 2 << QString() << true;
        QTest::newRow("BDM in the middle") << 3 << u"X.BDM.1"_s << true;
        QTest::newRow("bdm in lower case") << 0 << u"bdm.34"_s << false;
        QTest::newRow("type 4") << 4 << u"120"_s << false;
    }
    void personel()
    {
        QFETCH(int, tip);
        QFETCH(QString, cariKod);
        QFETCH(bool, personel);
        QCOMPARE(personelGorunumu(tip, cariKod), personel);
    }

    // Hex digits of either case map to their values, and any other character gives -1.
    void onaltilik()
    {
        QCOMPARE(onaltilikDeger('0'), 0);
        QCOMPARE(onaltilikDeger('9'), 9);
        QCOMPARE(onaltilikDeger('a'), 10);
        QCOMPARE(onaltilikDeger('F'), 15);
        QCOMPARE(onaltilikDeger('g'), -1);
        QCOMPARE(onaltilikDeger(' '), -1);
    }
};

// Creates a core application without GUI support before running the slots.
QTEST_GUILESS_MAIN(MetinTesti)
#include "tst_metin.moc"
