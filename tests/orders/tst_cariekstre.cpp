// The account statement: the running balance and its marks, the type names that open a
// document, and the tab against the server program: the footer under a filter, the invoice and
// collection windows, a failed refresh, the date range, the printed page as PDF.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "orders/ayrinti_fatura.h"
#include "orders/ayrinti_tahsilat.h"
#include "orders/cariekstre.h"
#include "orders/evrakyazdir.h"
#include "ortak/bicim.h"
#include "remote/sunucubaglantisi.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "tests/sunucu/ekstrefiksturu.h"
#include "widgets/izgara/izgaramodeli.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

using Hareketler = QList<std::pair<double, double>>; // BORC, ALACAK

namespace {

BellekTablo ekstreTablosu(const Hareketler &hareketler)
{
    BellekTablo t;
    t.yenidenTanimla(
        {KolonTanimi(u"TURADI"_s, DbxTipi::WideString), KolonTanimi(u"BORC"_s, DbxTipi::Double),
         KolonTanimi(u"ALACAK"_s, DbxTipi::Double), KolonTanimi(u"BAKIYE"_s, DbxTipi::Double),
         KolonTanimi(u"D"_s, DbxTipi::WideString)});
    for (const auto &[borc, alacak] : hareketler) {
        t.ekleMetin(0, u"Hareket");
        t.ekleOndalik(1, borc);
        t.ekleOndalik(2, alacak);
        t.ekleBos(3);
        t.ekleBos(4);
    }
    t.doldurmayiBitir();
    return t;
}

// A user of the fixture, with the computer and password OturumuAc logs him in with, acting for
// the first account: its dealer BAYI (user 1), or the staff user MUDUR (user 3).
TSonucBilgisi kayit(int kullanici = 1)
{
    TSonucBilgisi b;
    b.setSirano(kullanici);
    b.setCARINO(1);
    b.setADI(kullanici == 3 ? u"MUDUR"_s : u"BAYI"_s);
    b.setMusteriTipi(kullanici == 3 ? 2 : 0);
    b.setBILGISAYARID(u"PC-%1"_s.arg(kullanici));
    b.setSIFRE(u"S"_s);
    b.setCariAdi(u"ÇAĞ OTO"_s);
    b.setcarikod(u"120.34.0001"_s);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

// The same session acting for the second account (staff switching to it).
TSonucBilgisi egeIcin(const IstemciOturumu &oturum)
{
    TSonucBilgisi ege;
    ege.Kopyala(oturum.sbilgi());
    ege.setCARINO(2);
    ege.setCariAdi(u"EGE PARÇA"_s);
    ege.setcarikod(u"120.35.0002"_s);
    return ege;
}

// The statement tab alone: the server program over the statement fixture, the client pointed
// at it, the screen on a stub shell, logged in as `giris`.
struct EkstreEkrani
{
    explicit EkstreEkrani(const TSonucBilgisi &giris = kayit())
        : ekran(new CariEkstre(oturum, kabuk))
    {
        OturumuAc(oturum, giris);
        kabuk.pencere()->show();
    }
    // Shows the tab (or lists again when it shows) and waits for the load; true when it ended
    // without a message.
    bool yukle()
    {
        const qsizetype mesajlar = izleyici.gorulenler.size();
        QSignalSpy bitti(ekran, &CariEkstre::yuklendi);
        if (kabuk.aktifSekme() == Sekme::CariEkstre)
            ekran->listeleDugmesi()->click();
        else
            kabuk.sekmeyeGec(Sekme::CariEkstre);
        return bitti.wait(30000) && izleyici.gorulenler.size() == mesajlar;
    }
    qsizetype satir(int idno) const
    {
        return ekran->ekstre().ara(ekran->ekstre().kolonIndeksi(u"IDNO"), idno);
    }
    void incele(int idno)
    {
        QVERIFY(ekran->izgara()->satiraOdaklan(satir(idno)));
        ekran->popekstre()->actions().first()->trigger();
    }

    // Every dialog is answered from the start: a failed load fails the test, it does not hang.
    PencereIzleyici izleyici;
    SunucuSureci sunucu {ekstreKur};
    IstemciOrtami ortam {sunucu.port()};
    IstemciOturumu oturum;
    SahteKabuk kabuk;
    CariEkstre *ekran; // on the shell's page
};

QString pdfMetni(const QString &dosya)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, dosya, u"-"_s});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool qpdfTemiz(const QString &dosya)
{
    QProcess p;
    p.start(u"qpdf"_s, {u"--check"_s, dosya});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class CariEkstreTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A server that cannot be reached fails at once instead of after 5.5 s, and says so as
        // the program does.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        BaglantiMesajiKancasiniKur();
    }

    // --- the arithmetic ---

    void yuruyenBakiye_data()
    {
        QTest::addColumn<Hareketler>("hareketler");
        QTest::addColumn<QVariantList>("bakiyeler");
        QTest::addColumn<QString>("isaretler");
        QTest::addColumn<QString>("altBakiye");
        QTest::addColumn<QString>("altIsaret");
        QTest::newRow("paid off") << Hareketler {{100, 0}, {0, 30}, {0, 70}}
                                  << QVariantList {100.0, 70.0, 0.0} << u"BB "_s << u"0"_s
                                  << u" "_s;
        QTest::newRow("one credit")
            << Hareketler {{0, 250}} << QVariantList {-250.0} << u"A"_s << u"-250"_s << u"A"_s;
        QTest::newRow("0.1 + 0.2 - 0.3 is zero")
            << Hareketler {{0.1, 0}, {0.2, 0}, {0, 0.3}} << QVariantList {0.1, 0.3, 0.0} << u"BB "_s
            << u"0"_s << u" "_s;
        QTest::newRow("owed, then even")
            << Hareketler {{0, 1000.1}, {1000.1, 0}} << QVariantList {-1000.1, 0.0} << u"A "_s
            << u"0"_s << u" "_s;
        QTest::newRow("fractions, no grouping in the footer")
            << Hareketler {{1234567.89, 0}, {0, 0.39}} << QVariantList {1234567.89, 1234567.5}
            << u"BB"_s << u"1234567,5"_s << u"B"_s;
        QTest::newRow("none") << Hareketler {} << QVariantList {} << QString() << u"0"_s << u" "_s;
    }
    void yuruyenBakiye()
    {
        QFETCH(Hareketler, hareketler);
        QFETCH(QString, isaretler);
        BellekTablo t = ekstreTablosu(hareketler);
        const EkstreToplami toplam = EkstreBakiyeHesapla(t);
        QTEST(sutun(t, u"BAKIYE"), "bakiyeler");
        QString d;
        for (const QVariant &v : sutun(t, u"D"))
            d += v.toString();
        QCOMPARE(d, isaretler);
        const EkstreAltBilgisi alt = EkstreAltBilgisiHesapla(toplam);
        QTEST(alt.bakiye, "altBakiye");
        QTEST(alt.isaret, "altIsaret");
    }

    void hareketTuru_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("cins");
        const int Y = int(HareketCinsi::Yok), F = int(HareketCinsi::Fatura),
                  T = int(HareketCinsi::Tahsilat);
        QTest::newRow("Tediye") << u"Tediye"_s << T;
        QTest::newRow("Tahsilat") << u"Tahsilat"_s << T;
        QTest::newRow("begins with Tahsilat") << u"Tahsilat Makbuzu"_s << Y;
        QTest::newRow("begins with Tediye") << u"Tediyeler"_s << Y;
        QTest::newRow("blank before") << u" Tahsilat"_s << Y;
        QTest::newRow("lower case") << u"tahsilat"_s << Y;
        QTest::newRow("sales invoice") << u"Satış Faturası"_s << F;
        QTest::newRow("inside a word") << u"İadeFaturası"_s << F;
        QTest::newRow("collection invoice") << u"Tahsilat Faturası"_s << F;
        QTest::newRow("capitals") << u"FATURA"_s << Y;
        QTest::newRow("other") << u"Virman"_s << Y;
        QTest::newRow("empty") << QString() << Y;
    }
    void hareketTuru()
    {
        QFETCH(QString, ad);
        QTEST(int(HareketTuru(ad)), "cins");
    }

    // --- the tab against the server ---

    void sekmeGosterilinceYuklenir()
    {
        EkstreEkrani e;
        PencereIzleyici &izleyici = e.izleyici;
        QVERIFY(e.yukle());
        QVERIFY(izleyici.gorulenler.isEmpty());
        const BellekTablo &t = e.ekran->ekstre();
        QCOMPARE(sutun(t, u"IDNO"), (QVariantList {1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(sutun(t, u"BAKIYE"),
                 (QVariantList {100.10, 1320.44, 2632.19, 0.0, 0.20, 0.30, 0.0, -3250.0}));
        VeriIzgarasi *izgara = e.ekran->izgara();
        QCOMPARE(izgara->hucreMetni(3, izgara->kolonIndeksi(u"BAKIYE")), u"0,00"_s);
        QCOMPARE(izgara->hucreMetni(3, izgara->kolonIndeksi(u"D")), u" "_s);
        QCOMPARE(izgara->hucreMetni(1, izgara->kolonIndeksi(u"BAKIYE")), u"1.320,44"_s);
        QCOMPARE(izgara->hucreMetni(0, izgara->kolonIndeksi(u"TARIH")), u"02.01.2024"_s);
        QCOMPARE(izgara->altBilgiMetni(u"BORC"), u"2.632,49"_s);
        QCOMPARE(izgara->altBilgiMetni(u"ALACAK"), u"5.882,49"_s);
        QCOMPARE(izgara->altBilgiMetni(u"BAKIYE"), u"-3250"_s);
        QCOMPARE(izgara->altBilgiMetni(u"D"), u"A"_s);
        // The grid as the tab draws it: no sorting, the columns it binds, none it must not show.
        QVERIFY(!izgara->gorunum()->isSortingEnabled());
        QVERIFY(!izgara->kolonGorunurMu(u"IDNO"));
        QVERIFY(!izgara->kolonGorunurMu(u"CARINO"));
        QCOMPARE(izgara->kolonGenisligi(u"ACIKLAMA"), 404);

        // A filter changes the footer, never a row's balance.
        izgara->suzgecAyarla(u"TURADI", {u"Tahsilat"_s});
        QCOMPARE(izgara->gorunenSatirSayisi(), 3);
        QCOMPARE(izgara->altBilgiMetni(u"BORC"), u"0,00"_s);
        QCOMPARE(izgara->altBilgiMetni(u"ALACAK"), u"5.882,49"_s);
        QCOMPARE(izgara->altBilgiMetni(u"BAKIYE"), u"-5882,49"_s);
        QCOMPARE(izgara->altBilgiMetni(u"D"), u"A"_s);
        QCOMPARE(sutun(t, u"BAKIYE"),
                 (QVariantList {100.10, 1320.44, 2632.19, 0.0, 0.20, 0.30, 0.0, -3250.0}));
        QCOMPARE(sutun(t, u"D"),
                 (QVariantList {u"B"_s, u"B"_s, u"B"_s, u" "_s, u"B"_s, u"B"_s, u" "_s, u"A"_s}));
        izgara->suzgecAyarla(u"TURADI", {u"Virman"_s, u"Tediye"_s});
        QCOMPARE(izgara->altBilgiMetni(u"BAKIYE"), u"0,3"_s);
        QCOMPARE(izgara->altBilgiMetni(u"D"), u"B"_s);
    }

    void faturaVeTahsilatAcilir()
    {
        EkstreEkrani e;
        QVERIFY(e.yukle());
        PencereIzleyici &izleyici = e.izleyici;
        QStringList fatura, tahsilat;
        izleyici.pencere = [&](QDialog *d) {
            if (auto *f = qobject_cast<Tayrinti_fatura *>(d)) {
                VeriIzgarasi *izgara = f->izgara();
                fatura << f->windowTitle() << QString::number(f->fatura().satirSayisi());
                for (int i = 0; i < 5; ++i)
                    fatura << f->bilgi(i)->text();
                for (int i = 0; i < 5; ++i)
                    fatura << f->toplam(i)->text();
                fatura << izgara->altBilgiMetni(u"OEMNO")
                       << izgara->altBilgiMetni(u"STOKHAR_MIKTAR")
                       << izgara->hucreMetni(0, izgara->kolonIndeksi(u"STOKHAR_TOPLAMINDIRIM"))
                       << izgara->model()
                              ->headerData(izgara->kolonIndeksi(u"STOKHAR_INDIRIM1"),
                                           Qt::Horizontal)
                              .toString();
                fatura << QString::number(izgara->kolonGorunurMu(u"BARKOD"))
                       << QString::number(izgara->seciciKolonlari().contains(u"BARKOD"_s))
                       << QString::number(izgara->kolonIndeksi(u"STOKHAR_INDIRIM3"));
            } else if (auto *t = qobject_cast<Tayrinti_tahsilat *>(d)) {
                VeriIzgarasi *izgara = t->izgara();
                tahsilat << t->windowTitle() << QString::number(t->tah().satirSayisi())
                         << izgara->hucreMetni(1, izgara->kolonIndeksi(u"Tutar"))
                         << izgara->hucreMetni(1, izgara->kolonIndeksi(u"Vade"))
                         << izgara->hucreMetni(1, izgara->kolonIndeksi(u"Cins"))
                         << QString::number(izgara->kolonGorunurMu(u"EvrakNo"))
                         << QString::number(izgara->kolonIndeksi(u"Döviz Tutar"));
            }
            d->accept();
        };

        e.incele(2);
        QCOMPARE(
            fatura,
            (QStringList {u"Evrak Ayrıntısı"_s, u"2"_s, u"10.01.2024"_s, u"TOPTAN SATIŞ FATURASI"_s,
                          u"AYŞE KILIÇ"_s, u"DRK1"_s, u"60"_s, u"1.100,00"_s, u"87,00"_s,
                          u"1.025,50"_s, u"194,84"_s, u"1.220,34"_s, u"2"_s, u"3,00"_s, u"87,00"_s,
                          u"%İnd1 "_s, u"0"_s, u"1"_s, u"-1"_s}));
        // A double-click on a collection's row.
        QTableView *gorunum = e.ekran->izgara()->gorunum();
        e.ekran->izgara()->satiraOdaklan(e.satir(4));
        const QModelIndex hucre = gorunum->currentIndex();
        // A real double-click starts with a press: the view acts only on a row it saw pressed.
        QTest::mousePress(gorunum->viewport(), Qt::LeftButton, {},
                          gorunum->visualRect(hucre).center());
        QTest::mouseDClick(gorunum->viewport(), Qt::LeftButton, {},
                           gorunum->visualRect(hucre).center());
        QCOMPARE(tahsilat,
                 (QStringList {u"Evrak Ayrıntı"_s, u"2"_s, u"1.132,19"_s, u"01.04.2024"_s, u"ÇEK"_s,
                               u"0"_s, u"-1"_s}));
        // A movement with no document opens nothing.
        e.incele(5);
        QCOMPARE(izleyici.gorulenler, (QStringList {u"Evrak Ayrıntısı"_s, u"Evrak Ayrıntı"_s}));
    }

    void yenilenemeyenListeOncekiOlarakKalir()
    {
        EkstreEkrani e(kayit(3));
        QVERIFY(e.yukle());
        PencereIzleyici &izleyici = e.izleyici;
        e.sunucu.durdur();
        QVERIFY(!e.yukle());
        QCOMPARE(izleyici.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        // The rows stay, said to be those of the earlier load.
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 8);
        QVERIFY(e.ekran->uyari()->isVisible());
        QVERIFY(e.ekran->uyari()->text().startsWith(u"Liste yenilenemedi"_s));
        // An invoice asked for meanwhile: the message once, no window, the program goes on.
        e.incele(2);
        QCOMPARE(izleyici.gorulenler,
                 QStringList(2, u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s));

        // Another account, and no server: nothing of the first account stays.
        QSignalSpy bitti(e.ekran, &CariEkstre::yuklendi);
        e.oturum.cariDegistir(egeIcin(e.oturum));
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 0);
        QVERIFY(bitti.wait(30000));
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 0);
        QCOMPARE(e.ekran->uyari()->text(), u"Cari ekstre yüklenemedi."_s);
        QCOMPARE(e.ekran->izgara()->altBilgiMetni(u"BAKIYE"), u"0"_s);
        QCOMPARE(izleyici.gorulenler.size(), 3);
    }

    // Staff switch accounts: a load asked for the account before the switch, finishing after
    // it, shows nothing; the next one the new account's movements.
    void oncekiCarininYuklemesiGosterilmez()
    {
        EkstreEkrani e(kayit(3));
        QSignalSpy bitti(e.ekran, &CariEkstre::yuklendi);
        e.ekran->EkstreYukle(); // the tab is not showing
        e.oturum.cariDegistir(egeIcin(e.oturum));
        QVERIFY(bitti.wait(30000));
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 0);
        QVERIFY(e.yukle());
        QCOMPARE(sutun(e.ekran->ekstre(), u"IDNO"), (QVariantList {9, 10}));
    }

    // A dealer's session reads his own account only: a record that names another account (as a
    // tampered client would send) loads nothing of it; the load fails as any failed load does.
    void bayiBaskaCariyiGoremez()
    {
        EkstreEkrani e;
        QVERIFY(e.yukle());
        e.oturum.cariDegistir(egeIcin(e.oturum));
        QVERIFY(!e.yukle());
        QCOMPARE(e.izleyici.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 0);
        QCOMPARE(e.ekran->uyari()->text(), u"Cari ekstre yüklenemedi."_s);
    }

    void tarihAraligiDevredenleBaslar()
    {
        EkstreEkrani e;
        QVERIFY(e.yukle());
        e.ekran->ilkSecili()->setChecked(true);
        e.ekran->ilkTarih()->setDate(QDate(2024, 1, 10));
        e.ekran->sonSecili()->setChecked(true);
        e.ekran->sonTarih()->setDate(QDate(2024, 2, 1));
        QVERIFY(e.yukle());
        const BellekTablo &t = e.ekran->ekstre();
        QCOMPARE(sutun(t, u"TURADI"),
                 (QVariantList {u"Devreden Bakiye"_s, u"Satış Faturası"_s, u"Satış Faturası"_s,
                                u"Tahsilat"_s}));
        QCOMPARE(sutun(t, u"BAKIYE"), (QVariantList {100.10, 1320.44, 2632.19, 0.0}));
        QCOMPARE(e.ekran->izgara()->altBilgiMetni(u"D"), u" "_s);

        // Kept while the run lasts: shown again, the same range.
        e.kabuk.sekmeyeGec(Sekme::StokListesi);
        QVERIFY(e.yukle());
        QCOMPARE(e.ekran->aralik(), (TarihAraligi {QDate(2024, 1, 10), QDate(2024, 2, 1)}));
        QCOMPARE(e.ekran->ekstre().satirSayisi(), 4);

        // The end before the start: said, nothing asked.
        PencereIzleyici &izleyici = e.izleyici;
        e.ekran->sonTarih()->setDate(QDate(2024, 1, 1));
        e.ekran->EkstreYukle();
        QCOMPARE(izleyici.gorulenler,
                 QStringList {u"Uyarı: Başlangıç tarihi bitiş tarihinden sonra olamaz !"_s});
    }

    void faturaVeEkstrePdf()
    {
        EkstreEkrani e;
        QVERIFY(e.yukle());
        QTemporaryDir klasor;
        const QString faturaPdf = klasor.filePath(u"fatura.pdf"_s);
        std::optional<QString> hata = u"açılmadı"_s;
        PencereIzleyici &izleyici = e.izleyici;
        izleyici.pencere = [&](QDialog *d) {
            if (auto *f = qobject_cast<Tayrinti_fatura *>(d))
                hata = PdfYaz(f->yazdirilacakBelge(), faturaPdf);
            d->accept();
        };
        e.incele(3); // the euro invoice
        QVERIFY2(!hata, qPrintable(hata.value_or(QString())));
        QVERIFY(qpdfTemiz(faturaPdf));
        const QString fatura = pdfMetni(faturaPdf);
        for (const QString &aranan :
             {u"Fatura DRK2"_s, u"ÇAĞ OTO (120.34.0001)"_s, u"Genel Toplam:"_s, u"1.311,75"_s,
              u"EUR, kur 35,1234"_s, u"FREN BALATASI"_s, u"370,55"_s})
            QVERIFY2(fatura.contains(aranan), qPrintable(aranan + u"\n"_s + fatura));

        // The statement as filtered: only the rows shown, their totals.
        e.ekran->izgara()->suzgecAyarla(u"TURADI", {u"Tahsilat"_s});
        const QString ekstrePdf = klasor.filePath(u"ekstre.pdf"_s);
        QVERIFY(!PdfYaz(e.ekran->yazdirilacakBelge(), ekstrePdf));
        QVERIFY(qpdfTemiz(ekstrePdf));
        const QString ekstre = pdfMetni(ekstrePdf);
        for (const QString &aranan : {u"Cari Hesap Ekstresi"_s, u"Tüm hareketler"_s, u"THS1"_s,
                                      u"THS3"_s, u"3 / 8 hareket"_s, u"5.882,49 A"_s})
            QVERIFY2(ekstre.contains(aranan), qPrintable(aranan + u"\n"_s + ekstre));
        QVERIFY(!ekstre.contains(u"DRK1"_s));

        // "PDF Olarak Kaydet...": the account's name offered, the extension added to a name
        // typed without it.
        QString onerilen;
        izleyici.pencere = [&](QDialog *d) {
            auto *secici = qobject_cast<QFileDialog *>(d);
            QVERIFY(secici);
            onerilen = QFileInfo(secici->selectedFiles().value(0)).fileName();
            secici->setDirectory(klasor.path());
            auto *ad = secici->findChild<QLineEdit *>(u"fileNameEdit"_s);
            QVERIFY(ad);
            ad->setText(u"ekstre-menuden"_s);
            d->accept(); // as the Save button does
        };
        QMenu *menu = e.ekran->yazdirDugmesi()->menu();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), u"Yazdır..."_s);
        menu->findChild<QAction *>(u"pdfEylemi"_s)->trigger();
        QCOMPARE(onerilen, u"Cari Ekstre 120.34.0001.pdf"_s);
        QVERIFY(qpdfTemiz(klasor.filePath(u"ekstre-menuden.pdf"_s)));

        // A file that cannot be written says so and leaves nothing behind.
        const QString yazilamaz = klasor.filePath(u"yok/ekstre.pdf"_s);
        const std::optional<QString> yazilamadi = PdfYaz(e.ekran->yazdirilacakBelge(), yazilamaz);
        QVERIFY(yazilamadi && yazilamadi->contains(u"yazılamadı"_s));
        QVERIFY(!QFile::exists(yazilamaz));
    }
};

QTEST_MAIN(CariEkstreTesti)
#include "tst_cariekstre.moc"
