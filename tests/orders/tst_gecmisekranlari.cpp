// The orders after sending, on the client: the totals and the footer of an order, the price and
// balance dialogs, and the order-status tab, the order detail, all order lines and the balances
// with their changes: the screen alone on a stub shell, against the server program.
#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "catalog/katalog.h"
#include "catalog/sepetgorunumu.h"
#include "orders/ayrinti_siparis.h"
#include "orders/bakiyedegistir.h"
#include "orders/bakiyesiparisler.h"
#include "orders/fiyatdegistir.h"
#include "orders/siparisdurumlari.h"
#include "orders/siparisgecmisi.h"
#include "orders/siparissatirlari.h"
#include "orders/tumsiparisler.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "sunucu/veritabani.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "tests/orders/gecmisfiksturu.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

using Satirlar = QList<std::array<double, 3>>; // TUTAR, INDIRIMTUTAR, VERGITUTARI

namespace {

// Builds an in-memory table with three Double columns, TUTAR, INDIRIMTUTAR and VERGITUTARI, and
// adds one saved row for each triple. For example, {{100, 10, 16.2}} gives a single row with 100,
// 10 and 16,2.
BellekTablo satirTablosu(const Satirlar &satirlar)
{
    BellekTablo t;
    QList<KolonTanimi> kolonlar;
    for (const QString &ad : {u"TUTAR"_s, u"INDIRIMTUTAR"_s, u"VERGITUTARI"_s})
        kolonlar << KolonTanimi(ad, DbxTipi::Double);
    // The columns are defined first and in this order, so the indices 0 to 2 used by the loop
    // below match the positions in each triple.
    t.yenidenTanimla(kolonlar);
    for (const auto &s : satirlar) {
        // Each triple opens a row with satirEkle, writes value i into column i, and then commits
        // the row with kaydet.
        t.satirEkle();
        for (int i = 0; i < 3; ++i)
            t.yaz(i, s[i]);
        t.kaydet();
    }
    return t;
}

// Reads the texts of the panel's five total labels, indices 0 to 4, in the order T, I, N, V, G, so
// a test can compare them with a QStringList in one go.
QStringList etiketler(const SiparisAltPaneli &p)
{
    QStringList l;
    for (int i = 0; i < 5; ++i)
        l << p.toplam(i)->text();
    return l;
}

// A user of the fixture, logged in on his computer: 1 BAYI (type 0), 2 TEMSILCI (type 1),
// 5 PERSONEL (type 2) of account 1, 4 DIGER (type 0) of account 3. The type and the account are
// what the client takes them to be; the server goes by the session.
TSonucBilgisi kullanici(int sirano, int musteriTipi, int carino = 1)
{
    // The array is indexed by sirano − 1, so sirano must be between 1 and 5. For example, 2 gives
    // TEMSILCI and 5 gives PERSONEL.
    static const QString adlar[] = {u"BAYI"_s, u"TEMSILCI"_s, u"BDM"_s, u"DIGER"_s, u"PERSONEL"_s};
    TSonucBilgisi b;
    b.setSirano(sirano);
    b.setCARINO(carino);
    b.setMusteriTipi(musteriTipi);
    b.setcarikod(u"120.34.0001"_s);
    b.setADI(adlar[sirano - 1]);
    b.setSIFRE(u"S"_s);
    // The computer id follows the sequence number, so user 5 logs in from PC-5.
    b.setBILGISAYARID(u"PC-%1"_s.arg(sirano));
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

// Reads one value straight from the server's database, bypassing the client, and converts it to an
// integer. The tests use it to check what the server actually stored.
qint64 sayi(const SunucuSureci &s, std::string_view sql)
{
    return vtTamsayi(s.vt()->tekDeger(sql));
}

// The same one-value read as sayi, converted to a decimal, for columns such as kalan and
// birimfiyat.
double ondalik(const SunucuSureci &s, std::string_view sql)
{
    return vtOndalik(s.vt()->tekDeger(sql));
}

// With DOTEZMAR_EKRAN_GORUNTULERI set to a folder, a window is saved there as PNG.
void goruntuAl(QWidget *w, const char *ad)
{
    // When the variable is unset or empty the function returns at once, so an ordinary run saves
    // no image.
    const QString klasor = qEnvironmentVariable("DOTEZMAR_EKRAN_GORUNTULERI");
    if (klasor.isEmpty())
        return;
    // Processes events for 300 ms before grabbing, so the window has had time to paint.
    QTest::qWait(300);
    w->grab().save(QDir(klasor).filePath(QString::fromLatin1(ad) + u".png"_s));
}

// The screen alone: the server program over the order fixture, the client pointed at it, the
// order screens (and the catalogue, whose basket the reorder fills) on a stub shell.
struct GecmisEkrani
{
    // The default user is number 1 with type 0, the dealer BAYI of account 1.
    explicit GecmisEkrani(const TSonucBilgisi &kayit = kullanici(1, 0))
        : katalog(new Katalog(oturum, kabuk))
        , gecmis(new SiparisGecmisi(oturum, kabuk))
    {
        // A reorder started from the history emits sepetDegisti, and this connection makes the
        // catalogue reload its basket. tekrarSiparisVer relies on it when it reads the catalogue's
        // basket.
        QObject::connect(gecmis, &SiparisGecmisi::sepetDegisti, katalog, &Katalog::SepetiYukle);
        // The session is opened only after both screens exist and the signal is connected.
        OturumuAc(oturum, kayit);
    }
    SiparisDurumlari *durumlar() const { return gecmis->siparisDurumlari(); }
    Tbakiyesiparisler *bakiyeler() const { return gecmis->bakiyeler(); }
    // Shows the order-status tab and waits for its orders.
    void durumlariYukle()
    {
        // The spy is created before the tabs are switched, so a yuklendi emitted during the switch
        // is still caught.
        QSignalSpy yuklendi(durumlar(), &SiparisDurumlari::yuklendi);
        // Goes through the stock-list tab first and then to the order-status tab, so the
        // order-status tab is actually shown by this call.
        kabuk.sekmeyeGec(Sekme::StokListesi);
        kabuk.sekmeyeGec(Sekme::Onceki);
        // Waits up to 20 s. Being inside a helper, a failed QVERIFY marks the test as failed but
        // returns only from this function.
        QVERIFY(yuklendi.wait(20000));
    }

    // Members are built in declaration order. The server starts before ortam takes its port, and
    // oturum and kabuk exist before the constructor uses them to build katalog and gecmis.
    SunucuSureci sunucu {gecmisKur};
    IstemciOrtami ortam {sunucu.port()};
    IstemciOturumu oturum;
    SahteKabuk kabuk;
    Katalog *katalog; // children of the shell
    SiparisGecmisi *gecmis;
};

} // namespace

// Each private slot is a test case. The ones marked _data supply the rows their namesake runs once
// per row.
class GecmisEkranlariTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sets the Turkish locale, which gives amounts such as 1.000,00 with a comma decimal.
        // Every expected number text in these tests assumes it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Installs a wait hook that ignores the duration it is given.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        BaglantiMesajiKancasiniKur(); // as the program does
    }

    // --- arithmetic and the panel ---

    void toplamlar_data()
    {
        QTest::addColumn<Satirlar>("satirlar");
        QTest::addColumn<QStringList>("beklenen"); // T, I, N, V, G as shown
        // A table without rows gives zero for all five totals.
        QTest::newRow("empty order")
            << Satirlar {} << QStringList {u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
        // The VAT column is summed as stored: 16,2 is 18 % of 90, so G = 90 + 16,20 = 106,20.
        QTest::newRow("100 less 10 at 18 %")
            << Satirlar {{100, 10, 16.2}}
            << QStringList {u"100,00"_s, u"10,00"_s, u"90,00"_s, u"16,20"_s, u"106,20"_s};
        // Tiny amounts keep two decimals: 0,03 plus 0,01 VAT gives a grand total of 0,04.
        QTest::newRow("N = 0,03") << Satirlar {{0.03, 0, 0.01}}
                                  << QStringList {u"0,03"_s, u"0,00"_s, u"0,03"_s, u"0,01"_s,
                                                  u"0,04"_s};
        // 400 at 8 %, 90 at 10 %, 100 at 20 %: 61,00, not 18 % of 590,00.
        QTest::newRow("8, 10 and 20 %")
            << Satirlar {{400, 0, 32}, {100, 10, 9}, {100, 0, 20}}
            << QStringList {u"600,00"_s, u"10,00"_s, u"590,00"_s, u"61,00"_s, u"651,00"_s};
        // With no discount and no VAT, N and G both equal T.
        QTest::newRow("grand total 5")
            << Satirlar {{5, 0, 0}}
            << QStringList {u"5,00"_s, u"0,00"_s, u"5,00"_s, u"0,00"_s, u"5,00"_s};
    }
    // Computes the totals from the table, shows them on a fresh panel and compares all five label
    // texts with the row's expectation.
    void toplamlar()
    {
        QFETCH(Satirlar, satirlar);
        SiparisAltPaneli panel;
        panel.toplamlariGoster(SiparisToplamlariniHesapla(satirTablosu(satirlar)));
        QTEST(etiketler(panel), "beklenen");
    }

    // Covers how the visible note is composed from our note, the seller's note and the user type.
    void alaninNotu_data()
    {
        QTest::addColumn<QString>("bizim");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("beklenen");
        const QString cizgi(22, u'-');
        // For staff, the seller's note follows a line of 22 dashes and the heading "Satıcı Notu:".
        // It is kept untrimmed, as ' vade 60 ' shows.
        QTest::newRow("staff, both") << u"Yarın çıkar"_s << u" vade 60 "_s << 2
                                     << u"Yarın çıkar\n"_s + cizgi + u"\nSatıcı Notu:\n vade 60 "_s;
        // When our own note is empty, the text starts directly with the dashes and has no leading
        // newline.
        QTest::newRow("staff, only the seller's")
            << QString() << u"vade"_s << 1 << cizgi + u"\nSatıcı Notu:\nvade"_s;
        // A seller's note made only of blanks is dropped completely, even for type 2.
        QTest::newRow("blanks add nothing") << u"Not"_s << u"   "_s << 2 << u"Not"_s;
        // Types 0, 3 and 4 get only our own note, whatever the seller wrote.
        for (const int tip : {0, 3, 4})
            QTest::addRow("type %d never sees it", tip) << u"Not"_s << u"vade"_s << tip << u"Not"_s;
    }
    void alaninNotu()
    {
        QFETCH(QString, bizim);
        QFETCH(QString, satici);
        QFETCH(int, tip);
        TSiparisDipAyrinti d;
        d.setBizimMesaj(bizim);
        d.setSaticiNotu(satici);
        // GorunenDip first filters the footer by user type, and AlaninNotu then builds the text
        // from what is left.
        QTEST(AlaninNotu(GorunenDip(d, tip)), "beklenen");
    }

    // Shows a footer on the panel and checks the info labels by index: 0 is the status, 3 the
    // carrier and 4 the giver. It also checks the customer's message box.
    void dipPaneli()
    {
        TSiparisDipAyrinti d;
        d.setDurumu(u"ALINDI"_s);
        d.setTeslimCinsi(u"KARGO"_s);
        d.setKargoCinsi(u"ALICI ÖDEMELİ"_s);
        d.setKargo(u"ANADOLU & EGE"_s);
        d.setVeren(u"BAYI"_s);
        d.setSizinMesaj(u"Acil"_s);
        SiparisAltPaneli p;
        p.dipGoster(d);
        QCOMPARE(p.bilgi(0)->text(), u"ALINDI"_s);
        QCOMPARE(p.bilgi(3)->text(), u"ANADOLU & EGE"_s);
        QCOMPARE(p.bilgi(3)->textFormat(), Qt::PlainText); // the ampersand is drawn
        QCOMPARE(p.bilgi(4)->text(), u"BAYI"_s);
        QCOMPARE(p.mesajiniz()->toPlainText(), u"Acil"_s);
    }

    // --- the dialogs ---

    void netFiyat_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdvDahil");
        QTest::newRow("200 less 10 at 18 %") << 200.0 << 10.0 << 18.0 << u"180,00"_s << u"212,40"_s;
        QTest::newRow("5 at 18 %") << 5.0 << 0.0 << 18.0 << u"5,00"_s << u"5,90"_s;
        QTest::newRow("the line's 8 %") << 200.0 << 10.0 << 8.0 << u"180,00"_s << u"194,40"_s;
        // A 100 % rate makes the net 0, and so the VAT-inclusive price is 0 as well.
        QTest::newRow("all off") << 50.0 << 100.0 << 20.0 << u"0,00"_s << u"0,00"_s;
    }
    void netFiyat()
    {
        QFETCH(double, fiyat);
        QFETCH(double, oran);
        QFETCH(double, kdv);
        Tfiyatdegistir d;
        // doldur alone fills both labels, so the dialog does not have to be shown for this check.
        d.doldur(fiyat, oran, kdv);
        QTEST(d.LBLNET()->text(), "net");
        QTEST(d.LABELKDV()->text(), "kdvDahil");
    }

    void fiyatKutulari()
    {
        Tfiyatdegistir d;
        d.doldur(100, 10, 18);
        // The dialog is shown so that setFocus and the simulated key presses reach the boxes.
        d.show();
        // A rate typed above 100 is 100; a price is never negative.
        d.iskonto()->setFocus();
        d.iskonto()->selectAll();
        // Typing 150 over the selection leaves a rate of 100, which also brings the net down to
        // 0,00.
        QTest::keyClicks(d.iskonto(), u"150"_s);
        QCOMPARE(d.iskonto()->value(), 100.0);
        QCOMPARE(d.LBLNET()->text(), u"0,00"_s);
        d.fiyat()->setFocus();
        d.fiyat()->selectAll();
        // Typing a minus sign must not produce a negative price. The test checks only that the
        // result is not below zero.
        QTest::keyClicks(d.fiyat(), u"-20"_s);
        QVERIFY(d.fiyat()->value() >= 0);
        // A negative value set from code is clamped to 0 as well.
        d.fiyat()->setValue(-5);
        QCOMPARE(d.fiyat()->value(), 0.0);
        // The price box shows its value followed by " TL".
        QVERIFY(d.fiyat()->text().endsWith(u" TL"_s));
    }

    void bakiyeKutusu()
    {
        // A one-row table is enough to fill the balance dialog.
        BellekTablo t = satirTablosu({{1, 0, 0}});
        Tbakiyedegistir d;
        // The third argument controls whether the "Elimizde:" value, deger(7), is shown.
        d.doldur(t, 0, false);
        QVERIFY(!d.deger(7)->isVisibleTo(&d)); // "Elimizde:" hidden for type 0
        // The new balance is limited to the range 1 to 1000 and starts at 1.
        QCOMPARE(d.yeniBakiye()->minimum(), 1);
        QCOMPARE(d.yeniBakiye()->maximum(), 1000);
        QCOMPARE(d.yeniBakiye()->value(), 1);
        d.show();
        // Enter on the start value does nothing: one keypress must not make a balance 1.
        QTest::keyClick(d.yeniBakiye(), Qt::Key_Return);
        QVERIFY(d.isVisible());
        // Enter on an untouched box neither closes nor accepts the dialog: result() stays 0 and
        // the dialog remains visible.
        QCOMPARE(d.result(), 0);
        d.yeniBakiye()->selectAll();
        // Typing counts as an edit even when the value is unchanged, and after that Enter accepts.
        QTest::keyClicks(d.yeniBakiye(), u"1"_s); // typed, even the same value
        QTest::keyClick(d.yeniBakiye(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // A second dialog, this time with "Elimizde:" shown.
        Tbakiyedegistir e;
        e.doldur(t, 0, true);
        QVERIFY(e.deger(7)->isVisibleTo(&e));
        e.show();
        // The Up arrow also counts as an edit: it moves the value from 1 to 2, so Enter accepts.
        QTest::keyClick(e.yeniBakiye(), Qt::Key_Up);
        QTest::keyClick(e.yeniBakiye(), Qt::Key_Return);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(e.yeniBakiye()->value(), 2);
    }

    // --- against the server ---

    // The basket sent as an order is on top of the order-status tab, with the basket's totals.
    void gonderilenSiparisUstte()
    {
        GecmisEkrani e;
        // Puts two basket lines for account 1 directly into the server's database, without going
        // through the client.
        e.sunucu.vt()->yurut(
            "INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat,"
            " indirimorani1, kdv, verenid, tarih) VALUES"
            " (1, 1, 'B1', 'BALATA', 2, 100, 10, 18, 1, '2024-05-01 10:00:00'),"
            " (1, 3, 'B3', 'FİLTRE', 1, 80, 0, 8, 1, '2024-05-01 10:01:00')");
        SepetGorunumu *sepet = e.katalog->sepetGorunumu();
        sepet->SepetiYukle();
        const QString sepetinToplami = sepet->toplamEtiketi(4)->text();
        QCOMPARE(sepetinToplami, u"298,80"_s); // 180 + 32,40 and 80 + 6,40
        // Sends the basket as an order, which must succeed before the order-status tab is checked.
        QVERIFY(sepet->SiparisiKaydet(1, 2, 3));

        e.durumlariYukle();
        const BellekTablo &t = e.durumlar()->oncekiler();
        // Four orders: the three this account already had in the fixture plus the one just sent.
        QCOMPARE(t.satirSayisi(), 4);
        // The new order's id is read from the server as the highest idno.
        const qint64 yeni = sayi(e.sunucu, "SELECT MAX(idno) FROM siparisler");
        VeriIzgarasi *izgara = e.durumlar()->izgara();
        const auto hucre = [&](int satir, QStringView alan) {
            return izgara->hucreMetni(satir, izgara->kolonIndeksi(alan));
        };
        QCOMPARE(hucre(0, u"IDNO"), QString::number(yeni));
        QCOMPARE(hucre(0, u"DURUM"), u"ALINDI"_s);
        QCOMPARE(hucre(0, u"TUTAR"), sepetinToplami);
        // The VAT of the new order is 32,40 + 6,40 = 38,80, the same VAT the basket had.
        QCOMPARE(hucre(0, u"VERGI"), u"38,80"_s);
        QCOMPARE(hucre(0, u"KARGOADI"), u"EGE AMBAR"_s);
        // Once loading has finished, the grid is enabled again and the shell no longer shows the
        // tab as busy.
        QVERIFY(izgara->isEnabled());
        QVERIFY(!e.kabuk.mesgul(Mesgul::Onceki));
        // A dealer neither sees the seller's note column nor gets its text.
        QVERIFY(!izgara->kolonGorunurMu(u"SATICINOTU"));
        QVERIFY(!izgara->seciciKolonlari().contains(u"SATICINOTU"_s));
        // The loaded table itself holds no seller's note for order 2. So it is not only the hidden
        // column that keeps the note from a dealer.
        QCOMPARE(t.metin(t.ara(t.kolonIndeksi(u"IDNO"), 2), t.kolonIndeksi(u"SATICINOTU")),
                 QString());
        QCOMPARE(izgara->kolonGenisligi(u"VERENINNOTU"), 200);
        QCOMPARE(izgara->kolonGenisligi(u"TUTAR"), 106);
        // CARIADI starts hidden but is still offered in the column chooser.
        QVERIFY(!izgara->kolonGorunurMu(u"CARIADI"));
        QVERIFY(izgara->seciciKolonlari().contains(u"CARIADI"_s));

        // The detail of the sent order shows the same grand total.
        PencereIzleyici c;
        c.pencere = [&](QDialog *d) {
            auto *a = qobject_cast<Tayrinti_siparis *>(d);
            QVERIFY(a);
            QCOMPARE(a->idno(), int(yeni));
            QCOMPARE(a->altPanel()->toplam(4)->text(), sepetinToplami);
            d->reject();
        };
        // Enter on the focused first row opens the detail of that order, which the callback checks
        // and then closes.
        QVERIFY(izgara->satiraOdaklan(0));
        QTest::keyClick(izgara->gorunum(), Qt::Key_Return);
        QCOMPARE(c.gorulenler, QStringList {u"Sipariş Ayrıntısı"_s});
    }

    void personelSaticiNotunuGorur()
    {
        // Logged in as PERSONEL with type 2, the seller's note column is visible, offered in the
        // chooser and 200 wide.
        GecmisEkrani e(kullanici(5, 2));
        e.durumlariYukle();
        VeriIzgarasi *izgara = e.durumlar()->izgara();
        QVERIFY(izgara->kolonGorunurMu(u"SATICINOTU"));
        QVERIFY(izgara->seciciKolonlari().contains(u"SATICINOTU"_s));
        QCOMPARE(izgara->kolonGenisligi(u"SATICINOTU"), 200);
        QCOMPARE(izgara->hucreMetni(0, izgara->kolonIndeksi(u"SATICINOTU")), u"Vade 60 gün"_s);
    }

    // Staff now act for another account: its orders, and none of the previous one's balances.
    void cariDegisince()
    {
        GecmisEkrani e(kullanici(5, 2));
        e.kabuk.sekmeyeGec(Sekme::Bakiyeler);
        // For account 1, the balances tab holds three lines.
        QCOMPARE(e.bakiyeler()->bakiyesepet().satirSayisi(), 3);
        e.durumlariYukle();
        QCOMPARE(e.durumlar()->oncekiler().satirSayisi(), 3);

        // Right after the account changes, both lists are emptied and the balance totals are back
        // at zero, before anything is reloaded.
        e.oturum.cariDegistir(kullanici(5, 2, 3));
        const BellekTablo &t = e.durumlar()->oncekiler();
        QCOMPARE(t.satirSayisi(), 0);
        QCOMPARE(e.bakiyeler()->bakiyesepet().satirSayisi(), 0);
        QCOMPARE(etiketler(*e.bakiyeler()->altPanel()), QStringList(5, u"0,00"_s));
        // Reloading brings only account 3's order, idno 4. The balances are fetched again when
        // their tab is shown.
        e.durumlariYukle();
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.tamsayi(0, t.kolonIndeksi(u"IDNO")), 4);
        e.kabuk.sekmeyeGec(Sekme::Bakiyeler);
        QCOMPARE(e.bakiyeler()->bakiyesepet().satirSayisi(), 1);
    }

    // Stops the server after one good load and then reloads.
    void durumlarYuklenemezse()
    {
        GecmisEkrani e;
        e.durumlariYukle();
        QCOMPARE(e.durumlar()->oncekiler().satirSayisi(), 3);
        PencereIzleyici c;
        e.sunucu.durdur();
        QSignalSpy yuklendi(e.durumlar(), &SiparisDurumlari::yuklendi);
        e.durumlar()->Yukle();
        // Even when the load fails, yuklendi is still emitted.
        QVERIFY(yuklendi.wait(20000));
        // QTRY_COMPARE is used because the connection message may come only after the signal.
        QTRY_COMPARE(c.gorulenler,
                     QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        // After the failure, the grid is enabled again and the three rows from the last good load
        // are kept.
        QVERIFY(e.durumlar()->izgara()->isEnabled());
        QCOMPARE(e.durumlar()->oncekiler().satirSayisi(), 3);
    }

    // Both users open order 2. Only staff see the seller's note appended to our note.
    void siparisAyrintisi_data()
    {
        QTest::addColumn<int>("kullaniciNo");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("not");
        const QString cizgi(22, u'-');
        QTest::newRow("dealer") << 1 << 0 << u"Eksikler tedarikte"_s;
        QTest::newRow("staff") << 5 << 2
                               << u"Eksikler tedarikte\n"_s + cizgi +
                u"\nSatıcı Notu:\nVade 60 gün"_s;
    }
    void siparisAyrintisi()
    {
        QFETCH(int, kullaniciNo);
        QFETCH(int, tip);
        GecmisEkrani e(kullanici(kullaniciNo, tip));
        // Opens order 2 with the shell's window as parent and loads it without showing the dialog.
        Tayrinti_siparis a(e.oturum, 2, e.kabuk.pencere());
        QVERIFY(a.Yukle());
        QCOMPARE(a.sepet().satirSayisi(), 3);
        // These are the same five totals as in the "8, 10 and 20 %" row above, with the VAT summed
        // line by line.
        QCOMPARE(etiketler(*a.altPanel()),
                 (QStringList {u"600,00"_s, u"10,00"_s, u"590,00"_s, u"61,00"_s, u"651,00"_s}));
        QCOMPARE(a.altPanel()->bilgi(0)->text(), u"PARÇALI HAZIRLANDI"_s);
        QCOMPARE(a.altPanel()->bilgi(1)->text(), u"KARGO"_s);
        QCOMPARE(a.altPanel()->bilgi(2)->text(), u"GÖNDERİCİ"_s);
        QCOMPARE(a.altPanel()->bilgi(3)->text(), u"EGE AMBAR"_s);
        QCOMPARE(a.altPanel()->mesajiniz()->toPlainText(), u"Acil & dikkatli"_s);
        QTEST(a.altPanel()->alaninNotu()->toPlainText(), "not");
        // A dealer's footer comes from the server without the seller's note.
        QCOMPARE(a.asagi().SaticiNotu().isEmpty(), tip == 0);
        QVERIFY(!a.izgara()->kolonGorunurMu(u"SIPARISNO"));
        QVERIFY(a.izgara()->seciciKolonlari().contains(u"SIPARISNO"_s));
        // The detail grid has no DURUM column at all, so kolonIndeksi returns −1.
        QCOMPARE(a.izgara()->kolonIndeksi(u"DURUM"), -1);
        // Columns by their weights: (width − 30) / 21 a unit.
        a.resize(1130, 600);
        a.show();
        // Waits until the layout has given the grid its real width before computing the unit.
        QTRY_VERIFY(a.izgara()->width() > 500);
        const int birim = (a.izgara()->width() - 30) / 21;
        QCOMPARE(a.izgara()->kolonGenisligi(u"STOKADI"), 3 * birim);
        QCOMPARE(a.izgara()->kolonGenisligi(u"BARKOD"), 2 * birim);
        QCOMPARE(a.izgara()->kolonGenisligi(u"KALAN"), birim);
    }

    // An order without lines, with a seller's note of blanks.
    void bosSiparis()
    {
        // Staff open order 3, which has no lines and a seller's note made of blanks.
        GecmisEkrani e(kullanici(5, 2));
        Tayrinti_siparis a(e.oturum, 3, e.kabuk.pencere());
        QVERIFY(a.Yukle());
        QCOMPARE(a.sepet().satirSayisi(), 0);
        QCOMPARE(etiketler(*a.altPanel()), QStringList(5, u"0,00"_s));
        // The blank seller's note adds nothing, even for type 2, so the note area stays empty.
        QCOMPARE(a.altPanel()->alaninNotu()->toPlainText(), QString());
        QCOMPARE(a.altPanel()->bilgi(0)->text(), u"SEVK EDİLDİ"_s);
    }

    // With the server stopped, Yukle fails and exactly one connection message is shown. The totals
    // stay at zero.
    void ayrintiBaglantiMesajiBirKez()
    {
        GecmisEkrani e;
        PencereIzleyici c;
        e.sunucu.durdur();
        Tayrinti_siparis a(e.oturum, 2, e.kabuk.pencere());
        QVERIFY(!a.Yukle());
        QCOMPARE(c.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        QCOMPARE(etiketler(*a.altPanel()), QStringList(5, u"0,00"_s));
    }

    // Another account's order: the server refuses its footer and sends none of its lines.
    void baskaCarininSiparisi()
    {
        // A dealer of account 1 opens order 4, which belongs to account 3.
        GecmisEkrani e;
        PencereIzleyici c;
        Tayrinti_siparis a(e.oturum, 4, e.kabuk.pencere());
        QVERIFY(!a.Yukle());
        // One refusal message containing "yetkiniz yok", no lines and an empty seller's note.
        QCOMPARE(c.gorulenler.size(), 1);
        QVERIFY2(c.gorulenler[0].contains(u"yetkiniz yok"_s), qPrintable(c.gorulenler[0]));
        QCOMPARE(a.sepet().satirSayisi(), 0);
        QCOMPARE(a.asagi().SaticiNotu(), QString());
    }

    void tekrarSiparisVer()
    {
        GecmisEkrani e;
        // Makes item 2 inactive on the server, so its line cannot be added again.
        e.sunucu.vt()->yurut("UPDATE stoklar SET aktif = 0 WHERE stokno = 2");
        PencereIzleyici c;
        // An answer of 6 means Yes here, as the lines added later show.
        c.soruCevabi = 6;
        // From the order-status tab's "Siparişi İncele", as a user does.
        QSignalSpy degisti(e.gecmis, &SiparisGecmisi::sepetDegisti);
        c.pencere = [](QDialog *d) {
            auto *a = qobject_cast<Tayrinti_siparis *>(d);
            QVERIFY(a);
            // Once the watcher is free again to answer the question it brings.
            QTimer::singleShot(0, a, [a] {
                // Clicking the reorder button asks the question and adds the lines. The detail
                // dialog is then closed.
                a->tekrarSiparisDugmesi()->click();
                a->reject();
            });
        };
        // Opens the detail of order 2 as a dialog and returns once the callback has rejected it.
        e.gecmis->SiparisiIncele(2);
        // Three entries, in this order: the detail's title, the question, and the warning that
        // names the line that was refused.
        QCOMPARE(c.gorulenler.size(), 3);
        QCOMPARE(c.gorulenler[0], u"Sipariş Ayrıntısı"_s);
        QCOMPARE(c.gorulenler[1],
                 u"Soru: Siparişin 3 satırı bugünkü fiyatlarla sepete eklensin mi ?"_s);
        QCOMPARE(c.gorulenler[2],
                 u"Uyarı: 2 satır sepete eklendi.\nEklenemeyenler:\n8691000000028 FREN DİSKİ "
                 "ARKA FIAT DOBLO: artık satışta değil"_s);
        // The basket changed once, and through the fixture's connection that reloaded the
        // catalogue's basket.
        QCOMPARE(degisti.count(), 1);
        // Today's prices for the account: item 1 at 100 less 10 %, the campaign item at 80.
        const BellekTablo &sepet = e.katalog->sepetGorunumu()->sepet();
        QCOMPARE(sepet.satirSayisi(), 2);
        const auto deger = [&](int stokno, QStringView alan) {
            return sepet.sayi(sepet.ara(sepet.kolonIndeksi(u"STOKNO"), stokno),
                              sepet.kolonIndeksi(alan));
        };
        // Item 1 comes with quantity 4, today's price of 100 and a 10 % discount. The campaign
        // item 3 comes at 80 with 8 % VAT.
        QCOMPARE(deger(1, u"MIKTAR"), 4.0);
        QCOMPARE(deger(1, u"BIRIMFIYAT"), 100.0);
        QCOMPARE(deger(1, u"INDIRIMORANI1"), 10.0);
        QCOMPARE(deger(3, u"BIRIMFIYAT"), 80.0);
        QCOMPARE(deger(3, u"KDV"), 8.0);
        // The basket tab's badge counts the two lines that were added.
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 2);

        // The selected line alone; answered No, nothing goes.
        c.gorulenler.clear();
        Tayrinti_siparis a(e.oturum, 2, e.kabuk.pencere());
        QVERIFY(a.Yukle());
        a.izgara()->gorunum()->selectRow(2);
        // An answer of 7 is No. Only the question is recorded, and nothing is added.
        c.soruCevabi = 7;
        // With one row selected, only that line is offered, and the question says "Seçili 1
        // satır".
        a.TekrarSiparisVer();
        QCOMPARE(c.gorulenler,
                 QStringList {u"Soru: Seçili 1 satır bugünkü fiyatlarla sepete eklensin mi ?"_s});
        c.soruCevabi = 6;
        a.TekrarSiparisVer();
        QCOMPARE(c.gorulenler.last(), u"Bilgi: 1 satır sepete eklendi."_s);
        // Item 3 now stands at 2 in the server's basket while item 1 stays at 4, so only the
        // selected line was added.
        QCOMPARE(sayi(e.sunucu, "SELECT miktar FROM sepet WHERE stokno = 3"), 2);
        QCOMPARE(sayi(e.sunucu, "SELECT miktar FROM sepet WHERE stokno = 1"), 4);
    }

    // A stokno of 0 asks for all items, and any other value asks for that one item.
    void tumSiparisler_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("stokno");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("eldeki");
        QTest::addColumn<bool>("durum");
        // A dealer sees four rows and the DURUM column but not ELDEKI. Type 3, asking for item 1,
        // gets two rows and neither column. Staff of type 1 see both columns.
        QTest::newRow("all, dealer") << 0 << 0 << 4 << false << true;
        QTest::newRow("one item, type 3") << 3 << 1 << 2 << false << false;
        QTest::newRow("all, staff") << 1 << 0 << 4 << true << true;
    }
    void tumSiparisler()
    {
        QFETCH(int, tip);
        QFETCH(int, stokno);
        QFETCH(bool, eldeki);
        QFETCH(bool, durum);
        // Type 1 logs in as TEMSILCI, user 2. The other types log in as user 1 with the type
        // given.
        GecmisEkrani e(kullanici(tip == 1 ? 2 : 1, tip));
        Ttumsiparisler t(e.oturum, stokno, e.kabuk.pencere());
        QVERIFY(t.Getir());
        QTEST(int(t.bakiyesepet().satirSayisi()), "satir");
        QCOMPARE(t.izgara()->kolonGorunurMu(u"ELDEKI"), eldeki);
        QCOMPARE(t.izgara()->seciciKolonlari().contains(u"ELDEKI"_s), eldeki);
        QCOMPARE(t.izgara()->kolonGorunurMu(u"DURUM"), durum);
        QCOMPARE(t.izgara()->seciciKolonlari().contains(u"DURUM"_s), durum);
        // Whatever the rows, the window title stays the same.
        QCOMPARE(t.windowTitle(), u"Sipariş Hareketleri"_s);
    }

    void tumSiparislerBaglantiYoksa()
    {
        GecmisEkrani e;
        PencereIzleyici c;
        // With the server stopped, Getir fails with one connection message and the table stays
        // empty.
        e.sunucu.durdur();
        Ttumsiparisler t(e.oturum, 0, e.kabuk.pencere());
        QVERIFY(!t.Getir());
        QCOMPARE(c.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        QCOMPARE(t.bakiyesepet().satirSayisi(), 0);
    }

    // The balances tab: the list, the footer of the focused line's order, the changes.
    void bakiyeler()
    {
        GecmisEkrani e;
        PencereIzleyici c;
        e.kabuk.sekmeyeGec(Sekme::Bakiyeler);
        Tbakiyesiparisler *b = e.bakiyeler();
        // Inside the tab, the close button is hidden.
        QVERIFY(!b->kapatDugmesi()->isVisibleTo(b));
        e.kabuk.pencere()->show();
        QVERIFY(b->isVisible());
        // Escape does not close the tab's widget, which stays visible.
        QTest::keyClick(b->izgara()->gorunum(), Qt::Key_Escape); // the tab keeps its window
        QVERIFY(b->isVisible());
        // The price-change action is hidden for the dealer, who has type 0.
        QVERIFY(!b->fiyatDegistirEylemi()->isVisible()); // type 0
        QCOMPARE(b->bakiyesepet().satirSayisi(), 3);
        // 2 × 100 at 8 %, 2 × 50 less 10 at 10 %, 5 × 100 at 18 %.
        QCOMPARE(
            etiketler(*b->altPanel()),
            (QStringList {u"1.000,00"_s, u"10,00"_s, u"990,00"_s, u"131,00"_s, u"1.121,00"_s}));
        // Until a line is focused, the footer's info is empty.
        QCOMPARE(b->altPanel()->bilgi(0)->text(), QString()); // no line focused yet

        VeriIzgarasi *izgara = b->izgara();
        // Focusing the first line shows the footer of that line's order.
        QVERIFY(izgara->satiraOdaklan(0));
        QCOMPARE(b->altPanel()->bilgi(0)->text(), u"PARÇALI HAZIRLANDI"_s);
        QCOMPARE(b->altPanel()->alaninNotu()->toPlainText(), u"Eksikler tedarikte"_s);

        // "Bakiyeyi Sil", answered No, then Yes: the line goes, its history stays.
        b->BakiyeyiSil();
        QCOMPARE(c.gorulenler.takeLast(), u"Soru: Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s);
        QCOMPARE(b->bakiyesepet().satirSayisi(), 3);
        c.soruCevabi = 6;
        b->BakiyeyiSil();
        QCOMPARE(c.gorulenler.takeLast(), u"Soru: Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s);
        QCOMPARE(b->bakiyesepet().satirSayisi(), 2);
        // The server keeps the deleted line, with kalan 0 and its quantity of 4 unchanged.
        QCOMPARE(ondalik(e.sunucu, "SELECT kalan FROM siparis_satirlari WHERE sirano = 2"), 0.0);
        QCOMPARE(ondalik(e.sunucu, "SELECT miktar FROM siparis_satirlari WHERE sirano = 2"), 4.0);

        // "Bakiye Değiştir" to 1 on line 1 (4 open).
        const qsizetype satir = b->bakiyesepet().ara(b->bakiyesepet().kolonIndeksi(u"SIRANO"), 1);
        QVERIFY(izgara->satiraOdaklan(satir));
        QString eskiBakiye;
        c.pencere = [&](QDialog *d) {
            auto *k = qobject_cast<Tbakiyedegistir *>(d);
            QVERIFY(k);
            // The dialog shows the old balance, 4, in deger(8), and hides "Elimizde:" from the
            // dealer.
            eskiBakiye = k->deger(8)->text();
            QVERIFY(!k->deger(7)->isVisibleTo(k));
            k->yeniBakiye()->setValue(1);
            k->accept();
        };
        b->BakiyeDegistir();
        QCOMPARE(eskiBakiye, u"4"_s);
        QCOMPARE(c.gorulenler.takeLast(), u"Bilgi: Bakiye Değiştirildi !"_s);
        // The new balance is stored on the server and also written into the local table.
        QCOMPARE(ondalik(e.sunucu, "SELECT kalan FROM siparis_satirlari WHERE sirano = 1"), 1.0);
        const BellekTablo &t = b->bakiyesepet();
        QCOMPARE(t.sayi(t.ara(t.kolonIndeksi(u"SIRANO"), 1), t.kolonIndeksi(u"KALAN")), 1.0);
        QCOMPARE(
            sayi(e.sunucu, "SELECT COUNT(*) FROM bakiye_degisiklikleri WHERE kullanici_no = 1"), 2);

        // A dealer cannot raise it again: the server's words, no success message.
        QVERIFY(izgara->satiraOdaklan(t.ara(t.kolonIndeksi(u"SIRANO"), 1)));
        // Raising the balance to 3 is refused by the server. Its text is shown as an error, no
        // success message appears, and kalan stays 1.
        c.pencere = [&](QDialog *d) {
            auto *k = qobject_cast<Tbakiyedegistir *>(d);
            k->yeniBakiye()->setValue(3);
            k->accept();
        };
        b->BakiyeDegistir();
        QVERIFY2(c.gorulenler.last().startsWith(u"Hata: "_s), qPrintable(c.gorulenler.last()));
        QVERIFY(c.gorulenler.last().contains(u"yalnızca azaltılabilir"_s));
        QVERIFY(!c.gorulenler.contains(u"Bilgi: Bakiye Değiştirildi !"_s));
        QCOMPARE(ondalik(e.sunucu, "SELECT kalan FROM siparis_satirlari WHERE sirano = 1"), 1.0);
        // Saves a screenshot only when the folder variable is set.
        goruntuAl(e.kabuk.pencere(), "bakiyeler");
    }

    // Only the type-2 user is offered the price change and sees ILKFIYAT.
    void fiyatDegistir_data()
    {
        QTest::addColumn<int>("kullaniciNo");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("dealer") << 1 << 0 << false;
        QTest::newRow("representative") << 2 << 1 << false;
        QTest::newRow("type 2") << 5 << 2 << true;
    }
    void fiyatDegistir()
    {
        QFETCH(int, kullaniciNo);
        QFETCH(int, tip);
        QFETCH(bool, kabul);
        GecmisEkrani e(kullanici(kullaniciNo, tip));
        PencereIzleyici c;
        // Opens the balances as a modal window for the session's own account, number 0.
        Tbakiyesiparisler b(e.oturum, BakiyeAcilisi::Modal, 0, e.kabuk.pencere());
        QVERIFY(b.BakiyeAlalim());
        QCOMPARE(b.fiyatDegistirEylemi()->isVisible(), kabul);
        QCOMPARE(b.izgara()->kolonGorunurMu(u"ILKFIYAT"), kabul);
        QCOMPARE(b.izgara()->kolonGorunurMu(u"ELDEKI"), tip != 0);
        // ALINANSIPARIS is hidden for every type here.
        QCOMPARE(b.izgara()->kolonGorunurMu(u"ALINANSIPARIS"), false);
        if (kabul) {
            const BellekTablo &t = b.bakiyesepet();
            QVERIFY(b.izgara()->satiraOdaklan(t.ara(t.kolonIndeksi(u"SIRANO"), 3)));
            c.pencere = [&](QDialog *d) {
                auto *f = qobject_cast<Tfiyatdegistir *>(d);
                QVERIFY(f);
                QCOMPARE(f->LABELKDV()->text(), u"49,50"_s); // 45 at the line's 10 %
                f->fiyat()->setValue(40);
                f->iskonto()->setValue(5);
                f->accept();
            };
            b.FiyatDegistir();
            QCOMPARE(c.gorulenler.last(), u"Bilgi: Fiyat Değiştirildi !"_s);
            QCOMPARE(t.sayi(t.ara(t.kolonIndeksi(u"SIRANO"), 3), t.kolonIndeksi(u"BIRIMFIYAT")),
                     40.0);
        } else {
            // Not offered, and refused by the server all the same.
            TSonucBilgisi bilgi = e.oturum.bilgiKopyasi();
            QVERIFY_THROWS_EXCEPTION(UzakHata, {
                TServerMethods1Client p(e.oturum.bagc());
                p.BakiyeFiyatDegistir(bilgi, 0, 3, 3, 2, 2, u"8691000000028"_s, 1, 0);
            });
            // Closes the session's connection that the direct call used.
            e.oturum.bagc().Close();
            // The line's price on the server stays at 50.
            QCOMPARE(ondalik(e.sunucu, "SELECT birimfiyat FROM siparis_satirlari WHERE sirano = 3"),
                     50.0);
        }
        // Exactly one change is recorded when the price change is allowed, and none otherwise.
        QCOMPARE(sayi(e.sunucu, "SELECT COUNT(*) FROM bakiye_degisiklikleri"), kabul ? 1 : 0);
    }

    // The customer selection's variant, for another account.
    void baskaCarininBakiyeleri()
    {
        // Staff open account 3's balances through the history. The callback records what the
        // dialog shows and then closes it.
        GecmisEkrani e(kullanici(5, 2));
        PencereIzleyici c;
        int satirlar = -1;
        bool eldeki = false, siparisler = false, durum = false, buyuk = false, fiyat = false;
        c.pencere = [&](QDialog *d) {
            auto *b = qobject_cast<Tbakiyesiparisler *>(d);
            QVERIFY(b);
            satirlar = int(b->bakiyesepet().satirSayisi());
            eldeki = b->izgara()->kolonGorunurMu(u"ELDEKI");
            siparisler = b->izgara()->kolonGorunurMu(u"VERILENSIPARIS");
            durum = b->izgara()->kolonGorunurMu(u"DURUM");
            fiyat = b->fiyatDegistirEylemi()->isVisible();
            buyuk = b->windowState() & Qt::WindowMaximized;
            QCOMPARE(b->carino(), 3);
            d->reject();
        };
        // The dialog is titled "Bakiye Siparişler". It holds one line, is maximized, shows ELDEKI,
        // VERILENSIPARIS and DURUM, and offers the price change.
        e.gecmis->CariBakiyeleriniGoster(3);
        QCOMPARE(c.gorulenler, QStringList {u"Bakiye Siparişler"_s});
        QCOMPARE(satirlar, 1);
        QVERIFY(eldeki && siparisler && durum && buyuk && fiyat);
        QCOMPARE(e.oturum.sbilgi().CARINO(), 1); // the session itself is not changed
    }

    void bayiBaskaCariyiGoremez()
    {
        GecmisEkrani e;
        PencereIzleyici c;
        // A dealer asking for account 3's balances is refused: one message with "yetkiniz yok" and
        // no rows.
        Tbakiyesiparisler b(e.oturum, BakiyeAcilisi::BaskaCari, 3, e.kabuk.pencere());
        QVERIFY(!b.BakiyeAlalim());
        QCOMPARE(c.gorulenler.size(), 1);
        QVERIFY2(c.gorulenler[0].contains(u"yetkiniz yok"_s), qPrintable(c.gorulenler[0]));
        QCOMPARE(b.bakiyesepet().satirSayisi(), 0);
    }
};

// Creates the application and runs every test slot. The class is defined in this file, so its moc
// output is included at the end.
QTEST_MAIN(GecmisEkranlariTesti)
#include "tst_gecmisekranlari.moc"
