// The services of the main window, end to end: the real dotezmar-sunucu on a fresh demo database
// with a large document the operator added, the real main window (offscreen) of the demo dealer.
// The dealer downloads the document from the "Dosyalar" tab with the row's button and gets the
// operator's file on disk; then writes a message in "Mail Gönder", and the server keeps it with
// the account's details.
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/ekranlar.h"
#include "app/kabuk/acici.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "app/unit1.h"
#include "content/acilisreklamu.h"
#include "content/dosyalar.h"
#include "content/hizmetler.h"
#include "content/mailformu.h"
#include "remote/giris.h"
#include "remote/proxim.h"
#include "sunucu/postalar.h"
#include "sunucu/veritabani.h"
#include "tests/content/ornekbaytlar.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sunucuortami.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int uzunBekleme = 120000;

// With DOTEZMAR_EKRAN_GORUNTULERI set to a folder, the window is saved there as it is at this
// moment (docs/screenshots are made this way, under Xvfb).
void goruntuKaydet(QWidget *w, const char *ad)
{
    const QString klasor = qEnvironmentVariable("DOTEZMAR_EKRAN_GORUNTULERI");
    if (!klasor.isEmpty())
        w->grab().save(QDir(klasor).filePath(QString::fromLatin1(ad) + u".png"_s));
}

// The demo dealer logs in with his password; the connection keeps his session.
bool demoBayisiGirer(SunucuBaglantisi &bagc, TSonucBilgisi &sbilgi)
{
    bool girdi = false;
    return BaglantidaCagir(bagc,
                           [&](TServerMethods1Client &) {
                               const GirisCevabi g =
                                   GirisYap(bagc, u"DEMO-BAYI-0"_s, u"BAYI0"_s, u"DEMO0"_s);
                               sbilgi.Kopyala(g.kayit);
                               sbilgi.setDisip(u"127.0.0.1"_s);
                               girdi = g.kimlikDogru;
                           }) &&
        girdi;
}

} // namespace

class HizmetYoluTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void belgeVeMail()
    {
        SunucuSureci sunucu(SunucuSureci::Demo {});
        QTemporaryDir dizin;
        const QString kaynak = dizin.filePath(u"Büyük Katalog 2024.pdf"_s);
        const QByteArray icerik = ornekBaytlar(6 * 1024 * 1024 + 321);
        {
            QFile f(kaynak);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        QVERIFY(sunucu.yonet({u"belge-ekle"_s, kaynak, u"Büyük Katalog 2024"_s})
                    .contains(u"eklendi"_s));
        IstemciOrtami ortam(sunucu.port());
        QList<QUrl> acilanlar;
        AcmaKancasiKur([&](const QUrl &adres) {
            acilanlar << adres;
            return true;
        });
        const auto aciciGeri = qScopeGuard([] { AcmaKancasiKur({}); });
        MesajSesiCaliciKur([](const QString &) {});
        const auto sesGeri = qScopeGuard([] { MesajSesiCaliciKur({}); });
        PencereIzleyici izleyici;
        izleyici.soruCevabi = MesajSonucu::Evet;
        // The opening advertisements are not part of this road.
        izleyici.pencere = [&](QDialog *d) {
            if (qobject_cast<Tacilisreklam *>(d)) {
                izleyici.gorulenler.removeLast();
                d->reject();
            }
        };

        TForm1 form(demoBayisiGirer);
        QVERIFY2(ortam.cikislar().isEmpty(), "the login ended the program");
        form.Goster();

        // The documents tab lists the demo's documents and the operator's.
        form.sekmeyeGec(Sekme::Dosyalar);
        Dosyalar *dosyalar = form.ekranlar().hizmetler->dosyalar();
        BellekTablo &tablo = dosyalar->dosyatable();
        QTRY_VERIFY_WITH_TIMEOUT(tablo.satirSayisi() > 1, uzunBekleme);
        const qsizetype satir = tablo.ara(tablo.kolonIndeksi(u"ACIKLAMA"), u"Büyük Katalog 2024"_s);
        QVERIFY(satir >= 0);
        QCOMPARE(tablo.tamsayi(satir, tablo.kolonIndeksi(u"TUR")), 4);

        // The row's button; the window is saved as the progress passes a third.
        bool goruntu = false;
        const BellekTablo::DinleyiciNo no = tablo.dinle([&](const TabloDegisikligi &d) {
            const qint64 ileri = tablo.tamsayi(d.satir, tablo.kolonIndeksi(u"ILERI"));
            if (!goruntu && d.tur == TabloDegisikligi::Tur::SatirDegisti && ileri >= 35 &&
                ileri < 100) {
                goruntu = true;
                goruntuKaydet(&form, "dosyalar");
            }
        });
        const auto dinlemeGeri = qScopeGuard([&] { tablo.dinlemeyiBirak(no); });
        VeriIzgarasi *izgara = dosyalar->izgara();
        QTableView *gorunum = izgara->gorunum();
        QVERIFY(izgara->satiraOdaklan(satir));
        const QModelIndex dugme =
            gorunum->model()->index(gorunum->currentIndex().row(), izgara->kolonIndeksi(u"INDIR"));
        gorunum->scrollTo(dugme);
        QSignalSpy kaydedildi(dosyalar, &Dosyalar::belgeKaydedildi);
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {},
                          gorunum->visualRect(dugme).center());
        QCOMPARE(izleyici.gorulenler.takeLast(),
                 u"Soru: Belge: Büyük Katalog 2024\r\nİndirmek İstiyor musunuz ?"_s);
        QVERIFY(kaydedildi.wait(uzunBekleme));
        const QString yol = QDir(ortam.belgeler()).filePath(u"Büyük Katalog 2024.pdf"_s);
        QCOMPARE(kaydedildi[0][0].toString(), yol);
        QFile indirilen(yol);
        QVERIFY(indirilen.open(QIODevice::ReadOnly));
        QVERIFY(indirilen.readAll() == icerik);
        QCOMPARE(acilanlar, QList<QUrl> {QUrl::fromLocalFile(yol)});
        QCOMPARE(tablo.tamsayi(satir, tablo.kolonIndeksi(u"ILERI")), 100);
        QVERIFY(goruntu);
        QCOMPARE(izleyici.gorulenler, QStringList());

        // "Mail Gönder": a subject and two lines; the form closes with "Kapat" once it is sent.
        izleyici.pencere = [&](QDialog *d) {
            auto *m = qobject_cast<Tmailform *>(d);
            QVERIFY(m);
            QTest::keyClicks(m->baslik(), u"Fiyat listesi"_s);
            m->konu()->setPlainText(u"Merhaba,\nyeni fiyat listesini aldık, teşekkürler."_s);
            goruntuKaydet(m, "mailformu");
            connect(
                m, &Tmailform::gonderimBitti, m, [m] { m->kapatDugmesi()->click(); },
                Qt::QueuedConnection);
            m->gonderDugmesi()->click();
        };
        form.mailGonderEylemi()->trigger();
        QCOMPARE(izleyici.gorulenler,
                 (QStringList {u"Mail Gönder"_s, u"Bilgi: Mail Gönderildi !"_s}));
        auto vt = sunucu.vt();
        const IstekFormu giden = istekler(*vt, 1).back().form;
        QCOMPARE(giden.baslik, u"Fiyat listesi"_s);
        QCOMPARE(
            giden.konu,
            std::optional<QString>(u"\"Merhaba,\",\"yeni fiyat listesini aldık, teşekkürler.\""_s));
        QCOMPARE(giden.idsi, u"DEMO-BAYI-0"_s);
        QCOMPARE(giden.kullaniciadi, u"BAYI0"_s);
        QCOMPARE(giden.oturumKullanicisi, u"BAYI0"_s);
        QCOMPARE(giden.firmaadi, form.sbilgi().CariAdi());
        QCOMPARE(giden.sifre, QString());
    }
};

QTEST_MAIN(HizmetYoluTesti)
#include "tst_hizmetyolu.moc"
