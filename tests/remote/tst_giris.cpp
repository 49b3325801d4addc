// The client's side of the login and of its session, against scripted
// servers: this project's (OturumAc, a session in the header), an older one
// that only knows BuyukGetir, and servers behind TLS.
#include <thread>

#include <QScopeGuard>
#include <QTest>

#include "remote/giris.h"
#include "remote/kurulum.h"
#include "remote/nesnejson.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "testsunucusu.h"

using namespace Qt::StringLiterals;

namespace {

const std::string belirtec(64, 'c');

// {"result":[<the record>]}
std::string kayitCevabi(const TSonucBilgisi &kayit)
{
    return "{\"result\":[" + nesneJson(Nesne(kayit)) + "]}";
}

TSonucBilgisi aliKaydi(const QString &sifre = {})
{
    TSonucBilgisi k;
    k.setVarmi(true);
    k.setVersion(3);
    k.setADI(u"ALI"_s);
    k.setSIFRE(sifre);
    k.setCARINO(7);
    k.setAKTIF(1);
    return k;
}

// This project's server: checks ALI / ŞEF1 and opens a session.
void yeniSunucu(TestSunucusu &s)
{
    s.metot("OturumAc", [](const httplib::Request &istek, httplib::Response &c) {
        const bool dogru = istek.body.find("\"ALI\",\"\\u015EEF1\"") != std::string::npos ||
            istek.body.find("\"ALI\",\"ŞEF1\"") != std::string::npos;
        TSonucBilgisi k = dogru ? aliKaydi() : TSonucBilgisi();
        k.setVarmi(true);
        k.setVersion(3);
        if (dogru)
            c.set_header("Pragma", "dssession=" + belirtec + ",dssessionexpires=1200000");
        c.set_content(kayitCevabi(k), "application/json");
    });
    s.cevap("EchoString", R"({"result":["x"]})");
    s.cevap("CikisGonder", R"({"result":[]})");
}

// A connection to a loopback server.
std::unique_ptr<SunucuBaglantisi> baglanti(int port, const QString &sema = u"http"_s)
{
    auto b = std::make_unique<SunucuBaglantisi>();
    b->setHostName(sema + u"://127.0.0.1"_s);
    b->setPort(QString::number(port));
    return b;
}

std::vector<std::string> pragmalar(const TestSunucusu &s, const std::string &metot)
{
    std::vector<std::string> v;
    for (const TestSunucusu::Istek &i : s.istekler()) {
        if (i.metot == metot)
            v.push_back(i.pragma);
    }
    return v;
}

QString tlsDosyasi(const char *ad)
{
    return QStringLiteral(DOTEZMAR_TLS_KLASORU "/") + QString::fromLatin1(ad);
}

} // namespace

class GirisTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        beklemeKancasiKur([](std::chrono::milliseconds) {}); // a refused connection fails at once
        KurulumDegerleri k = KurulumDegerleri::varsayilan();
        k.baglantiZamanAsimiMs = 2000;
        KurulumAyarla(k);
    }

    // The server checks the login; a right one's session goes with every later call, also
    // after the connection was closed and opened again, and on clones.
    void oturumSonrakiCagrilardaGider()
    {
        TestSunucusu s;
        yeniSunucu(s);
        const auto b = baglanti(s.port());
        QVERIFY(BaglantiKur(*b, 0));
        const GirisCevabi yanlis = GirisYap(*b, u"PC-ALI"_s, u"ALI"_s, u"YANLIS"_s);
        QVERIFY(!yanlis.kimlikDogru);
        QVERIFY(yanlis.kayit.Varmi());
        QVERIFY(b->oturumNo() != belirtec);

        const GirisCevabi cevap = GirisYap(*b, u"PC-ALI"_s, u"ALI"_s, u"ŞEF1"_s);
        QVERIFY(cevap.kimlikDogru);
        QCOMPARE(cevap.kayit.CARINO(), 7);
        QCOMPARE(b->oturumNo(), belirtec);

        QVERIFY(BaglantiKur(*b, 0));
        TServerMethods1Client(*b).EchoString(u"a"_s);
        const auto klon = b->CloneConnection();
        QVERIFY(BaglantiKur(*klon, 0));
        TServerMethods1Client(*klon).EchoString(u"b"_s);
        const std::vector<std::string> giden = pragmalar(s, "EchoString");
        QCOMPARE(giden.size(), size_t(2));
        for (const std::string &p : giden)
            QCOMPARE(p, "dssession=" + belirtec);
        // Nothing asked BuyukGetir: this server has its own login.
        QVERIFY(pragmalar(s, "BuyukGetir").empty());

        OturumuKapat(*b, TSonucBilgisi());
        QCOMPARE(pragmalar(s, "CikisGonder"), std::vector<std::string> {"dssession=" + belirtec});
    }

    // A server without OturumAc: the record of BuyukGetir is compared, as before; the password
    // it carried is not kept.
    void eskiSunucu_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("dogru");
        QTest::newRow("doğru") << u"ALI"_s << u"ŞEF1"_s << true;
        QTest::newRow("yanlış şifre") << u"ALI"_s << u"ŞEF2"_s << false;
        QTest::newRow("küçük harf") << u"ali"_s << u"ŞEF1"_s << false;
    }
    void eskiSunucu()
    {
        QFETCH(QString, adi);
        QFETCH(QString, sifre);
        QFETCH(bool, dogru);
        TestSunucusu s; // answers "... method not found" for OturumAc
        s.cevap("BuyukGetir", kayitCevabi(aliKaydi(u"ŞEF1"_s)));
        const auto b = baglanti(s.port());
        QVERIFY(BaglantiKur(*b, 0));
        const GirisCevabi cevap = GirisYap(*b, u"PC-ALI"_s, adi, sifre);
        QCOMPARE(cevap.kimlikDogru, dogru);
        QCOMPARE(cevap.kayit.ADI(), u"ALI"_s);
        QCOMPARE(cevap.kayit.SIFRE(), QString());
        QCOMPARE(s.istekler().size(), size_t(2));
        QCOMPARE(s.istekler()[0].metot, std::string("OturumAc"));
        QCOMPARE(s.istekler()[1].metot, std::string("BuyukGetir"));
    }

    // Any other refusal of the login is the server's word, not a reason to ask BuyukGetir.
    void sunucuReddederse()
    {
        TestSunucusu s;
        s.metot("OturumAc", [](const httplib::Request &, httplib::Response &c) {
            c.status = 500;
            c.set_content(
                R"({"error":"\u00C7ok fazla hatal\u0131 giri\u015F denemesi yap\u0131ld\u0131."})",
                "application/json");
        });
        const auto b = baglanti(s.port());
        QVERIFY(BaglantiKur(*b, 0));
        try {
            GirisYap(*b, u"PC-ALI"_s, u"ALI"_s, u"ŞEF1"_s);
            QFAIL("the refusal was not reported");
        } catch (const UzakHata &h) {
            QCOMPARE(h.tur(), UzakHata::Tur::Sunucu);
            QCOMPARE(h.mesaj(), u"Çok fazla hatalı giriş denemesi yapıldı."_s);
        }
        QVERIFY(pragmalar(s, "BuyukGetir").empty());
    }

    // The logout at the end of the program gives up quickly on a server that does not answer.
    void cikisBeklemez()
    {
        TestSunucusu s;
        s.metot("CikisGonder", [&s](const httplib::Request &, httplib::Response &c) {
            while (s.calisiyor())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            c.set_content(R"({"result":[]})", "application/json");
        });
        const auto b = baglanti(s.port());
        // Without a session there is nothing to end: nothing is sent.
        OturumuKapat(*b, TSonucBilgisi());
        QCOMPARE(s.yoklamaSayisi(), 0);
        b->setOturumNo(belirtec);
        OturumuKapat(*b, TSonucBilgisi(), std::chrono::milliseconds(300));
        QCOMPARE(pragmalar(s, "CikisGonder"), std::vector<std::string> {"dssession=" + belirtec});
    }

    // https: the certificate is checked against the installation's CA file; a certificate of
    // an unknown authority, or for another name, is refused with the connection message.
    void tls_data()
    {
        QTest::addColumn<QString>("sertifika");
        QTest::addColumn<bool>("caDosyasi");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("güvenilen CA") << u"sunucu"_s << true << true;
        QTest::newRow("bilinmeyen CA") << u"sunucu"_s << false << false;
        QTest::newRow("başka ad") << u"baskaad"_s << true << false;
    }
    void tls()
    {
        QFETCH(QString, sertifika);
        QFETCH(bool, caDosyasi);
        QFETCH(bool, acilir);
        TestSunucusu s((tlsDosyasi(qPrintable(sertifika + u".pem"_s))).toStdString(),
                       tlsDosyasi(qPrintable(sertifika + u".key"_s)).toStdString());
        yeniSunucu(s);
        const KurulumDegerleri onceki = Kurulum();
        KurulumDegerleri k = onceki;
        k.caDosyasi = caDosyasi ? tlsDosyasi("ca.pem") : QString();
        KurulumAyarla(k);
        QStringList mesajlar;
        baglantiMesajiKancasiKur([&mesajlar](const QString &m) { mesajlar << m; });
        const auto geriAl = qScopeGuard([&onceki] {
            baglantiMesajiKancasiKur({});
            KurulumAyarla(onceki);
        });

        const auto b = baglanti(s.port(), u"https"_s);
        QCOMPARE(BaglantiKur(*b, 1), acilir);
        if (acilir) {
            QVERIFY(mesajlar.isEmpty());
            QVERIFY(GirisYap(*b, u"PC-ALI"_s, u"ALI"_s, u"ŞEF1"_s).kimlikDogru);
            QCOMPARE(b->oturumNo(), belirtec);
            return;
        }
        QCOMPARE(mesajlar, QStringList {baglantiKurulamiyorMesaji});
        QVERIFY(s.istekler().empty()); // nothing was sent to it
        try {
            b->Open();
            QFAIL("an untrusted certificate was taken");
        } catch (const UzakHata &h) {
            QCOMPARE(h.tur(), UzakHata::Tur::Baglanti);
            QVERIFY2(h.mesaj().startsWith(u"Sunucuyla güvenli bağlantı kurulamadı ("_s),
                     qPrintable(h.mesaj()));
        }
    }
};

QTEST_GUILESS_MAIN(GirisTesti)
#include "tst_giris.moc"
