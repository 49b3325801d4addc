/*
 * Tests the demo data generator. One seed must always give the same rows, on SQLite and PostgreSQL
 * alike. An item's rows must not depend on how many items are made, the loaded file must be
 * consistent, and the content must cover every state and file kind. Generated documents are
 * checked by outside tools through aracla, pictures by Qt's image readers, and the demo accounts
 * by opening a session with each. Each test fills its own store with uret; only the document
 * checks share one database, made on first use and kept in belgeler_.
 */
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

#include "dosyadenetimi.h"
#include "sunucu/demo/demoicerik.h"
#include "sunucu/demo/demoveri.h"
#include "sunucu/hesaplar.h"
#include "sunucu/oturumlar.h"
#include "sunucu/sema.h"
#include "testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Every run generates against this one day, so the dates in the data do not depend on the day the
// tests run.
const QDate gun(2024, 6, 15);

// Every row of the tables that carry the generated content, in key order. Password hashes
// are salted anew on every run: they are left out here and checked by verifying them.
QByteArray ozet(Veritabani &vt)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *sql :
         {"SELECT * FROM stoklar ORDER BY stokno",
          "SELECT * FROM stok_oemleri ORDER BY stokno, sira",
          "SELECT * FROM barkodlar ORDER BY barkodno", "SELECT * FROM cariler ORDER BY carino",
          "SELECT sirano, adi, mail, carino, musteri_tipi, aktif, satici_no FROM kullanicilar "
          "ORDER BY sirano",
          "SELECT * FROM siparis_satirlari ORDER BY sirano",
          "SELECT * FROM cari_hareketler ORDER BY idno", "SELECT * FROM sepet ORDER BY sirano",
          "SELECT * FROM dosyalar ORDER BY sirano",
          "SELECT * FROM dosya_parcalari ORDER BY dosya_no, sira"}) {
        // Each table is read in a fixed key order, so the hash depends only on content.
        VtKomutu &k = vt.sorgula(sql);
        while (k.sonraki()) {
            for (int i = 0; i < k.kolonSayisi(); ++i) {
                const VtDeger d = k.deger(i);
                // Binary values are hashed as their bytes, others as their text. The | after each
                // value keeps "ab","c" apart from "a","bc".
                h.addData(std::holds_alternative<QByteArray>(d) ? std::get<QByteArray>(d)
                                                                : vtMetin(d).toUtf8());
                h.addData("|");
            }
        }
    }
    // Hex text, so a failed QCOMPARE prints readable values.
    return h.result().toHex();
}

std::unique_ptr<Veritabani> uret(const QString &adres, std::uint64_t tohum, int stokSayisi = 400)
{
    // The database is returned open; the caller owns it and it closes when the pointer goes.
    auto vt = veritabaniAc(adres);
    semayiGuncelle(*vt);
    // Seed, number of items and the fixed day.
    demoVeriUret(*vt, {tohum, stokSayisi, gun});
    return vt;
}

// The catalogue rows of the items up to enCok, in key order.
QByteArray katalogOzeti(Veritabani &vt, int enCok)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *sql :
         {"SELECT * FROM stoklar WHERE stokno <= ? ORDER BY stokno",
          "SELECT * FROM stok_oemleri WHERE stokno <= ? ORDER BY stokno, sira",
          "SELECT stokno, barkod FROM barkodlar WHERE stokno <= ? ORDER BY barkodno",
          "SELECT stokno, tarih, beklenen_tarih, miktar, gelen FROM tedarikci_siparisleri "
          "WHERE stokno <= ? ORDER BY sirano"}) {
        // The limit fills each query's single ?, so all four read only items 1 to enCok.
        VtKomutu &k = vt.sorgula(sql, qint64(enCok));
        while (k.sonraki()) {
            for (int i = 0; i < k.kolonSayisi(); ++i) {
                // Barcode and supplier-order rows are hashed without their own keys, so rows are
                // compared by content and not by the numbers they were given.
                h.addData(vtMetin(k.deger(i)).toUtf8());
                h.addData("|");
            }
        }
    }
    return h.result().toHex();
}

std::vector<qint64> tamsayilar(Veritabani &vt, const char *sql)
{
    std::vector<qint64> v;
    VtKomutu &k = vt.sorgula(sql);
    // The first column of each row as an integer, in result order.
    while (k.sonraki())
        v.push_back(k.tamsayi(0));
    return v;
}

} // namespace

class DemoVeriTesti final : public QObject
{
    Q_OBJECT

private slots:
    void ean13KontrolHanesi_data()
    {
        QTest::addColumn<QString>("ilkOnIki");
        QTest::addColumn<QString>("barkod");
        QTest::newRow("check digit 7") << u"400638133393"_s << u"4006381333931"_s;
        // Weights 1 and 3 alternate from the left: 8·1 + 6·3 + 9·1 = 35, and 10 − 5 gives the
        // check digit 5.
        QTest::newRow("check digit 0") << u"869000000000"_s << u"8690000000005"_s;
        // The weighted sum is 130, which ends in 0, so the check digit is 0 and not 10.
        QTest::newRow("turkish prefix") << u"869123456789"_s << u"8691234567890"_s;
    }
    void ean13KontrolHanesi()
    {
        QFETCH(QString, ilkOnIki);
        QFETCH(QString, barkod);
        QCOMPARE(ean13(ilkOnIki), barkod);
        QVERIFY(ean13Gecerli(barkod));
        QString bozuk = barkod;
        // The sixth digit goes up by one, 9 wrapping to 0. That shifts the weighted sum by 3
        // modulo 10, which is never a multiple of 10, so the check must fail.
        bozuk[5] = QChar(u'0' + (bozuk[5].unicode() - u'0' + 1) % 10);
        QVERIFY(!ean13Gecerli(bozuk));
        // Twelve digits alone, and a letter where the check digit goes, are both rejected.
        QVERIFY(!ean13Gecerli(barkod.left(12)));
        QVERIFY(!ean13Gecerli(barkod.left(12) + u'X'));
    }

    void ayniTohumAyniVeri()
    {
        TEST_DEPOSU(a, u"sqlite"_s);
        TEST_DEPOSU(b, u"sqlite"_s);
        TEST_DEPOSU(c, u"sqlite"_s);
        // Stores a and b get seed 7 and must hash alike; c gets seed 8 and must differ.
        const QByteArray ilk = ozet(*uret(a.adres(), 7));
        QCOMPARE(ozet(*uret(b.adres(), 7)), ilk);
        QVERIFY(ozet(*uret(c.adres(), 8)) != ilk);
    }

    void herDepodaAyniVeri()
    {
        // The bulk paths differ (prepared inserts, COPY): the data must not.
        TEST_DEPOSU(sqlite, u"sqlite"_s);
        TEST_DEPOSU(pg, u"postgresql"_s);
        // Both stores get seed 5; values are hashed as their text, so both stores must give the
        // same text for each value.
        QCOMPARE(ozet(*uret(pg.adres(), 5)), ozet(*uret(sqlite.adres(), 5)));
    }

    void kalemBoyudanBagimsiz()
    {
        // An item is made from the seed and its number alone, in batches on
        // another thread: the same items whatever the catalogue's size, the
        // batches' borders included.
        TEST_DEPOSU(a, u"sqlite"_s);
        TEST_DEPOSU(b, u"sqlite"_s);
        // 4500 items are made alone and again as the first half of 9000, and only items up to 4500
        // are compared.
        const QByteArray kucuk = katalogOzeti(*uret(a.adres(), 11, 4500), 4500);
        QCOMPARE(katalogOzeti(*uret(b.adres(), 11, 9000), 4500), kucuk);
    }

    void yuklemeSaglamVeritabaniBirakir()
    {
        TEST_DEPOSU(bos, u"sqlite"_s);
        TEST_DEPOSU(depo, u"sqlite"_s);
        // A store that has only the schema, used as the reference for which indexes a fresh schema
        // has.
        auto yeni = veritabaniAc(bos.adres());
        semayiGuncelle(*yeni);
        auto vt = uret(depo.adres(), 2);
        // References are not checked while loading: every one must hold.
        VtKomutu &kopuk = vt->sorgula("PRAGMA foreign_key_check");
        // SQLite returns one row per broken reference; the first column, the table, is printed
        // when one is found.
        QVERIFY2(!kopuk.sonraki(), qPrintable(kopuk.metin(0)));
        QCOMPARE(vtMetin(vt->tekDeger("PRAGMA integrity_check")), u"ok"_s);
        // Every index is back, and the file serves as before.
        const char *dizinler = "SELECT group_concat(name || ':' || sql, ';') FROM "
                               "(SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql "
                               "IS NOT NULL ORDER BY name)";
        // Indexes are listed as name:sql in name order and compared with the fresh schema, so an
        // index that was not recreated after loading shows up.
        QCOMPARE(vtMetin(vt->tekDeger(dizinler)), vtMetin(yeni->tekDeger(dizinler)));
        QCOMPARE(vtMetin(vt->tekDeger("PRAGMA journal_mode")), u"wal"_s);
        QCOMPARE(vtTamsayi(vt->tekDeger("PRAGMA foreign_keys")), qint64(1));
        // Times are wall-clock times of a working day.
        VtKomutu &t = vt->sorgula("SELECT tarih FROM siparisler");
        // Hours 08 to 18 only: 18:59:00 passes, 19:00:00 does not.
        const QRegularExpression bicim(u"^\\d{4}-\\d{2}-\\d{2} (0[89]|1[0-8]):\\d{2}:\\d{2}$"_s);
        int sayi = 0;
        while (t.sonraki()) {
            QVERIFY2(bicim.match(t.metin(0)).hasMatch(), qPrintable(t.metin(0)));
            ++sayi;
        }
        // At least one order was seen, so the loop really checked something.
        QVERIFY(sayi > 0);
    }

    void icerikTamVeGecerli()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = uret(depo.adres(), 1);

        // 400 is uret's default number of items.
        QCOMPARE(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM stoklar")), qint64(400));
        VtKomutu &b = vt->sorgula("SELECT barkod FROM barkodlar");
        int barkodSayisi = 0;
        while (b.sonraki()) {
            QVERIFY2(ean13Gecerli(b.metin(0)), qPrintable(b.metin(0)));
            ++barkodSayisi;
        }
        // At least one barcode per item.
        QVERIFY(barkodSayisi >= 400);

        // Every item state from 0 to 5 occurs at least once.
        QCOMPARE(tamsayilar(*vt, "SELECT DISTINCT durum FROM stoklar ORDER BY durum"),
                 (std::vector<qint64> {0, 1, 2, 3, 4, 5}));
        QCOMPARE(tamsayilar(*vt, "SELECT DISTINCT durum FROM siparisler ORDER BY durum"),
                 (std::vector<qint64> {2, 3, 4, 5, 6, 7}));
        QCOMPARE(
            tamsayilar(*vt, "SELECT DISTINCT musteri_tipi FROM kullanicilar ORDER BY musteri_tipi"),
            (std::vector<qint64> {0, 1, 2, 3, 4}));
        QVERIFY(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM stoklar WHERE yeni = 1")) > 0);
        QVERIFY(
            vtTamsayi(vt->tekDeger(
                "SELECT COUNT(*) FROM stoklar WHERE kampanya > 0 AND kampanya_fiyati < fiyat")) >
            0);
        QVERIFY(
            vtTamsayi(vt->tekDeger(
                "SELECT MIN(n) FROM (SELECT COUNT(*) AS n FROM stok_oemleri GROUP BY stokno) x")) >=
            1);
        // Items without OEM rows form no group; among those with rows, at least one item has more
        // than one.
        QVERIFY(
            vtTamsayi(vt->tekDeger(
                "SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM stok_oemleri GROUP BY stokno) x")) >
            1);
        QVERIFY(vtTamsayi(
                    vt->tekDeger("SELECT COUNT(*) FROM cariler WHERE carikod LIKE '%BDM%'")) == 1);
        // Partial deliveries: delivered, but something still open.
        QVERIFY(
            vtTamsayi(vt->tekDeger(
                "SELECT COUNT(*) FROM siparis_satirlari WHERE teslimedilen > 0 AND kalan > 0")) >
            0);
        // Each order line's delivered amount equals the sum of its deliveries, counted as 0 when
        // it has none.
        QVERIFY(
            vtTamsayi(vt->tekDeger(
                "SELECT COUNT(*) FROM siparis_satirlari s WHERE teslimedilen <> "
                "(SELECT COALESCE(SUM(miktar), 0) FROM teslimatlar t WHERE t.satir = s.sirano)")) ==
            0);
        QVERIFY(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM faturalar")) > 0);
        QVERIFY(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM tahsilatlar")) > 0);
        QVERIFY(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM sepet WHERE sec = 1")) > 0);

        // Documents: one of each file kind the client draws.
        QStringList uzantilar;
        // Each document's path and its number of pieces.
        VtKomutu &d = vt->sorgula("SELECT d.dosyayol, (SELECT COUNT(*) FROM dosya_parcalari p "
                                  "WHERE p.dosya_no = d.sirano) FROM dosyalar d ORDER BY d.sirano");
        while (d.sonraki()) {
            // The extension is the text after the last dot, upper-cased.
            uzantilar << d.metin(0).section(u'.', -1).toUpper();
            QVERIFY(d.tamsayi(1) > 0);
        }
        for (const QString &u : {u"PDF"_s, u"XLSX"_s, u"XLS"_s, u"JPG"_s, u"PNG"_s, u"BMP"_s,
                                 u"DOCX"_s, u"DOC"_s, u"TXT"_s})
            QVERIFY2(uzantilar.contains(u), qPrintable(u));
        QVERIFY(vtMetin(vt->tekDeger("SELECT metin FROM icerikler WHERE ad = 'kayan_yazi'"))
                    .contains(u"<b>"_s));
        // The pictures, read back by Qt's decoders.
        QByteArray banner =
            std::get<QByteArray>(vt->tekDeger("SELECT veri FROM icerikler WHERE ad = 'banner'"));
        QBuffer bannerVerisi(&banner);
        QImageReader bannerOkuyucu(&bannerVerisi, "GIF");
        // The banner is 300 by 80 with 12 frames.
        QCOMPARE(bannerOkuyucu.size(), QSize(300, 80));
        QCOMPARE(bannerOkuyucu.imageCount(), 12);
        QCOMPARE(bannerOkuyucu.loopCount(), -1); // for ever
        // Three announcements, one of each jump: the campaign tab, the new items, a search.
        VtKomutu &e = vt->sorgula("SELECT resim, arama FROM acilis_ekranlari ORDER BY sira");
        QStringList atlamalar;
        while (e.sonraki()) {
            // Each announcement picture must decode as a 600 by 400 JPEG.
            QCOMPARE(QImage::fromData(e.ikili(0), "JPG").size(), QSize(600, 400));
            atlamalar << e.metin(1);
        }
        QCOMPARE(atlamalar, (QStringList {u"#KAMPANYA#"_s, u"#YENİ#"_s, u"FREN DISKI"_s}));
        VtKomutu &r = vt->sorgula("SELECT veri FROM resimler ORDER BY resim_no");
        int resimler = 0;
        while (r.sonraki()) {
            QCOMPARE(QImage::fromData(r.ikili(0), "JPG").size(), QSize(400, 300));
            ++resimler;
        }
        // One part picture per kind.
        QCOMPARE(resimler, parcaResmiTurSayisi);
    }

    void belgelerTurlerininGercekDosyalari_data()
    {
        // Each document as independent tools see it: its type (file), and a
        // tool that reads it whole and prints what it found.
        QTest::addColumn<QString>("uzanti");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("arac");
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("icinde");
        // Prints cell B1, the row count, and whether D2 is positive; the XLS row expects "AÇIKLAMA
        // 201 True".
        const QString xlrd =
            u"import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
            "print(s.cell_value(0, 1), s.nrows, s.cell_value(1, 3) > 0)"_s;
        QTest::newRow("PDF") << u"PDF"_s << u"application/pdf"_s << u"pdftotext"_s
                             << QStringList {u"-enc"_s, u"UTF-8"_s, u"{}"_s, u"-"_s}
                             << u"DORUK OTOMOTİV ÜRÜN KATALOĞU"_s;
        QTest::newRow("XLSX")
            << u"XLSX"_s << u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s
            << u"unzip"_s << QStringList {u"-p"_s, u"{}"_s, u"xl/worksheets/sheet1.xml"_s}
            << u"<t>AÇIKLAMA</t>"_s;
        QTest::newRow("DOCX")
            << u"DOCX"_s
            << u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s
            << u"unzip"_s << QStringList {u"-p"_s, u"{}"_s, u"word/document.xml"_s}
            << u"Bayi Başvuru Formu"_s;
        QTest::newRow("XLS") << u"XLS"_s << u"application/vnd.ms-excel"_s << u"python3"_s
                             << QStringList {u"-c"_s, xlrd, u"{}"_s} << u"AÇIKLAMA 201 True"_s;
        // Rows with no tool are checked only for their type.
        QTest::newRow("DOC") << u"DOC"_s << u"text/rtf"_s << QString() << QStringList()
                             << QString();
        QTest::newRow("JPG") << u"JPG"_s << u"image/jpeg"_s << QString() << QStringList()
                             << QString();
        QTest::newRow("PNG") << u"PNG"_s << u"image/png"_s << QString() << QStringList()
                             << QString();
        QTest::newRow("BMP") << u"BMP"_s << u"image/bmp"_s << QString() << QStringList()
                             << QString();
    }
    void belgelerTurlerininGercekDosyalari()
    {
        QFETCH(QString, uzanti);
        QFETCH(QString, tur);
        QFETCH(QString, arac);
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, icinde);
        // file is needed by every row; the other tools are needed only by their own rows.
        ARAC_GEREKLI("file");
        if (!arac.isEmpty() && QStandardPaths::findExecutable(arac).isEmpty())
            QSKIP(qPrintable(arac +
                             u" is not installed (scripts/bagimliliklar.sh test installs it)"_s));
        // python3 may be present without xlrd, so the import itself is tried.
        if (arac == u"python3" && !aracla(arac, {u"-c"_s, u"import xlrd"_s}, {}))
            QSKIP("python3-xlrd is not installed (scripts/bagimliliklar.sh test installs it)");
        // Made by the first row that gets this far and reused by the rows after it.
        if (!belgeler_)
            belgeler_ = uret(belgeDeposu_.adres(), 1);
        // A document is kept in pieces.
        VtKomutu &d = belgeler_->sorgula(
            "SELECT d.dosyayol, p.veri FROM dosyalar d "
            "JOIN dosya_parcalari p ON p.dosya_no = d.sirano ORDER BY d.sirano, p.sira");
        QByteArray icerik;
        // The pieces of files with this extension are joined in piece order.
        while (d.sonraki()) {
            if (d.metin(0).section(u'.', -1).toUpper() == uzanti)
                icerik += d.ikili(1);
        }
        QVERIFY(!icerik.isEmpty());
        // A failed run compares as an empty string, so the check fails instead of comparing an
        // empty optional.
        QCOMPARE(aracla(u"file"_s, {u"--brief"_s, u"--mime-type"_s, u"{}"_s}, icerik)
                     .value_or(QString())
                     .trimmed(),
                 tur);
        if (uzanti == u"PDF")
            QVERIFY(aracla(u"qpdf"_s, {u"--check"_s, u"{}"_s}, icerik));
        if (uzanti == u"XLSX" || uzanti == u"DOCX")
            QVERIFY(aracla(u"unzip"_s, {u"-tq"_s, u"{}"_s}, icerik)); // every entry's CRC
        if (!arac.isEmpty()) {
            const QString cikti = aracla(arac, argumanlar, icerik).value_or(QString());
            QVERIFY2(cikti.contains(icinde), qPrintable(cikti.left(2000)));
        }
    }

    void demoHesaplariGirebilir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = uret(depo.adres(), 3);
        for (const DemoHesabi &h : demoHesaplari()) {
            // The session record is looked up by the account's computer id.
            const TSonucBilgisi k = oturumKaydi(*vt, h.bilgisayarId);
            QVERIFY2(k.Varmi(), qPrintable(h.bilgisayarId));
            QCOMPARE(k.ADI(), h.kullanici);
            QCOMPARE(k.SIFRE(), QString()); // no password leaves the server
            // A login from ::1 with a one-minute lifetime; a token must come back.
            const GirisYaniti g = oturumAc(*vt, {h.bilgisayarId, h.kullanici, h.sifre, "::1"},
                                           std::chrono::minutes(1));
            QVERIFY2(!g.belirtec.empty(), qPrintable(h.kullanici));
            // The login form upper-cases what is typed.
            QCOMPARE(k.ADI(), k.ADI().toUpper());
            QCOMPARE(h.sifre, h.sifre.toUpper());
            QCOMPARE(k.MusteriTipi(), h.musteriTipi);
            QCOMPARE(k.carikod(), h.carikod);
            QCOMPARE(k.AKTIF(), 1);
            QCOMPARE(k.Version(), 3);
        }
        // A second run would mix two demos: refused, nothing written.
        const qint64 once = vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM stoklar"));
        // The stock count is taken first so the check can show that the refused run wrote nothing.
        QVERIFY_THROWS_EXCEPTION(DemoVeriHatasi, demoVeriUret(*vt, {3, 400, gun}));
        QCOMPARE(vtTamsayi(vt->tekDeger("SELECT COUNT(*) FROM stoklar")), once);
    }

    void gifVeZipOkunur()
    {
        // A 16 by 8 frame, every pixel 0xFF0000.
        Kare kirmizi {16, 8, std::vector<std::uint32_t>(16 * 8, 0xFF0000)};
        Kare mavi = kirmizi;
        mavi.pikseller.assign(mavi.pikseller.size(), 0x0000FF);
        // The delay is in hundredths of a second, as GIF stores it, so 10 reads back as 100 ms.
        QByteArray gif = gifYaz({kirmizi, mavi}, 10);
        QBuffer veri(&gif);
        QImageReader okuyucu(&veri, "GIF");
        QCOMPARE(okuyucu.imageCount(), 2);
        QCOMPARE(okuyucu.loopCount(), -1);
        QImage kare = okuyucu.read();
        QCOMPARE(kare.size(), QSize(16, 8));
        QCOMPARE(QColor(kare.pixel(3, 3)), QColor(255, 0, 0));
        QCOMPARE(okuyucu.nextImageDelay(), 100);
        kare = okuyucu.read();
        QCOMPARE(QColor(kare.pixel(15, 7)), QColor(0, 0, 255));

        ARAC_GEREKLI("unzip");
        const QByteArray metin = QString(u"merhaba ğüşıöç "_s).repeated(50).toUtf8();
        const QByteArray zip = zipArsivi({{u"a.txt"_s, metin}, {u"klasör/b.xml"_s, "<b/>"}});
        // Fifty repeats of one line shrink when deflated, so a stored, uncompressed archive would
        // fail here.
        QVERIFY(zip.size() < metin.size()); // deflated
        QVERIFY(aracla(u"unzip"_s, {u"-tq"_s, u"{}"_s}, zip));
        // Entries come back byte for byte, including one under a folder with a non-ASCII name.
        QCOMPARE(aracla(u"unzip"_s, {u"-p"_s, u"{}"_s, u"a.txt"_s}, zip), QString::fromUtf8(metin));
        QCOMPARE(aracla(u"unzip"_s, {u"-p"_s, u"{}"_s, u"klasör/b.xml"_s}, zip), u"<b/>"_s);
        // The same entries, the same bytes: no clock inside.
        QCOMPARE(zipArsivi({{u"a.txt"_s, metin}, {u"klasör/b.xml"_s, "<b/>"}}), zip);
    }

private:
    // One demo database for the document checks.
    TestDeposu belgeDeposu_ {u"sqlite"_s};
    // Declared after belgeDeposu_, so it is destroyed first and the database is closed before its
    // directory is removed.
    std::unique_ptr<Veritabani> belgeler_;
};

QTEST_MAIN(DemoVeriTesti)
#include "tst_demoveri.moc"
