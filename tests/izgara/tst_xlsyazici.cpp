/*
 * Tests XlsYazici by writing .xls files into a temporary folder and reading them back with xlsOku,
 * which returns a JSON workbook whose "sayfalar" array holds each sheet's name ("ad"), rows
 * ("satirlar") and bold flags ("kalin"). xlsHucresi picks one cell by sheet, row and column,
 * giving its type "t", value "v" and format "b". Each test builds a writer from column
 * descriptions, adds rows with satirEkle, then calls kaydet, which returns nullopt on success and
 * an error text otherwise. initTestCase skips the whole run when xlrdKurulu reports false, because
 * every check depends on that reader.
 */
#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ortak/xlsyazici.h"
#include "tests/izgara/xlsokuyucu.h"

using namespace Qt::StringLiterals;

namespace {

// These are the cell type codes the reader puts in "t"; an empty cell reports 0, as the checks on
// empty cells show.
constexpr int metinTuru = 1;
constexpr int sayiTuru = 2;
constexpr int tarihTuru = 3;

// Builds the six-element [year, month, day, hour, minute, second] array the reader gives as the
// value of a date cell.
QJsonArray tarih(int y, int a, int g, int s = 0, int d = 0, int sn = 0)
{
    return {y, a, g, s, d, sn};
}

} // namespace

class XlsYaziciTesti final : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor_;

    // Returns an empty object after printing the reader's error, so a failed read makes the later
    // comparisons fail instead of stopping the test.
    QJsonObject oku(const QString &dosya)
    {
        QString hata;
        const auto kitap = xlsOku(dosya, &hata);
        if (!kitap)
            qWarning().noquote() << hata;
        return kitap.value_or(QJsonObject());
    }

private slots:
    void initTestCase()
    {
        if (!xlrdKurulu())
            QSKIP("python3-xlrd is not installed (scripts/bagimliliklar.sh test installs it)");
        // Every output file of the run goes into this folder, which is deleted with the object.
        QVERIFY(klasor_.isValid());
    }

    // Every cell type comes back as what it was, with its format.
    void hucreTurleriGeriOkunur()
    {
        // Each column is {header, type, number format, width}; an empty format is read back as
        // "General" (see column 2).
        XlsYazici yazici({{u"Açıklama"_s, XlsTuru::Metin, {}, 200},
                          {u"Net Tutar"_s, XlsTuru::Sayi, u"#,###,##0.00"_s, 90},
                          {u"Miktar"_s, XlsTuru::Sayi, {}, 0},
                          {u"Tarih"_s, XlsTuru::Tarih, {}, 0},
                          {u"Zaman"_s, XlsTuru::TarihSaat, {}, 0},
                          {u"Saat"_s, XlsTuru::Saat, {}, 0}});
        // Turkish letters check that text survives the round trip; the 1899-12-30 value carries
        // only a time, for the Saat column.
        yazici.satirEkle({u"Şanzıman yağı İĞÜçöı"_s, 1234567.891, 3.0,
                          QDateTime(QDate(2023, 2, 28), QTime()),
                          QDateTime(QDate(2017, 9, 27), QTime(7, 5, 9)),
                          QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58))});
        // Empty cells stay empty; a date the 1900 system cannot hold goes as text.
        yazici.satirEkle({std::monostate(), -0.5, std::monostate(),
                          QDateTime(QDate(1900, 2, 28), QTime()), QString(), std::monostate()});
        const QString dosya = klasor_.filePath(u"türler.xls"_s);
        // nullopt means the save succeeded; any returned text is an error.
        QCOMPARE(yazici.kaydet(dosya), std::nullopt);

        const QJsonObject kitap = oku(dosya);
        const QJsonArray sayfalar = kitap[u"sayfalar"_s].toArray();
        QCOMPARE(sayfalar.size(), 1);
        QCOMPARE(sayfalar[0][u"ad"_s].toString(), u"Sayfa1"_s);
        // Three rows: the header and the two added rows.
        QCOMPARE(sayfalar[0][u"satirlar"_s].toArray().size(), 3);
        const QStringList basliklar {u"Açıklama"_s, u"Net Tutar"_s, u"Miktar"_s,
                                     u"Tarih"_s,    u"Zaman"_s,     u"Saat"_s};
        for (int c = 0; c < basliklar.size(); ++c) {
            QCOMPARE(xlsHucresi(kitap, 0, 0, c)[u"v"_s].toString(), basliklar[c]);
            // Every header cell is flagged bold.
            QCOMPARE(sayfalar[0][u"kalin"_s][c].toInt(), 1);
        }

        QCOMPARE(xlsHucresi(kitap, 0, 1, 0)[u"v"_s].toString(), u"Şanzıman yağı İĞÜçöı"_s);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 1)[u"t"_s].toInt(), sayiTuru);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 1)[u"v"_s].toDouble(), 1234567.891);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 1)[u"b"_s].toString(), u"#,###,##0.00"_s);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 2)[u"v"_s].toDouble(), 3.0);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 2)[u"b"_s].toString(), u"General"_s);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 3)[u"t"_s].toInt(), tarihTuru);
        QCOMPARE(xlsHucresi(kitap, 0, 1, 3)[u"v"_s].toArray(), tarih(2023, 2, 28));
        QCOMPARE(xlsHucresi(kitap, 0, 1, 4)[u"v"_s].toArray(), tarih(2017, 9, 27, 7, 5, 9));
        QCOMPARE(xlsHucresi(kitap, 0, 1, 5)[u"t"_s].toInt(), tarihTuru);
        // A time with no day comes back with year, month and day all zero.
        QCOMPARE(xlsHucresi(kitap, 0, 1, 5)[u"v"_s].toArray(), tarih(0, 0, 0, 23, 59, 58));

        // std::monostate writes no value, so the cell reads as empty (type 0).
        QCOMPARE(xlsHucresi(kitap, 0, 2, 0)[u"t"_s].toInt(), 0);
        QCOMPARE(xlsHucresi(kitap, 0, 2, 1)[u"v"_s].toDouble(), -0.5);
        QCOMPARE(xlsHucresi(kitap, 0, 2, 3)[u"t"_s].toInt(), metinTuru);
        // The date is stored as text in day.month.year form, not as a date cell.
        QCOMPARE(xlsHucresi(kitap, 0, 2, 3)[u"v"_s].toString(), u"28.02.1900"_s);
        // An empty QString in a date-time column also leaves the cell empty.
        QCOMPARE(xlsHucresi(kitap, 0, 2, 4)[u"t"_s].toInt(), 0);
    }

    // Many and long texts spill over record limits: split strings, the
    // repeated flag after a split, and the index of the string table.
    void uzunVeCokMetinBolunurVeBozulmaz()
    {
        // Only the first column's text goes through the string table; the second column's number
        // keeps the row order checkable.
        XlsYazici yazici({{u"Metin"_s, XlsTuru::Metin, {}, 0}, {u"Sıra"_s, XlsTuru::Sayi, {}, 0}});
        QStringList metinler;
        for (int i = 0; i < 3000; ++i) {
            // Plain and Turkish texts alternate, so both widths cross record ends.
            QString s = i % 2 ? u"ürün-%1-ĞŞ"_s.arg(i) : u"urun-%1"_s.arg(i);
            // Rows 7, 507, …, 2507 get 5000 + i extra characters, so six texts from 5,007 to 7,507
            // characters longer each cross record limits.
            if (i % 500 == 7)
                s += QString(5000 + i, i % 2 ? u'ş' : u'x');
            metinler.append(s);
            yazici.satirEkle({s, double(i)});
        }
        // The repeated text makes row 3001 reuse row 11's string entry.
        yazici.satirEkle({metinler[10], 10.0}); // a repeat shares its string
        const QString dosya = klasor_.filePath(u"metinler.xls"_s);
        QCOMPARE(yazici.kaydet(dosya), std::nullopt);

        const QJsonObject kitap = oku(dosya);
        const QJsonArray satirlar = kitap[u"sayfalar"_s][0][u"satirlar"_s].toArray();
        // 3002 = one header + 3000 rows + the repeated row.
        QCOMPARE(satirlar.size(), 3002);
        for (int i = 0; i < metinler.size(); ++i) {
            // i + 1 skips the header row.
            QCOMPARE(satirlar[i + 1][0][u"v"_s].toString(), metinler[i]);
            QCOMPARE(satirlar[i + 1][1][u"v"_s].toDouble(), double(i));
        }
        QCOMPARE(satirlar[3001][0][u"v"_s].toString(), metinler[10]);
    }

    // A sheet holds 65,536 rows; the rest go on in the next with the header again.
    void satirlarSonrakiSayfayaTasar()
    {
        XlsYazici yazici({{u"No"_s, XlsTuru::Sayi, {}, 0}});
        const int satirSayisi = 70000;
        for (int i = 0; i < satirSayisi; ++i)
            yazici.satirEkle({double(i)});
        const QString dosya = klasor_.filePath(u"büyük.xls"_s);
        QCOMPARE(yazici.kaydet(dosya), std::nullopt);

        const QJsonObject kitap = oku(dosya);
        const QJsonArray sayfalar = kitap[u"sayfalar"_s].toArray();
        QCOMPARE(sayfalar.size(), 2);
        QCOMPARE(sayfalar[1][u"ad"_s].toString(), u"Sayfa2"_s);
        // The first sheet is full: one header plus 65,535 data rows.
        QCOMPARE(sayfalar[0][u"satirlar"_s].toArray().size(), 65536);
        // The second sheet holds the header again plus 70000 − 65535 = 4465 data rows, 4466 rows
        // in all.
        QCOMPARE(sayfalar[1][u"satirlar"_s].toArray().size(), satirSayisi - 65535 + 1);
        QCOMPARE(xlsHucresi(kitap, 1, 0, 0)[u"v"_s].toString(), u"No"_s);
        // Sheet 1's last row (index 65535) holds value 65534, the 65,535th number written.
        QCOMPARE(xlsHucresi(kitap, 0, 65535, 0)[u"v"_s].toDouble(), 65534.0);
        QCOMPARE(xlsHucresi(kitap, 1, 1, 0)[u"v"_s].toDouble(), 65535.0);
        // Row 4465 of sheet 2 is the last one and holds 69999.
        QCOMPARE(xlsHucresi(kitap, 1, satirSayisi - 65535, 0)[u"v"_s].toDouble(),
                 double(satirSayisi - 1));
    }

    void yazilamayanDosyaHataVeriVeIzBirakmaz_data()
    {
        QTest::addColumn<QString>("goreli");
        // The parent folder does not exist.
        QTest::newRow("olmayan klasör") << u"yok/dosya.xls"_s;
        // The target name is an existing folder, made below.
        QTest::newRow("klasörün kendisi") << u"klasor.xls"_s;
    }

    void yazilamayanDosyaHataVeriVeIzBirakmaz()
    {
        QFETCH(QString, goreli);
        QTemporaryDir yer;
        QVERIFY(QDir(yer.path()).mkdir(u"klasor.xls"_s));
        // Hidden entries are listed too, so a leftover temporary file would change the list.
        const QStringList once =
            QDir(yer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        XlsYazici yazici({{u"A"_s, XlsTuru::Metin, {}, 0}});
        yazici.satirEkle({u"x"_s});
        const auto hata = yazici.kaydet(yer.filePath(goreli));
        QVERIFY(hata);
        // The error must carry a message, not an empty string.
        QVERIFY(!hata->isEmpty());
        QCOMPARE(QDir(yer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 once);
        // The failed save must not remove or replace the folder.
        QVERIFY(QFileInfo(yer.filePath(u"klasor.xls"_s)).isDir());
    }

    void eskiDosyaYalnizTamYazilincaDegisir()
    {
        const QString dosya = klasor_.filePath(u"eski.xls"_s);
        {
            // A writer with no rows still saves a file holding just its header.
            XlsYazici ilk({{u"Eski"_s, XlsTuru::Metin, {}, 0}});
            QCOMPARE(ilk.kaydet(dosya), std::nullopt);
        }
        XlsYazici yeni({{u"Yeni"_s, XlsTuru::Metin, {}, 0}});
        QCOMPARE(yeni.kaydet(dosya), std::nullopt);
        // Reading the overwritten file must show only the second writer's header.
        QCOMPARE(xlsHucresi(oku(dosya), 0, 0, 0)[u"v"_s].toString(), u"Yeni"_s);
        // No temporary file is left beside it.
        QCOMPARE(QDir(klasor_.path()).entryList({u"eski*"_s}, QDir::Files | QDir::Hidden),
                 QStringList {u"eski.xls"_s});
    }

    void cokFazlaKolonReddedilir()
    {
        QList<XlsKolon> kolonlar;
        // One column past kolonSiniri, the writer's limit.
        for (int i = 0; i < XlsYazici::kolonSiniri + 1; ++i)
            kolonlar.append({u"K%1"_s.arg(i), XlsTuru::Metin, {}, 0});
        XlsYazici yazici(kolonlar);
        const QString dosya = klasor_.filePath(u"genis.xls"_s);
        // The optional holds an error, so it converts to true.
        QVERIFY(yazici.kaydet(dosya));
        QVERIFY(!QFile::exists(dosya));
    }

    // LibreOffice opens the file too (where it is installed).
    void libreOfficeAcar()
    {
        // The test is skipped when soffice is not on the PATH.
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        XlsYazici yazici(
            {{u"Açıklama"_s, XlsTuru::Metin, {}, 0}, {u"Tutar"_s, XlsTuru::Sayi, u"0.00"_s, 0}});
        yazici.satirEkle({u"Çağrı ŞİŞE"_s, 12.5});
        // Enough texts, one of them long, to cross the string table's record limits.
        const QString uzun = QString(6000, u'ğ') + u"son"_s;
        for (int i = 0; i < 2000; ++i)
            yazici.satirEkle({i == 1000 ? uzun : u"satır %1 ı"_s.arg(i), double(i)});
        const QString dosya = klasor_.filePath(u"lo.xls"_s);
        QCOMPARE(yazici.kaydet(dosya), std::nullopt);
        QProcess lo;
        // A separate user profile inside the temporary folder keeps the conversion from touching
        // any existing LibreOffice profile.
        lo.start(soffice,
                 {u"--headless"_s,
                  u"-env:UserInstallation=file://"_s + klasor_.filePath(u"lo-profil"_s),
                  u"--convert-to"_s, u"csv:Text - txt - csv (StarCalc):44,34,76"_s, u"--outdir"_s,
                  klasor_.path(), dosya});
        // Conversion is given up to 180 seconds.
        QVERIFY(lo.waitForFinished(180'000));
        QFile csv(klasor_.filePath(u"lo.csv"_s));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString icerik = QString::fromUtf8(csv.readAll());
        QVERIFY2(icerik.contains(u"Çağrı ŞİŞE"_s), qPrintable(icerik.left(200)));
        // The "0.00" format makes 12.5 come out as "12.50" in the CSV.
        QVERIFY2(icerik.contains(u"12.50"_s), qPrintable(icerik.left(200)));
        QVERIFY(icerik.contains(uzun));
        QVERIFY(icerik.contains(u"satır 1999 ı"_s));
    }
};

// Runs the tests under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(XlsYaziciTesti)
#include "tst_xlsyazici.moc"
