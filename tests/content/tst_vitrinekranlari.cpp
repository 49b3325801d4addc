// What the distributor shows, on the client: the start-up content (news line, banner, rates,
// badges), the opening-advertisement viewer with its keys and jumps, the new and campaign tabs
// into the basket line editor, the price-list search and the announcements: the screens alone on
// a stub shell with the catalogue, against the server program.
#include <cmath>
#include <limits>
#include <semaphore>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "catalog/katalog.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stokayarintiu.h"
#include "catalog/stoklistesi.h"
#include "content/acilisreklamu.h"
#include "content/baslangicicerigi.h"
#include "content/duyurular.h"
#include "content/orjinalfiyatlar.h"
#include "content/urunsekmesi.h"
#include "content/vitrin.h"
#include "remote/sunucubaglantisi.h"
#include "tests/content/vitrinfiksturu.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "widgets/izgara/veriizgarasi.h"
#include "widgets/kayanyazi/realtimemarquee.h"

using namespace Qt::StringLiterals;

namespace {

const QString baglantiMesaji = u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;

// A session of the fixture's user (1 BAYI, 2 TEMSILCI, 3 BDM), logged in on his own computer.
TSonucBilgisi fiksturOturumu(int kullanici = 1, int carino = 1, int tip = 0,
                             const QString &carikod = u"120.34.0001"_s)
{
    const QString adlar[] = {u"BAYI"_s, u"TEMSILCI"_s, u"BDM"_s};
    TSonucBilgisi b;
    b.setSirano(kullanici);
    b.setCARINO(carino);
    b.setADI(adlar[kullanici - 1]);
    b.setBILGISAYARID(u"PC-%1"_s.arg(kullanici));
    b.setSIFRE(u"S"_s);
    b.setcarikod(carikod);
    b.setMusteriTipi(tip);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

// The screens of the catalogue and the showcase, wired as the shell wires them, logged in as
// `kayit` against the fixture (with `ek` on top). The viewer the start-up offers goes to
// `reklam`, or is closed; other dialogs go to `pencere`.
struct VitrinEkrani
{
    explicit VitrinEkrani(const std::function<void(Veritabani &)> &ek = {},
                          const TSonucBilgisi &kayit = fiksturOturumu())
        : sunucu([ek](Veritabani &vt) {
            vitrinKur(vt);
            if (ek)
                ek(vt);
        })
    {
        QObject::connect(vitrin, &Vitrin::urunSatiriAcIstendi, katalog, &Katalog::UrunSatiriniAc);
        izleyici.pencere = [this](QDialog *d) {
            if (auto *r = qobject_cast<Tacilisreklam *>(d)) {
                if (reklam)
                    reklam(r);
                else
                    r->reject();
            } else if (pencere) {
                pencere(d);
            }
        };
        kayit_ = kayit;
    }
    // Logs in: the start-up content loads.
    void gir() { OturumuAc(oturum, kayit_); }
    // Logs in and waits for the start-up content.
    void girVeBekle()
    {
        gir();
        QVERIFY(geldi.wait(20000));
    }

    SunucuSureci sunucu;
    IstemciOrtami ortam {sunucu.port()};
    IstemciOturumu oturum;
    SahteKabuk kabuk;
    Katalog *katalog = new Katalog(oturum, kabuk);
    Vitrin *vitrin = new Vitrin(oturum, kabuk);
    QSignalSpy geldi {vitrin, &Vitrin::baslangicIcerigiGeldi};
    PencereIzleyici izleyici;
    std::function<void(Tacilisreklam *)> reklam;
    std::function<void(QDialog *)> pencere;

private:
    TSonucBilgisi kayit_;
};

// Waits until the viewer has loaded what it was asked for.
void yuklenmesiniBekle(Tacilisreklam *r)
{
    QTRY_VERIFY(!r->yukleniyor());
}

void ciftTikla(VeriIzgarasi *izgara, qsizetype tabloSatiri)
{
    QVERIFY(izgara->satiraOdaklan(tabloSatiri));
    QTableView *g = izgara->gorunum();
    const QRect yer = g->visualRect(g->currentIndex()).intersected(g->viewport()->rect());
    QVERIFY(!yer.isEmpty());
    // A real double-click starts with a press: the view acts only on a row it saw pressed.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, yer.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, yer.center());
}

qsizetype satiri(const BellekTablo &t, int stokno)
{
    return t.ara(t.kolonIndeksi(u"STOK_STOKNO"), stokno);
}

} // namespace

class VitrinEkranlariTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // As the program does: a worker's connection message shows on the UI thread.
        BaglantiMesajiKancasiniKur();
        // A server that cannot be reached fails at once instead of after 5.5 s.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
    }

    // --- what the start-up reads ---

    void kurMetni()
    {
        QCOMPARE(KurMetni({30.5, 33.25}), u"           Kurlar: $: 30,5          €: 33,25   "_s);
        QCOMPARE(KurMetni({1234.5678, 1}), u"           Kurlar: $: 1234,5678          €: 1   "_s);
    }

    void rozetSayisi_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<int>("rozet");
        QTest::newRow("2.5 to the even 2") << 2.5 << 2;
        QTest::newRow("3.5 to the even 4") << 3.5 << 4;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("not a number") << std::nan("") << 0;
        QTest::newRow("too large") << 1e20 << std::numeric_limits<int>::max();
        QTest::newRow("too small") << -1e20 << std::numeric_limits<int>::min();
    }
    void rozetSayisi()
    {
        QFETCH(double, deger);
        QTEST(RozetSayisi(deger), "rozet");
    }

    void balonlariOku()
    {
        BellekTablo t;
        t.yenidenTanimla({{u"A"_s, DbxTipi::Int32},
                          {u"B"_s, DbxTipi::Int32},
                          {u"C"_s, DbxTipi::Int32},
                          {u"D"_s, DbxTipi::Int32},
                          {u"E"_s, DbxTipi::Double}});
        QVERIFY(!BalonlariOku(t));
        for (const QList<double> &satir : {QList<double> {1, 2, 3, 4, 5.5}, {6, 7, 8, 9, 2.5}}) {
            t.satirEkle();
            for (int k = 0; k < 5; ++k)
                t.yaz(k, satir[k]);
            t.kaydet();
        }
        const std::optional<Balonlar> b = BalonlariOku(t); // the last row wins
        QVERIFY(b);
        QCOMPARE(b->sepet, 6);
        QCOMPARE(b->yeniler, 7);
        QCOMPARE(b->kampanya, 8);
        QCOMPARE(b->duyuru, 9);
        QCOMPARE(b->bakiyeler, 2);
        BellekTablo dort;
        dort.yenidenTanimla({{u"A"_s, DbxTipi::Int32},
                             {u"B"_s, DbxTipi::Int32},
                             {u"C"_s, DbxTipi::Int32},
                             {u"D"_s, DbxTipi::Int32}});
        dort.satirEkle();
        dort.kaydet();
        QVERIFY(!BalonlariOku(dort));
    }

    // --- the start-up content ---

    void baslangicIcerigi()
    {
        VitrinEkrani e([](Veritabani &vt) {
            vt.yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih)"
                     " VALUES (1, 4, 1, 50, 1, '2024-05-01 10:00:00')");
        });
        QString konum;
        e.reklam = [&](Tacilisreklam *r) {
            yuklenmesiniBekle(r);
            konum = r->konum()->text();
            r->reject();
        };
        e.girVeBekle();
        // The news line: one HTML item with the text as it came, scrolling.
        TRealTimeMarquee *kayanyazi = e.kabuk.kayanYazi();
        QCOMPARE(kayanyazi->Items().Count(), 1);
        QCOMPARE(kayanyazi->Items()[0]->Text(), fiksturKayanYazisi);
        QCOMPARE(kayanyazi->Items()[0]->Style(), TMarqueeStyle::msHTML);
        QVERIFY(kayanyazi->Active());
        QCOMPARE(e.kabuk.afis, fiksturGif);
        QCOMPARE(e.kabuk.kurMetni, u"           Kurlar: $: 30,5          €: 33,25   "_s);
        QCOMPARE(e.oturum.kurlar(), (Kurlar {30.5, 33.25}));
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 1);
        QCOMPARE(e.kabuk.rozet(Sekme::Yeniler), 2);
        QCOMPARE(e.kabuk.rozet(Sekme::Kampanyali), 2);
        QCOMPARE(e.kabuk.rozet(Sekme::Bakiyeler), 1);
        QCOMPARE(e.kabuk.rozet(Sekme::Duyurular), 3);
        QCOMPARE(e.vitrin->acilisAdet(), 3);
        // The viewer was offered once, on the first advertisement.
        QTRY_COMPARE(konum, u"1 / 3"_s);
        QCOMPARE(e.izleyici.gorulenler, QStringList {u"Duyurular"_s});
    }

    void bosHaberSatiri()
    {
        VitrinEkrani e([](Veritabani &vt) {
            kayanYaziAyarla(vt, u" \t "_s);
            vt.yurut("DELETE FROM acilis_ekranlari; DELETE FROM kurlar; DELETE FROM icerikler"
                     " WHERE ad = 'banner'");
        });
        e.kabuk.kayanYazi()->Items().Add()->setText(u"eski"_s);
        e.girVeBekle();
        QCOMPARE(e.kabuk.kayanYazi()->Items().Count(), 0);
        // No rates on the server: the cost prices keep converting at 1.0, the label stays.
        QCOMPARE(e.oturum.kurlar(), Kurlar {});
        QCOMPARE(e.kabuk.kurMetni, QString());
        QCOMPARE(e.kabuk.afis, QByteArray());
        // No advertisement: no viewer.
        QCOMPARE(e.vitrin->acilisAdet(), 0);
        QCOMPARE(e.izleyici.gorulenler, QStringList());
    }

    // The server cannot be reached: the retries run in the background while the window takes
    // input, and end in one message for the whole start-up content.
    void sunucuYoksaTekMesaj()
    {
        // The server is away: the session is taken as it is, without a login.
        TSonucBilgisi kayit = fiksturOturumu();
        kayit.setBILGISAYARID({});
        VitrinEkrani e({}, kayit);
        e.sunucu.durdur();
        std::counting_semaphore<64> bekleme(0);
        std::atomic<int> denemeler = 0;
        beklemeKancasiKur([&](std::chrono::milliseconds) {
            ++denemeler;
            bekleme.acquire();
        });
        const auto geriAl = qScopeGuard([&] {
            bekleme.release(64);
            ArkaPlanGorevleriniBitir();
            beklemeKancasiKur([](std::chrono::milliseconds) {});
        });
        e.kabuk.pencere()->show();
        e.gir();
        QTRY_VERIFY(denemeler >= 1);
        // The worker waits between its attempts; the window goes on.
        e.kabuk.aramaSeridi()->araedit()->setFocus();
        QTest::keyClicks(e.kabuk.aramaSeridi()->araedit(), u"abc"_s);
        QCOMPARE(e.kabuk.aramaSeridi()->araedit()->text(), u"ABC"_s);
        QCOMPARE(e.izleyici.gorulenler, QStringList());
        bekleme.release(64);
        QVERIFY(e.geldi.wait(20000));
        QTRY_COMPARE(e.izleyici.gorulenler, QStringList {baglantiMesaji});
        QCOMPARE(denemeler.load(), baglantiDenemeSayisi);
        ArkaPlanGorevleriniBitir();
        QCOMPARE(e.izleyici.gorulenler, QStringList {baglantiMesaji});
        QCOMPARE(e.oturum.kurlar(), Kurlar {});
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 0);
        QCOMPARE(e.kabuk.kayanYazi()->Items().Count(), 0);
    }

    // --- the viewer ---

    void reklamGezinme()
    {
        VitrinEkrani e;
        QStringList gorulen;
        e.reklam = [&](Tacilisreklam *r) {
            const auto yaz = [&] { gorulen << r->konum()->text() + u' ' + r->baslik()->text(); };
            yuklenmesiniBekle(r);
            QVERIFY(!r->resim()->pixmap().isNull());
            yaz();
            QTest::keyClick(r, Qt::Key_Left); // at the first: nothing
            QVERIFY(!r->yukleniyor());
            QTest::keyClick(r, Qt::Key_Right);
            QTest::keyClick(r, Qt::Key_Right); // while loading: nothing
            yuklenmesiniBekle(r);
            yaz();
            r->sonrakiDugmesi()->click();
            yuklenmesiniBekle(r);
            yaz();
            QTest::keyClick(r, Qt::Key_Right); // at the last: nothing
            QVERIFY(!r->yukleniyor());
            r->oncekiDugmesi()->click();
            yuklenmesiniBekle(r);
            yaz();
            QTest::keyClick(r, Qt::Key_Escape);
        };
        e.girVeBekle();
        QTRY_COMPARE(gorulen.size(), 4);
        QCOMPARE(
            gorulen,
            (QStringList {u"1 / 3 KAMPANYA"_s, u"2 / 3 YENİ"_s, u"3 / 3 DİSK"_s, u"2 / 3 YENİ"_s}));
        // Escape closed it without a jump.
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::StokListesi);
        QCOMPARE(e.kabuk.aramaSeridi()->metin(), QString());
    }

    void reklamKapatir_data()
    {
        QTest::addColumn<int>("tus");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("a letter") << int(Qt::Key_A);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Kapat") << 0;
    }
    void reklamKapatir()
    {
        QFETCH(int, tus);
        VitrinEkrani e;
        int sonuc = -1;
        e.reklam = [&](Tacilisreklam *r) {
            yuklenmesiniBekle(r);
            connect(r, &QDialog::finished, r, [&](int s) { sonuc = s; });
            if (tus)
                QTest::keyClick(r, Qt::Key(tus));
            else
                r->kapatDugmesi()->click();
        };
        e.girVeBekle();
        QTRY_COMPARE(sonuc, int(QDialog::Rejected));
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::StokListesi);
    }

    // A click on the picture: the jump of the advertisement shown.
    void reklamTiklaninca_data()
    {
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << 1 << int(Sekme::Kampanyali) << QString();
        QTest::newRow("#YENİ#") << 2 << int(Sekme::Yeniler) << QString();
        // A leading blank is no marker: a stock search, blank included.
        QTest::newRow("a search text") << 3 << int(Sekme::StokListesi) << u" FR.10002"_s;
        QTest::newRow("no jump") << 4 << int(Sekme::StokListesi) << QString();
    }
    void reklamTiklaninca()
    {
        QFETCH(int, sira);
        QFETCH(int, sekme);
        VitrinEkrani e(bozukReklamEkle);
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy aramaBitti(liste, &StokListesi::aramaBitti);
        int sonuc = -1;
        e.reklam = [&](Tacilisreklam *r) {
            yuklenmesiniBekle(r);
            for (int i = 1; i < sira; ++i) {
                r->Sonraki();
                yuklenmesiniBekle(r);
            }
            connect(r, &QDialog::finished, r, [&](int s) { sonuc = s; });
            QTest::mouseClick(r->resim(), Qt::LeftButton);
        };
        e.girVeBekle();
        QTRY_VERIFY(sonuc >= 0);
        QCOMPARE(sonuc, sira == 4 ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(int(e.kabuk.aktifSekme()), sekme);
        QTEST(e.kabuk.aramaSeridi()->metin(), "arama");
        if (sira == 3) {
            QVERIFY(aramaBitti.wait(10000));
            QCOMPARE(liste->stok().satirSayisi(), 1);
            QCOMPARE(liste->stok().tamsayi(0, liste->stok().kolonIndeksi(u"STOK_STOKNO")), 2);
        }
    }

    // The jump of an advertisement or an announcement: exact and case-sensitive markers, any
    // other code a stock search as it came (the search box folds it as typing would).
    void atlama_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("#KAMPANYA#") << u"#KAMPANYA#"_s << int(Sekme::Kampanyali) << QString();
        QTest::newRow("#YENİ#") << u"#YENİ#"_s << int(Sekme::Yeniler) << QString();
        QTest::newRow("#YENİ# with a leading blank")
            << u" #YENİ#"_s << int(Sekme::StokListesi) << u" #YENI#"_s;
        QTest::newRow("#yeni# in lower case")
            << u"#yeni#"_s << int(Sekme::StokListesi) << u"#YENI#"_s;
        QTest::newRow("blank") << u"  "_s << int(Sekme::OrjinalFiyatlar) << QString();
    }
    void atlama()
    {
        QFETCH(QString, kod);
        VitrinEkrani e;
        e.girVeBekle();
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy aramaBitti(liste, &StokListesi::aramaBitti);
        e.kabuk.sekmeyeGec(Sekme::OrjinalFiyatlar);
        e.vitrin->Atla(kod);
        QTEST(int(e.kabuk.aktifSekme()), "sekme");
        QTEST(e.kabuk.aramaSeridi()->metin(), "arama");
        if (e.kabuk.aktifSekme() == Sekme::StokListesi)
            QVERIFY(aramaBitti.wait(10000)); // the search ran, as "Ara" runs it
    }

    // Bytes that are no picture leave the picture empty; a failed load moves nothing.
    void reklamYuklenemezse()
    {
        VitrinEkrani e(bozukReklamEkle);
        QStringList gorulen;
        e.reklam = [&](Tacilisreklam *r) {
            yuklenmesiniBekle(r);
            for (int i = 1; i < 4; ++i) {
                r->Sonraki();
                yuklenmesiniBekle(r);
            }
            gorulen << r->konum()->text() + u' ' + r->baslik()->text();
            QVERIFY(r->resim()->pixmap().isNull());
            r->Onceki();
            yuklenmesiniBekle(r);
            QVERIFY(!r->resim()->pixmap().isNull());
            e.sunucu.durdur();
            // The viewer's own message; the fixture's watcher is busy with the viewer.
            PencereIzleyici icteki;
            r->Onceki();
            yuklenmesiniBekle(r);
            QCOMPARE(icteki.gorulenler.filter(u"Hata:"_s), QStringList {baglantiMesaji});
            gorulen << r->konum()->text() + u' ' + r->baslik()->text();
            QCOMPARE(r->sirasi(), 3);
            QVERIFY(!r->resim()->pixmap().isNull());
            r->reject();
        };
        e.girVeBekle();
        QTRY_COMPARE(gorulen.size(), 2);
        QCOMPARE(gorulen, (QStringList {u"4 / 4 BOZUK"_s, u"3 / 4 DİSK"_s}));
        QCOMPARE(e.izleyici.gorulenler, QStringList {u"Duyurular"_s});
    }

    // --- the product tabs ---

    void kampanyaliUrunSepete()
    {
        VitrinEkrani e;
        e.girVeBekle();
        UrunSekmesi *sekme = e.vitrin->kampanyalilar();
        QSignalSpy yuklendi(sekme, &UrunSekmesi::yuklendi);
        e.kabuk.pencere()->show();
        e.kabuk.sekmeyeGec(Sekme::Kampanyali);
        QVERIFY(!sekme->izgara()->isEnabled());
        QVERIFY(e.kabuk.mesgul(Mesgul::Kampanya));
        QVERIFY(yuklendi.wait(10000));
        QVERIFY(sekme->izgara()->isEnabled());
        QVERIFY(!e.kabuk.mesgul(Mesgul::Kampanya));
        BellekTablo &t = sekme->tablo();
        QCOMPARE(t.satirSayisi(), 2);
        QCOMPARE(e.kabuk.rozet(Sekme::Kampanyali), 2);
        QCOMPARE(sekme->izgara()->altBilgiMetni(u"BARKOD"), u"2"_s);

        // A double-click opens the editor on a new line (the campaign variant), quantity 2.
        EditorDegerleri acilan;
        e.pencere = [&](QDialog *d) {
            auto *ed = qobject_cast<Tstokayarinti *>(d);
            QVERIFY(ed);
            acilan.adet = ed->adet()->value();
            acilan.birimfiyat = ed->birimfiyat()->deger();
            acilan.indirimEtiketi = ed->indirimoran()->text();
            ed->adet()->setValue(acilan.adet + 1);
            ed->accept();
        };
        ciftTikla(sekme->izgara(), satiri(t, 3));
        QCOMPARE(acilan.adet, 1);
        QCOMPARE(acilan.birimfiyat, 80.0);
        QCOMPARE(acilan.indirimEtiketi, u"İndirim:"_s);
        const BellekTablo &sepet = e.katalog->sepetGorunumu()->sepet();
        QCOMPARE(sepet.satirSayisi(), 1);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"STOKNO")), 3.0);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"MIKTAR")), 2.0);
        QCOMPARE(e.kabuk.rozet(Sekme::Sepet), 1);

        // The same product again: its basket line, not a second one.
        ciftTikla(sekme->izgara(), satiri(t, 3));
        QCOMPARE(acilan.adet, 2);
        QCOMPARE(sepet.satirSayisi(), 1);
        QCOMPARE(sepet.sayi(0, sepet.kolonIndeksi(u"MIKTAR")), 3.0);
    }

    // Shown twice, the tab loads twice and shows the second answer.
    void yenilerHerGosterimdeYuklenir()
    {
        VitrinEkrani e;
        e.girVeBekle();
        UrunSekmesi *sekme = e.vitrin->yeniStoklar();
        QSignalSpy yuklendi(sekme, &UrunSekmesi::yuklendi);
        e.kabuk.sekmeyeGec(Sekme::Yeniler);
        QVERIFY(yuklendi.wait(10000));
        QCOMPARE(sekme->tablo().satirSayisi(), 2);
        yeniIsaretle(*e.sunucu.vt(), u"FL 10003"_s, true);
        e.kabuk.sekmeyeGec(Sekme::StokListesi);
        e.kabuk.sekmeyeGec(Sekme::Yeniler);
        QVERIFY(yuklendi.wait(10000));
        QCOMPARE(sekme->tablo().satirSayisi(), 3);
        QCOMPARE(e.kabuk.rozet(Sekme::Yeniler), 3);

        // A failed load keeps the rows and the badge, and says so once.
        e.sunucu.durdur();
        e.kabuk.sekmeyeGec(Sekme::StokListesi);
        e.kabuk.sekmeyeGec(Sekme::Yeniler);
        QVERIFY(yuklendi.wait(20000));
        QTRY_COMPARE(e.izleyici.gorulenler.last(), baglantiMesaji);
        QCOMPARE(sekme->tablo().satirSayisi(), 3);
        QCOMPARE(e.kabuk.rozet(Sekme::Yeniler), 3);
        QVERIFY(sekme->izgara()->isEnabled());
    }

    void urunKolonlari()
    {
        // Captions per grid; the new-products grid shows 13 columns by weight 25.
        const auto alanlar = [](const QList<IzgaraKolonu> &k, bool gorunur) {
            QStringList l;
            for (const IzgaraKolonu &c : k) {
                if (c.gorunur == gorunur)
                    l << c.alan;
            }
            return l;
        };
        const QList<IzgaraKolonu> yeni = YeniStokKolonlari(), kampanya = KampanyaKolonlari();
        QCOMPARE(alanlar(yeni, true),
                 (QStringList {u"BARKOD"_s, u"FINISHKOD"_s, u"ADI"_s, u"BIRIM"_s, u"MARKA"_s,
                               u"MODEL"_s, u"ANAGRUP"_s, u"OZELKOD"_s, u"LISTEFIYATI"_s, u"FIYAT"_s,
                               u"INDIRIM"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s}));
        QCOMPARE(
            alanlar(kampanya, true),
            (QStringList {u"BARKOD"_s, u"FINISHKOD"_s, u"ADI"_s, u"BIRIM"_s, u"MARKA"_s, u"MODEL"_s,
                          u"ANAGRUP"_s, u"OZELKOD"_s, u"ESKIFIYAT"_s, u"FIYAT"_s, u"Y"_s, u"K"_s,
                          u"INDIRIM"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s, u"DURUM"_s}));
        QCOMPARE(kampanya.last().alan, u"MALIYET"_s);
        int toplam = 0;
        for (const IzgaraKolonu &k : yeni) {
            if (k.gorunur)
                toplam += k.agirlik;
            if (k.alan == u"FIYAT")
                QCOMPARE(k.baslik, u"Liste Fiyatı"_s);
        }
        QCOMPARE(toplam, 25);
        for (const IzgaraKolonu &k : kampanya) {
            if (k.alan == u"FIYAT")
                QCOMPARE(k.baslik, u"Yeni Fiyat"_s);
            if (k.alan == u"FINISHKOD")
                QCOMPARE(k.baslik, u"Stok Kod"_s);
        }
    }

    void kolonGenislikleri()
    {
        VitrinEkrani e({}, fiksturOturumu(2, 1, 1)); // a representative: the staff columns
        e.girVeBekle();
        UrunSekmesi *sekme = e.vitrin->yeniStoklar();
        VeriIzgarasi *izgara = sekme->izgara();
        for (const QString &alan : {u"KALAN"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s}) {
            QVERIFY2(izgara->kolonGorunurMu(alan), qPrintable(alan));
            QVERIFY2(izgara->seciciKolonlari().contains(alan), qPrintable(alan));
        }
        QVERIFY(!izgara->kolonGorunurMu(u"MALIYET"));
        QVERIFY(!izgara->seciciKolonlari().contains(u"MALIYET"_s));
        for (const QString &alan : {u"KALAN"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s})
            izgara->kolonuGoster(alan, false);

        // Wider than 1152: 13 columns of weight 25 share 1000 - 30 pixels: a unit of 38.
        izgara->resize(1000, 400);
        sekme->KolonGenislikleriniAyarla(1153);
        QCOMPARE(izgara->kolonGenisligi(u"ADI"), 114);
        QCOMPARE(izgara->kolonGenisligi(u"BIRIM"), 38);
        // 1152 or narrower: every column as wide as its content.
        sekme->KolonGenislikleriniAyarla(1152);
        izgara->enIyiSigdir();
        const int sigan = izgara->kolonGenisligi(u"ADI");
        sekme->KolonGenislikleriniAyarla(1153);
        sekme->KolonGenislikleriniAyarla(1152);
        QCOMPARE(izgara->kolonGenisligi(u"ADI"), sigan);
        // Every column hidden: no weight to share, and no failure.
        for (const int k : izgara->gorunurKolonlar())
            izgara->kolonuGoster(izgara->kolonAlani(k), false);
        sekme->KolonGenislikleriniAyarla(1600);
        QVERIFY(izgara->gorunurKolonlar().isEmpty());
    }

    // The rates feed the line editor: a "BDM" account's dollar cost converts at the day's rate.
    void kurlarMaliyetFiyatinda()
    {
        VitrinEkrani e({}, fiksturOturumu(3, 2, 0, u"BDM.34.001"_s));
        e.girVeBekle();
        QCOMPARE(e.oturum.kurlar(), (Kurlar {30.5, 33.25}));
        StokListesi *liste = e.katalog->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        e.kabuk.aramaSeridi()->ara(u"FR.10002"_s);
        QVERIFY(bitti.wait(10000));
        double fiyat = 0;
        e.pencere = [&](QDialog *d) {
            fiyat = qobject_cast<Tstokayarinti *>(d)->birimfiyat()->deger();
            d->reject();
        };
        e.katalog->UrunSatiriniAc(liste->stok(), 0, UrunListesi::Stok);
        QCOMPARE(fiyat, 323.09); // r2(12.50 / 1.18 × 30.5)
    }

    // --- the price list ---

    void orjinalFiyatlar()
    {
        VitrinEkrani e;
        e.girVeBekle();
        OrjinalFiyatlar *o = e.vitrin->orjinalFiyatlar();
        QSignalSpy bitti(o, &OrjinalFiyatlar::aramaBitti);
        e.kabuk.pencere()->show();
        QVERIFY(QTest::qWaitForWindowActive(e.kabuk.pencere()));
        QLineEdit *kutu = o->tezmaredit();
        kutu->setText(u"ESKİ"_s);
        e.kabuk.sekmeyeGec(Sekme::OrjinalFiyatlar);
        QCOMPARE(QApplication::focusWidget(), kutu);
        QCOMPARE(kutu->selectedText(), u"ESKİ"_s);

        // Blanks only: nothing is asked.
        kutu->setText(u"   "_s);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(kutu->isEnabled()); // a search would have disabled it at once
        QVERIFY(!e.kabuk.mesgul(Mesgul::OrjinalFiyatlar));

        // Typed in lower case with other separators, blanks around it: sent as typed.
        kutu->clear();
        QTest::keyClicks(kutu, u" 7701.208 "_s);
        QCOMPARE(kutu->text(), u" 7701.208 "_s);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(!kutu->isEnabled());
        o->Temizle(); // not while it searches
        QCOMPARE(kutu->text(), u" 7701.208 "_s);
        QVERIFY(bitti.wait(10000));
        const BellekTablo &t = o->TEZMARLISTE();
        QCOMPARE(t.satirSayisi(), 2);
        QCOMPARE(t.metin(0, t.kolonIndeksi(u"KOD")), u"7701 208 265"_s);
        QCOMPARE(t.metin(0, t.kolonIndeksi(u"ACIKLAMA")), u"ÖN FREN BALATASI ORJİNAL RENAULT  "_s);
        QCOMPARE(o->izgara()->hucreMetni(0, o->izgara()->kolonIndeksi(u"KDVDAHIL")), u"188,80"_s);
        QCOMPARE(o->izgara()->altBilgiMetni(u"KOD"), u"2"_s);
        QVERIFY(kutu->isEnabled());
        QCOMPARE(QApplication::focusWidget(), kutu);

        for (const QChar c : u"yağ filtresi"_s) // keyClicks types ASCII only
            QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_A, QString(c), Qt::NoModifier);
        QCOMPARE(kutu->text(), u"YAĞ FILTRESI"_s);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(t.satirSayisi(), 1);

        o->temizleDugmesi()->click();
        QCOMPARE(t.satirSayisi(), 0);
        QCOMPARE(kutu->text(), QString());
        QCOMPARE(QApplication::focusWidget(), kutu);
    }

    // --- the announcements ---

    void duyurular()
    {
        VitrinEkrani e(bozukReklamEkle);
        e.girVeBekle();
        Duyurular *d = e.vitrin->duyurular();
        QSignalSpy yuklendi(d, &Duyurular::yuklendi);
        e.kabuk.pencere()->show();
        e.kabuk.sekmeyeGec(Sekme::Duyurular);
        QVERIFY(yuklendi.wait(10000));
        const BellekTablo &t = d->liste();
        QCOMPARE(t.satirSayisi(), 4);
        QCOMPARE(QImage::fromData(t.ikili(0, t.kolonIndeksi(u"RESIM"))).size(), QSize(600, 400));
        QCOMPARE(t.metin(3, t.kolonIndeksi(u"BASLIK")), u"BOZUK"_s);
        QVERIFY(QImage::fromData(t.ikili(3, t.kolonIndeksi(u"RESIM"))).isNull());
        QTableView *g = d->izgara()->gorunum();
        QVERIFY(g->horizontalHeader()->isHidden());
        QCOMPARE(g->rowHeight(0), 405);
        QCOMPARE(d->izgara()->gorunurKolonlar().size(), 1);
        d->izgara()->grab(); // every row paints, the one without a picture too

        ciftTikla(d->izgara(), 1);
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::Yeniler);
        e.kabuk.sekmeyeGec(Sekme::Duyurular);
        QVERIFY(yuklendi.wait(10000));
        ciftTikla(d->izgara(), 3); // no jump
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::Duyurular);

        // A failed load keeps the rows.
        e.sunucu.durdur();
        e.kabuk.sekmeyeGec(Sekme::StokListesi);
        e.kabuk.sekmeyeGec(Sekme::Duyurular);
        QTRY_VERIFY(yuklendi.count() >= 3);
        QTRY_VERIFY(e.izleyici.gorulenler.contains(baglantiMesaji));
        QCOMPARE(t.satirSayisi(), 4);
    }
};

QTEST_MAIN(VitrinEkranlariTesti)
#include "tst_vitrinekranlari.moc"
