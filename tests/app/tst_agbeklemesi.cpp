#include <atomic>
#include <chrono>
#include <thread>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>

#include "app/kabuk/arkaplan.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "tests/remote/testsunucusu.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// While the UI thread waits for the server, the window must keep living: its
// timers (the tickers, repaints) run, and the call still brings its answer.
class AgBeklemesiTesti final : public QObject
{
    Q_OBJECT

private slots:
    void init() { AgBeklemesiKancalariniKur(); }

    void cleanup()
    {
        agBeklerkenKancasiKur({});
        beklemeKancasiKur({});
    }

    void yavasCagriBoyuncaZamanlayicilarCalisir()
    {
        // The server answers only once the UI thread's timer has fired three times while the
        // call waits: a blocked UI thread would leave it waiting until its time-out.
        std::atomic<int> tik = 0;
        TestSunucusu sunucu;
        sunucu.metot("EchoString", [&tik](const httplib::Request &, httplib::Response &c) {
            for (int i = 0; i < 3000 && tik < 3; ++i)
                std::this_thread::sleep_for(10ms);
            c.set_content(R"({"result":["ge\u00e7"]})", "application/json");
        });
        SunucuBaglantisi bagc;
        bagc.setHostName(u"127.0.0.1"_s);
        bagc.setPort(QString::number(sunucu.port()));
        QVERIFY(BaglantiKur(bagc, 0));

        QTimer zamanlayici;
        connect(&zamanlayici, &QTimer::timeout, this, [&tik] { ++tik; });
        zamanlayici.start(20);

        TServerMethods1Client proxy(bagc);
        QCOMPARE(proxy.EchoString(u"geç"_s), u"geç"_s);
        QVERIFY2(tik >= 3, qPrintable(u"timer fired %1 times"_s.arg(tik.load())));

        // The kept connection serves the next call too.
        QCOMPARE(proxy.EchoString(u"geç"_s), u"geç"_s);
    }

    // What the timers start during a call must not break into it: a second
    // call on the same connection is refused, a finished background load waits
    // until the call is over.
    void cagriBoyuncaBaskaIsAraGiremez()
    {
        // The first call is answered once the second one has been tried, from a timer that
        // fires while the first waits.
        std::atomic<bool> icDenendi = false;
        TestSunucusu sunucu;
        sunucu.metot("EchoString", [&icDenendi](const httplib::Request &, httplib::Response &c) {
            for (int i = 0; i < 3000 && !icDenendi; ++i)
                std::this_thread::sleep_for(10ms);
            c.set_content(R"({"result":["bir"]})", "application/json");
        });
        SunucuBaglantisi bagc;
        bagc.setHostName(u"127.0.0.1"_s);
        bagc.setPort(QString::number(sunucu.port()));
        QVERIFY(BaglantiKur(bagc, 0));
        TServerMethods1Client proxy(bagc);

        QStringList sira;
        QObject baglam;
        arkaPlanCalistir(
            &baglam, nullptr, {}, [](ArkaPlanGorevi &) {},
            [&sira](ArkaPlanGorevi &) { sira << u"yukleme bitti"_s; });
        QString icHata;
        QTimer::singleShot(0, this, [&] {
            try {
                proxy.EchoString(u"iki"_s);
            } catch (const UzakHata &h) {
                icHata = h.mesaj();
            }
            icDenendi = true;
        });

        QCOMPARE(proxy.EchoString(u"bir"_s), u"bir"_s);
        sira << u"cagri bitti"_s;
        QVERIFY2(icHata.contains(u"bekliyor"_s), qPrintable(icHata));
        ArkaPlanGorevleriniBitir();
        QCOMPARE(sira, (QStringList {u"cagri bitti"_s, u"yukleme bitti"_s}));
    }

    void denemelerArasindaPencereYasarVeImlecMesgulGorunur()
    {
        int tik = 0;
        bool imlecMesguldu = false;
        QTimer zamanlayici;
        connect(&zamanlayici, &QTimer::timeout, this, [&] {
            ++tik;
            imlecMesguldu = imlecMesguldu ||
                (QApplication::overrideCursor() &&
                 QApplication::overrideCursor()->shape() == Qt::BusyCursor);
        });
        zamanlayici.start(20);

        SunucuBaglantisi kapali;
        kapali.setHostName(u"127.0.0.1"_s);
        kapali.setPort(QString::number(TestSunucusu::bosPort()));
        // Eleven refused attempts, each followed by a half-second pause: 5.5 s in which a
        // 20 ms timer fires about 275 times; one per pause is the least a live window shows.
        QVERIFY(!BaglantiKur(kapali, 0));
        QVERIFY2(tik >= 11, qPrintable(u"timer fired %1 times"_s.arg(tik)));
        QVERIFY(imlecMesguldu);
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(AgBeklemesiTesti)
#include "tst_agbeklemesi.moc"
