/*
 * Tests the Excel export of a data grid: the file-name extension rule, the contents of the written
 * workbook, cancelling, the overwrite question and a failed write. ExceleAktar opens a modal save
 * dialog, so each test first arms dialoguYanitla, whose timer answers the dialog from inside its
 * event loop. The export's error and question messages go to handlers that record them in fields,
 * and yanit_ gives the answer to any question. cleanupTestCase puts the previous handlers back.
 * The grid reads the shared basket table, and the tests read written workbooks back through
 * xlsOku.
 */
#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ortak/bellektablo.h"
#include "tests/izgara/ornekler.h"
#include "tests/izgara/xlsokuyucu.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/izgarasuzgeci.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// Answers the save dialog once it is up: the action fills it in and closes it.
void dialoguYanitla(std::function<void(QFileDialog *)> eylem)
{
    // The timer has no parent and polls every 10 ms, because the dialog runs its own event loop
    // inside ExceleAktar. On the first tick that finds a file dialog as the active modal widget,
    // it stops and deletes itself, so the action runs only once.
    auto *zamanlayici = new QTimer;
    zamanlayici->setInterval(10);
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, eylem] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            zamanlayici->stop();
            zamanlayici->deleteLater();
            eylem(dialog);
        }
    });
    zamanlayici->start();
}

void adlaKaydet(const QString &dosya)
{
    // As the user does: goes to the folder and types the name. (selectFile
    // leaves a name box that has the focus untouched.)
    dialoguYanitla([dosya](QFileDialog *dialog) {
        const QFileInfo bilgi(dosya);
        dialog->setDirectory(bilgi.absolutePath());
        // The name box is found by its object name. If it is absent, QVERIFY fails the test and
        // returns from the lambda before accepting.
        auto *ad = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(ad);
        ad->setText(bilgi.fileName());
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
    });
}

} // namespace

class ExceleAktarTesti final : public QObject
{
    Q_OBJECT

    Sepet sepet_;
    // Declared after sepet_, so it binds to a table that has already been built.
    BellekTablo &tablo_ = sepet_.tablo;
    // One temporary folder serves all tests, and files from earlier tests stay in it; tests
    // therefore compare against what was already there or use names of their own.
    QTemporaryDir klasor_;
    // Holds the handlers that were in place before initTestCase; cleanupTestCase reinstalls them.
    ExcelMesajlari oncekiMesajlar_;
    QStringList hatalar_;
    QStringList sorular_;
    // The answer that every recorded question returns; each test that can be asked a question sets
    // it before exporting.
    bool yanit_ = false;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(klasor_.isValid());

        // Installs the two recording handlers and keeps the ones they replace, so they can be
        // restored later.
        oncekiMesajlar_ =
            ExcelMesajlariniKur({[this](QWidget *, const QString &hata) { hatalar_.append(hata); },
                                 [this](QWidget *, const QString &soru) {
                                     sorular_.append(soru);
                                     return yanit_;
                                 }});
    }

    void cleanupTestCase() { ExcelMesajlariniKur(oncekiMesajlar_); }

    void init()
    {
        // Cleared before each test, so its counts start at zero.
        hatalar_.clear();
        sorular_.clear();
    }

    void uzantiXlsOlur_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("yazilan");
        // Each row pairs a chosen path with the path that is written. The last extension of the
        // file name, in any case, becomes .xls. A dot inside a folder name or a leading dot is not
        // an extension, so .xls is appended there.
        QTest::newRow("uzantısız") << u"/a/sepet"_s << u"/a/sepet.xls"_s;
        QTest::newRow("xlsx") << u"/a/sepet.xlsx"_s << u"/a/sepet.xls"_s;
        QTest::newRow("büyük harf") << u"/a/sepet.XLS"_s << u"/a/sepet.xls"_s;
        QTest::newRow("başka uzantı") << u"/a/rapor.2024.txt"_s << u"/a/rapor.2024.xls"_s;
        QTest::newRow("noktalı klasör") << u"/a/b.c/sepet"_s << u"/a/b.c/sepet.xls"_s;
        QTest::newRow("gizli dosya") << u"/a/.sepet"_s << u"/a/.sepet.xls"_s;
    }

    void uzantiXlsOlur()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, yazilan);
        QCOMPARE(xlsUzantisi(secilen), yazilan);
    }

    // The shown columns in their order, the filtered rows in the grid's order, typed.
    void izgaraGorundugoGibiYazilir()
    {
        // Reading the workbook back needs python3-xlrd, so without it the test is skipped instead
        // of failing.
        if (!xlrdKurulu())
            QSKIP("python3-xlrd is not installed (scripts/bagimliliklar.sh test installs it)");
        VeriIzgarasi izgara;
        izgara.kolonlariAyarla(
            {kolon(u"STOKADI"_s, u"Stok Açıklama"_s), kolon(u"MIKTAR"_s, u"Miktar"_s).sayi(),
             kolon(u"NETTUTAR"_s, u"Net Tutar"_s).sayi(), kolon(u"MARKA"_s, u"Marka"_s).gizli(),
             kolon(u"DURUM"_s, u"Durum"_s)
                 .ikonlu({}, {{0, u"Yok"_s}, {1, u"Var"_s}, {3, u"Yolda"_s}}),
             kolon(u"TARIH"_s, u"Tarih"_s)});
        izgara.tabloyaBagla(&tablo_);
        // Keeps the Bosch and Castrol rows and sorts them by amount, descending: Şanzıman yağı
        // 2000, Fren balatası 1234.5, Conta 0.5. Çamurluk and filtre (Valeo) drop out.
        izgara.suzgecAyarla(u"MARKA", {u"Bosch"_s, u"Castrol"_s});
        izgara.suzgec()->sort(izgara.kolonIndeksi(u"NETTUTAR"), Qt::DescendingOrder);

        const QString secilen = klasor_.filePath(u"sepet.xlsx"_s);
        adlaKaydet(secilen);
        ExceleAktar(&izgara);
        QVERIFY(hatalar_.isEmpty());
        // The dialog confirmed sepet.xlsx, but only sepet.xls is written.
        QVERIFY(!QFile::exists(secilen));
        const QString dosya = klasor_.filePath(u"sepet.xls"_s);
        QVERIFY(QFile::exists(dosya));

        QString hata;
        const auto kitap = xlsOku(dosya, &hata);
        QVERIFY2(kitap, qPrintable(hata));
        const QJsonArray satirlar = (*kitap)[u"sayfalar"_s][0][u"satirlar"_s].toArray();
        // One header row plus the three filtered rows.
        QCOMPARE(satirlar.size(), 4);
        QStringList basliklar;
        for (const QJsonValue &h : satirlar[0].toArray())
            basliklar.append(h[u"v"_s].toString());
        // MARKA is hidden, so it is left out; Durum moves to index 3 and Tarih to index 4.
        QCOMPARE(basliklar,
                 (QStringList {u"Stok Açıklama"_s, u"Miktar"_s, u"Net Tutar"_s, u"Durum"_s,
                               u"Tarih"_s}));
        QStringList adlar;
        for (int r = 1; r < satirlar.size(); ++r)
            adlar.append(satirlar[r][0][u"v"_s].toString());
        QCOMPARE(adlar, (QStringList {u"Şanzıman yağı"_s, u"Fren balatası"_s, u"Conta"_s}));
        // Row 2 is Fren balatası: quantity 2 and amount 1234.5, and the amount cell carries the
        // money format as its format string.
        QCOMPARE(satirlar[2][1][u"v"_s].toDouble(), 2.0);
        QCOMPARE(satirlar[2][2][u"t"_s].toInt(), 2);
        QCOMPARE(satirlar[2][2][u"v"_s].toDouble(), 1234.5);
        QCOMPARE(satirlar[2][2][u"b"_s].toString(), u"#,###,##0.00"_s);
        // Row 3 is Conta: status code 3 is written as its text, and the date is written as year,
        // month and day followed by zero time parts.
        QCOMPARE(satirlar[3][3][u"v"_s].toString(), u"Yolda"_s);
        QCOMPARE(satirlar[3][4][u"t"_s].toInt(), 3);
        QCOMPARE(satirlar[3][4][u"v"_s].toArray(), (QJsonArray {2024, 3, 3, 0, 0, 0}));
    }

    void vazgecilinceHicbirSeyYazilmaz()
    {
        VeriIzgarasi izgara;
        izgara.tabloyaBagla(&tablo_);
        const QStringList once = QDir(klasor_.path()).entryList(QDir::Files);
        // Cancelling must leave the folder's file list unchanged and raise neither an error nor a
        // question.
        dialoguYanitla([](QFileDialog *dialog) { dialog->reject(); });
        ExceleAktar(&izgara);
        QCOMPARE(QDir(klasor_.path()).entryList(QDir::Files), once);
        QVERIFY(hatalar_.isEmpty());
        QVERIFY(sorular_.isEmpty());
    }

    // The dialog confirmed "liste.xlsx"; "liste.xls" is another file and is
    // replaced only when the user says so.
    void uzantisiDegisenAdVarsaSorulur()
    {
        const QString eski = klasor_.filePath(u"liste.xls"_s);
        {
            QFile f(eski);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski");
        }
        VeriIzgarasi izgara;
        izgara.tabloyaBagla(&tablo_);

        // The first pass answers no: one question naming liste.xls is asked, and the old four-byte
        // content stays.
        yanit_ = false;
        adlaKaydet(klasor_.filePath(u"liste.xlsx"_s));
        ExceleAktar(&izgara);
        QCOMPARE(sorular_.size(), 1);
        QVERIFY(sorular_[0].contains(u"liste.xls"_s));
        QFile f(eski);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        f.close();

        // The second pass answers yes: a second question is asked, and the file grows past 512
        // bytes, so a workbook has replaced the old content.
        yanit_ = true;
        adlaKaydet(klasor_.filePath(u"liste.xlsx"_s));
        ExceleAktar(&izgara);
        QCOMPARE(sorular_.size(), 2);
        QVERIFY(QFileInfo(eski).size() > 512);
        QVERIFY(hatalar_.isEmpty());
    }

    void yazilamayanDosyaHataMetniniGosterir()
    {
        // A folder named klasor.xls sits where the file should go, so the write fails. yanit_ is
        // true, so a replace question, if asked, does not stop the export.
        QVERIFY(QDir(klasor_.path()).mkdir(u"klasor.xls"_s));
        VeriIzgarasi izgara;
        izgara.tabloyaBagla(&tablo_);
        yanit_ = true;
        adlaKaydet(klasor_.filePath(u"klasor"_s));
        ExceleAktar(&izgara);
        // Expects exactly one error, and it must name the path. The folder must survive, and no
        // file starting with klasor, hidden ones included, may be left behind.
        QCOMPARE(hatalar_.size(), 1);
        QVERIFY2(hatalar_[0].contains(u"klasor.xls"_s), qPrintable(hatalar_[0]));
        QVERIFY(QFileInfo(klasor_.filePath(u"klasor.xls"_s)).isDir());
        QVERIFY(
            QDir(klasor_.path()).entryList({u"klasor*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(ExceleAktarTesti)
#include "tst_exceleaktar.moc"
