// What the demo distributor shows its dealer, end to end: the real dotezmar-sunucu on a fresh
// demo database, the real main window (offscreen); the demo dealer logs in, the start-up fills
// the news line, the banner, the rates and the badges, the opening advertisements show, and the
// campaign tab lists its items. With DOTEZMAR_EKRAN_GORUNTULERI set the windows are saved there.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "app/ekranlar.h"
#include "app/girisformu.h"
#include "app/kabuk/arkaplan.h"
#include "app/sekmeler.h"
#include "app/unit1.h"
#include "content/acilisreklamu.h"
#include "content/urunsekmesi.h"
#include "content/vitrin.h"
#include "remote/kimlik/bilgisayarid.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sunucuortami.h"
#include "widgets/izgara/veriizgarasi.h"
#include "widgets/kayanyazi/realtimemarquee.h"

using namespace Qt::StringLiterals;

class VitrinYoluTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        AgBeklemesiKancalariniKur();
    }

    void acilistanKampanyaya()
    {
        SunucuSureci sunucu(SunucuSureci::Demo {});
        IstemciOrtami ortam(sunucu.port());
        KimlikOkuyucuKur([] { return u"DEMO-BAYI-0"_s; });
        const auto kimlikGeri = qScopeGuard([] { KimlikOkuyucuKur({}); });

        PencereIzleyici izleyici;
        QString konum, baslik;
        izleyici.pencere = [&](QDialog *d) {
            if (auto *g = qobject_cast<Tgirisform *>(d)) {
                g->adi()->setText(u"BAYI0"_s);
                g->sifre()->setText(u"DEMO0"_s);
                g->girisButonu()->click();
            } else if (auto *r = qobject_cast<Tacilisreklam *>(d)) {
                QTRY_VERIFY(!r->yukleniyor());
                konum = r->konum()->text();
                baslik = r->baslik()->text();
                EkranGoruntusuAl(r, "vitrin-reklam");
                r->reject();
            }
        };
        TForm1 f;
        QVERIFY2(ortam.cikislar().isEmpty(), "the login ended the program");
        QSignalSpy geldi(f.ekranlar().vitrin, &Vitrin::baslangicIcerigiGeldi);
        f.Goster();
        QVERIFY(geldi.wait(30000));

        // The start-up content: news line, banner, rates, badges; then the advertisements.
        TRealTimeMarquee *kayanyazi = f.kayanyazi();
        QCOMPARE(kayanyazi->Items().Count(), 1);
        QVERIFY(kayanyazi->Items()[0]->Text().contains(u"<a href="_s));
        QVERIFY(kayanyazi->Active());
        QVERIFY(f.afis()->movie());
        QVERIFY(f.kurEtiketi()->text().startsWith(u"           Kurlar: $: "_s));
        const auto rozet = [&](Sekme s) { return f.sayfaKontrolu()->dugme(int(s))->rozet(); };
        QCOMPARE(rozet(Sekme::Duyurular), 3);
        QVERIFY(rozet(Sekme::Yeniler) > 0);
        QVERIFY(rozet(Sekme::Kampanyali) > 0);
        QTRY_COMPARE(konum, u"1 / 3"_s);
        QCOMPARE(baslik, u"KAMPANYA"_s);
        if (!qEnvironmentVariableIsEmpty("DOTEZMAR_EKRAN_GORUNTULERI")) {
            // The news line well in view for the picture.
            QTRY_VERIFY_WITH_TIMEOUT(kayanyazi->NewestOffset() > kayanyazi->width() / 2, 60000);
            EkranGoruntusuAl(&f, "vitrin-anaform");
        }

        // The campaign tab lists its items with the dealer's prices.
        UrunSekmesi *kampanya = f.ekranlar().vitrin->kampanyalilar();
        QSignalSpy yuklendi(kampanya, &UrunSekmesi::yuklendi);
        f.sekmeyeGec(Sekme::Kampanyali);
        QVERIFY(yuklendi.wait(30000));
        QVERIFY(kampanya->tablo().satirSayisi() > 0);
        QCOMPARE(rozet(Sekme::Kampanyali), int(kampanya->tablo().satirSayisi()));
        EkranGoruntusuAl(&f, "vitrin-kampanya");
    }
};

QTEST_MAIN(VitrinYoluTesti)
#include "tst_vitrin.moc"
