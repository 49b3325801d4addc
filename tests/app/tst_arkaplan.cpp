/*
 * Exercises the background-task runner. ArkaPlandaCalistir runs an optional prepare step on the
 * calling thread before it returns, then the body on a pool thread, then the finish on the UI
 * thread, and the whole task is tied to a context object. The tests hold bodies on semaphores to
 * control when each one ends, and call ArkaPlanGorevleriniBitir so outstanding bodies and their
 * finishes complete before anything is asserted. A PencereIzleyici collects the texts of the
 * message boxes shown, so each test can count the error messages a failure produced. SekmeYukle
 * with a YuklemeSirasi adds a rule: only the newest load of a tab reaches its finish.
 */
#include <atomic>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/mesajkutusu.h"
#include "ortak/bellektablo.h"
#include "remote/sunucubaglantisi.h"
#include "tests/destek/pencereizleyici.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a one-row table with a single WideString column AD holding deger; callers read it back
// with metin(0, 0) to tell which load produced a result.
BellekTablo tekSatirlik(const QString &deger)
{
    BellekTablo t;
    KolonTanimi k;
    k.ad = u"AD"_s;
    k.tip = DbxTipi::WideString;
    t.yenidenTanimla({k});
    t.satirEkle();
    t.yaz(0, deger);
    t.kaydet();
    return t;
}

} // namespace

class ArkaPlanTesti final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test and installs a do-nothing callback through MesajSesiCaliciKur, so
        // the message boxes the tests trigger reach only this empty callback.
        MesajSesiCaliciKur([](const QString &) {});
    }

    void govdeIscideBitisArayuzde()
    {
        // baglam outlives the task here, so the finish is expected to run.
        QObject baglam;
        PencereIzleyici mesajlar;
        QThread *arayuz = QThread::currentThread();
        QThread *govdeninIsParcacigi = nullptr;
        QThread *bitisinIsParcacigi = nullptr;
        bool hazirlandi = false;
        bool govdeHazirligiGordu = false;
        int gelen = 0;
        bool bitti = false;

        // The body records its thread and whether it saw the prepare step's flag, and the finish
        // records its own thread; together they show the body ran off the UI thread after prepare,
        // and the finish came back to the UI thread with the value 42.
        ArkaPlandaCalistir(
            &baglam, [&] { hazirlandi = true; },
            [&](ArkaPlanGorevi &) {
                govdeninIsParcacigi = QThread::currentThread();
                govdeHazirligiGordu = hazirlandi;
                return 42;
            },
            [&](const ArkaPlanGorevi &g, int sonuc) {
                bitisinIsParcacigi = QThread::currentThread();
                QVERIFY(!g.hata);
                gelen = sonuc;
                bitti = true;
            });
        QVERIFY(hazirlandi); // the prepare step ran before the call returned
        QTRY_VERIFY(bitti);
        QVERIFY(govdeninIsParcacigi && govdeninIsParcacigi != arayuz);
        QVERIFY(govdeHazirligiGordu);
        QCOMPARE(bitisinIsParcacigi, arayuz);
        QCOMPARE(gelen, 42);
        ArkaPlanGorevleriniBitir();
        QVERIFY(mesajlar.gorulenler.isEmpty());
    }

    void basarisizGorevMesajiBirKezGosterir_data()
    {
        QTest::addColumn<bool>("firlatir");
        QTest::newRow("bağlantı kurulamadı") << false;
        QTest::newRow("çağrı hata fırlattı") << true;
    }

    void basarisizGorevMesajiBirKezGosterir()
    {
        // Both rows must end the same way: a body that sets g.hata and a body that throws each
        // give exactly one connection-error message, a finish that still runs with hata set, and
        // an empty result.
        QFETCH(bool, firlatir);
        QObject baglam;
        PencereIzleyici mesajlar;
        bool bitti = false;
        bool bitisteHata = false;
        qsizetype satirSayisi = -1;
        QString hataMetni;
        ArkaPlandaCalistir(
            &baglam, {},
            [firlatir](ArkaPlanGorevi &g) {
                // A filled table already exists inside the body when it fails; the throwing row
                // never reaches a return, so the finish must get a default table, which the 0-row
                // check confirms.
                BellekTablo yarim = tekSatirlik(u"yarım"_s);
                if (firlatir)
                    throw std::runtime_error("sunucu yanıt vermedi");
                g.hata = true;
                return BellekTablo();
            },
            [&](const ArkaPlanGorevi &g, BellekTablo sonuc) {
                bitisteHata = g.hata;
                hataMetni = g.hataMetni;
                satirSayisi = sonuc.satirSayisi();
                bitti = true;
            });
        // No QTRY here: the finish must already have run by the time ArkaPlanGorevleriniBitir
        // returns.
        ArkaPlanGorevleriniBitir();
        QVERIFY(bitti);
        QCOMPARE(mesajlar.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        QVERIFY(bitisteHata);
        QCOMPARE(satirSayisi, 0); // never a half-filled result
        // hataMetni carries the exception's what() text only when the body threw; a body that just
        // set hata leaves it empty.
        QCOMPARE(hataMetni, firlatir ? u"sunucu yanıt vermedi"_s : QString());
    }

    // Two loads of one tab: whichever ends first, only the newer one finishes.
    void sekmedeEnYeniYuklemeKazanir_data()
    {
        QTest::addColumn<bool>("eskiSonraBiter");
        QTest::newRow("eski yükleme sonra biter") << true;
        QTest::newRow("eski yükleme önce biter") << false;
    }

    void sekmedeEnYeniYuklemeKazanir()
    {
        // eskiBekle and yeniBekle each hold one body until released, which fixes the order in
        // which the two bodies end for each data row.
        QFETCH(bool, eskiSonraBiter);
        QObject pencere;
        PencereIzleyici mesajlar;
        YuklemeSirasi sira;
        BellekTablo tablo;
        QSemaphore eskiBekle, yeniBekle;
        // A failing check must not leave a body waiting forever.
        const auto birak = qScopeGuard([&] {
            eskiBekle.release(2);
            yeniBekle.release(2);
        });
        QStringList bitisler;
        bool eskiGovdeEskidiginiGordu = false;
        int hazirlik = 0;

        // yukle starts one load of the same tab through sira; only the old load passes
        // eskidiGordu, so only that body records what g.eskidi() reported.
        auto yukle = [&](const QString &ad, QSemaphore &bekle, bool *eskidiGordu) {
            SekmeYukle(
                sira, &pencere, [&] { ++hazirlik; },
                [&bekle, ad, eskidiGordu](ArkaPlanGorevi &g) {
                    bekle.acquire();
                    if (eskidiGordu)
                        *eskidiGordu = g.eskidi();
                    g.hata = true; // a dropped load must not show its message either
                    return tekSatirlik(ad);
                },
                [&](const ArkaPlanGorevi &, BellekTablo sonuc) {
                    bitisler << sonuc.metin(0, 0);
                    tablo = std::move(sonuc);
                });
        };
        // The new load starts before either body is released, so in both rows the old body runs
        // after it has already been replaced.
        yukle(u"eski"_s, eskiBekle, &eskiGovdeEskidiginiGordu);
        yukle(u"yeni"_s, yeniBekle, nullptr);
        // The prepare step runs for each load, including the one that will be dropped.
        QCOMPARE(hazirlik, 2);
        QVERIFY(sira.suruyor());

        // Row true: the new body ends first and its finish shows yeni, then the old body ends. Row
        // false: the old body ends first and must give no finish before the new one is let go.
        if (eskiSonraBiter) {
            yeniBekle.release();
            QTRY_COMPARE(bitisler, QStringList {u"yeni"_s});
            eskiBekle.release();
        } else {
            eskiBekle.release();
            // The old body has ended (only the new one still runs) and what it posted is handled.
            QTRY_COMPARE(ArkaPlanHavuzu().activeThreadCount(), 1);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QVERIFY(bitisler.isEmpty());
            yeniBekle.release();
        }
        ArkaPlanGorevleriniBitir();
        QVERIFY(!sira.suruyor());
        QCOMPARE(bitisler, QStringList {u"yeni"_s});
        QCOMPARE(tablo.metin(0, 0), u"yeni"_s);
        QVERIFY(eskiGovdeEskidiginiGordu);
        // Both bodies set hata, yet only one message appears, from the load that was kept.
        QCOMPARE(mesajlar.gorulenler.size(), 1);
    }

    // A task's connection is a copy of the main one as it was when the task started.
    void gorevAnaBaglantininKopyasiniKullanir()
    {
        QObject baglam;
        SunucuBaglantisi ana;
        ana.setHostName(u"127.0.0.1"_s);
        ana.setPort(u"1"_s);
        // Registers ana as the main connection for new tasks; the guard clears it so later tests
        // never see a pointer to this local object.
        ArkaPlanAnaBaglantisi(&ana);
        const auto geriAl = qScopeGuard([] { ArkaPlanAnaBaglantisi(nullptr); });
        QSemaphore bekle;
        const auto birak = qScopeGuard([&] { bekle.release(2); });
        QString host, port;
        bool bitti = false;
        ArkaPlandaCalistir(
            &baglam, {},
            [&](ArkaPlanGorevi &g) {
                // Holds the body until after ana's host has changed, so reading the new host here
                // would mean the task used ana itself.
                bekle.acquire();
                host = g.baglanti().HostName();
                port = g.baglanti().Port();
            },
            [&](const ArkaPlanGorevi &) { bitti = true; });
        ana.setHostName(u"sonradan.ornek"_s); // after the start: the task does not see it
        bekle.release();
        QTRY_VERIFY(bitti);
        QCOMPARE(host, u"127.0.0.1"_s);
        QCOMPARE(port, u"1"_s);
    }

    // BaglantiKur's own message, reported from a body, is shown on the UI thread, and the body
    // goes on only after the user has closed it.
    void baglantiMesajiGovdeyiBekletir()
    {
        // Installs the hook that carries BaglantiKur's message to the UI thread. The wait hook is
        // replaced by one that does nothing, and the guard puts back an empty hook afterwards.
        BaglantiMesajiKancasiniKur();
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        const auto geriAl = qScopeGuard([] { beklemeKancasiKur({}); });

        QObject baglam;
        // Atomic because the body writes it on a pool thread while the dialog callback reads it on
        // the UI thread.
        std::atomic<bool> govdeDevamEtti = false;
        // Starts true, so the check fails if the first-message branch never runs.
        bool acikkenDevamEtmisti = true;
        QThread *gosterenIsParcacigi = nullptr;
        PencereIzleyici mesajlar;
        mesajlar.mesaj = [&](QDialog *d) {
            // gorulenler already holds the current dialog's text when this runs, so a size of 1
            // means the first dialog.
            if (mesajlar.gorulenler.size() == 1) {
                // The hook's message: the body must still be waiting while it is open.
                gosterenIsParcacigi = QThread::currentThread();
                QTest::qWait(100);
                acikkenDevamEtmisti = govdeDevamEtti;
            }
            // Every dialog is closed with Tamam, which is what lets the waiting body go on.
            d->done(MesajSonucu::Tamam);
        };

        bool bitti = false;
        bool bitisteHata = false;
        ArkaPlandaCalistir(
            &baglam, {},
            [&](ArkaPlanGorevi &g) {
                SunucuBaglantisi kapali;
                kapali.setHostName(u"127.0.0.1"_s);
                kapali.setPort(u"1"_s); // nothing listens there
                // BaglantiKur fails here, and its message must be answered before the next line
                // runs.
                g.hata = !BaglantiKur(kapali, 1);
                govdeDevamEtti = true;
            },
            [&](const ArkaPlanGorevi &g) {
                bitisteHata = g.hata;
                bitti = true;
            });
        QTRY_VERIFY(bitti);
        QTRY_COMPARE(mesajlar.gorulenler.size(), 2); // the hook's, then the task's own
        QCOMPARE(gosterenIsParcacigi, QThread::currentThread());
        QVERIFY(!acikkenDevamEtmisti);
        QVERIFY(govdeDevamEtti);
        QVERIFY(bitisteHata);
        QCOMPARE(mesajlar.gorulenler,
                 QStringList(2, u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s));
    }

    void baglamGidinceBitisCalismaz()
    {
        PencereIzleyici mesajlar;
        // Heap-allocated so it can be deleted while the body is still blocked on bekle.
        auto *baglam = new QObject;
        QSemaphore bekle;
        const auto birak = qScopeGuard([&] { bekle.release(2); });
        bool bitti = false;
        std::atomic<bool> govdeBitti = false;
        ArkaPlandaCalistir(
            baglam, {},
            [&](ArkaPlanGorevi &g) {
                bekle.acquire();
                g.hata = true;
                govdeBitti = true;
            },
            [&](const ArkaPlanGorevi &) { bitti = true; });
        // Deleting the context before the body ends must drop its finish. The body itself still
        // runs to the end, and its hata shows no message either.
        delete baglam;
        bekle.release();
        ArkaPlanGorevleriniBitir();
        QVERIFY(govdeBitti);
        QVERIFY(!bitti);
        QVERIFY(mesajlar.gorulenler.isEmpty());
    }
};

QTEST_MAIN(ArkaPlanTesti)
#include "tst_arkaplan.moc"
