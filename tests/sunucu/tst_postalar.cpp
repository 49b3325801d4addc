/*
 * Tests the server's account-info endpoint, the request mail forms and how they are stored, the
 * operator's registration of requests, SMTP delivery with retries, mail settings checks, the setup
 * package download and the command-line admin tool. Most tests build a fresh test store, update
 * its schema and seed it with kucukHesaplar. They then call methods through a Dagitici, the same
 * dispatch the REST endpoint uses, and decode the JSON it returns. SahteSmtp runs a loopback relay
 * on its own thread and records each message under a mutex, so a test can read what PostaGonderici
 * delivered once bekleyenleriGonder returns. The last tests drive a real RestSunucusu over HTTP
 * and the built server program as a child process.
 */
#include <arpa/inet.h>
#include <atomic>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "remote/nesnejson.h"
#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/oturumlar.h"
#include "sunucu/postalar.h"
#include "sunucu/restsunucusu.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "sunucu/yontemler.h"
#include "testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Two users of one account (ALI / S1, VELI / S2), ALI on a registered
// computer, and the account's statement.
void kucukHesaplar(Veritabani &vt)
{
    // The account's satici_no points at this seller, and mobilCariBilgisi expects its name back as
    // SATICIADI.
    vt.degistir("INSERT INTO saticilar (satici_no, adi, telefon, mail) VALUES (4, 'AYŞE KILIÇ', "
                "'0532', 'a@x.example')");
    vt.degistir(
        "INSERT INTO cariler (carino, carikod, cariadi, yetkili, adres1, adres2, ilce, il, tel1, "
        "fax1, "
        "vergidairesi, vergino, email, satici_no) VALUES (9, '120.01.0009', 'ÇAĞ OTO', 'ÖMER', "
        "'SANAYİ SİT. 4', 'KAT 2', 'ŞİŞLİ', 'İSTANBUL', '0212 1', '0212 2', 'ŞİŞLİ V.D.', '123', "
        "'cag@x.example', 4)");
    // Passwords are stored only as hashes made with the Tanitim cost. Both users belong to account
    // 9.
    vt.degistir("INSERT INTO kullanicilar (sirano, adi, sifre, mail, carino, musteri_tipi, aktif) "
                "VALUES (3, 'ALI', ?, 'ali@x.example', 9, 0, 1), (5, 'VELI', ?, '', 9, 0, 1)",
                sifreOzeti(u"S1"_s, SifreMaliyeti::Tanitim),
                sifreOzeti(u"S2"_s, SifreMaliyeti::Tanitim));
    // These movements give the expected totals: debit 100.1 + 0.2 = 100.3, credit 50.05, balance
    // 100.3 − 50.05 = 50.25.
    vt.degistir("INSERT INTO cari_hareketler (carino, tarih, turadi, borc, alacak) VALUES "
                "(9, '2024-01-02', 'Satış Faturası', 100.1, 0), (9, '2024-01-03', 'Satış "
                "Faturası', 0.2, 0), "
                "(9, '2024-01-04', 'Tahsilat', 0, 50.05)");
    bilgisayarKaydet(vt, u"ALI"_s, u"WD-1"_s);
}

// The REST prefix that every method path starts with.
const QString r = u"/datasnap/rest/TServerMethods1/"_s;

// One call through the dispatcher, as the endpoint makes it, in a session or without one.
Yanit cagir(const Dagitici &d, const QString &metot, const QByteArray &govde,
            const std::string &oturum = {})
{
    // The method name goes between URL-encoded double quotes (%22), so MailGonserCari becomes
    // .../TServerMethods1/%22MailGonserCari%22/. restYoluCoz turns that path into the route the
    // dispatcher takes.
    const std::string yol = QString(r + u"%22"_s + metot + u"%22/"_s).toStdString();
    return d.cagir(restYoluCoz("POST", yol), "POST", govde.toStdString(), false,
                   {oturum, "127.0.0.1"});
}

// ALI's session on his computer.
std::string aliOturumu(Veritabani &vt)
{
    // Logs ALI in with S1 for sixty minutes and keeps only the token. The token comes back empty
    // when the login fails, which istekKaydi relies on after the password changes.
    return oturumAc(vt, {u"WD-1"_s, u"ALI"_s, u"S1"_s, "127.0.0.1"}, std::chrono::minutes(60))
        .belirtec;
}

QString hataIletisi(const Yanit &y)
{
    // The "error" text of the JSON body. It is empty when the body is not a JSON object or has no
    // string there.
    return QJsonDocument::fromJson(QByteArray::fromStdString(y.govde))
        .object()
        .value(u"error"_s)
        .toString();
}

// The sixteen texts of a request, as JSON parameters.
QJsonArray istekParametreleri(const QString &idsi, const QString &baslik)
{
    // The order matches the field names checked in istekSaklanir, so gecersizIstek can address
    // fields by index: 1 baslik, 2 firmaadi, 4 adres2, 14 mail.
    return {
        idsi,        baslik,         u"ÇAĞ OTO ŞTİ."_s, u"Atatürk Cd. 5"_s, u"Kat: İki"_s,
        u"Şişli"_s,  u"İstanbul"_s,  u"0212 444"_s,     u"0212 445"_s,      u"Şişli V.D."_s,
        u"987"_s,    u"Gülşen Öz"_s, u"ali"_s,          u"ÇIĞ1"_s,          u"gulsen@cag.example"_s,
        u"Yurtiçi"_s};
}

QByteArray govde(const QJsonArray &parametreler)
{
    // Wraps the parameters as {"_parameters":[...]} in compact form, the same shape as the literal
    // bodies in mobilCariBilgisi.
    return QJsonDocument(QJsonObject {{u"_parameters"_s, parametreler}})
        .toJson(QJsonDocument::Compact);
}

qint64 sayi(Veritabani &vt, std::string_view sql)
{
    return vtTamsayi(vt.tekDeger(sql));
}

// A mail relay that speaks just enough SMTP and keeps what it was given.
class SahteSmtp
{
public:
    // With aliciyiReddet, every RCPT gets a 550 reply, so each delivery fails.
    explicit SahteSmtp(bool aliciyiReddet = false)
        : reddet_(aliciyiReddet)
    {
        soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free loopback port, and
        // getsockname then reads back which one.
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t boy = sizeof a;
        if (::bind(soket_, reinterpret_cast<sockaddr *>(&a), boy) != 0 || ::listen(soket_, 4) != 0)
            qFatal("SMTP listen failed");
        ::getsockname(soket_, reinterpret_cast<sockaddr *>(&a), &boy);
        port_ = ntohs(a.sin_port);
        // The thread starts only after the socket listens and port_ is set, so adres() can be used
        // as soon as construction ends.
        is_ = std::thread([this] { dinle(); });
    }
    ~SahteSmtp()
    {
        // The accept loop polls with a 50 ms timeout, so between connections it sees dur_ within
        // one timeout. The socket is closed only after the join, so the thread never polls a
        // closed descriptor.
        dur_ = true;
        is_.join();
        ::close(soket_);
    }
    QString adres() const { return u"smtp://127.0.0.1:%1"_s.arg(port_); }

    struct Posta
    {
        QByteArray gonderen;
        QList<QByteArray> alicilar;
        QByteArray veri;
    };
    // Returns a copy taken under the lock, so the test can read it while the relay thread may
    // still be appending.
    QList<Posta> postalar() const
    {
        std::lock_guard k(kilit_);
        return postalar_;
    }
    // Counts accepted connections, whether or not a message was taken. gonderilemeyenBekler uses
    // it to see whether a retry was made.
    int baglantilar() const { return baglantilar_; }

private:
    void dinle()
    {
        while (!dur_) {
            pollfd p {soket_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            // Connections are served one at a time on this thread, and the next accept waits until
            // konus returns.
            const int b = ::accept(soket_, nullptr, nullptr);
            if (b >= 0) {
                ++baglantilar_;
                konus(b);
                ::close(b);
            }
        }
    }
    static void yaz(int b, const char *metin)
    {
        // The send result is ignored. A client that has gone away shows up when the next recv
        // fails.
        static_cast<void>(::send(b, metin, strlen(metin), 0));
    }
    // Speaks one SMTP session. Bytes pile up in tampon and are used one CRLF-ended command at a
    // time, or, after DATA, up to the CRLF.CRLF end marker. It returns on QUIT or when the client
    // closes, and a message is recorded only once its end marker has arrived.
    void konus(int b)
    {
        yaz(b, "220 sahte ESMTP\r\n");
        QByteArray tampon;
        Posta posta;
        bool veriOkunuyor = false;
        char parca[4096];
        for (;;) {
            // Zero or less means the client closed or failed. The session ends, and an unfinished
            // message is dropped.
            const ssize_t n = ::recv(b, parca, sizeof parca, 0);
            if (n <= 0)
                return;
            tampon.append(parca, n);
            for (;;) {
                if (veriOkunuyor) {
                    const qsizetype son = tampon.indexOf("\r\n.\r\n");
                    if (son < 0)
                        break;
                    // The body keeps its final CRLF and drops the dot line. For "Subject:
                    // x\r\n.\r\nQUIT\r\n" the marker is at 10, veri is the first 12 bytes, and
                    // removing 15 leaves "QUIT\r\n" for the command branch.
                    posta.veri = tampon.left(son + 2);
                    tampon.remove(0, son + 5);
                    veriOkunuyor = false;
                    {
                        std::lock_guard k(kilit_);
                        postalar_ << posta;
                    }
                    posta = {};
                    yaz(b, "250 tamam\r\n");
                    // Loops again because the client may have sent more commands in the same
                    // buffer.
                    continue;
                }
                const qsizetype satirSonu = tampon.indexOf("\r\n");
                // Without a whole line yet, more bytes must be read.
                if (satirSonu < 0)
                    break;
                const QByteArray satir = tampon.left(satirSonu);
                tampon.remove(0, satirSonu + 2);
                // Only the first four letters, upper-cased, choose the reply, so "EHLO" followed
                // by a domain still matches.
                const QByteArray komut = satir.left(4).toUpper();
                if (komut == "EHLO" || komut == "HELO") {
                    yaz(b, "250-sahte\r\n250 SIZE 10000000\r\n");
                } else if (komut == "MAIL") {
                    // Dropping the 10 characters of "MAIL FROM:" keeps the angle brackets, which
                    // smtpIleGonderilir compares against.
                    posta.gonderen = satir.mid(10);
                    yaz(b, "250 tamam\r\n");
                } else if (komut == "RCPT") {
                    // Dropping the 8 characters of "RCPT TO:". The address is recorded even when
                    // the reply refuses it.
                    posta.alicilar << satir.mid(8);
                    yaz(b, reddet_ ? "550 5.1.1 boyle bir alici yok\r\n" : "250 tamam\r\n");
                } else if (komut == "DATA") {
                    veriOkunuyor = true;
                    yaz(b, "354 devam\r\n");
                } else if (komut == "QUIT") {
                    yaz(b, "221 gule gule\r\n");
                    return;
                } else {
                    // Any other command, such as RSET or NOOP, is accepted and has no effect.
                    yaz(b, "250 tamam\r\n");
                }
            }
        }
    }

    bool reddet_;
    int soket_ = -1;
    int port_ = 0;
    // Atomic because the destructor writes it on the test thread while the relay thread reads it.
    std::atomic<bool> dur_ {false};
    // Atomic because the relay thread increments it while the test reads baglantilar().
    std::atomic<int> baglantilar_ {0};
    // Mutable so that the const postalar() can lock it. It guards postalar_ alone.
    mutable std::mutex kilit_;
    QList<Posta> postalar_;
    std::thread is_;
};

// A header of a message, unfolded, with its encoded words decoded.
QString baslik(const QByteArray &mesaj, const QByteArray &ad)
{
    // Only the header block counts, which is everything before the first blank line.
    const QByteArray basliklar = mesaj.left(mesaj.indexOf("\r\n\r\n"));
    QByteArray deger;
    bool icinde = false;
    // A line starting with a space continues the header and is appended without that space, so a
    // folded Subject comes back as one string. Matching "Name: " at the start of a line keeps "To"
    // from picking up "Reply-To", and the first other header after a value ends the search.
    for (const QByteArray &satir : basliklar.split('\n')) {
        const QByteArray s = satir.chopped(satir.endsWith('\r') ? 1 : 0);
        if (icinde && s.startsWith(' '))
            deger += s.mid(1);
        else if ((icinde = s.startsWith(QByteArray(ad + ": "))))
            deger = s.mid(ad.size() + 2);
        else if (!deger.isEmpty())
            break;
    }
    static const QRegularExpression kelime(u"=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="_s);
    QString sonuc;
    // When encoded words are present, only their decoded bytes are kept, joined before the UTF-8
    // conversion, so a letter whose bytes are split across two words still decodes. Without any,
    // the raw value is read as UTF-8.
    QRegularExpressionMatchIterator i = kelime.globalMatch(QString::fromLatin1(deger));
    if (!i.hasNext())
        return QString::fromUtf8(deger);
    QByteArray baytlar;
    while (i.hasNext())
        baytlar += QByteArray::fromBase64(i.next().captured(1).toLatin1());
    return QString::fromUtf8(baytlar);
}

QString mesajGovdesi(const QByteArray &mesaj)
{
    // Assumes a single-part message whose whole body after the blank line is one base64 block.
    return QString::fromUtf8(QByteArray::fromBase64(mesaj.mid(mesaj.indexOf("\r\n\r\n") + 4)));
}

PostaAyarlari postaAyarlari(const QString &sunucu)
{
    PostaAyarlari a;
    a.sunucu = sunucu;
    a.gonderen = u"siparis@dagitici.example"_s;
    // Two recipients let smtpIleGonderilir check that one message reaches every address, in both
    // RCPT and the To header.
    a.alicilar = {u"istek@dagitici.example"_s, u"satis@dagitici.example"_s};
    a.baglantiSuresi = 5;
    a.aktarimSuresi = 10;
    return a;
}

} // namespace

class PostalarTesti final : public QObject
{
    Q_OBJECT

private slots:
    // DepoTurleri supplies the tur column, so each test paired with it runs once per store type.
    void mobilCariBilgisi_data() { DepoTurleri(); }
    void mobilCariBilgisi()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        {
            // Seeding uses its own connection, which goes at the end of the block before the pool
            // of two opens.
            auto vt = veritabaniAc(depo.adres());
            semayiGuncelle(*vt);
            kucukHesaplar(*vt);
        }
        VtHavuzu havuz(depo.adres(), 2);
        Dagitici d(&havuz);
        yontemleriKaydet(d);

        const std::string oturum = aliOturumu(*havuz.al());
        const Yanit y =
            cagir(d, u"MobilCariBilgisiGetir"_s, R"({"_parameters":[0,"WD-1"]})", oturum);
        QCOMPARE(y.durum, 200);
        // The body is {"result":[...]}. Skipping the 11 characters of {"result":[ and dropping the
        // closing ]} (11 + 2 = 13) leaves just the object for nesneOku.
        const auto bilgi =
            nesneOku<TMobilCariBilgisi>(std::string_view(y.govde).substr(11, y.govde.size() - 13));
        QVERIFY(bilgi);
        QCOMPARE(bilgi->BILGISAYARID(), u"WD-1"_s);
        QCOMPARE(bilgi->CARIADI(), u"ÇAĞ OTO"_s);
        QCOMPARE(bilgi->ADRES1(), u"SANAYİ SİT. 4"_s);
        QCOMPARE(bilgi->ADRES2(), u"KAT 2"_s);
        QCOMPARE(bilgi->ILCE(), u"ŞİŞLİ"_s);
        QCOMPARE(bilgi->SEHIR(), u"İSTANBUL"_s);
        QCOMPARE(bilgi->TEL1(), u"0212 1"_s);
        QCOMPARE(bilgi->FAX1(), u"0212 2"_s);
        QCOMPARE(bilgi->VERGIDAIRESI(), u"ŞİŞLİ V.D."_s);
        QCOMPARE(bilgi->VERGINO(), u"123"_s);
        QCOMPARE(bilgi->YETKILI(), u"ÖMER"_s);
        QCOMPARE(bilgi->KULLANICIADI(), u"ALI"_s);
        QCOMPARE(bilgi->MAIL(), u"ali@x.example"_s);
        QCOMPARE(bilgi->SATICIADI(), u"AYŞE KILIÇ"_s);
        QCOMPARE(bilgi->CARINO(), 9);
        QCOMPARE(bilgi->TLBORC(), 100.3); // to the kuruş, no binary dust
        QCOMPARE(bilgi->TLALACAK(), 50.05);
        QCOMPARE(bilgi->TLBAKIYE(), 50.25);
        QCOMPARE(bilgi->SIFRE(), QString()); // never a password
        // His own number names him too.
        QCOMPARE(cagir(d, u"MobilCariBilgisiGetir"_s, R"({"_parameters":[3,""]})", oturum).govde,
                 y.govde);

        // Anyone else's record, and any record without a session, is refused.
        const std::pair<const char *, std::string> reddedilenler[] = {
            {R"({"_parameters":[5,""]})", oturum},
            {R"({"_parameters":[0,"BILINMEYEN"]})", oturum},
            {R"({"_parameters":[0,"WD-1"]})", {}},
            {R"({"_parameters":[3,""]})", "uydurma"},
        };
        // Each case must fail with status 500 and an error prefixed by the method name: another
        // user's number, an unknown computer, no session, and a token that was never issued.
        for (const auto &[parametreler, o] : reddedilenler) {
            const Yanit r = cagir(d, u"MobilCariBilgisiGetir"_s, parametreler, o);
            QCOMPARE(r.durum, 500);
            QVERIFY2(hataIletisi(r).startsWith(u"MobilCariBilgisiGetir: "_s), r.govde.c_str());
        }

        auto vt = havuz.al();
        // Called directly, number 5 gives VELI's record even with ALI's computer, and 0 with that
        // computer gives nothing. The refusals and the success with 0 above therefore come from
        // how the endpoint uses the session, not from this lookup.
        QCOMPARE(cariBilgisi(*vt, 5, u"WD-1"_s)->KULLANICIADI(), u"VELI"_s);
        QVERIFY(!cariBilgisi(*vt, 0, u"WD-1"_s));
    }

    void istekSaklanir_data() { DepoTurleri(); }
    // Every field is kept as sent, Turkish letters and all, and the body of
    // the mail says them all.
    void istekSaklanir()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        // The temporary connection is dropped right after the schema update.
        semayiGuncelle(*veritabaniAc(depo.adres()));
        VtHavuzu havuz(depo.adres(), 2);
        Dagitici d(&havuz);
        yontemleriKaydet(d);

        kucukHesaplar(*havuz.al());

        // A registration request needs no session.
        const QJsonArray p = istekParametreleri(u"PC-9"_s, u"B2B Yeni Kullanıcı İstek"_s);
        // No session token is passed, yet the call succeeds and returns result 1.
        const Yanit y = cagir(d, u"MailGonserCari"_s, govde(p));
        QCOMPARE(y.govde, std::string(R"({"result":[1]})"));

        const std::vector<IstekOzeti> liste = istekler(*havuz.al());
        QCOMPARE(liste.size(), size_t(1));
        const QStringList adlar {u"idsi"_s,         u"baslik"_s, u"firmaadi"_s, u"adres1"_s,
                                 u"adres2"_s,       u"ilce"_s,   u"sehir"_s,    u"telefon"_s,
                                 u"fax"_s,          u"vd"_s,     u"vn"_s,       u"yetkili"_s,
                                 u"kullaniciadi"_s, u"sifre"_s,  u"mail"_s,     u"kargoambar"_s};
        // Every field as sent but the password, which is kept only as its hash.
        const QJsonObject alanlar = liste[0].form.json();
        // Sixteen sent fields plus sifre_ozeti, and sifre itself is stored empty.
        QCOMPARE(alanlar.size(), 17);
        for (int i = 0; i < adlar.size(); ++i)
            QCOMPARE(alanlar.value(adlar[i]).toString(),
                     adlar[i] == u"sifre" ? QString() : p[i].toString());
        QVERIFY(sifreDogru(alanlar.value(u"sifre_ozeti"_s).toString(), u"ÇIĞ1"_s));
        // With no session, no session user is recorded. This method sends no message, so konu
        // stays unset.
        QCOMPARE(liste[0].form.oturumKullanicisi, QString());
        QCOMPARE(liste[0].form.konu, std::nullopt);
        QCOMPARE(liste[0].no, 1);
        // Nothing in this test sends mail, so the stored message is still unsent.
        QVERIFY(liste[0].gonderildi.isEmpty());

        auto vt = havuz.al();
        // The mail body is built and stored when the request is saved, before any sending.
        const QString metin =
            vtMetin(vt->tekDeger("SELECT govde FROM giden_postalar WHERE sirano = 1"));
        for (const char *satir :
             {"Bilgisayar ID: PC-9\n", "Firma Adı: ÇAĞ OTO ŞTİ.\n", "İlçe: Şişli\n",
              "Şifre: (istendi; 'yonet istek-kaydet' ile uygulanır)\n", "Kargo Ambar: Yurtiçi\n"})
            QVERIFY2(metin.contains(QString::fromUtf8(satir)), satir);
        // The password reaches neither the stored body nor the stored copy of the fields.
        QVERIFY(!metin.contains(u"ÇIĞ1"_s));
        QVERIFY(!vtMetin(vt->tekDeger("SELECT alanlar FROM giden_postalar WHERE sirano = 1"))
                     .contains(u"ÇIĞ1"_s));
        QCOMPARE(vtMetin(vt->tekDeger("SELECT konu FROM giden_postalar WHERE sirano = 1")),
                 u"B2B Yeni Kullanıcı İstek"_s);
    }

    void gecersizIstek_data()
    {
        // The mail form takes only its subject and message from the client.
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<int>("alan");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("hata");
        const QString istek = u"MailGonserCari"_s, mesaj = u"MailGonserCariNormal"_s;
        // Row columns: the method, the index into istekParametreleri to overwrite, the bad value,
        // and text the error must contain. Index 2 is firmaadi, and a CRLF in it would start a new
        // header line in the mail.
        QTest::newRow("satır sonu")
            << istek << 2 << u"ÇAĞ\r\nBcc: x@y"_s << u"'firmaadi' satır sonu"_s;
        // Index 14 is mail. A control character is reported with the same "satır sonu" wording as
        // a line break.
        QTest::newRow("denetim karakteri")
            << istek << 14 << u"a\u0001@b"_s << u"'mail' satır sonu"_s;
        // 251 is one past the 250-character limit named in the error, and index 4 is adres2.
        QTest::newRow("çok uzun") << istek << 4 << QString(251, u'x')
                                  << u"'adres2' en çok 250 karakter"_s;
        // Index 1 is the subject, and a bare LF is refused there as well.
        QTest::newRow("başlıkta satır sonu")
            << mesaj << 1 << u"İstek\nX-Sahte: 1"_s << u"'baslik'"_s;
        // For MailGonserCariNormal the parameters are the same sixteen plus the message at index
        // 16, which the error names konu.
        QTest::newRow("mesajda denetim karakteri")
            << mesaj << 16 << u"mesaj\u0007"_s << u"'konu' denetim"_s;
    }

    // Refused with the reason; nothing is kept.
    void gecersizIstek()
    {
        QFETCH(QString, yontem);
        QFETCH(int, alan);
        QFETCH(QString, deger);
        QFETCH(QString, hata);
        // Validation is checked on sqlite alone.
        TEST_DEPOSU(depo, u"sqlite"_s);
        semayiGuncelle(*veritabaniAc(depo.adres()));
        VtHavuzu havuz(depo.adres(), 2);
        Dagitici d(&havuz);
        yontemleriKaydet(d);

        kucukHesaplar(*havuz.al());

        QJsonArray p = istekParametreleri(u"PC-9"_s, u"İstek"_s);
        // The message form takes one extra parameter, appended after the sixteen so that index 16
        // addresses it.
        if (yontem == u"MailGonserCariNormal")
            p.append(u"mesaj"_s);
        p[alan] = deger;
        // A valid session is supplied so that the bad field is the only thing wrong with the call.
        const Yanit y = cagir(d, yontem, govde(p), aliOturumu(*havuz.al()));
        QCOMPARE(y.durum, 500);
        const QString ileti = hataIletisi(y);
        QVERIFY2(ileti.startsWith(yontem + u": "_s) && ileti.contains(hata), qPrintable(ileti));
        // Nothing was stored, not even part of a row.
        QCOMPARE(sayi(*havuz.al(), "SELECT COUNT(*) FROM giden_postalar"), 0);
    }

    void istekKaydi_data() { DepoTurleri(); }
    // The computer of a request goes to the user it asked for (typed in
    // capitals at login), or to the one named; a computer that belonged to
    // another user moves.
    void istekKaydi()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        semayiGuncelle(*vt);
        kucukHesaplar(*vt);
        IstekFormu f;
        f.idsi = u"PC-9"_s;
        f.baslik = u"B2B Yeni Kullanıcı İstek"_s;
        // Spaces and lower case here must still resolve to ALI.
        f.kullaniciadi = u" ali "_s;
        const qint64 no = postaKaydet(*vt, f);
        // Saving a request does not register its computer, and only istekKaydet does.
        QVERIFY(!oturumKaydi(*vt, u"PC-9"_s).Varmi());

        IstekKaydi k = istekKaydet(*vt, no);
        QCOMPARE(k.kullanici, u"ALI"_s);
        // PC-9 had no user before, so there is no previous one, and the form asked for no
        // password.
        QCOMPARE(k.onceki, std::nullopt);
        QVERIFY(!k.sifreDegisti);
        const TSonucBilgisi kayit = oturumKaydi(*vt, u"PC-9"_s);
        QVERIFY(kayit.Varmi());
        QCOMPARE(kayit.ADI(), u"ALI"_s);
        QCOMPARE(istekler(*vt).front().kayitliKullanici, u"ALI"_s);

        // An explicit user overrides the name in the form, and onceki reports the user the
        // computer moved from.
        k = istekKaydet(*vt, no, u"VELI"_s);
        QCOMPARE(k.kullanici, u"VELI"_s);
        QCOMPARE(k.onceki, std::optional<QString>(u"ALI"_s));
        QCOMPARE(oturumKaydi(*vt, u"PC-9"_s).ADI(), u"VELI"_s);

        // A password-change request gives the user the password it asked for, which was kept
        // only as its hash; his sessions end.
        IstekFormu degisim = f;
        degisim.baslik = u"Şifre Değiştirme İsteği"_s;
        degisim.idsi = u"WD-1"_s;
        degisim.sifre = u"YENİ9"_s;
        const std::string oturum = aliOturumu(*vt);
        QVERIFY(oturumArayani(*vt, oturum, std::chrono::minutes(60)));
        // The form still names ALI, so his password is set from the stored hash. After that
        // aliOturumu fails because S1 no longer works.
        k = istekKaydet(*vt, postaKaydet(*vt, degisim));
        QCOMPARE(k.kullanici, u"ALI"_s);
        QVERIFY(k.sifreDegisti);
        QVERIFY(!oturumArayani(*vt, oturum, std::chrono::minutes(60)));
        QVERIFY(aliOturumu(*vt).empty()); // S1 no more
        // The new password opens a session.
        QVERIFY(
            !oturumAc(*vt, {u"WD-1"_s, u"ALI"_s, u"YENİ9"_s, "127.0.0.2"}, std::chrono::minutes(60))
                 .belirtec.empty());

        IstekFormu kimliksiz = f;
        kimliksiz.idsi.clear();
        IstekFormu adsiz = f;
        adsiz.kullaniciadi.clear();
        IstekFormu bilinmeyen = f;
        bilinmeyen.kullaniciadi = u"YOK"_s;
        // postaKaydet runs while the array is built, so all three incomplete requests are stored
        // before the loop. 999 names no request at all.
        const std::pair<qint64, const char *> hatalar[] = {
            {999, "böyle bir istek yok: 999"},
            {postaKaydet(*vt, kimliksiz), "istekte bilgisayar kimliği yok"},
            {postaKaydet(*vt, adsiz), "istekte kullanıcı adı yok"},
            {postaKaydet(*vt, bilinmeyen), "kullanıcı yok: YOK"},
        };
        // Each must throw a VtHatasi whose message begins with the expected text, and QFAIL
        // reports any case that did not throw.
        for (const auto &[n, beklenen] : hatalar) {
            try {
                istekKaydet(*vt, n);
                QFAIL(beklenen);
            } catch (const VtHatasi &h) {
                QVERIFY2(QString::fromUtf8(h.what()).startsWith(QString::fromUtf8(beklenen)),
                         h.what());
            }
        }
    }

    // The relay gets one mail per request, to every recipient, with the
    // subject and body intact; a sent mail is not sent again.
    void smtpIleGonderilir_data() { DepoTurleri(); }
    void smtpIleGonderilir()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        semayiGuncelle(*veritabaniAc(depo.adres()));
        VtHavuzu havuz(depo.adres(), 2);
        SahteSmtp smtp;
        PostaGonderici gonderici(postaAyarlari(smtp.adres()), havuz, false);

        // A long subject with Turkish letters must come back intact after baslik() unfolds and
        // decodes it.
        IstekFormu f = IstekFormu::jsondan(QJsonObject {
            {u"idsi"_s, u"PC-9"_s},
            {u"baslik"_s,
             u"Şifre Değiştirme İsteği — çok uzun bir başlık: ÇĞİÖŞÜ çğıöşü ÇĞİÖŞÜ çğıöşü"_s},
            {u"firmaadi"_s, u"ÇAĞ OTO"_s},
            {u"mail"_s, u"gulsen@cag.example"_s},
        });
        // A message with LF line breaks, which the body must carry with CRLF, as checked below.
        f.konu = u"Satır bir\nSatır iki"_s;
        postaKaydet(*havuz.al(), f);

        // Returns how many mails went out, and one stored request gives one.
        QCOMPARE(gonderici.bekleyenleriGonder(), 1);
        const QList<SahteSmtp::Posta> postalar = smtp.postalar();
        QCOMPARE(postalar.size(), 1);
        const SahteSmtp::Posta &p = postalar[0];
        QCOMPARE(p.gonderen, QByteArray("<siparis@dagitici.example>"));
        QCOMPARE(p.alicilar,
                 (QList<QByteArray> {"<istek@dagitici.example>", "<satis@dagitici.example>"}));
        QCOMPARE(baslik(p.veri, "Subject"), f.baslik);
        // Reply-To carries the requester's mail from the form.
        QCOMPARE(baslik(p.veri, "Reply-To"), u"gulsen@cag.example"_s);
        QCOMPARE(baslik(p.veri, "To"), u"istek@dagitici.example, satis@dagitici.example"_s);
        // Splitting on LF leaves each CR on its line, so 999 bytes means at most 998 characters
        // plus CR, which is 1000 bytes with CRLF.
        for (const QByteArray &satir : p.veri.split('\n'))
            QVERIFY2(satir.size() <= 999, satir.left(80).constData()); // SMTP's line limit
        const QString metin = mesajGovdesi(p.veri);
        QVERIFY2(metin.contains(u"Firma Adı: ÇAĞ OTO\r\n"_s), qPrintable(metin));
        QVERIFY(metin.endsWith(u"Mesaj:\r\nSatır bir\r\nSatır iki\r\n"_s));

        QVERIFY(!istekler(*havuz.al()).front().gonderildi.isEmpty());
        // The request was marked as sent, so a second pass finds nothing and the relay still holds
        // one mail.
        QCOMPARE(gonderici.bekleyenleriGonder(), 0);
        QCOMPARE(smtp.postalar().size(), 1);
    }

    // A refused mail keeps its error and waits before it is tried again.
    void gonderilemeyenBekler()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        semayiGuncelle(*veritabaniAc(depo.adres()));
        VtHavuzu havuz(depo.adres(), 2);
        SahteSmtp smtp(true);
        PostaGonderici gonderici(postaAyarlari(smtp.adres()), havuz, false);
        IstekFormu f;
        f.baslik = u"İstek"_s;
        postaKaydet(*havuz.al(), f);

        // A refused recipient counts as not sent.
        QCOMPARE(gonderici.bekleyenleriGonder(), 0);
        QCOMPARE(smtp.baglantilar(), 1);
        IstekOzeti o = istekler(*havuz.al()).front();
        QCOMPARE(o.deneme, 1);
        QVERIFY(o.gonderildi.isEmpty());
        QVERIFY2(o.sonHata.contains(u"550"_s), qPrintable(o.sonHata));

        QCOMPARE(gonderici.bekleyenleriGonder(), 0);
        QCOMPARE(smtp.baglantilar(), 1); // not before its time
        // Its time has come.
        havuz.al()->degistir("UPDATE giden_postalar SET sonraki_deneme = '2000-01-01 00:00:00'");
        QCOMPARE(gonderici.bekleyenleriGonder(), 0);
        QCOMPARE(smtp.baglantilar(), 2);
        QCOMPARE(istekler(*havuz.al()).front().deneme, 2);
    }

    void postaAyarHatalari_data()
    {
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("gonderen");
        QTest::addColumn<QStringList>("alicilar");
        QTest::addColumn<bool>("gecerli");
        const QStringList alici {u"istek@dagitici.example"_s};
        // Row columns: server URL, sender, recipients, and whether hata() must be empty. All three
        // empty is accepted.
        QTest::newRow("kapalı") << QString() << QString() << QStringList() << true;
        QTest::newRow("smtp") << u"smtp://posta.example:587"_s << u"a@b.example"_s << alici << true;
        QTest::newRow("smtps") << u"smtps://posta.example"_s << u"a@b.example"_s << alici << true;
        QTest::newRow("başka şema")
            << u"http://posta.example"_s << u"a@b.example"_s << alici << false;
        QTest::newRow("makinesiz") << u"smtp://"_s << u"a@b.example"_s << alici << false;
        QTest::newRow("gönderen yok") << u"smtp://posta.example"_s << QString() << alici << false;
        QTest::newRow("alıcı yok")
            << u"smtp://posta.example"_s << u"a@b.example"_s << QStringList() << false;
        // A recipient holding CRLF is refused, since it would split into the mail's header lines.
        QTest::newRow("başlık sokuşturan alıcı")
            << u"smtp://posta.example"_s << u"a@b.example"_s
            << QStringList {u"a@b.example\r\nBcc: c@d.example"_s} << false;
    }

    void postaAyarHatalari()
    {
        QFETCH(QString, sunucu);
        QFETCH(QString, gonderen);
        QFETCH(QStringList, alicilar);
        QFETCH(bool, gecerli);
        PostaAyarlari a;
        a.sunucu = sunucu;
        a.gonderen = gonderen;
        a.alicilar = alicilar;
        // hata() holds a value exactly for the settings that are refused.
        QCOMPARE(!a.hata().has_value(), gecerli);
    }

    // The setup package at its fixed path, read from disk on each request.
    void kurulumPaketiSunulur()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        semayiGuncelle(*veritabaniAc(depo.adres()));
        QTemporaryDir dizin;
        const QString paket = dizin.filePath(u"setup.exe"_s);
        // 300 KiB of varying bytes, written into a temporary directory that is removed with the
        // test.
        QByteArray icerik(300 * 1024, '\0');
        for (qsizetype i = 0; i < icerik.size(); ++i)
            icerik[i] = char(i * 7 % 251);
        {
            QFile f(paket);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        // Runs once with the package configured and once without, with a fresh pool, dispatcher
        // and server each time.
        for (const bool ayarli : {true, false}) {
            VtHavuzu havuz(depo.adres(), 2);
            Dagitici d(&havuz);
            yontemleriKaydet(d);
            SunucuAyarlari a;
            a.adres = u"127.0.0.1"_s;
            // Port 0 lets the system choose, and sunucu.port() reports the one bound.
            a.port = 0;
            a.gunluk = false;
            if (ayarli)
                a.guncellemeDosyasi = paket;
            RestSunucusu sunucu(a, d);
            QVERIFY(sunucu.bagla());
            // calistir blocks, so the server runs on its own thread until durdur() and the join.
            std::thread is([&] { sunucu.calistir(); });
            httplib::Client c("127.0.0.1", sunucu.port());
            auto y = c.Get(guncellemeYolu);
            QVERIFY(y);
            if (ayarli) {
                QCOMPARE(y->status, 200);
                QCOMPARE(QByteArray::fromStdString(y->body), icerik);
                QCOMPARE(y->get_header_value("Content-Length"), std::to_string(icerik.size()));
                QCOMPARE(y->get_header_value("Content-Type"),
                         std::string("application/octet-stream"));
                // The request that follows must then get 404, which is checked below together with
                // the unconfigured case.
                QFile::remove(paket); // taken away while the server runs
                y = c.Get(guncellemeYolu);
                QVERIFY(y);
            }
            // Without a configured path, the first request already gets 404.
            QCOMPARE(y->status, 404);
            // Only the fixed update path serves a file, and any other name under /exe/ gets 404.
            QCOMPARE(c.Get("/exe/baska.exe")->status, 404);
            sunucu.durdur();
            is.join();
        }
    }

    // The operator's commands, as typed.
    void yonetimKomutlari()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        {
            auto vt = veritabaniAc(depo.adres());
            semayiGuncelle(*vt);
            kucukHesaplar(*vt);
            IstekFormu f = IstekFormu::jsondan(QJsonObject {
                {u"idsi"_s, u"PC-9"_s},
                {u"baslik"_s, u"B2B Yeni Kullanıcı İstek"_s},
                {u"firmaadi"_s, u"ÇAĞ OTO"_s},
                {u"kullaniciadi"_s, u"VELI"_s},
                {u"sifre"_s, u"YENİ"_s},
            });
            postaKaydet(*vt, f);
        }
        // Runs the built server program's yonet subcommand against the same store, merges error
        // output into standard output, and returns the exit code with the text.
        const auto yonet = [&](const QStringList &a) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI),
                    QStringList {u"yonet"_s, u"--veritabani"_s, depo.adres()} + a);
            p.waitForFinished(30000);
            return std::pair(p.exitCode(), QString::fromUtf8(p.readAll()));
        };
        auto [kod, cikti] = yonet({u"istekler"_s});
        QCOMPARE(kod, 0);
        // The listing shows the request without the password it asked for.
        QVERIFY2(cikti.contains(u"#1  "_s) &&
                     cikti.contains(u"B2B Yeni Kullanıcı İstek  [saklanıyor]"_s) &&
                     cikti.contains(u"bilgisayar: PC-9  (kayıtlı değil)"_s) &&
                     cikti.contains(u"firma: ÇAĞ OTO"_s) &&
                     cikti.contains(u"kullanıcı: VELI | şifre: istendi (istek-kaydet uygular)"_s) &&
                     !cikti.contains(u"YENİ"_s),
                 qPrintable(cikti));

        std::tie(kod, cikti) = yonet({u"istek-kaydet"_s, u"1"_s});
        QCOMPARE(kod, 0);
        // Registration reports both the computer's new owner and the password change.
        QCOMPARE(cikti,
                 u"1 numaralı isteğin bilgisayarı VELI kullanıcısına kaydedildi.\n"
                 "VELI kullanıcısının şifresi isteğe göre değişti.\n"_s);
        std::tie(kod, cikti) = yonet({u"istekler"_s});
        QVERIFY2(cikti.contains(u"bilgisayar: PC-9  (kayıtlı: VELI)"_s), qPrintable(cikti));

        // An unknown request number exits with 1 and says why.
        std::tie(kod, cikti) = yonet({u"istek-kaydet"_s, u"7"_s});
        QCOMPARE(kod, 1);
        QVERIFY2(cikti.contains(u"böyle bir istek yok: 7"_s), qPrintable(cikti));
        // A request number that is not numeric also exits with 1.
        std::tie(kod, cikti) = yonet({u"istekler"_s, u"sıfır"_s});
        QCOMPARE(kod, 1);
    }
};

QTEST_GUILESS_MAIN(PostalarTesti)
#include "tst_postalar.moc"
