/*
 * Tests the modal message box MesajKutusu and its shortcuts SoruSor and HataMesajiGoster. dialogla
 * installs a PencereIzleyici whose mesaj hook receives the open message dialog while the call
 * waits in it. The hook inspects the dialog, presses it or ends it, and the call's return value is
 * then compared. Sound names played through the hook set by MesajSesiCaliciKur collect in
 * calinanSesler. Tests that check sounds clear that list before the call they check.
 */
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/kabuk/mesajkutusu.h"
#include "tests/destek/pencereizleyici.h"

using namespace Qt::StringLiterals;

namespace {

// Runs eylem on the message dialog as soon as it is open, while cagri waits in it.
int dialogla(const std::function<void(QDialog *)> &eylem, const std::function<int()> &cagri)
{
    // The watcher lives only for this call. eylem has to close the dialog, since cagri returns
    // only after it closes.
    PencereIzleyici izleyici;
    izleyici.mesaj = eylem;
    return cagri();
}

// findChildren does not give the on-screen order; sorting by x gives left to right for buttons
// laid out in a row.
QStringList basliklar(QDialog *d)
{
    QStringList sonuc;
    // Layout order, left to right.
    auto dugmeler = d->findChildren<QPushButton *>();
    std::sort(dugmeler.begin(), dugmeler.end(),
              [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    for (QPushButton *b : dugmeler)
        sonuc << b->text();
    return sonuc;
}

// Presses Return on whatever widget the dialog focused, which is expected to be its default
// button.
void enterBas(QDialog *)
{
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class MesajKutusuTesti final : public QObject
{
    Q_OBJECT

    QStringList calinanSesler;

private slots:
    void initTestCase()
    {
        // Collects every sound played in every test; each test that checks sounds clears the list
        // first.
        MesajSesiCaliciKur([this](const QString &ses) { calinanSesler << ses; });
    }

    void basliklarVeDugmeler_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("dugmeler");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("dugmeBasliklari");
        QTest::addColumn<QString>("ses");

        QTest::newRow("hata, tamam") << int(MesajTuru::Hata) << TamamDugmesi << u"Hata"_s
                                     << QStringList {u"Tamam"_s} << u"dialog-error"_s;
        QTest::newRow("soru, evet hayır")
            << int(MesajTuru::Soru) << EvetHayirDugmeleri << u"Soru"_s
            << QStringList {u"Evet"_s, u"Hayır"_s} << u"dialog-question"_s;
        QTest::newRow("uyarı") << int(MesajTuru::Uyari) << TamamDugmesi << u"Uyarı"_s
                               << QStringList {u"Tamam"_s} << u"dialog-warning"_s;
        // 0x7FF sets every low bit up to 0x400. The expected list is the buttons that result, from
        // left to right.
        QTest::newRow("bilgi, hepsi")
            << int(MesajTuru::Bilgi) << 0x7FF << u"Bilgi"_s
            << QStringList {u"Evet"_s,        u"Hayır"_s,  u"Tamam"_s, u"Vazgeç"_s,
                            u"İptal"_s,       u"Tekrar"_s, u"Atla"_s,  u"Tümüne Hayır"_s,
                            u"Tümüne Evet"_s, u"Yardım"_s}
            << u"dialog-information"_s;
        // An empty set still gets a Tamam button, so the box can always be closed.
        QTest::newRow("tanınmayan set tamam gösterir")
            << int(MesajTuru::Bilgi) << 0 << u"Bilgi"_s << QStringList {u"Tamam"_s}
            << u"dialog-information"_s;
        // The Ozel type takes the application's display name as its title and plays no sound.
        QTest::newRow("özel, sessiz")
            << int(MesajTuru::Ozel) << TamamDugmesi << QGuiApplication::applicationDisplayName()
            << QStringList {u"Tamam"_s} << QString();
    }

    void basliklarVeDugmeler()
    {
        QFETCH(int, tur);
        QFETCH(int, dugmeler);
        QFETCH(QString, baslik);
        QFETCH(QStringList, dugmeBasliklari);
        QFETCH(QString, ses);

        calinanSesler.clear();
        QString gorulenBaslik;
        QStringList gorulenDugmeler;
        QString metin;
        int yaziBoyu = 0;
        dialogla(
            [&](QDialog *d) {
                gorulenBaslik = d->windowTitle();
                gorulenDugmeler = basliklar(d);
                metin = d->findChild<QLabel *>(u"mesajMetni"_s)->text();
                yaziBoyu = d->font().pointSize();
                // done(0) closes the box without pressing a button; the call's result is not
                // looked at here.
                d->done(0);
            },
            [&] { return MesajKutusu(u"Bir ileti"_s, MesajTuru(tur), dugmeler, 0, 2); });
        QCOMPARE(gorulenBaslik, baslik);
        QCOMPARE(gorulenDugmeler, dugmeBasliklari);
        QCOMPARE(metin, u"Bir ileti"_s);
        // The box uses a 15 point font whatever its type.
        QCOMPARE(yaziBoyu, 15);
        QCOMPARE(calinanSesler, ses.isEmpty() ? QStringList() : QStringList {ses});
    }

    void varsayilanDugmeEnterIleBasilir_data()
    {
        QTest::addColumn<int>("dugmeler");
        QTest::addColumn<int>("varsayilan");
        QTest::addColumn<QString>("odakta");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("soru, varsayılan hayır")
            << EvetHayirDugmeleri << int(Dugme::Hayir) << u"Hayır"_s << int(MesajSonucu::Hayir);
        QTest::newRow("soru, varsayılan evet")
            << EvetHayirDugmeleri << int(Dugme::Evet) << u"Evet"_s << int(MesajSonucu::Evet);
        QTest::newRow("tamam") << TamamDugmesi << int(Dugme::Tamam) << u"Tamam"_s
                               << int(MesajSonucu::Tamam);
        // A default button missing from the set falls back to Evet, which then takes the focus and
        // the Enter press.
        QTest::newRow("sette olmayan varsayılan")
            << EvetHayirDugmeleri << int(Dugme::Tamam) << u"Evet"_s << int(MesajSonucu::Evet);
        QTest::newRow("tekrar, iptal")
            << (DugmeBiti(Dugme::Iptal) | DugmeBiti(Dugme::Tekrar)) << int(Dugme::Tekrar)
            << u"Tekrar"_s << int(MesajSonucu::Tekrar);
        QTest::newRow("tümüne evet")
            << (DugmeBiti(Dugme::Evet) | DugmeBiti(Dugme::TumuneEvet)) << int(Dugme::TumuneEvet)
            << u"Tümüne Evet"_s << int(MesajSonucu::TumuneEvet);
    }

    void varsayilanDugmeEnterIleBasilir()
    {
        QFETCH(int, dugmeler);
        QFETCH(int, varsayilan);
        QFETCH(QString, odakta);
        QFETCH(int, sonuc);
        QString odaktaki;
        const int donen = dialogla(
            [&](QDialog *d) {
                auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
                odaktaki = b ? b->text() : QString();
                enterBas(d);
            },
            [&] {
                return MesajKutusu(u"Emin misiniz ?"_s, MesajTuru::Soru, dugmeler, 0, varsayilan);
            });
        QCOMPARE(odaktaki, odakta);
        QCOMPARE(donen, sonuc);
    }

    void escapeVazgecGibiYanitlar_data()
    {
        QTest::addColumn<int>("dugmeler");
        QTest::addColumn<int>("sonuc");
        // Escape gives Hayir for Evet/Hayır, Tamam when Tamam is the only button, and Vazgec
        // rather than Hayir when Vazgeç is offered.
        QTest::newRow("evet hayır") << EvetHayirDugmeleri << int(MesajSonucu::Hayir);
        QTest::newRow("tamam") << TamamDugmesi << int(MesajSonucu::Tamam);
        QTest::newRow("evet hayır vazgeç")
            << (EvetHayirDugmeleri | DugmeBiti(Dugme::Vazgec)) << int(MesajSonucu::Vazgec);
    }

    void escapeVazgecGibiYanitlar()
    {
        QFETCH(int, dugmeler);
        QFETCH(int, sonuc);
        const int donen = dialogla(
            [](QDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
            [&] { return MesajKutusu(u"?"_s, MesajTuru::Soru, dugmeler, 0, Dugme::Evet); });
        QCOMPARE(donen, sonuc);
    }

    void yardimDugmesiKapatmaz()
    {
        bool acikKaldi = false;
        const int donen = dialogla(
            [&](QDialog *d) {
                d->findChild<QPushButton *>(u"dugmeYardim"_s)->click();
                // Yardım is pressed first; the box must still be visible afterwards, and only
                // Tamam ends it.
                acikKaldi = d->isVisible();
                d->findChild<QPushButton *>(u"dugmeTamam"_s)->click();
            },
            [] {
                return MesajKutusu(u"?"_s, MesajTuru::Bilgi,
                                   TamamDugmesi | DugmeBiti(Dugme::Yardim), 0, Dugme::Tamam);
            });
        QVERIFY(acikKaldi);
        QCOMPARE(donen, int(MesajSonucu::Tamam));
    }

    void ekraninOrtasinda()
    {
        QPoint merkez;
        dialogla(
            [&](QDialog *d) {
                merkez = d->frameGeometry().center();
                d->done(0);
            },
            [] { return MesajKutusu(u"Ortada"_s, MesajTuru::Bilgi, TamamDugmesi, 0, 2); });
        const QPoint ekranMerkezi = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Two pixels of slack allow for rounding when the box is centred on the available screen
        // area.
        QVERIFY2((merkez - ekranMerkezi).manhattanLength() <= 2,
                 qPrintable(u"%1,%2"_s.arg(merkez.x()).arg(merkez.y())));
    }

    void kisaYollar()
    {
        // With Hayir as default, Enter gives 0. Without a default, Enter gives 1, so SoruSor
        // defaults to Evet.
        const int hayir = dialogla([](QDialog *d) { enterBas(d); },
                                   [] { return int(SoruSor(u"?"_s, Dugme::Hayir)); });
        QCOMPARE(hayir, 0);
        const int evet =
            dialogla([](QDialog *d) { enterBas(d); }, [] { return int(SoruSor(u"?"_s)); });
        QCOMPARE(evet, 1);
        calinanSesler.clear();
        dialogla([](QDialog *d) { enterBas(d); },
                 [] {
                     HataMesajiGoster(u"x"_s);
                     return 0;
                 });
        // HataMesajiGoster plays the error sound once, which shows it goes through the Hata type.
        QCOMPARE(calinanSesler, QStringList {u"dialog-error"_s});
    }
};

QTEST_MAIN(MesajKutusuTesti)
#include "tst_mesajkutusu.moc"
