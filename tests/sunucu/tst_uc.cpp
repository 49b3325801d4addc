/*
 * Starts a real REST server on a loopback port against a test database seeded with one customer,
 * one user and one registered computer, then checks it over HTTP. Requests go through an httplib
 * client and through raw sockets that can send half a request or hold a connection open.
 * CalisanSunucu owns the pool, dispatcher and server and runs the server loop on its own thread.
 * The test class keeps one such server for all tests and builds a second, narrower one only where
 * connection limits must differ. The tests cover call forms and their JSON answers, session
 * headers, size limits, slow clients, port conflicts and the 503 refusal.
 */
#include <arpa/inet.h>
#include <cerrno>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QTest>

#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/restsunucusu.h"
#include "sunucu/sema.h"
#include "sunucu/yontemler.h"
#include "testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// A real server on a free loopback port, stopped when it goes out of scope.
class CalisanSunucu
{
public:
    // The settings are taken by value, so the forced loopback address, port 0 and disabled log
    // never touch the caller's copy. Port 0 lets the system pick a free port, which port() then
    // reports. The members are built in declaration order, so havuz_ exists before dagitici_ takes
    // its address.
    CalisanSunucu(const QString &veritabani, SunucuAyarlari ayarlar)
        : havuz_(veritabani, 4)
        , dagitici_(&havuz_)
    {
        // Methods are registered before the server is created, so the very first request already
        // finds them.
        yontemleriKaydet(dagitici_);
        ayarlar.adres = u"127.0.0.1"_s;
        ayarlar.port = 0;
        ayarlar.gunluk = false;
        sunucu_ = std::make_unique<RestSunucusu>(ayarlar, dagitici_);
        // Binding happens on the caller's thread, so a failure aborts the test at once rather than
        // inside the worker thread.
        if (!sunucu_->bagla())
            qFatal("bind failed");
        // The lambda captures this; the destructor joins the thread before any member is
        // destroyed, so the captured pointer stays valid while calistir runs.
        is_ = std::thread([this] { sunucu_->calistir(); });
    }
    ~CalisanSunucu()
    {
        // Stopping first lets calistir return, so the join can finish.
        sunucu_->durdur();
        is_.join();
    }
    int port() const { return sunucu_->port(); }
    // Each call makes a fresh client. The 10 s read time-out keeps a server that never answers
    // from stalling a test without end.
    httplib::Client istemci() const
    {
        httplib::Client c("127.0.0.1", port());
        c.set_read_timeout(10, 0);
        return c;
    }

private:
    // The destructor body stops and joins first. Members are then destroyed in reverse order, so
    // the server goes before the dispatcher and pool it was given.
    VtHavuzu havuz_;
    Dagitici dagitici_;
    std::unique_ptr<RestSunucusu> sunucu_;
    std::thread is_;
};

// A raw connection that sends what it is told and nothing more.
int hamBaglanti(int port, const std::string &gonderilen)
{
    // Returns the open descriptor and the caller must close it. Any connect or send failure aborts
    // the whole test run through qFatal.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
        qFatal("connect failed");
    // An empty string only opens the connection and sends nothing.
    if (!gonderilen.empty() && ::send(s, gonderilen.data(), gonderilen.size(), 0) < 0)
        qFatal("send failed");
    return s;
}

// Reads from a raw connection until beklenen has come (true), or the
// connection ends or stays silent for 30 s (false).
bool gelene(int s, std::string_view beklenen)
{
    // SO_RCVTIMEO makes each recv give up after 30 s of silence, which ends the loop with false.
    const timeval sure {30, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &sure, sizeof sure);
    std::string gelen;
    char tampon[4096];
    // The whole received text is searched each round, so a match split across two reads still
    // counts.
    while (gelen.find(beklenen) == std::string::npos) {
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        // A return of 0 means the server closed the connection; a negative value means an error or
        // the 30 s time-out.
        if (n <= 0)
            return false;
        gelen.append(tampon, static_cast<size_t>(n));
    }
    return true;
}

// Whether the server has neither answered nor closed the connection yet.
bool yanitsizAcik(int s)
{
    char c;
    // MSG_DONTWAIT makes recv return at once. EAGAIN or EWOULDBLOCK means no byte and no close is
    // pending. Received data (>0), a close (0) or any other error all give false.
    return ::recv(s, &c, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Returns -1 when no answer came at all, so the polling loop can tell a failed request from a 503
// refusal.
int durum(httplib::Client &c)
{
    const httplib::Result r = c.Get("/datasnap/rest/TServerMethods1/EchoString/a/");
    return r ? r->status : -1;
}

} // namespace

// initTestCase builds one database and one server shared by every test; cleanupTestCase stops that
// server.
class UcTesti final : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDeposu> depo_;
    std::unique_ptr<CalisanSunucu> sunucu_;

private slots:
    void initTestCase()
    {
        // The inserted user points at customer 9, and bilgisayarKaydet ties computer WD-1 to that
        // user, which buyukGetirKayitliBilgisayar then looks up.
        depo_ = std::make_unique<TestDeposu>(u"sqlite"_s);
        auto vt = veritabaniAc(depo_->adres());
        semayiGuncelle(*vt);
        vt->degistir(
            "INSERT INTO cariler (carino, carikod, cariadi) VALUES (9, '120.01.0009', 'ÇAĞ OTO')");
        vt->degistir("INSERT INTO kullanicilar (sirano, adi, sifre, carino, musteri_tipi) VALUES "
                     "(3, 'ALI', 'S1', 9, 3)");
        bilgisayarKaydet(*vt, u"ALI"_s, u"WD-1"_s);
        SunucuAyarlari a;
        // These limits are small enough for sinirlar to exceed with a 5000-byte body and a
        // 3000-byte header.
        a.govdeSiniri = 4096;
        a.baslikSiniri = 2048;
        a.okumaSuresi = 60; // a slow client is still being read when others are served
        sunucu_ = std::make_unique<CalisanSunucu>(depo_->adres(), a);
    }
    void cleanupTestCase() { sunucu_.reset(); }

    // Each row gives the verb, path and body to send, plus the expected status and the exact
    // answer body.
    void istekBicimleri_data()
    {
        QTest::addColumn<QString>("fiil");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("yanit");

        const QString r = u"/datasnap/rest/TServerMethods1/"_s;
        // %2F is an encoded slash, so it stays inside the single input instead of splitting the
        // path. The answer escapes it as \/.
        QTest::newRow("GET, value in the path")
            << "GET" << r + u"EchoString/%C3%87ivi%2F1/" << QByteArray() << 200
            << QByteArray(R"({"result":["\u00C7ivi\/1"]})");
        QTest::newRow("GET, names ignore case")
            << "GET" << u"/DATASNAP/Rest/tservermethods1/echostring/A"_s << QByteArray() << 200
            << QByteArray(R"({"result":["A"]})");
        // An empty trailing segment still counts as one input and comes back as an empty string.
        QTest::newRow("GET, missing input is null") << "GET" << r + u"EchoString/" << QByteArray()
                                                    << 200 << QByteArray(R"({"result":[""]})");
        // %22 around the method name marks a quoted call, which POST takes as the method itself.
        // _parameters supplies the inputs.
        QTest::newRow("POST, quoted, _parameters")
            << "POST" << r + u"%22ReverseString%22/" << QByteArray(R"({"_parameters":["abç"]})")
            << 200 << QByteArray(R"({"result":["\u00E7ba"]})");
        QTest::newRow("POST, quoted, single body value")
            << "POST" << r + u"%22EchoString%22/" << QByteArray(R"("x")") << 200
            << QByteArray(R"({"result":["x"]})");
        // PUT with a quoted name answers 201 instead of 200.
        QTest::newRow("PUT, quoted: 201") << "PUT" << r + u"%22EchoString%22/p/" << QByteArray()
                                          << 201 << QByteArray(R"({"result":["p"]})");
        // Without the quotes, POST looks the name up with an update prefix, which no registered
        // method has.
        QTest::newRow("POST without quotes gets the prefix")
            << "POST" << r + u"EchoString/" << QByteArray("{}") << 500
            << QByteArray(
                   R"({"error":"TServerMethods1.updateEchoString method not found in the server method list"})");
        // DELETE takes its input from the path and drops the body.
        QTest::newRow("DELETE ignores the body")
            << "DELETE" << r + u"%22EchoString%22/d/" << QByteArray(R"("fazla")") << 200
            << QByteArray(R"({"result":["d"]})");
        // Two path inputs to a one-input method are refused, and the error names both counts.
        QTest::newRow("too many inputs")
            << "GET" << r + u"EchoString/a/b/" << QByteArray() << 500
            << QByteArray(
                   R"({"error":"Server method TServerMethods1.EchoString consumed only 1 input parameters out of 2."})");
        QTest::newRow("unknown method")
            << "GET" << r + u"Yok/" << QByteArray() << 500
            << QByteArray(
                   R"({"error":"TServerMethods1.Yok method not found in the server method list"})");
        // A known method that is not in service gets a different message from an unknown name.
        QTest::newRow("method not in service names it")
            << "GET" << r + u"Relvos/" << QByteArray() << 500
            << QByteArray(
                   R"({"error":"TServerMethods1.Relvos bu sunucuda hen\u00FCz hizmette de\u011Fil"})");
        QTest::newRow("platform name")
            << "GET" << u"/datasnap/rest/DSAdmin/GetPlatformName/"_s << QByteArray() << 200
            << QByteArray(R"({"result":["Linux"]})");
        QTest::newRow("close session") << "GET" << u"/datasnap/rest/CloseSession/"_s << QByteArray()
                                       << 200 << QByteArray(R"({"result":[true]})");
        // Paths outside the REST context get 404; other sub-contexts and verbs get 501.
        QTest::newRow("outside the context: 404")
            << "GET" << u"/index.html"_s << QByteArray() << 404
            << QByteArray(R"({"error":"Bulunamad\u0131"})");
        QTest::newRow("other sub-context: 501")
            << "GET" << u"/datasnap/tunnel"_s << QByteArray() << 501
            << QByteArray(R"({"error":"Desteklenmiyor"})");
        QTest::newRow("other verb: 501") << "PATCH" << r + u"EchoString/a/" << QByteArray("{}")
                                         << 501 << QByteArray(R"({"error":"Desteklenmiyor"})");
    }

    void istekBicimleri()
    {
        QFETCH(QString, fiil);
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QByteArray, yanit);
        httplib::Client c = sunucu_->istemci();
        const std::string y = yol.toStdString(), g = govde.toStdString(),
                          tur = "text/plain;charset=UTF-8";
        httplib::Result r = fiil == u"GET" ? c.Get(y)
            : fiil == u"POST"              ? c.Post(y, g, tur)
            : fiil == u"PUT"               ? c.Put(y, g, tur)
            : fiil == u"DELETE"            ? c.Delete(y, g, tur)
                                           : c.Patch(y, g, tur);
        QVERIFY(r);
        QCOMPARE(r->status, durum);
        QCOMPARE(QByteArray::fromStdString(r->body), yanit);
        QVERIFY(QByteArray::fromStdString(r->get_header_value("Pragma")).startsWith("dssession="));
    }

    // The answer has the form {"result":[object]}. substr(11, size - 13) drops the 11 characters
    // of {"result":[ and the 2 of ]}, leaving the object alone for nesneOku.
    void buyukGetirKayitliBilgisayar()
    {
        httplib::Client c = sunucu_->istemci();
        auto r = c.Post("/datasnap/rest/TServerMethods1/%22BuyukGetir%22/",
                        R"({"_parameters":["WD-1"]})", "text/plain");
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        const auto kayit = nesneOku<TSonucBilgisi>(r->body.substr(11, r->body.size() - 13));
        QVERIFY(kayit);
        QVERIFY(kayit->Varmi());
        QCOMPARE(kayit->ADI(), u"ALI"_s);
        QCOMPARE(kayit->MusteriTipi(), 3);
        QCOMPARE(kayit->Version(), 3);

        // An unknown computer still returns a readable result object, but with Varmi false.
        r = c.Get("/datasnap/rest/TServerMethods1/BuyukGetir/BILINMEYEN/");
        QVERIFY(r);
        const auto yok = nesneOku<TSonucBilgisi>(r->body.substr(11, r->body.size() - 13));
        QVERIFY(yok && !yok->Varmi());
    }

    void oturumNumarasiGeriGelir()
    {
        httplib::Client c = sunucu_->istemci();
        auto r = c.Get("/datasnap/rest/TServerMethods1/EchoString/a/",
                       {{"Pragma", "dssession=123.456.789"}});
        QVERIFY(r);
        QCOMPARE(r->get_header_value("Pragma"),
                 std::string("dssession=123.456.789,dssessionexpires=1200000"));
        r = c.Get("/datasnap/rest/TServerMethods1/EchoString/a/?sid=42",
                  {{"Pragma", "dssession=1"}});
        QVERIFY(r);
        QCOMPARE(r->get_header_value("Pragma"),
                 std::string("dssession=42,dssessionexpires=1200000"));
    }

    // 5000 bytes is over govdeSiniri (4096), so the server answers 413. 3000 header bytes are over
    // baslikSiniri (2048), so it answers 431.
    void sinirlar()
    {
        httplib::Client c = sunucu_->istemci();
        auto r = c.Post("/datasnap/rest/TServerMethods1/%22EchoString%22/", std::string(5000, 'x'),
                        "text/plain");
        QVERIFY(r);
        QCOMPARE(r->status, 413);
        QVERIFY(r->body.find("\"error\"") != std::string::npos);

        r = c.Get("/datasnap/rest/TServerMethods1/EchoString/a/",
                  {{"X-Uzun", std::string(3000, 'y')}});
        QVERIFY(r);
        QCOMPARE(r->status, 431);

        // After the refusals the server still answers.
        r = c.Get("/datasnap/rest/TServerMethods1/EchoString/ok/");
        QVERIFY(r);
        QCOMPARE(r->body, std::string(R"({"result":["ok"]})"));
    }

    void yavasIstemciDigerleriniBekletmez()
    {
        // Half a request, then silence: holds one thread until its time-out.
        const int yavas = hamBaglanti(sunucu_->port(),
                                      "POST /datasnap/rest/TServerMethods1/%22EchoString%22/ "
                                      "HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"_par");
        // This request must be answered while the slow connection is still blocked reading the 100
        // bytes it promised.
        httplib::Client c = sunucu_->istemci();
        auto r = c.Get("/datasnap/rest/TServerMethods1/EchoString/hizli/");
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        // Answered while the slow one still waits for the rest of its request.
        QVERIFY2(yanitsizAcik(yavas), "the slow client was dropped before the other was served");
        ::close(yavas);
    }

    void kullanilanPortReddedilir()
    {
        // A second server on a port that one already serves must fail, not
        // share the port and take some of its connections.
        VtHavuzu havuz(depo_->adres(), 1);
        // The second server uses its own pool and dispatcher but the same database, so only the
        // port clash can make it fail.
        Dagitici dagitici(&havuz);
        SunucuAyarlari a;
        a.adres = u"127.0.0.1"_s;
        a.port = sunucu_->port();
        a.gunluk = false;
        RestSunucusu ikinci(a, dagitici);
        QVERIFY(!ikinci.bagla());
        // The error text must name the port; on failure the message shows the text that was
        // actually produced.
        QVERIFY2(ikinci.hata().contains(QString::number(a.port)), qPrintable(ikinci.hata()));
        httplib::Client c = sunucu_->istemci();
        auto r = c.Get("/datasnap/rest/TServerMethods1/EchoString/hala/");
        QVERIFY(r);
        QCOMPARE(r->body, std::string(R"({"result":["hala"]})"));
    }

    void doluykenYeniBaglanti503Alir()
    {
        SunucuAyarlari a;
        // One connection thread and no waiting queue, so any new connection while that thread is
        // busy must be refused at once.
        a.baglantiSiniri = 1;
        a.bekleyenSiniri = 0;
        a.canliTutmaSuresi = 120; // the held connection outlives the test
        CalisanSunucu dar(depo_->adres(), a);
        // A request answered on a kept-alive connection: from then on the only
        // thread is serving it, waiting for its next request.
        const int mesgul = hamBaglanti(
            dar.port(),
            "GET /datasnap/rest/TServerMethods1/EchoString/tut/ HTTP/1.1\r\nHost: x\r\n\r\n");
        // Waiting for the full answer proves the only thread has taken this connection before the
        // second request is sent.
        QVERIFY(gelene(mesgul, R"({"result":["tut"]})"));
        httplib::Client c = dar.istemci();
        auto r = c.Get("/datasnap/rest/TServerMethods1/EchoString/a/");
        QVERIFY(r);
        QCOMPARE(r->status, 503);
        QVERIFY(r->body.find("\"error\"") != std::string::npos);
        // Once it is closed the thread is free again (the refusals meanwhile
        // take no thread). Each answer is looked at once: right after a 200 the
        // thread may still be closing that connection.
        ::close(mesgul);
        // The status is polled every 20 ms for up to 30 s until it is no longer 503. A -1 also
        // ends the loop and then fails the comparison with 200.
        int son = durum(c);
        for (QDeadlineTimer sinir(30000); son == 503 && !sinir.hasExpired(); son = durum(c))
            QTest::qWait(20);
        QCOMPARE(son, 200);
    }
};

// GUILESS main: no widgets are needed, only an event loop for QTest.
QTEST_GUILESS_MAIN(UcTesti)
#include "tst_uc.moc"
