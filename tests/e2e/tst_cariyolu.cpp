// A sales representative at work, end to end: the real dotezmar-sunucu on a fresh demo database,
// the real main window (offscreen). He logs in through the login dialog, the customer selection
// opens, he searches and lists accounts by state (only ever his own), chooses one, and the main
// window works for it (its basket, its prices); "Başka Cari Seç" changes to another, and leaving
// the selection without a choice keeps it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "app/girisformu.h"
#include "app/kabuk/arkaplan.h"
#include "app/sekmeler.h"
#include "app/unit1.h"
#include "catalog/katalog.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stoklistesi.h"
#include "customers/seccari.h"
#include "customers/tarihsec.h"
#include "orders/bakiyesiparisler.h"
#include "sunucu/veritabani.h"
#include "tests/destek/acilanadresler.h"
#include "tests/destek/klavye.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sunucuortami.h"
#include "tests/e2e/acilis.h"
#include "tests/sunucu/dosyadenetimi.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

QStringList metinler(Veritabani &vt, std::string_view sql, qint64 deger)
{
    QStringList l;
    for (VtKomutu &k = vt.sorgula(sql, deger); k.sonraki();)
        l << k.metin(0);
    return l;
}

QStringList kodlar(const BellekTablo &t)
{
    QStringList l;
    for (qsizetype i = 0; i < t.satirSayisi(); ++i)
        l << t.metin(i, t.kolonIndeksi(u"CARIKOD"));
    l.sort();
    return l;
}

// Focuses the row of an account and presses "Seç".
void sec(Tseccari *s, const QString &carikod)
{
    const BellekTablo &t = s->cariler();
    const qsizetype satir = t.ara(t.kolonIndeksi(u"CARIKOD"), carikod);
    QVERIFY(satir >= 0);
    QVERIFY(s->izgara()->satiraOdaklan(satir));
    QCOMPARE(s->bilgi(u"CariKod:"_s), carikod);
    s->secButonu()->click();
}

// A report as the selection kept it: a sound PDF with the account's name, a total, the table's
// header at the top of every page and the page numbers. With DOTEZMAR_EKRAN_GORUNTULERI set, its
// first page is saved there as a picture (pdftoppm).
void raporuDenetle(const QString &dosya, const QString &cariAdi)
{
    ARAC_GEREKLI("pdftotext");
    ARAC_GEREKLI("qpdf");
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(aracla(u"qpdf"_s, {u"--check"_s, u"{}"_s}, pdf, u"rapor.pdf"_s));
    const QString metin =
        aracla(u"pdftotext"_s, {u"-layout"_s, u"{}"_s, u"-"_s}, pdf, u"rapor.pdf"_s)
            .value_or(QString());
    QVERIFY2(metin.contains(cariAdi), qPrintable(metin));
    QVERIFY(metin.contains(u"TOPLAM"_s));
    const QStringList sayfalar = metin.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(sayfalar.size() >= 2, qPrintable(metin));
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        QVERIFY(sayfalar[i].contains(u"TARİH"_s)); // a table's header row on every page
        QVERIFY(sayfalar[i].contains(u"Sayfa %1 / %2"_s.arg(i + 1).arg(sayfalar.size())));
    }
    const QString klasor = qEnvironmentVariable("DOTEZMAR_EKRAN_GORUNTULERI");
    if (!klasor.isEmpty()) {
        QVERIFY(aracla(u"pdftoppm"_s,
                       {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-l"_s, u"2"_s, u"{}"_s,
                        QDir(klasor).filePath(u"cariozeti"_s)},
                       pdf, u"rapor.pdf"_s));
    }
}

} // namespace

class CariYoluTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        AgBeklemesiKancalariniKur();
    }

    void temsilcininGunu()
    {
        SunucuSureci sunucu(SunucuSureci::Demo {});
        IstemciOrtami ortam(sunucu.port());
        KimlikOkuyucuKur([] { return u"DEMO-TEMSILCI-1"_s; });
        const auto kimlikGeri = qScopeGuard([] { KimlikOkuyucuKur({}); });
        auto vt = sunucu.vt();
        const qint64 satici =
            vtTamsayi(vt->tekDeger("SELECT satici_no FROM kullanicilar WHERE adi = 'TEMSILCI1'"));
        const qint64 evCari =
            vtTamsayi(vt->tekDeger("SELECT carino FROM kullanicilar WHERE adi = 'TEMSILCI1'"));
        // His accounts: the ones he serves and his home account.
        QStringList onunkiler;
        for (VtKomutu &k = vt->sorgula("SELECT carikod FROM cariler WHERE aktif = 1 AND"
                                       " (satici_no = ? OR carino = ?)",
                                       satici, evCari);
             k.sonraki();)
            onunkiler << k.metin(0);
        onunkiler.sort();
        QVERIFY(vtTamsayi(
                    vt->tekDeger("SELECT COUNT(*) FROM cariler WHERE satici_no <> ?", satici)) > 0);
        // Two of his accounts with a basket and a discount of their own.
        const QStringList hedefler = metinler(
            *vt,
            "SELECT c.carikod FROM cariler c WHERE c.satici_no = ? AND c.indirim > 0"
            " AND EXISTS (SELECT 1 FROM sepet s WHERE s.carino = c.carino) ORDER BY c.carikod",
            satici);
        QVERIFY(hedefler.size() >= 2);
        const auto cariNo = [&](const QString &kod) {
            return vtTamsayi(vt->tekDeger("SELECT carino FROM cariler WHERE carikod = ?", kod));
        };
        const auto sepetSatirlari = [&](const QString &kod) {
            return vtTamsayi(
                vt->tekDeger("SELECT COUNT(*) FROM sepet WHERE carino = ?", cariNo(kod)));
        };

        AcilanAdresler acilan;
        QList<QUrl> &acilanlar = acilan.adresler;

        PencereIzleyici izleyici;
        std::function<void(Tseccari *)> secim;
        int secimSayisi = 0;
        int bakiyeCarisi = 0; // the account of the balances window that opened
        const std::function<void(QDialog *)> pencere = [&](QDialog *d) {
            if (auto *s = qobject_cast<Tseccari *>(d)) {
                ++secimSayisi;
                secim(s);
            } else if (auto *tarih = qobject_cast<Ttarihsec *>(d)) {
                tarih->secButonu()->click();
            } else if (auto *b = qobject_cast<Tbakiyesiparisler *>(d)) {
                bakiyeCarisi = b->carino();
                b->reject();
            }
        };
        AcilisiGec(izleyici, u"TEMSILCI1"_s, u"DEMO1"_s, pencere);

        // At login: the counts, a search, the lists by state, the choice.
        secim = [&](Tseccari *s) {
            QCOMPARE(s->acilis(), Tseccari::Acilis::Giris);
            QCOMPARE(s->windowTitle(), u"Cari Seçimi"_s);
            const auto sayi = [&](int durum) {
                return QString::number(vtTamsayi(vt->tekDeger(
                    "SELECT COUNT(*) FROM siparisler o JOIN cariler c ON c.carino = o.carino"
                    " WHERE c.satici_no = ? AND c.aktif = 1 AND o.durum = ?",
                    satici, qint64(durum))));
            };
            for (int durum = 2; durum <= 7; ++durum)
                QCOMPARE(s->durumDugmesi(durum)->text(), sayi(durum));
            QVERIFY(s->durumDugmesi(1)->text().toInt() >= 1);

            // Every account he may act for, and no other.
            s->durumDugmesi(0)->click();
            QCOMPARE(kodlar(s->cariler()), onunkiler);

            // A search by a word of the name, in lower case.
            yaz(s->araedit(), u"demo"_s);
            QCOMPARE(s->araedit()->text(), u"DEMO"_s);
            QTest::keyClick(s->araedit(), Qt::Key_Return);
            QVERIFY(s->cariler().satirSayisi() >= 1);
            for (qsizetype i = 0; i < s->cariler().satirSayisi(); ++i) {
                QVERIFY(s->cariler()
                            .metin(i, s->cariler().kolonIndeksi(u"CARIADI"))
                            .contains(u"DEMO"_s));
            }
            QVERIFY(s->bilgiPaneli()->isVisibleTo(s));

            // The accounts with a filled basket; each of his own.
            s->durumDugmesi(1)->click();
            const QStringList sepetliler = kodlar(s->cariler());
            QCOMPARE(sepetliler.size(), s->durumDugmesi(1)->text().toInt());
            for (const QString &kod : sepetliler)
                QVERIFY(onunkiler.contains(kod));
            QVERIFY(sepetliler.contains(hedefler[0]));
            EkranGoruntusuAl(s, "carisecimi");

            // The account's summary from the popup: a year of movements over several pages.
            const BellekTablo &t = s->cariler();
            QVERIFY(s->izgara()->satiraOdaklan(t.ara(t.kolonIndeksi(u"CARIKOD"), hedefler[0])));
            // The watcher's timer does not fire within its own call: the entry runs from the
            // window's loop, so that the date dialog it opens is answered (today), then the choice.
            QTimer::singleShot(0, s, [&, s] {
                auto kapat = qScopeGuard([s] { s->reject(); }); // after a failed check
                s->menu()->actions().at(0)->trigger();
                QCOMPARE(acilanlar.size(), 1);
                raporuDenetle(acilanlar.first().toLocalFile(), s->bilgi(u"Cari Adı:"_s));
                kapat.dismiss();
                sec(s, hedefler[0]);
            });
        };
        TForm1 form;
        QVERIFY2(ortam.cikislar().isEmpty(), "the login ended the program");
        QCOMPARE(secimSayisi, 1);
        QCOMPARE(form.sbilgi().carikod(), hedefler[0]);
        QCOMPARE(form.sbilgi().CARINO(), cariNo(hedefler[0]));
        QCOMPARE(form.findChild<QLabel *>(u"firmaLabel"_s)->text(), form.sbilgi().CariAdi());
        QVERIFY(form.musteritus()->isVisibleTo(&form));
        form.Goster();

        // The main window works for the chosen account: its basket...
        const BellekTablo &sepet = form.katalog()->sepetGorunumu()->sepet();
        form.sekmeyeGec(Sekme::Sepet);
        QTRY_COMPARE_WITH_TIMEOUT(sepet.satirSayisi(), sepetSatirlari(hedefler[0]), 30000);
        // ... and its prices: its discount, or its discount for the item's brand, on every item
        // outside a campaign.
        const auto indirimleriDogru = [&](const QString &kod) {
            StokListesi *liste = form.katalog()->stokListesi();
            QSignalSpy bitti(liste, &StokListesi::aramaBitti);
            form.sekmeyeGec(Sekme::StokListesi);
            form.araedit()->clear();
            yaz(form.araedit(), u"fren"_s);
            QTest::keyClick(form.araedit(), Qt::Key_Return);
            if (!bitti.wait(30000))
                return false;
            const BellekTablo &stok = liste->stok();
            int bakilan = 0;
            for (qsizetype i = 0; i < stok.satirSayisi(); ++i) {
                if (stok.tamsayi(i, stok.kolonIndeksi(u"K")) != 0)
                    continue;
                const double beklenen = vtOndalik(vt->tekDeger(
                    "SELECT COALESCE((SELECT i.oran FROM cari_indirimleri i JOIN stoklar s"
                    " ON s.uretici = i.uretici WHERE i.carino = c.carino AND s.stokno = ?),"
                    " c.indirim) FROM cariler c WHERE c.carikod = ?",
                    stok.tamsayi(i, stok.kolonIndeksi(u"STOK_STOKNO")), kod));
                if (stok.sayi(i, stok.kolonIndeksi(u"INDIRIM")) != beklenen)
                    return false;
                ++bakilan;
            }
            return bakilan > 0;
        };
        QVERIFY(indirimleriDogru(hedefler[0]));

        // "Başka Cari Seç" to the second account, found by its code.
        secim = [&](Tseccari *s) {
            QCOMPARE(s->acilis(), Tseccari::Acilis::BaskaCari);
            yaz(s->araedit(), hedefler[1]);
            QTest::keyClick(s->araedit(), Qt::Key_Return);
            QCOMPARE(kodlar(s->cariler()), QStringList {hedefler[1]});
            // Its balances from the popup first (from the window's loop, as the date dialog).
            QTimer::singleShot(0, s, [&, s] {
                s->menu()->actions().at(2)->trigger();
                s->izgara()->gorunum()->setFocus();
                QTest::keyClick(s->izgara()->gorunum(), Qt::Key_Return); // as a double-click
            });
        };
        form.musteritus()->click();
        QCOMPARE(secimSayisi, 2);
        QCOMPARE(bakiyeCarisi, cariNo(hedefler[1]));
        QCOMPARE(form.sbilgi().carikod(), hedefler[1]);
        QCOMPARE(form.findChild<QLabel *>(u"firmaLabel"_s)->text(), form.sbilgi().CariAdi());
        // The stock list is emptied and shown, the basket is the new account's.
        QCOMPARE(form.katalog()->stokListesi()->stok().satirSayisi(), 0);
        QCOMPARE(form.sayfaKontrolu()->aktifSekme(), int(Sekme::StokListesi));
        QTRY_COMPARE_WITH_TIMEOUT(sepet.satirSayisi(), sepetSatirlari(hedefler[1]), 30000);
        QVERIFY(indirimleriDogru(hedefler[1]));

        // Leaving the selection without a choice keeps the account and the program.
        secim = [](Tseccari *s) { s->vazgecButonu()->click(); };
        form.musteritus()->click();
        QCOMPARE(secimSayisi, 3);
        QCOMPARE(form.sbilgi().carikod(), hedefler[1]);
        QVERIFY(ortam.cikislar().isEmpty());
    }

    // At login, leaving the selection without a choice ends the program.
    void giristeVazgec()
    {
        SunucuSureci sunucu(SunucuSureci::Demo {});
        IstemciOrtami ortam(sunucu.port());
        KimlikOkuyucuKur([] { return u"DEMO-TEMSILCI-2"_s; });
        const auto kimlikGeri = qScopeGuard([] { KimlikOkuyucuKur({}); });
        PencereIzleyici izleyici;
        const std::function<void(QDialog *)> pencere = [](QDialog *d) {
            if (auto *s = qobject_cast<Tseccari *>(d))
                s->vazgecButonu()->click();
        };
        AcilisiGec(izleyici, u"TEMSILCI2"_s, u"DEMO2"_s, pencere);
        TForm1 form;
        QVERIFY(!ortam.cikislar().isEmpty());
        QCOMPARE(ortam.cikislar().first(), 0);
    }
};

QTEST_MAIN(CariYoluTesti)
#include "tst_cariyolu.moc"
