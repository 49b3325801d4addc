// The account statement, end to end: the real dotezmar-sunucu on a fresh demo database, the
// real main window (offscreen); the demo dealer logs in, opens the "Cari Ekstre" tab, and opens
// an invoice and a collection from it. The balances agree with the server's store.
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "app/ekranlar.h"
#include "app/girisformu.h"
#include "app/kabuk/arkaplan.h"
#include "app/unit1.h"
#include "orders/ayrinti_fatura.h"
#include "orders/ayrinti_tahsilat.h"
#include "orders/cariekstre.h"
#include "ortak/bicim.h"
#include "ortak/cariekstre.h"
#include "sunucu/veritabani.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sunucuortami.h"
#include "tests/e2e/acilis.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// Qt Test runs initTestCase once, then ekstredenEvraklara.
class CariEkstreYoluTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A Turkish locale, so numbers are formatted the way the screens show them, with decimal
        // commas.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        AgBeklemesiKancalariniKur();
    }

    void ekstredenEvraklara()
    {
        // Declared before ortam and form, so it is destroyed after them and the server outlives
        // the client.
        SunucuSureci sunucu(SunucuSureci::Demo {});
        IstemciOrtami ortam(sunucu.port());
        KimlikOkuyucuKur([] { return u"DEMO-BAYI-0"_s; });
        // Resets the identity reader on every way out of the test, including a failed check
        // returning early.
        const auto kimlikGeri = qScopeGuard([] { KimlikOkuyucuKur({}); });

        PencereIzleyici izleyici;
        std::function<void(QDialog *)> pencere;
        // pencere is passed by reference and stays empty for now, so other dialogs are skipped by
        // the handler's if (digeri) test until it is assigned below.
        AcilisiGec(izleyici, u"BAYI0"_s, u"DEMO0"_s, pencere);
        TForm1 form;
        // Constructing the main window runs the login; an exit recorded by the environment there
        // means the login ended the program.
        QVERIFY2(ortam.cikislar().isEmpty(), "the login ended the program");
        form.Goster();

        CariEkstre *ekran = form.ekranlar().cariEkstre;
        QVERIFY(ekran);
        // The spy is attached before switching tabs so a load signal emitted during sekmeyeGec is
        // not missed.
        QSignalSpy yuklendi(ekran, &CariEkstre::yuklendi);
        form.sekmeyeGec(Sekme::CariEkstre);
        QVERIFY(yuklendi.wait(30000));
        const BellekTablo &t = ekran->ekstre();
        QVERIFY(t.satirSayisi() > 20);

        // The last balance is the account's, as the store sums it to the kuruş.
        auto vt = sunucu.vt();
        qint64 bakiye = 0;
        // Both the stored movements and the grid's last BAKIYE pass through Kurus, so the two
        // sides compare as whole kuruş.
        VtKomutu &k = vt->sorgula("SELECT borc, alacak FROM cari_hareketler WHERE carino = ?",
                                  qint64(form.sbilgi().CARINO()));
        while (k.sonraki())
            bakiye += Kurus(k.ondalik(0)) - Kurus(k.ondalik(1));
        const qsizetype son = t.satirSayisi() - 1;
        QCOMPARE(Kurus(t.sayi(son, t.kolonIndeksi(u"BAKIYE"))), bakiye);
        // The D column and the grid's footer must both equal BakiyeIsareti of the summed balance.
        QCOMPARE(t.metin(son, t.kolonIndeksi(u"D")), BakiyeIsareti(bakiye));
        VeriIzgarasi *izgara = ekran->izgara();
        QCOMPARE(izgara->altBilgiMetni(u"D"), BakiyeIsareti(bakiye));
        EkranGoruntusuAl(&form, "ekstre");

        // The latest invoice in lira: its window shows the movement's amount as its total.
        qsizetype faturaSatiri = -1, tahsilatSatiri = -1;
        // Walks upward from the last row, so each index found is the latest of its kind; stops as
        // soon as both are set.
        for (qsizetype s = son; s >= 0 && (faturaSatiri < 0 || tahsilatSatiri < 0); --s) {
            const QString tur = t.metin(s, t.kolonIndeksi(u"TURADI"));
            if (faturaSatiri < 0 && tur == u"Satış Faturası" &&
                t.metin(s, t.kolonIndeksi(u"KUR")) == u"TL")
                faturaSatiri = s;
            if (tahsilatSatiri < 0 && tur == u"Tahsilat")
                tahsilatSatiri = s;
        }
        QVERIFY(faturaSatiri >= 0 && tahsilatSatiri >= 0);
        QString genelToplam, tahsilatToplami;
        // Assigned after AcilisiGec captured pencere by reference, so the watcher now hands the
        // detail windows to this handler.
        pencere = [&](QDialog *d) {
            if (auto *f = qobject_cast<Tayrinti_fatura *>(d)) {
                genelToplam = f->toplam(4)->text();
                QVERIFY(f->fatura().satirSayisi() > 0);
                EkranGoruntusuAl(f, "fatura");
            } else if (auto *h = qobject_cast<Tayrinti_tahsilat *>(d)) {
                // Each Tutar goes in with 0 as the first argument and is read back from alacak,
                // then formatted with ParaBicimi to match the text of the grid's ALACAK cell.
                EkstreToplami toplam;
                for (qsizetype s = 0; s < h->tah().satirSayisi(); ++s)
                    toplam.ekle(0, h->tah().sayi(s, h->tah().kolonIndeksi(u"Tutar")));
                tahsilatToplami = SayiBicimle(KurustanTutar(toplam.alacak), ParaBicimi);
            }
            // Every detail dialog is accepted from the handler, so control returns to the test
            // after HareketIncele.
            d->accept();
        };
        QVERIFY(izgara->satiraOdaklan(faturaSatiri));
        ekran->HareketIncele();
        // The window's fifth total, toplam(4), must equal the BORC cell's text for the same
        // movement.
        QCOMPARE(genelToplam, izgara->hucreMetni(int(faturaSatiri), izgara->kolonIndeksi(u"BORC")));
        QVERIFY(izgara->satiraOdaklan(tahsilatSatiri));
        ekran->HareketIncele();
        QCOMPARE(tahsilatToplami,
                 izgara->hucreMetni(int(tahsilatSatiri), izgara->kolonIndeksi(u"ALACAK")));
        // Only the two detail windows remain recorded; the login and advert entries were removed
        // by AcilisiGec's handler.
        QCOMPARE(izleyici.gorulenler, (QStringList {u"Evrak Ayrıntısı"_s, u"Evrak Ayrıntı"_s}));
    }
};

QTEST_MAIN(CariEkstreYoluTesti)
#include "tst_cariekstreyolu.moc"
