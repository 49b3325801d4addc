// Quick order from a list: reading the lines, the window against the server program (a pasted
// list with every state, the basket afterwards, a CSV file through the Turkish file dialog, an
// .xlsx file), and the one-search-per-code road of a server without the batch method.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/gorunum.h"
#include "catalog/hizlisiparis.h"
#include "catalog/hizlisiparisu.h"
#include "catalog/stokayarintiu.h"
#include "catalog/tablodosyasi.h"
#include "remote/proxim.h"
#include "remote/uzakhata.h"
#include "tests/catalog/katalogekrani.h"
#include "tests/destek/pencereizleyici.h"

using namespace Qt::StringLiterals;

using Durumlar = QList<HizliDurum>;

namespace {

Durumlar durumlar(const QList<HizliSatir> &satirlar)
{
    Durumlar d;
    for (const HizliSatir &s : satirlar)
        d << s.durum();
    return d;
}

// The stock numbers each code or line matched.
QList<QList<int>> stoknolar(const KodEslesmeleri &eslesmeler)
{
    QList<QList<int>> l;
    for (const QList<HizliAday> &adaylar : eslesmeler) {
        QList<int> n;
        for (const HizliAday &a : adaylar)
            n << a.stokno;
        l << n;
    }
    return l;
}

QList<QList<int>> stoknolar(const QList<HizliSatir> &satirlar)
{
    KodEslesmeleri eslesmeler;
    for (const HizliSatir &s : satirlar)
        eslesmeler << s.adaylar;
    return stoknolar(eslesmeler);
}

QString hucre(const QTableWidget *t, int satir, int kolon)
{
    return t->item(satir, kolon) ? t->item(satir, kolon)->text() : QString();
}

// The quick-order window of a catalogue screen, its check run to the end.
THizliSiparis *pencereyiAc(KatalogEkrani &e)
{
    e.kabuk.menuEylemi(MenuOgesi::HizliSiparis)->trigger();
    return e.katalog->hizliSiparis();
}

bool denetle(THizliSiparis *h)
{
    QSignalSpy bitti(h, &THizliSiparis::denetlendi);
    h->kontrolDugmesi()->click();
    return bitti.count() > 0 || bitti.wait(20000);
}

} // namespace

class HizliSiparisTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(QtCevirileriniKur());
    }

    // --- reading a list ---

    void listeOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QStringList>("miktarlar");
        QTest::addColumn<QStringList>("butunler");
        QTest::addColumn<QList<int>>("satirNolari");
        QTest::newRow("code and quantity")
            << u"FR-10001 2"_s << QStringList {u"FR-10001"_s} << QStringList {u"2"_s}
            << QStringList {u"FR-10001 2"_s} << QList<int> {1};
        QTest::newRow("no quantity")
            << u"  FR-10001  "_s << QStringList {u"FR-10001"_s} << QStringList {QString()}
            << QStringList {QString()} << QList<int> {1};
        // The last group of a spaced OEM number may be a quantity: both are looked up.
        QTest::newRow("spaced code")
            << u"0 986 494 104"_s << QStringList {u"0 986 494"_s} << QStringList {u"104"_s}
            << QStringList {u"0 986 494 104"_s} << QList<int> {1};
        QTest::newRow("word at the end is code")
            << u"FL 10003 ABC"_s << QStringList {u"FL 10003 ABC"_s} << QStringList {QString()}
            << QStringList {QString()} << QList<int> {1};
        QTest::newRow("spreadsheet with header, blank lines")
            << u"Kod\tMiktar\r\n\r\nFR-10001\t3\r\nFL 10003\t\r\n"_s
            << QStringList {u"FR-10001"_s, u"FL 10003"_s} << QStringList {u"3"_s, QString()}
            << QStringList {QString(), QString()} << QList<int> {3, 4};
        QTest::newRow("semicolons, bad quantity kept")
            << u"FR-10001;0\nFL 10003;iki"_s << QStringList {u"FR-10001"_s, u"FL 10003"_s}
            << QStringList {u"0"_s, u"iki"_s} << QStringList {QString(), QString()}
            << QList<int> {1, 2};
        QTest::newRow("empty code cell skipped")
            << u";5\nFR-10001;1"_s << QStringList {u"FR-10001"_s} << QStringList {u"1"_s}
            << QStringList {QString()} << QList<int> {2};
    }
    void listeOku()
    {
        QFETCH(QString, metin);
        QStringList kodlar, miktarlar, butunler;
        QList<int> satirNolari;
        for (const HizliSatir &s : HizliListeOku(metin)) {
            kodlar << s.kod;
            miktarlar << s.miktarMetni;
            butunler << s.butunKod;
            satirNolari << s.satirNo;
        }
        QTEST(kodlar, "kodlar");
        QTEST(miktarlar, "miktarlar");
        QTEST(butunler, "butunler");
        QTEST(satirNolari, "satirNolari");
    }

    void miktar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("miktar"); // 0: not valid
        QTest::newRow("empty is one") << QString() << 1;
        QTest::newRow("whole") << u" 12 "_s << 12;
        QTest::newRow("spreadsheet decimals") << u"2,00"_s << 2;
        QTest::newRow("point decimals") << u"2.0"_s << 2;
        QTest::newRow("the editor's most") << u"10000"_s << 10000;
        QTest::newRow("above") << u"10001"_s << 0;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("negative") << u"-1"_s << 0;
        QTest::newRow("fraction") << u"2,5"_s << 0;
        QTest::newRow("word") << u"iki"_s << 0;
    }
    void miktar()
    {
        QFETCH(QString, metin);
        QFETCH(int, miktar);
        QCOMPARE(HizliMiktarOku(metin).value_or(0), miktar);
    }

    void csvOku()
    {
        const QList<QStringList> satirlar =
            CsvOku(u"Kod,Adet\r\n\"FR,10001\",2\n\"a \"\"b\"\"\",\n"_s);
        QCOMPARE(satirlar,
                 (QList<QStringList> {
                     {u"Kod"_s, u"Adet"_s}, {u"FR,10001"_s, u"2"_s}, {u"a \"b\""_s, QString()}}));
        QCOMPARE(CsvOku(u"A;1\nB;2"_s), (QList<QStringList> {{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}}));
    }

    // --- against the server ---

    // A pasted list with a found line, a spaced OEM number, an unknown code, a code of two
    // items and an invalid quantity: each shown with its state and the dealer's price; the
    // dealer picks one of the two, corrects the quantity in the table, and adds; the basket
    // holds what was added, at the account's prices, and the unknown line stays in the list.
    void yapistirilanListe()
    {
        KatalogEkrani e;
        e.kabuk.pencere()->show();
        PencereIzleyici c;
        THizliSiparis *h = pencereyiAc(e);
        QVERIFY(h);
        QVERIFY(h->isVisible());
        QVERIFY(!h->sepeteEkleDugmesi()->isEnabled());
        h->metin()->setPlainText(
            u"FR-10001 2\n0 986 494 104\nXX-99999 1\n51712-1C000 3\nFL 10003;0\n"_s);
        QVERIFY(denetle(h));
        QCOMPARE(durumlar(h->satirlar()),
                 (Durumlar {HizliDurum::Bulundu, HizliDurum::Bulundu, HizliDurum::Bulunamadi,
                            HizliDurum::BirdenCok, HizliDurum::MiktarGecersiz}));
        QCOMPARE(stoknolar(h->satirlar()), (QList<QList<int>> {{1}, {1}, {}, {2, 4}, {3}}));
        QCOMPARE(h->satirlar()[1].kod, u"0 986 494 104"_s);
        QCOMPARE(h->satirlar()[1].miktar(), 1);

        QTableWidget *t = h->tablo();
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(hucre(t, 0, 3), u"Bulundu"_s);
        QCOMPARE(hucre(t, 0, 4), u"FR-10001"_s);
        QCOMPARE(hucre(t, 0, 7), u"90,00"_s); // 100 less the account's 10 %
        QCOMPARE(hucre(t, 0, 8), u"106,20"_s);
        QCOMPARE(hucre(t, 0, 9), u"Var"_s);
        QCOMPARE(hucre(t, 1, 2), u"1"_s);
        QCOMPARE(hucre(t, 2, 3), u"Bulunamadı"_s);
        QCOMPARE(hucre(t, 3, 3), u"2 ürün eşleşti: seçiniz"_s);
        QCOMPARE(hucre(t, 4, 3), u"Miktar geçersiz"_s);
        QCOMPARE(hucre(t, 4, 7), u"80,00"_s); // the campaign price
        QCOMPARE(h->ozet()->text(),
                 u"Bulunan: 2    Bulunamayan: 1    Birden çok eşleşen: 1    "
                 "Miktarı geçersiz: 1"_s);
        QVERIFY(h->sepeteEkleDugmesi()->isEnabled());
        EkranGoruntusuAl(h, "hizli-siparis");

        // The second of the two items, chosen with the keyboard.
        auto *secim = qobject_cast<QComboBox *>(t->cellWidget(3, 4));
        QVERIFY(secim);
        QCOMPARE(secim->count(), 3);
        QVERIFY(secim->itemText(2).startsWith(u"0986494104X - FREN BALATASI ARKA"_s));
        QTest::keyClick(secim, Qt::Key_Down);
        QTest::keyClick(secim, Qt::Key_Down);
        QCOMPARE(h->satirlar()[3].aday()->stokno, 4);
        QCOMPARE(hucre(t, 3, 3), u"Bulundu"_s);
        // The quantity corrected in its cell.
        t->item(4, 2)->setText(u"4"_s);
        QCOMPARE(h->satirlar()[4].durum(), HizliDurum::Bulundu);

        QSignalSpy eklendi(h, &THizliSiparis::eklemeBitti);
        QTest::keyClick(h, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(eklendi.count() > 0 || eklendi.wait(20000));
        QCOMPARE(c.gorulenler,
                 QStringList {u"Uyarı: 4 satır sepete eklendi.\n1 satır eklenmedi; "
                              "listede duruyor."_s});
        QCOMPARE(h->satirlar().size(), 1);
        QCOMPARE(h->satirlar()[0].kod, u"XX-99999"_s);
        QCOMPARE(h->metin()->toPlainText(), u"XX-99999\t1"_s);

        // Two lines of item 1 make one basket line of 3, each at the account's price.
        const BellekTablo &sepet = e.sepet();
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 3);
        struct Beklenen
        {
            int stokno;
            double miktar, fiyat, indirim;
        };
        for (const Beklenen &b :
             {Beklenen {1, 3, 100, 10}, Beklenen {4, 3, 50, 10}, Beklenen {3, 4, 80, 0}}) {
            const qsizetype s = sepet.ara(sepet.kolonIndeksi(u"STOKNO"), b.stokno);
            QVERIFY2(s >= 0, qPrintable(QString::number(b.stokno)));
            QCOMPARE(sepet.sayi(s, sepet.kolonIndeksi(u"MIKTAR")), b.miktar);
            QCOMPARE(sepet.sayi(s, sepet.kolonIndeksi(u"BIRIMFIYAT")), b.fiyat);
            QCOMPARE(sepet.sayi(s, sepet.kolonIndeksi(u"INDIRIMORANI1")), b.indirim);
        }

        // Nothing left to add: a warning, nothing sent.
        c.gorulenler.clear();
        h->SepeteEkle();
        QCOMPARE(c.gorulenler, QStringList {u"Uyarı: Sepete eklenecek satır yok"_s});
    }

    // A line the basket refuses (above a million with what is there) keeps the server's
    // message; the others go in.
    void sepetinReddettigiSatir()
    {
        KatalogEkrani e;
        PencereIzleyici c;
        e.sunucu.vt()->yurut(
            "INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih)"
            " VALUES (1, 2, 999999, 200, 1, '2024-01-01 00:00:00')");
        THizliSiparis *h = pencereyiAc(e);
        h->metin()->setPlainText(u"FR.10002 5\nFR-10001 1"_s);
        QVERIFY(denetle(h));
        QSignalSpy eklendi(h, &THizliSiparis::eklemeBitti);
        h->sepeteEkleDugmesi()->click();
        QVERIFY(eklendi.count() > 0 || eklendi.wait(20000));
        QCOMPARE(h->satirlar().size(), 1);
        QVERIFY2(h->satirlar()[0].hata.contains(u"miktar en az"_s),
                 qPrintable(h->satirlar()[0].hata));
        QVERIFY(hucre(h->tablo(), 0, 3).startsWith(u"Eklenemedi: "_s));
        QCOMPARE(c.gorulenler.size(), 1);
        QVERIFY(c.gorulenler[0].startsWith(u"Uyarı: 1 satır sepete eklendi."_s));
    }

    // A CSV file through the file dialog, which speaks Turkish.
    void csvDosyasi()
    {
        KatalogEkrani e;
        e.kabuk.pencere()->show();
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(u"liste.csv"_s);
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.write("\xEF\xBB\xBFKod;Adet\r\nFR.10002;2\r\n\"FL 10003\";1\r\n\"YOK;KOD\";1\r\n");
        dosya.close();

        PencereIzleyici c;
        QString iptal;
        c.pencere = [&](QDialog *d) {
            auto *secici = qobject_cast<QFileDialog *>(d);
            QVERIFY(secici);
            iptal =
                secici->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            secici->setDirectory(dizin.path());
            // The listing fills in the background: the picture is taken once it shows the file
            // (or after a few tries), then the file is chosen.
            auto *liste = secici->findChild<QTreeView *>(u"treeView"_s);
            auto *bekleme = new QTimer(secici);
            connect(bekleme, &QTimer::timeout, secici, [=, deneme = 0]() mutable {
                if (liste && liste->model()->rowCount(liste->rootIndex()) == 0 && ++deneme < 100)
                    return;
                bekleme->stop();
                EkranGoruntusuAl(secici, "dosya-secici");
                // Typed into the name box, as a user would; QFileDialog's own check runs.
                secici->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(yol);
                static_cast<QDialog *>(secici)->accept();
            });
            bekleme->start(20);
        };
        THizliSiparis *h = pencereyiAc(e);
        QSignalSpy bitti(h, &THizliSiparis::denetlendi);
        h->dosyaDugmesi()->click();
        QVERIFY(bitti.count() > 0 || bitti.wait(20000));
        QCOMPARE(c.gorulenler, QStringList {u"Sipariş Listesi Aç"_s});
        QCOMPARE(iptal, u"İptal"_s);
        QCOMPARE(stoknolar(h->satirlar()), (QList<QList<int>> {{2}, {3}, {}}));
        QCOMPARE(h->satirlar()[0].miktar(), 2);
        QCOMPARE(h->satirlar()[2].kod, u"YOK;KOD"_s);
        QCOMPARE(h->metin()->toPlainText(), u"FR.10002\t2\nFL 10003\t1\nYOK;KOD\t1"_s);
    }

    // The first sheet of a workbook: shared strings, numbers, an inline string.
    void xlsxDosyasi()
    {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(u"liste.xlsx"_s);
        const char *betik = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w')
z.writestr('[Content_Types].xml', '<Types/>')
z.writestr('xl/sharedStrings.xml', '<sst xmlns="x"><si><t>Kod</t></si><si><t>Miktar</t></si>'
           '<si><r><t>FR-</t></r><r><t>10001</t></r></si></sst>')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="x"><sheetData>'
           '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
           '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>3</v></c></row>'
           '<row r="3"><c r="A3"><v>8691000000028</v></c><c r="C3"><v>9</v></c></row>'
           '<row r="4"><c r="B4"><v>7</v></c><c r="A4" t="inlineStr"><is><t>FL 10003</t></is></c></row>'
           '</sheetData></worksheet>')
z.close()
)";
        QCOMPARE(QProcess::execute(u"python3"_s, {u"-c"_s, QString::fromUtf8(betik), yol}), 0);
        const std::optional<QList<QStringList>> satirlar = TabloDosyasiOku(yol);
        QVERIFY(satirlar);
        QCOMPARE(*satirlar,
                 (QList<QStringList> {{u"Kod"_s, u"Miktar"_s},
                                      {u"FR-10001"_s, u"3"_s},
                                      {u"8691000000028"_s, QString(), u"9"_s},
                                      {u"FL 10003"_s, u"7"_s}}));
        QString hata;
        QVERIFY(!TabloDosyasiOku(dizin.filePath(u"yok.xlsx"_s), &hata));
        QVERIFY(hata.contains(u"okunamadı"_s));
    }

    // A server without the batch method gets one stock search per code; both roads find the
    // same items.
    void tekTekArama()
    {
        KatalogEkrani e;
        const QStringList kodlar = {u"fr-10001"_s,      u"51712 1C000"_s, u"FR1000"_s,
                                    u"4050000000013"_s, u"BALATA"_s,      u"ab"_s,
                                    u"FR-10005"_s};
        KodEslesmeleri toplu, tekTek;
        bool tekTekOldu = true;
        QVERIFY(e.oturum.cagir([&](TServerMethods1Client &p) {
            toplu = KodlariAra(p, 1, e.oturum.bilgiKopyasi(), kodlar, &tekTekOldu);
            tekTek = KodlariTekTekAra(p, e.oturum.bilgiKopyasi(), kodlar);
        }));
        QVERIFY(!tekTekOldu);
        QCOMPARE(stoknolar(toplu), (QList<QList<int>> {{1}, {2, 4}, {}, {1}, {6}, {}, {}}));
        // The stock row carries the first barcode only: item 1's second one is not seen.
        QCOMPARE(stoknolar(tekTek), (QList<QList<int>> {{1}, {2, 4}, {}, {}, {6}, {}, {}}));
        QCOMPARE(toplu[0][0].net, tekTek[0][0].net);
        QVERIFY(UzakHata(UzakHata::Tur::Sunucu,
                         u"TServerMethods1.HizliSiparisAra method not found in the server method "
                         "list"_s)
                    .metotYok());
        QVERIFY(!UzakHata(UzakHata::Tur::Sunucu,
                          u"HizliSiparisAra: bu cari için işlem yetkiniz "
                          "yok"_s)
                     .metotYok());
    }

    // --- scanner and keyboard ---

    void barkodaBenzer_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("barkod");
        QTest::newRow("EAN-13") << u"8691000000028"_s << true;
        QTest::newRow("EAN-8 with blanks") << u" 40500001 "_s << true;
        QTest::newRow("seven digits") << u"4050000"_s << false;
        QTest::newRow("code") << u"FR-10001"_s << false;
        QTest::newRow("spaced OEM") << u"0 986 494 104"_s << false;
    }
    void barkodaBenzer()
    {
        QFETCH(QString, metin);
        QTEST(BarkodaBenzer(metin), "barkod");
    }

    // A scanner types the barcode and Enter into the search box: the one item's line editor
    // opens, Enter takes the quantity, and the basket has the line, all from the keyboard. A
    // barcode-like text of several items only lists them.
    void barkodOkutulur()
    {
        KatalogEkrani e;
        e.kabuk.pencere()->show();
        PencereIzleyici c;
        int acilan = 0;
        c.pencere = [&](QDialog *d) {
            auto *editor = qobject_cast<Tstokayarinti *>(d);
            QVERIFY(editor);
            ++acilan;
            QCOMPARE(editor->adet()->value(), 1);
            editor->adet()->setValue(4);
            QTest::keyClick(editor->adet(), Qt::Key_Return);
        };
        QSignalSpy bitti(e.katalog->stokListesi(), &StokListesi::aramaBitti);
        QLineEdit *kutu = e.serit()->araedit();
        kutu->setFocus();
        QTest::keyClicks(kutu, u"4050000000013"_s); // item 1's second barcode
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(bitti.wait(20000));
        QTRY_COMPARE(acilan, 1);
        QTRY_COMPARE(e.sepet().satirSayisi(), 1);
        QCOMPARE(e.sepet().sayi(0, e.sepet().kolonIndeksi(u"MIKTAR")), 4.0);
        QCOMPARE(e.sepet().tamsayi(0, e.sepet().kolonIndeksi(u"STOKNO")), 1);

        // Digits that begin two items' codes: the list shows both, no editor opens.
        kutu->clear();
        QTest::keyClicks(kutu, u"09864941"_s);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(bitti.wait(20000));
        QCOMPARE(e.stok().satirSayisi(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(acilan, 1);
    }
};

QTEST_MAIN(HizliSiparisTesti)
#include "tst_hizlisiparis.moc"
