// The client's side of the order: the price arithmetic, the basket line
// editor, the stock search and the basket tab with "Gönder": the catalogue
// screen alone on a stub shell, against the server program.
#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/istemcioturumu.h"
#include "catalog/fiyathesabi.h"
#include "catalog/katalog.h"
#include "catalog/onaysipu.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stokayarintiu.h"
#include "catalog/stoklistesi.h"
#include "ortak/bellektablo.h"
#include "remote/sunucubaglantisi.h"
#include "sunucu/veritabani.h"
#include "tests/catalog/katalogekrani.h"
#include "tests/catalog/katalogfiksturu.h"
#include "tests/destek/klavye.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

using SepetSatirlari = QList<std::array<double, 4>>; // SEC, TUTAR, INDIRIMTUTAR, VERGITUTARI

namespace {

// A one-row table with the named fields (numbers as doubles, texts as texts).
BellekTablo tekSatir(const QList<std::pair<QString, QVariant>> &alanlar)
{
    QList<KolonTanimi> kolonlar;
    for (const auto &[ad, deger] : alanlar) {
        KolonTanimi k;
        k.ad = ad;
        k.tip = deger.typeId() == QMetaType::QString ? DbxTipi::WideString : DbxTipi::Double;
        kolonlar << k;
    }
    BellekTablo t;
    // The columns must be defined before the row is added, since each yaz below writes into a
    // field by name.
    t.yenidenTanimla(kolonlar);
    t.satirEkle();
    for (const auto &[ad, deger] : alanlar)
        t.yaz(ad, deger);
    // The row is committed with kaydet and the cursor is put back on the first row before
    // returning, so callers see the written values as the current row.
    t.kaydet();
    t.ilk();
    return t;
}

// Builds a basket table with only the four columns SepetToplamlariniHesapla and SecimVarmi read;
// each array is one line, in the order SEC, TUTAR, INDIRIMTUTAR, VERGITUTARI.
BellekTablo sepetTablosu(const SepetSatirlari &satirlar)
{
    BellekTablo t;
    QList<KolonTanimi> kolonlar;
    for (const auto &[ad, tip] :
         {std::pair {u"SEC"_s, DbxTipi::Int32}, std::pair {u"TUTAR"_s, DbxTipi::Double},
          std::pair {u"INDIRIMTUTAR"_s, DbxTipi::Double},
          std::pair {u"VERGITUTARI"_s, DbxTipi::Double}}) {
        KolonTanimi k;
        k.ad = ad;
        k.tip = tip;
        kolonlar << k;
    }
    t.yenidenTanimla(kolonlar);
    for (const auto &s : satirlar) {
        t.satirEkle();
        // SEC is an Int32 column, so the double flag from the array is narrowed to 0 or 1 here.
        t.yaz(u"SEC", int(s[0]));
        t.yaz(u"TUTAR", s[1]);
        t.yaz(u"INDIRIMTUTAR", s[2]);
        t.yaz(u"VERGITUTARI", s[3]);
        t.kaydet();
    }
    return t;
}

// Reads the single integer result of an SQL query straight from the server's database file,
// bypassing the client, so a test can check what really reached the server.
qint64 sayi(const QString &veritabani, std::string_view sql)
{
    return vtTamsayi(veritabaniAc(veritabani)->tekDeger(sql));
}

} // namespace

class SiparisEkranlariTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts throughout, such as "1.062,53" and "% 15,00", depend on this locale's
        // comma decimal point and dot thousands separator.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A server that cannot be reached fails at once instead of after 5.5 s.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
    }

    // --- arithmetic ---

    void satirHesabi_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<int>("adet");
        QTest::addColumn<double>("indirimli");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<double>("tutar");
        // Traced: 100 less 10 % is 90, plus 18 % VAT is 106.2, times 3 pieces is 318.6.
        QTest::newRow("rate 10") << 100.0 << 10.0 << 18.0 << 3 << 90.0 << 106.2 << 318.6;
        // These two rows pin that such tiny rates leave the discounted price equal to the list
        // price after rounding.
        QTest::newRow("rate 0.00005 is none")
            << 100.0 << 0.00005 << 18.0 << 1 << 100.0 << 118.0 << 118.0;
        QTest::newRow("rate 0.0001 is none") << 50.0 << 0.0001 << 8.0 << 2 << 50.0 << 54.0 << 108.0;
        // Traced: 33.33 less 12.5 % is 29.16375, rounded to 29.16; plus 18 % is 34.4088, rounded
        // to 34.41; times 7 is 240.87, so each stage is rounded before the next one uses it.
        QTest::newRow("discount rounded") << 33.33 << 12.5 << 18.0 << 7 << 29.16 << 34.41 << 240.87;
        // A large quantity with zero rates: the amount is just price times quantity, 100000.
        QTest::newRow("no VAT") << 10.0 << 0.0 << 0.0 << 10000 << 10.0 << 10.0 << 100000.0;
    }
    void satirHesabi()
    {
        QFETCH(double, fiyat);
        QFETCH(double, oran);
        QFETCH(double, kdv);
        QFETCH(int, adet);
        const SatirHesabi h = SatirHesapla(fiyat, oran, kdv, adet);
        QTEST(h.indtutar, "indirimli");
        QTEST(h.kdvdahiltutar, "kdvDahil");
        QTEST(h.geneltutar, "tutar");
    }

    void maliyetFiyati_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen"); // -1: not a number
        // The expected values equal the amount converted at the given rates (dollar 30, euro 35)
        // and then divided by 1.18: 12.50 times 30 is 375, over 1.18 is 317.80.
        QTest::newRow("dollar after") << u"12.50 $"_s << 317.80;
        QTest::newRow("euro before") << u"€ 11.80"_s << 350.0;
        // With both signs in the text the euro rate is used: 11.80 times 35 is 413, over 1.18 is
        // 350.
        QTest::newRow("euro wins") << u"$11.80€"_s << 350.0;
        // A TL amount is not converted, only divided: 345.20 over 1.18 is 292.54; a plain number
        // is treated the same way, so 118 gives 100.
        QTest::newRow("TL") << u"345.20 TL"_s << 292.54;
        QTest::newRow("plain") << u"118"_s << 100.0;
        // A comma decimal with a stray letter, and an empty text, both yield no value rather than
        // a zero price.
        QTest::newRow("not a number") << u"12,5x $"_s << -1.0;
        QTest::newRow("empty") << QString() << -1.0;
    }
    void maliyetFiyati()
    {
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        const std::optional<double> f = MaliyetFiyati(metin, Kurlar {30.0, 35.0});
        // A negative expectation marks the rows where MaliyetFiyati must return an empty optional.
        if (beklenen < 0)
            QVERIFY(!f);
        else
            QCOMPARE(f.value_or(-1), beklenen);
    }

    void editorDegerleri_data()
    {
        QTest::addColumn<int>("nereden");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("bdm");
        QTest::addColumn<double>("birimfiyat");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<double>("indoran");
        QTest::addColumn<double>("indtutar");
        QTest::addColumn<double>("kdvdahil");
        QTest::addColumn<double>("kdvli");
        // The row: FIYAT 100, INDIRIM 15, NETFIYAT 85, KDVDAHIL 99 (not the
        // product of the others, so that its use shows), KDV 18, MALIYET "59.00 $".
        const auto S = int(SatirKaynagi::Stok), Y = int(SatirKaynagi::Yeniler),
                   K = int(SatirKaynagi::Kampanya);
        // Stock row, no campaign: the unit price is FIYAT, the discount label shows the INDIRIM
        // rate, and both the VAT-inclusive amounts come from the KDVDAHIL column (99), not from 85
        // plus 18 %.
        QTest::newRow("stock") << S << 0 << false << 100.0 << u"İndirim:  % 15,00"_s << 15.0 << 85.0
                               << 99.0 << 99.0;
        // On a stock row K 2 marks a campaign: the label changes and the rate shown is 0, while
        // the net amount stays 85.
        QTest::newRow("stock campaign")
            << S << 2 << false << 100.0 << u"Kampanyalı"_s << 0.0 << 85.0 << 99.0 << 99.0;
        // For a BDM account a stock row is priced from MALIYET: "59.00 $" times 30 over 1.18 is
        // 1500, and 1500 plus 18 % is 1770; the stored rate 15 is kept but the label shows 0.
        QTest::newRow("stock BDM keeps rate")
            << S << 0 << true << 1500.0 << u"İndirim:  % 0"_s << 15.0 << 1500.0 << 1770.0 << 1770.0;
        // A new-products row computes its VAT-inclusive amount as 85 plus 18 %, which is 100.3,
        // while the price with VAT still comes from KDVDAHIL.
        QTest::newRow("new") << Y << 0 << false << 100.0 << u"İndirim:  % 15,00"_s << 15.0 << 85.0
                             << 100.3 << 99.0;
        // On the new-products list the campaign mark is K 1, and unlike the stock list the rate 15
        // is kept.
        QTest::newRow("new campaign")
            << Y << 1 << false << 100.0 << u"Kampanyalı"_s << 15.0 << 85.0 << 99.0 << 99.0;
        QTest::newRow("new BDM has no cost rule")
            << Y << 0 << true << 100.0 << u"İndirim:  % 15,00"_s << 15.0 << 85.0 << 100.3 << 99.0;
        // A row from the campaign list gets a bare label with no rate, whatever K is.
        QTest::newRow("campaign list")
            << K << 3 << false << 100.0 << u"İndirim:"_s << 15.0 << 85.0 << 100.3 << 99.0;
    }
    void editorDegerleri()
    {
        QFETCH(int, nereden);
        QFETCH(int, k);
        QFETCH(bool, bdm);
        // The same row serves every case; only K changes per row, and its stock number is passed
        // as a double because tekSatir makes non-text values Double columns.
        const BellekTablo t = tekSatir({{u"STOK_STOKNO"_s, 7.0},
                                        {u"BARKOD"_s, u"869"_s},
                                        {u"ADI"_s, u"BALATA"_s},
                                        {u"FIYAT"_s, 100.0},
                                        {u"INDIRIM"_s, 15.0},
                                        {u"NETFIYAT"_s, 85.0},
                                        {u"KDVDAHIL"_s, 99.0},
                                        {u"KDV"_s, 18.0},
                                        {u"K"_s, double(k)},
                                        {u"MALIYET"_s, u"59.00 $"_s}});
        const std::optional<EditorDegerleri> d =
            EditorDegerleriniHesapla(t, SatirKaynagi(nereden), bdm, Kurlar {30.0, 35.0});
        QVERIFY(d);
        QCOMPARE(d->stokno, 7);
        QCOMPARE(d->adi, u"BALATA"_s);
        // An editor opened from a list always starts at one piece.
        QCOMPARE(d->adet, 1);
        QTEST(d->birimfiyat, "birimfiyat");
        QTEST(d->indirimEtiketi, "etiket");
        QTEST(d->indoran, "indoran");
        QTEST(d->indtutar, "indtutar");
        QTEST(d->kdvdahiltutar, "kdvdahil");
        QTEST(d->kdvlifiyat, "kdvli");
    }

    // Opening an existing basket line: the quantity is taken from MIKTAR and the values from the
    // line's own columns, under different names than on the stock list.
    void editorDegerleriSepetSatirindan()
    {
        const BellekTablo t = tekSatir({{u"STOKNO"_s, 4.0},
                                        {u"STOKADI"_s, u"DİSK"_s},
                                        {u"BIRIMFIYAT"_s, 200.0},
                                        {u"INDIRIMORANI1"_s, 10.0},
                                        {u"NETBIRIMFIYAT"_s, 180.0},
                                        {u"KDV"_s, 18.0},
                                        {u"MIKTAR"_s, 3.0},
                                        {u"MALIYET"_s, u"x"_s}});
        // A BDM account has no cost rule on an existing line (its MALIYET is not even read).
        const std::optional<EditorDegerleri> d =
            EditorDegerleriniHesapla(t, SatirKaynagi::SepetSatiri, true, Kurlar {});
        QVERIFY(d);
        QCOMPARE(d->stokno, 4);
        QCOMPARE(d->adet, 3);
        QCOMPARE(d->indirimEtiketi, u"İndirim:"_s);
        QCOMPARE(d->indoran, 10.0);
        // 180 net plus 18 % is 212.4, while the price with VAT is 200 plus 18 %, 236.
        QCOMPARE(d->kdvdahiltutar, 212.4);
        QCOMPARE(d->kdvlifiyat, 236.0); // from the gross price
    }

    // For a BDM account an unreadable MALIYET stops the editor from opening; for other accounts
    // MALIYET does not matter, so the same row opens.
    void maliyetOkunmazsaEditorAcilmaz()
    {
        const BellekTablo t = tekSatir({{u"FIYAT"_s, 100.0}, {u"MALIYET"_s, u"yok"_s}});
        QVERIFY(!EditorDegerleriniHesapla(t, SatirKaynagi::Stok, true, Kurlar {}));
        QVERIFY(EditorDegerleriniHesapla(t, SatirKaynagi::Stok, false, Kurlar {}));
    }

    void sepetToplamlari_data()
    {
        QTest::addColumn<SepetSatirlari>("satirlar");
        QTest::addColumn<QList<double>>("beklenen"); // T, I, N, V, G
        // With no line selected every total is zero, however large the unselected amounts are.
        QTest::newRow("none selected")
            << SepetSatirlari {{0, 100, 10, 16.2}, {0, 50, 0, 9}} << QList<double> {0, 0, 0, 0, 0};
        // Net 40 at 8 %, 30 at 10 %, 30 at 20 %: the lines' own VAT, not 18 % of 100.
        QTest::newRow("net 100 at 8, 10 and 20 %")
            << SepetSatirlari {{1, 50, 10, 3.2}, {1, 30, 0, 3}, {1, 30, 0, 6}, {0, 999, 0, 179.82}}
            << QList<double> {110, 10, 100, 12.2, 112.2};
        // Rounding to cents after each addition: 10.333 rounds to 10.33, and each added 0.004 is
        // lost again, so the total stays 10.33; each VAT of 0.004 rounds away, giving VAT 0.
        QTest::newRow("rounded after every addition") << SepetSatirlari {{1, 10.333, 1.111, 0.004},
                                                                         {1, 0.004, 0, 0.004},
                                                                         {1, 0.004, 0, 0.004}}
                                                      << QList<double> {10.33, 1.11, 9.22, 0, 9.22};
    }
    void sepetToplamlari()
    {
        QFETCH(SepetSatirlari, satirlar);
        QFETCH(QList<double>, beklenen);
        const BellekTablo t = sepetTablosu(satirlar);
        const SepetToplami s = SepetToplamlariniHesapla(t);
        QCOMPARE(s.toplam, beklenen[0]);
        QCOMPARE(s.indirim, beklenen[1]);
        QCOMPARE(s.araToplam, beklenen[2]);
        // VAT alone is compared with a tolerance, since a sum of rounded doubles may not equal the
        // literal exactly.
        QVERIFY(qAbs(s.vergi - beklenen[3]) < 1e-9);
        QCOMPARE(s.genelToplam, beklenen[4]);
        // SecimVarmi must agree with whether any selected amount exists: false for the first row,
        // true for the others.
        QCOMPARE(SecimVarmi(t), beklenen[0] > 0);
    }

    void siparisOzeti()
    {
        // The fixture session supplies the user and account names that open the summary.
        TSonucBilgisi b = FiksturOturumu();
        const QString ozet = SiparisOzeti(b, u"KARGO"_s, u"GÖNDERİCİ"_s, u"118,00"_s,
                                          u"EGE AMBAR"_s, u"Acil\nlütfen"_s);
        // The summary lines are joined with CR LF, but line breaks inside the note are passed
        // through unchanged as LF.
        QCOMPARE(
            ozet,
            u"Kullanıcı: BAYI\r\nCari     : ÇAĞ OTO\r\nTeslim   : KARGO\r\nKargo    : GÖNDERİCİ\r\n"
            "Tutar    : 118,00\r\nKargo    : EGE AMBAR\r\nAçıklama : Acil\nlütfen"_s);
    }

    // --- the editor ---

    void editorHesaplar()
    {
        // The editor is used on its own here, without the catalogue, to test its live
        // recalculation.
        Tstokayarinti e;
        EditorDegerleri d;
        d.birimfiyat = 100;
        d.indoran = 10;
        d.indtutar = 90;
        d.kdvoran = 18;
        d.kdvdahiltutar = 106.2;
        // The opening grand total is taken from kdvlifiyat (118), not from kdvdahiltutar times one
        // (106.2).
        d.kdvlifiyat = 118; // the opening amount comes from here
        d.indirimEtiketi = u"İndirim:"_s;
        // The second argument decides whether price and rate are editable: false makes both boxes
        // read-only.
        e.doldur(d, false);
        QCOMPARE(e.geneltutar()->text(), u"118,00"_s);
        QVERIFY(e.birimfiyat()->isReadOnly());
        QVERIFY(e.indoran()->isReadOnly());
        // Changing the quantity recalculates at once: 106.2 times 3 is 318.6, while the per-piece
        // figures stay.
        e.adet()->setValue(3);
        QCOMPARE(e.indtutar()->text(), u"90,00"_s);
        QCOMPARE(e.kdvdahiltutar()->text(), u"106,20"_s);
        QCOMPARE(e.geneltutar()->text(), u"318,60"_s);

        // Staff change the price; a key released in the box recomputes.
        e.doldur(d, true);
        QVERIFY(!e.birimfiyat()->isReadOnly());
        // The dialog is shown and made active so focus and key events really reach the boxes; the
        // focus checks below rely on it.
        e.show();
        QApplication::setActiveWindow(&e);
        e.birimfiyat()->setFocus();
        e.birimfiyat()->selectAll();
        // Typed in Turkish format, "1.000,50" must parse as 1000.5.
        QTest::keyClicks(e.birimfiyat(), u"1.000,50"_s);
        QCOMPARE(e.birimfiyat()->deger(), 1000.5);
        // 1000.5 less 10 % is 900.45; plus 18 % is 1062.531, shown rounded as 1.062,53.
        QCOMPARE(e.indtutar()->text(), u"900,45"_s);
        QCOMPARE(e.geneltutar()->text(), u"1.062,53"_s); // one piece, as doldur set it
        // Enter moves between price and rate; Enter in the quantity confirms.
        QTest::keyClick(e.birimfiyat(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), e.indoran());
        QTest::keyClick(e.indoran(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), e.birimfiyat());
        QTest::keyClick(e.adet(), Qt::Key_Return);
        // Enter in the quantity box accepts the dialog, which is how a line is confirmed from the
        // keyboard.
        QCOMPARE(e.result(), int(QDialog::Accepted));
    }

    // --- the search box ---

    void aramaKutusu_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("beklenen");
        // The validator upper-cases and maps the Turkish letters to their plain Latin forms, so
        // search text matches stored codes and names.
        QTest::newRow("cag") << u"çağ"_s << u"CAG"_s;
        QTest::newRow("dotless and dotted") << u"ıİi"_s << u"III"_s;
        QTest::newRow("all letters") << u"ĞÜŞÖÇğüşöç"_s << u"GUSOCGUSOC"_s;
        // Digits, spaces, dashes and slashes pass through unchanged, so part codes can be searched
        // as written.
        QTest::newRow("codes stay") << u"0 986-494/104"_s << u"0 986-494/104"_s;
    }
    void aramaKutusu()
    {
        QFETCH(QString, yazilan);
        QLineEdit kutu;
        kutu.setValidator(new AramaKutusuDogrulayici(&kutu));
        // Typing goes through the validator key by key, unlike setText.
        yaz(&kutu, yazilan);
        QTEST(kutu.text(), "beklenen");
    }

    // --- the road of an order, against the server ---

    void aramadanSepete()
    {
        // A catalogue screen on a stub shell, talking to a test server with fixture data.
        KatalogEkrani e;
        e.kabuk.pencere()->show();
        // The watcher records every message and dialog shown, and lets a test answer dialogs
        // through its pencere callback.
        PencereIzleyici c;
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);

        // Fewer than three letters after trimming: a warning, nothing sent.
        liste->araeditEnter(u"  ab  "_s);
        QCOMPARE(c.gorulenler, QStringList {u"Uyarı: Lütfen en az 3 harf giriniz !"_s});
        QCOMPARE(bitti.count(), 0);

        e.serit()->araedit()->clear();
        yaz(e.serit()->araedit(), u"fren balatası"_s);
        QCOMPARE(e.serit()->araedit()->text(), u"FREN BALATASI"_s);
        e.serit()->araButonu()->click();
        // The search box stays disabled while a search is in flight and is enabled again when
        // aramaBitti arrives.
        QVERIFY(!e.serit()->araedit()->isEnabled()); // no second search meanwhile
        QVERIFY(bitti.wait(10000));
        const BellekTablo &stok = e.stok();
        QCOMPARE(stok.satirSayisi(), 2);
        // The stock tab's badge shows the row count of the result.
        QCOMPARE(e.kabuk.rozet(Sekme::StokListesi), 2);
        QVERIFY(e.serit()->araedit()->isEnabled());

        // Enter on the first row opens the editor; the quantity becomes 3.
        EditorDegerleri acilan;
        // Stands in for the user in the editor: it records what the editor opened with, adds two
        // pieces and confirms with Enter.
        c.pencere = [&](QDialog *d) {
            auto *e = qobject_cast<Tstokayarinti *>(d);
            QVERIFY(e);
            acilan.adet = e->adet()->value();
            acilan.birimfiyat = e->birimfiyat()->deger();
            acilan.indirimEtiketi = e->indirimoran()->text();
            e->adet()->setValue(acilan.adet + 2);
            QTest::keyClick(e->adet(), Qt::Key_Return);
        };
        VeriIzgarasi *izgara = liste->izgara();
        // Focuses the row whose stock number is 1, found through the table's column index.
        QVERIFY(izgara->satiraOdaklan(stok.ara(stok.kolonIndeksi(u"STOK_STOKNO"), 1)));
        QTest::keyClick(izgara->gorunum(), Qt::Key_Return);
        QCOMPARE(acilan.adet, 1);
        QCOMPARE(acilan.birimfiyat, 100.0);
        QCOMPARE(acilan.indirimEtiketi, u"İndirim:  % 10,00"_s);
        const BellekTablo &sepet = e.sepet();
        QCOMPARE(sepet.satirSayisi(), 1);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"MIKTAR")), 3.0);
        // 3 pieces of 100 less 10 % is 270.
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"NETTUTAR")), 270.0);
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 1);

        // The same product again: its line opens with its quantity, and changes.
        QTest::keyClick(izgara->gorunum(), Qt::Key_Return);
        QCOMPARE(acilan.adet, 3);
        QCOMPARE(sepet.satirSayisi(), 1);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"MIKTAR")), 5.0);

        // Cancelled: nothing changes.
        c.pencere = [](QDialog *d) { d->reject(); };
        QTest::keyClick(izgara->gorunum(), Qt::Key_Return);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"MIKTAR")), 5.0);
    }

    // A row found by an OEM number names it on its code cell and in the chooser's column;
    // a row found by its own code names nothing.
    // The code that brought a row, as the row writes it where it lists it.
    void eslesenKod_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("eslesen");
        // The search text matches an OEM number stored with spaces; the row's matched code is
        // reported as stored, not as typed.
        QTest::newRow("spaced OEM number") << u"0986 49"_s << u"FR-10001"_s << u"0 986 494 104"_s;
        QTest::newRow("own code: none") << u"0986 49"_s << u"0986494104X"_s << QString();
        // The match is found regardless of case and reported in the stored lower case.
        QTest::newRow("OEM in lower case") << u"51712"_s << u"0986494104X"_s << u"51712 1c000"_s;
        // A barcode that is not shown in the row is reported as the key that matched it.
        QTest::newRow("second barcode, not in the row: its key")
            << u"40500"_s << u"FR-10001"_s << u"4050000000013"_s;
    }
    void eslesenKod()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, kod);
        QFETCH(QString, eslesen);
        KatalogEkrani e;
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        liste->araeditEnter(aranan);
        QVERIFY(bitti.wait(10000));
        VeriIzgarasi *izgara = liste->izgara();
        // The matched-code column is hidden by default but can be turned on from the column
        // chooser.
        QVERIFY(!izgara->kolonGorunurMu(u"ESLESENKOD"));
        QVERIFY(izgara->seciciKolonlari().contains(u"ESLESENKOD"_s));
        const int kodKolonu = izgara->kolonIndeksi(u"FINISHKOD");
        int satir = -1;
        // Finds the displayed row by its code cell, since the order of result rows is not fixed by
        // the test.
        for (int r = 0; r < izgara->gorunenSatirSayisi(); ++r) {
            if (izgara->hucreMetni(r, kodKolonu) == kod)
                satir = r;
        }
        QVERIFY2(satir >= 0, qPrintable(kod));
        const QModelIndex i = izgara->gorunum()->model()->index(satir, kodKolonu);
        // The tooltip carries the prefix only when there is a match; otherwise it is empty.
        QCOMPARE(i.data(Qt::ToolTipRole).toString(),
                 eslesen.isEmpty() ? QString() : u"Eşleşen Kod: "_s + eslesen);
        QCOMPARE(izgara->hucreMetni(satir, izgara->kolonIndeksi(u"ESLESENKOD")), eslesen);
    }

    void personelFiyatDegistirir_data()
    {
        QTest::addColumn<int>("kullanici");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("degistirebilir");
        QTest::addColumn<double>("kaydedilen");
        // A dealer cannot edit the price, so the 150 the callback writes into the read-only box is
        // not saved and the listed 200 stays.
        QTest::newRow("dealer") << 1 << 0 << false << 200.0;
        // A representative of type 1 may edit the price, and 150 is saved on the basket line.
        QTest::newRow("representative type 1") << 2 << 1 << true << 150.0;
    }
    void personelFiyatDegistirir()
    {
        QFETCH(int, kullanici);
        QFETCH(int, tip);
        // The session is built with the given user and user type, which decide whether the price
        // box is editable.
        KatalogEkrani e(FiksturOturumu(kullanici, tip));
        PencereIzleyici c;
        bool acik = false;
        c.pencere = [&](QDialog *d) {
            auto *e = qobject_cast<Tstokayarinti *>(d);
            acik = !e->birimfiyat()->isReadOnly();
            e->birimfiyat()->setDeger(150);
            e->accept();
        };
        QSignalSpy bitti(e.katalog->stokListesi(), &StokListesi::aramaBitti);
        e.serit()->araedit()->setText(u"FR.10002"_s);
        e.serit()->araButonu()->click();
        QVERIFY(bitti.wait(10000));
        VeriIzgarasi *izgara = e.katalog->stokListesi()->izgara();
        QVERIFY(izgara->satiraOdaklan(0));
        // Opens the product line directly, without a key press, for the focused row.
        e.katalog->UrunSatiriniAc(e.stok(), izgara->odakliSatir(), UrunListesi::Stok);
        QTEST(acik, "degistirebilir");
        const BellekTablo &sepet = e.sepet();
        QTEST(sepet.sayi(0, sepet.kolonIndeksi(u"BIRIMFIYAT")), "kaydedilen");
    }

    void basarisizAramaListeyiBosaltir()
    {
        KatalogEkrani e;
        PencereIzleyici c;
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        e.serit()->araedit()->setText(u"FREN"_s);
        e.serit()->araButonu()->click();
        QVERIFY(bitti.wait(10000));
        // A first search fills the list so the effect of the failed one can be seen.
        QCOMPARE(e.stok().satirSayisi(), 3);

        // After the server stops, the next search fails; the test waits longer for the connection
        // attempt to give up.
        e.sunucu.durdur();
        e.serit()->araButonu()->click();
        QVERIFY(bitti.wait(20000));
        // The error is shown through the event loop, so the comparison retries until it appears.
        QTRY_COMPARE(c.gorulenler,
                     QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        // A failed search empties the list instead of keeping the old result, and the search box
        // is enabled again.
        QCOMPARE(e.stok().satirSayisi(), 0);
        QVERIFY(e.serit()->araedit()->isEnabled());
    }

    void temizle()
    {
        KatalogEkrani e;
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        e.serit()->araedit()->setText(u"FREN"_s);
        e.serit()->araButonu()->click();
        QVERIFY(bitti.wait(10000));
        // Switching away first shows that clearing also returns to the stock tab.
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        // Clearing empties the list and the search text and sets the stock badge to zero.
        e.serit()->temizleButonu()->click();
        QCOMPARE(e.stok().satirSayisi(), 0);
        QCOMPARE(e.serit()->araedit()->text(), QString());
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::StokListesi);
        QCOMPARE(e.kabuk.rozet(Sekme::StokListesi), 0);
    }

    // Every check of "Gönder", in the order a user meets them, then the order.
    void gonder()
    {
        KatalogEkrani e;
        {
            // Two basket lines are put straight into the server database, both unselected (sec 0).
            auto vt = veritabaniAc(e.sunucu.veritabani());
            vt->yurut("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat, "
                      "indirimorani1,"
                      " kdv, verenid, tarih, sec) VALUES"
                      " (1, 1, 'B1', 'BALATA', 2, 100, 10, 18, 1, '2024-05-01 10:00:00', 0),"
                      " (1, 2, 'B2', 'DİSK', 1, 50, 0, 8, 1, '2024-05-01 10:01:00', 0)");
        }
        e.kabuk.pencere()->show();
        PencereIzleyici c;
        SepetGorunumu *s = e.katalog->sepetGorunumu();
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        QCOMPARE(e.sepet().satirSayisi(), 2);
        // With nothing selected the grand total is zero.
        QCOMPARE(s->toplamEtiketi(4)->text(), u"0,00"_s);
        // The delivery choice starts at the second option, no shipping type.
        QCOMPARE(s->teslimDurumu()->secili(), 1);
        QCOMPARE(s->kargoTurleri()->secili(), -1);

        // The first check: with no selected line, nothing can be sent.
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Uyarı: Gönderilecek Parça Yok "_s);

        // Selecting every line on the server side, then reloading, shows the totals are computed
        // from the reloaded basket.
        veritabaniAc(e.sunucu.veritabani())->yurut("UPDATE sepet SET sec = 1");
        s->SepetiYukle();
        // Traced: 2 times 100 plus 50 is 250, discount 10 % of 200 is 20, net 230.
        QCOMPARE(s->toplamEtiketi(0)->text(), u"250,00"_s);
        QCOMPARE(s->toplamEtiketi(1)->text(), u"20,00"_s);
        QCOMPARE(s->toplamEtiketi(2)->text(), u"230,00"_s);
        // Each line's VAT at its own rate: 18 % of 180,00 and 8 % of 50,00.
        QCOMPARE(s->toplamEtiketi(3)->text(), u"36,40"_s);
        QCOMPARE(s->toplamEtiketi(4)->text(), u"266,40"_s);

        // With no delivery choice, sending stops at that warning; the shipping type is checked
        // only after it.
        s->teslimDurumu()->setSecili(-1);
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Uyarı: Lütfen Teslim Durumu Seçiniz !"_s);
        s->teslimDurumu()->setSecili(0);

        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Uyarı: Lütfen Kargo Türünü Seçiniz !"_s);

        // Shipping type 2 has two carriers named EGE AMBAR; the list starts blank.
        veritabaniAc(e.sunucu.veritabani())
            ->yurut("INSERT INTO kargo_firmalari (sirano, kargo_turu, adi, uyari) VALUES (4, 2, "
                    "'EGE AMBAR', 'İkinci ambar')");
        // Clicking the second shipping option loads that type's carriers; the list shows three
        // carriers after a blank first entry.
        s->kargoTurleri()->findChildren<QRadioButton *>().at(1)->click();
        QCOMPARE(s->kargocombo()->count(), 4);
        QCOMPARE(s->kargocombo()->itemText(0), u" "_s);
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Uyarı: Lütfen Kargo  Seçiniz !"_s);
        // The blank entry counts as no carrier, so the same warning comes again.
        s->kargocombo()->setCurrentIndex(0);
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Uyarı: Lütfen Kargo  Seçiniz !"_s);

        // The second EGE AMBAR: its own warning, and its own number is sent.
        s->kargocombo()->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so it is emitted here as the user's choice
        // would be; that is what fills the carrier's warning label.
        emit s->kargocombo()->activated(3);
        QCOMPARE(s->uyarikargo()->text(), u"İkinci ambar"_s);
        s->aciklamagir()->setPlainText(u"Öğleden önce\nteslim"_s);

        // "Hayır" in the confirmation: nothing is sent, the note stays.
        QString ozet;
        // Reads the summary label of the confirmation dialog and answers No.
        c.pencere = [&](QDialog *d) {
            ozet = d->findChild<QLabel *>(u"ozet"_s)->text();
            d->reject();
        };
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Sipariş Onay"_s);
        // The summary shows the selected delivery and carrier, and the total as displayed on the
        // tab.
        QCOMPARE(ozet,
                 u"Kullanıcı: BAYI\nCari     : ÇAĞ OTO\nTeslim   : DEPODAN\nKargo    : GÖNDERİCİ\n"
                 "Tutar    : 266,40\nKargo    : EGE AMBAR\nAçıklama : Öğleden önce\nteslim"_s);
        // The server's order count stays at its fixture value of one, so nothing was sent on No.
        QCOMPARE(sayi(e.sunucu.veritabani(), "SELECT COUNT(*) FROM siparisler"), 1);
        QCOMPARE(s->aciklamagir()->toPlainText(), u"Öğleden önce\nteslim"_s);

        // Answering Yes sends the order; the basket is emptied and the note cleared on success.
        c.pencere = [](QDialog *d) { d->accept(); };
        s->Gonder();
        QCOMPARE(c.gorulenler.takeLast(), u"Bilgi: Siparişiniz Gönderildi !"_s);
        QCOMPARE(e.sepet().satirSayisi(), 0);
        QCOMPARE(s->aciklamagir()->toPlainText(), QString());
        auto vt = veritabaniAc(e.sunucu.veritabani());
        // Reads the newest order and counts its lines to check what the server stored.
        VtKomutu &k =
            vt->sorgula("SELECT teslim_no, kargo_turu, kargo_firma, verenin_notu,"
                        " (SELECT COUNT(*) FROM siparis_satirlari l WHERE l.idno = s.idno)"
                        " FROM siparisler s ORDER BY idno DESC LIMIT 1");
        QVERIFY(k.sonraki());
        // The delivery choice at index 0 is stored as 1, the shipping type as 2 and the carrier as
        // 4, its own number rather than the first EGE AMBAR's.
        QCOMPARE(k.tamsayi(0), 1);
        QCOMPARE(k.tamsayi(1), 2);
        QCOMPARE(k.tamsayi(2), 4);
        QCOMPARE(k.metin(3), u"Öğleden önce\nteslim"_s);
        // Both selected lines became order lines.
        QCOMPARE(k.tamsayi(4), 2);

        // Shown again, the tab resets the delivery choice and the shipping type.
        s->teslimDurumu()->setSecili(0);
        e.kabuk.sekmeyeGec(Sekme::StokListesi);
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        QCOMPARE(s->teslimDurumu()->secili(), 1);
        QCOMPARE(s->kargoTurleri()->secili(), -1);
        // The carrier list is emptied again until a shipping type is chosen.
        QCOMPARE(s->kargocombo()->count(), 0);
    }

    void siparisReddedilirse()
    {
        KatalogEkrani e;
        // One basket line with sec left to its default, which the client loads as selected.
        veritabaniAc(e.sunucu.veritabani())
            ->yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih)"
                    " VALUES (1, 1, 1, 100, 1, '2024-05-01 10:00:00')");
        PencereIzleyici c;
        SepetGorunumu *s = e.katalog->sepetGorunumu();
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        // The delivery choice keeps its default, so the send reaches the confirmation.
        s->kargoTurleri()->findChildren<QRadioButton *>().at(1)->click();
        s->kargocombo()->setCurrentIndex(1);
        s->aciklamagir()->setPlainText(u"not"_s);
        // Someone sent the basket from another computer meanwhile.
        veritabaniAc(e.sunucu.veritabani())->yurut("UPDATE sepet SET sec = 0");
        c.pencere = [](QDialog *d) { d->accept(); };
        s->Gonder();
        // When the server refuses the order, the note is kept and the basket still shows its line.
        QCOMPARE(c.gorulenler.takeLast(), u"Hata: Sipariş Göndermede Hata"_s);
        QCOMPARE(s->aciklamagir()->toPlainText(), u"not"_s);
        QCOMPARE(e.sepet().satirSayisi(), 1);
    }

    void satirSilVeHepsiniSil()
    {
        KatalogEkrani e;
        veritabaniAc(e.sunucu.veritabani())
            ->yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih) VALUES"
                    " (1, 1, 1, 100, 1, '2024-05-01 10:00:00'), (1, 2, 1, 50, 1, '2024-05-01 "
                    "10:00:00'),"
                    " (1, 3, 1, 80, 1, '2024-05-01 10:00:00')");
        PencereIzleyici c;
        SepetGorunumu *s = e.katalog->sepetGorunumu();
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        QCOMPARE(e.sepet().satirSayisi(), 3);
        // Focuses the first line on its name column, the line SatirSil acts on.
        QVERIFY(s->izgara()->satiraOdaklan(0, u"STOKADI"));

        // The watcher's default answer refuses, so nothing is deleted.
        s->SatirSil(); // answered No
        QCOMPARE(c.gorulenler.takeLast(), u"Soru: Satırı silmek istiyor musunuz "_s);
        QCOMPARE(e.sepet().satirSayisi(), 3);
        // With answer 6 the question is accepted and the line deleted; 7 below refuses.
        c.soruCevabi = 6;
        s->SatirSil();
        QCOMPARE(c.gorulenler.takeLast(), u"Bilgi: Satır silindi !"_s);
        QCOMPARE(e.sepet().satirSayisi(), 2);

        c.soruCevabi = 7;
        s->HepsiniSil();
        QCOMPARE(c.gorulenler.takeLast(), u"Soru: Tüm Sepeti Silmek İstiyor musunuz "_s);
        // The refused delete-all leaves both lines on the server, not just in the view.
        QCOMPARE(sayi(e.sunucu.veritabani(), "SELECT COUNT(*) FROM sepet"), 2);
        c.soruCevabi = 6;
        s->HepsiniSil();
        QCOMPARE(c.gorulenler.takeLast(), u"Bilgi: Sepet Silindi !"_s);
        QCOMPARE(e.sepet().satirSayisi(), 0);
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 0);
        c.gorulenler.clear();
        // With no lines, HepsiniSil returns without the question or any message.
        s->HepsiniSil(); // an empty basket asks nothing
        QCOMPARE(c.gorulenler, QStringList());
    }

    void secKolonuSecimiDegistirir()
    {
        KatalogEkrani e;
        veritabaniAc(e.sunucu.veritabani())
            ->yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih) VALUES"
                    " (1, 1, 1, 100, 1, '2024-05-01 10:00:00'), (1, 2, 2, 50, 1, '2024-05-01 "
                    "10:00:00')");
        SepetGorunumu *s = e.katalog->sepetGorunumu();
        e.kabuk.sekmeyeGec(Sekme::Sepet);
        // Rows inserted without sec count as selected here: 100 plus 2 times 50 is 200.
        QCOMPARE(s->toplamEtiketi(0)->text(), u"200,00"_s);
        // The SEC column is shown so the focused cell can be put on it.
        s->izgara()->kolonuGoster(u"SEC", true);
        QVERIFY(s->izgara()->satiraOdaklan(1, u"SEC"));
        // Each call toggles the focused line's selection, both on the server and in the totals:
        // 200 drops to 100, then returns.
        s->SatirDegistir();
        QCOMPARE(s->toplamEtiketi(0)->text(), u"100,00"_s);
        QCOMPARE(sayi(e.sunucu.veritabani(), "SELECT sec FROM sepet WHERE stokno = 2"), 0);
        s->SatirDegistir();
        QCOMPARE(s->toplamEtiketi(0)->text(), u"200,00"_s);
        QCOMPARE(sayi(e.sunucu.veritabani(), "SELECT sec FROM sepet WHERE stokno = 2"), 1);
    }

    void kolonGenislikleri()
    {
        KatalogEkrani e;
        VeriIzgarasi *izgara = e.katalog->stokListesi()->izgara();
        // Fifteen columns shown at start, by their weights 2+2+3+2+2+2+2+2+2+1+1+1+2+2+1.
        int toplam = 0, gorunen = 0;
        // Sums the weights of the columns visible at start, over the stock column list itself.
        for (const IzgaraKolonu &k : StokKolonlari()) {
            toplam += k.gorunur ? k.agirlik : 0;
            gorunen += k.gorunur ? 1 : 0;
        }
        QCOMPARE(gorunen, 15);
        QCOMPARE(toplam, 27);
        int sepetToplami = 0;
        for (const IzgaraKolonu &k : SepetKolonlari())
            sepetToplami += k.gorunur ? k.agirlik : 0;
        // The basket's visible columns weigh 18 in total.
        QCOMPARE(sepetToplami, 18);
        izgara->resize(1000, 400);
        e.katalog->stokListesi()->KolonGenislikleriniAyarla();
        // One width unit is the grid width less the scroll bar's extent and 10, divided by the
        // total weight with integer division; each column gets its weight times that unit.
        const int birim = (1000 - izgara->yatayKaydirmaCubuguYuksekligi() - 10) / 27;
        QCOMPARE(izgara->kolonGenisligi(u"ADI"), 3 * birim);
        QCOMPARE(izgara->kolonGenisligi(u"BARKOD"), 2 * birim);
        QCOMPARE(izgara->kolonGenisligi(u"DURUM"), birim);
    }
};

QTEST_MAIN(SiparisEkranlariTesti)
#include "tst_siparisekranlari.moc"
