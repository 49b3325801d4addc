// The server's services: documents kept in pieces and streamed from the store, the operator's
// document commands, the mail form's message and the demo's payment page, on SQLite and
// PostgreSQL.
#include <array>
#include <httplib.h>
#include <thread>
#include <zlib.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "remote/giris.h"
#include "remote/kurulum.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/hizmetler.h"
#include "sunucu/oturumlar.h"
#include "sunucu/postalar.h"
#include "sunucu/restsunucusu.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "sunucu/yontemler.h"
#include "tests/content/ornekbaytlar.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Wraps the bytes in a read-only QBuffer so belgeEkle reads them as it would a file, and returns
// the document number that belgeEkle gives back; the third field of the description is left
// default.
qint64 ekle(Veritabani &vt, const QString &aciklama, const QString &adi, const QByteArray &icerik)
{
    QBuffer kaynak;
    kaynak.setData(icerik);
    // The buffer has to be open for reading before belgeEkle reads from it, or it yields no bytes.
    kaynak.open(QIODevice::ReadOnly);
    return belgeEkle(vt, {aciklama, adi, {}}, kaynak);
}

// Runs a query that gives one value and turns it into an integer; the tests use it for COUNT and
// SUM checks on the store.
qint64 sayi(Veritabani &vt, std::string_view sql)
{
    return vtTamsayi(vt.tekDeger(sql));
}

// Two dealers on registered computers, password "S": ALI of account 9 on WD-1, VELI of account
// 10 on WD-2.
void hesaplar(Veritabani &vt)
{
    // The Turkish letters in these rows check that text round-trips through both stores; mailFormu
    // reads ÇAĞ OTO, SANAYİ SİT. 4, İSTANBUL and ŞİŞLİ V.D. back from account 9.
    vt.degistir("INSERT INTO cariler (carino, carikod, cariadi, yetkili, adres1, adres2, ilce, il, "
                "tel1, fax1, vergidairesi, vergino) VALUES (9, '120.01.0009', 'ÇAĞ OTO', 'ÖMER', "
                "'SANAYİ SİT. 4', 'KAT 2', 'ŞİŞLİ', 'İSTANBUL', '0212 1', '0212 2', 'ŞİŞLİ V.D.', "
                "'123'), (10, '120.01.0010', 'EGE PARÇA', 'AYLİN', 'LİMAN CAD. 1', '', 'KONAK', "
                "'İZMİR', '0232 1', '', 'KONAK V.D.', '456')");
    // The same password is hashed once for each row, since each ? placeholder takes its own value
    // in order; oturum later logs in with "S".
    vt.degistir("INSERT INTO kullanicilar (sirano, adi, sifre, mail, carino, musteri_tipi, aktif) "
                "VALUES (3, 'ALI', ?, 'ali@x.example', 9, 0, 1), "
                "(4, 'VELI', ?, 'veli@x.example', 10, 0, 1)",
                sifreOzeti(u"S"_s, SifreMaliyeti::Tanitim),
                sifreOzeti(u"S"_s, SifreMaliyeti::Tanitim));
    // Each user is tied to one computer, so a session opened for ALI must name WD-1 and one for
    // VELI must name WD-2.
    bilgisayarKaydet(vt, u"ALI"_s, u"WD-1"_s);
    bilgisayarKaydet(vt, u"VELI"_s, u"WD-2"_s);
}

// A user's session on his computer, as his login opens it.
std::string oturum(Veritabani &vt, const QString &kullanici, const QString &bilgisayar)
{
    // Opens a 60-minute session from the loopback address and keeps only the token, which the
    // calls below carry as their session.
    return oturumAc(vt, {bilgisayar, kullanici, u"S"_s, "127.0.0.1"}, std::chrono::minutes(60))
        .belirtec;
}

// One call through the dispatcher, as the endpoint makes it: the status, the reply as the client
// receives it (a streamed one written out whole), and whether a streamed one was broken off.
struct Cevap
{
    // HTTP status the dispatcher returned, for example 200 or 500.
    int durum = 0;
    QByteArray govde;
    // Set when the stream threw partway; govde then holds only what arrived before the break.
    bool kesildi = false;

    // Takes the "result" array of the reply; a body that is not a JSON object, or has no "result",
    // gives an empty array.
    QJsonArray sonuc() const
    {
        return QJsonDocument::fromJson(govde).object().value(u"result"_s).toArray();
    }
    // Takes the "error" text of the reply, or an empty string when there is none.
    QString hata() const
    {
        return QJsonDocument::fromJson(govde).object().value(u"error"_s).toString();
    }
};

// Builds the same request the HTTP endpoint would pass on: the method name between encoded quotes
// in the path, and the parameters under "_parameters" in a compact JSON body, sent with the
// session token and a loopback address.
Cevap cagir(const Dagitici &d, const QString &metot, const QJsonArray &parametreler,
            const std::string &oturum)
{
    // For "BelgeIndir" this gives "/datasnap/rest/TServerMethods1/%22BelgeIndir%22/".
    const std::string yol = u"/datasnap/rest/TServerMethods1/%22%1%22/"_s.arg(metot).toStdString();
    const QByteArray istek = QJsonDocument(QJsonObject {{u"_parameters"_s, parametreler}})
                                 .toJson(QJsonDocument::Compact);
    const Yanit y = d.cagir(restYoluCoz("POST", yol), "POST", istek.toStdString(), false,
                            {oturum, "127.0.0.1"});
    Cevap c;
    c.durum = y.durum;
    c.govde = QByteArray::fromStdString(y.govde);
    // A streamed reply comes as a function returning one piece per call; its pieces are appended
    // after any fixed body.
    if (y.akis) {
        try {
            // An empty piece marks the end of the stream, so the loop stops at the first one.
            for (std::string parca = y.akis(); !parca.empty(); parca = y.akis())
                c.govde.append(parca.data(), qsizetype(parca.size()));
        } catch (const std::exception &) {
            c.kesildi = true;
        }
    }
    return c;
}

// Inflates a whole gzip body in one go, returning an empty string if zlib cannot start or the data
// does not reach a clean end of stream.
std::string gzipAc(const std::string &gzip)
{
    z_stream z {};
    // Adding 16 to the window bits of 15 makes zlib expect a gzip header and trailer rather than a
    // bare zlib stream.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return {};
    std::string acik;
    std::array<char, 1 << 16> tampon {};
    // zlib's input pointer is non-const, but inflate only reads the input, so casting away const
    // is needed just to hand it over.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.data()));
    z.avail_in = static_cast<uInt>(gzip.size());
    int kod = Z_OK;
    // Each pass fills the 64 KiB buffer at most once; the loop ends on Z_STREAM_END, or on an
    // error such as Z_BUF_ERROR when the input runs out before the end.
    while (kod == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(tampon.data());
        z.avail_out = static_cast<uInt>(tampon.size());
        kod = inflate(&z, Z_NO_FLUSH);
        // The bytes written this pass are the buffer size minus what is left unused, for example
        // 65536 - 1000 = 64536.
        acik.append(tampon.data(), tampon.size() - z.avail_out);
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts; a truncated or damaged body gives an empty
    // string, which cannot equal a non-empty plain body.
    return kod == Z_STREAM_END ? acik : std::string();
}

// The document's content arrives as a JSON array of numbers, one per byte; each number is cut to a
// char, so 255 becomes the byte 0xFF.
QByteArray baytlar(const QJsonArray &dizi)
{
    QByteArray b;
    for (const QJsonValue &v : dizi)
        b.append(char(v.toInt()));
    return b;
}

// The server's methods over one store with the two dealers, called in ALI's session.
struct Hizmet
{
    // The constructor order matters: the schema must exist before the dealers are inserted, the
    // dealers before ALI's session can open, and the methods must be registered before any call.
    explicit Hizmet(const QString &adres)
        : havuz(adres, 4)
        , dagitici(&havuz)
    {
        // Each line borrows a pooled connection just for that one statement.
        semayiGuncelle(*havuz.al());
        hesaplar(*havuz.al());
        aliOturumu = oturum(*havuz.al(), u"ALI"_s, u"WD-1"_s);
        yontemleriKaydet(dagitici);
    }
    // Hands out a borrowed connection; callers use it within one expression, as in *h.vt().
    VtHavuzu::Odunc vt() { return havuz.al(); }
    // Always calls in ALI's session; tests needing another session or none call the free cagir
    // instead.
    Cevap cagir(const QString &metot, const QJsonArray &parametreler) const
    {
        return ::cagir(dagitici, metot, parametreler, aliOturumu);
    }

    // havuz must stay declared before dagitici, because members are built in declaration order and
    // dagitici receives havuz's address in the initializer list.
    VtHavuzu havuz;
    Dagitici dagitici;
    std::string aliOturumu;
};

} // namespace

// Each test builds a fresh store through TEST_DEPOSU; the _data functions that call DepoTurleri
// supply the "tur" column, so those tests run once per store kind.
class HizmetSunucusuTesti final : public QObject
{
    Q_OBJECT

private slots:
    // Kept in pieces of 256 KiB and sent whole, at every size around a piece's edge.
    void belgeIndir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<qsizetype>("boyut");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            // The sizes probe the piece boundary: empty, one byte, one short of a piece, exactly
            // one, one over, and several pieces plus a remainder.
            for (const qsizetype boyut :
                 {qsizetype(0), qsizetype(1), qsizetype(belgeParcaBoyutu - 1),
                  qsizetype(belgeParcaBoyutu), qsizetype(belgeParcaBoyutu + 1),
                  qsizetype(3 * belgeParcaBoyutu + 17)})
                QTest::addRow("%s %lld", qPrintable(tur), qlonglong(boyut)) << tur << boyut;
        }
    }
    void belgeIndir()
    {
        QFETCH(QString, tur);
        QFETCH(qsizetype, boyut);
        TEST_DEPOSU(depo, tur);
        Hizmet h(depo.adres());
        const QByteArray icerik = ornekBaytlar(boyut);
        const qint64 no = ekle(*h.vt(), u"Fiyat Listesi"_s, u"Fiyat Listesi 2024.xlsx"_s, icerik);
        // Pieces are the size rounded up to whole pieces: 0 gives 0, 1 or a full piece give 1, a
        // piece plus one gives 2, and three pieces plus 17 give 4.
        QCOMPARE(sayi(*h.vt(), "SELECT COUNT(*) FROM dosya_parcalari"),
                 (boyut + belgeParcaBoyutu - 1) / belgeParcaBoyutu);

        // The result is [size, file name, bytes], checked in that order below.
        const Cevap c = h.cagir(u"BelgeIndir"_s, {no});
        QCOMPARE(c.durum, 200);
        QVERIFY(!c.kesildi);
        const QJsonArray sonuc = c.sonuc();
        QCOMPARE(sonuc.size(), 3);
        QCOMPARE(sonuc[0].toInteger(), boyut);
        QCOMPARE(sonuc[1].toString(), u"Fiyat Listesi 2024.xlsx"_s);
        QCOMPARE(baytlar(sonuc[2].toArray()), icerik);
    }

    // The list in the operator's order, with the columns the tab binds; TUR and ILERI are the
    // client's to fill.
    void dosyaListesi_data() { DepoTurleri(); }
    void dosyaListesi()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        Hizmet h(depo.adres());
        // Three documents are added and the middle one deleted; a second delete of the same number
        // must report false.
        ekle(*h.vt(), u"Ürün Kataloğu"_s, u"Katalog.PDF"_s, "%PDF-1.4");
        const qint64 silinecek = ekle(*h.vt(), u"Eski"_s, u"eski.doc"_s, "x");
        ekle(*h.vt(), u"Logo"_s, u"logo.png"_s, ornekBaytlar(300000));
        QVERIFY(belgeSil(*h.vt(), silinecek));
        QVERIFY(!belgeSil(*h.vt(), silinecek));
        // With 256 KiB pieces the 300000-byte logo needs two and the PDF one, so 3 pieces means
        // the deleted document left none behind.
        QCOMPARE(sayi(*h.vt(), "SELECT COUNT(*) FROM dosya_parcalari"), 3);

        // The table comes as the first element of the result: "table" lists column descriptors
        // whose first entry is the name, and each column's values sit under its own name as an
        // array.
        const QJsonObject tablo = h.cagir(u"DosyaListesi2"_s, {}).sonuc()[0].toObject();
        QStringList kolonlar;
        for (const QJsonValue &k : tablo.value(u"table"_s).toArray())
            kolonlar << k.toArray()[0].toString();
        QCOMPARE(kolonlar,
                 (QStringList {u"SIRANO"_s, u"ACIKLAMA"_s, u"DOSYAYOL"_s, u"TUR"_s, u"ILERI"_s}));
        QCOMPARE(tablo.value(u"ACIKLAMA"_s).toArray(),
                 (QJsonArray {u"Ürün Kataloğu"_s, u"Logo"_s}));
        QCOMPARE(tablo.value(u"DOSYAYOL"_s).toArray(),
                 (QJsonArray {u"Katalog.PDF"_s, u"logo.png"_s}));
        QCOMPARE(tablo.value(u"TUR"_s).toArray(), (QJsonArray {0, 0}));

        // The direct listing keeps the two remaining documents in insertion order, with the logo
        // second.
        const std::vector<BelgeOzeti> liste = belgeler(*h.vt());
        QCOMPARE(liste.size(), size_t(2));
        QCOMPARE(liste[1].boyut, 300000);
        QCOMPARE(liste[1].adi, u"logo.png"_s);
    }

    // An unknown document or a bad number is refused with a reason; a document whose pieces
    // do not add up (a store damaged by hand) is broken off, never sent short.
    void bozukIstekVeBozukBelge_data() { DepoTurleri(); }
    void bozukIstekVeBozukBelge()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        Hizmet h(depo.adres());
        const QByteArray icerik = ornekBaytlar(3 * belgeParcaBoyutu);
        const qint64 no = ekle(*h.vt(), u"Katalog"_s, u"k.pdf"_s, icerik);

        // Only one document exists, so no + 1 names none and the error gives that number.
        Cevap c = h.cagir(u"BelgeIndir"_s, {no + 1});
        QCOMPARE(c.durum, 500);
        QCOMPARE(c.hata(), u"BelgeIndir: %1 numaralı belge yok"_s.arg(no + 1));
        // A string where a number is expected is refused before any lookup.
        c = h.cagir(u"BelgeIndir"_s, {u"bir"_s});
        QCOMPARE(c.durum, 500);
        QVERIFY2(c.hata().contains(u"tamsayı"_s), qPrintable(c.hata()));

        // Removing one of the document's three pieces leaves a size that no longer matches its
        // pieces.
        h.vt()->degistir("DELETE FROM dosya_parcalari WHERE dosya_no = ? AND sira = 1", no);
        c = h.cagir(u"BelgeIndir"_s, {no});
        QVERIFY(c.kesildi);
        // A complete reply ends with the byte array, the result array and the object all closing;
        // the broken one must stop before that.
        QVERIFY(!c.govde.endsWith("]]}"));
    }

    // The demo's documents, or those of an older server, kept whole, move into pieces.
    void eskiBelgelerParcalanir_data() { DepoTurleri(); }
    void eskiBelgelerParcalanir()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        // A fresh store is raised one schema version at a time until the pieces table appears,
        // which finds the version that introduced it.
        auto vt = veritabaniAc(depo.adres());
        // The first version with the pieces.
        const auto parcalarVar = [](Veritabani &v) {
            try {
                v.tekDeger("SELECT COUNT(*) FROM dosya_parcalari");
                return true;
            } catch (const VtHatasi &) {
                return false;
            }
        };
        int surum = 0;
        while (!parcalarVar(*vt)) {
            // The check stops the test rather than looping forever if no version up to the last
            // one has the table.
            QVERIFY(surum < semaSonSurum());
            semayiGuncelle(*vt, ++surum);
        }
        // A second store is stopped one version earlier, where documents are still kept whole in
        // dosyalar.icerik.
        TEST_DEPOSU(eski, tur);
        vt = veritabaniAc(eski.adres());
        semayiGuncelle(*vt, surum - 1);
        const QByteArray buyuk = ornekBaytlar(2 * belgeParcaBoyutu + 5, 7);
        vt->degistir("INSERT INTO dosyalar (aciklama, dosyayol, adi, icerik, sira) VALUES "
                     "('Büyük', 'b.pdf', 'b.pdf', ?, 0), ('Küçük', 'k.txt', 'k.txt', ?, 1)",
                     buyuk, QByteArray("kısa"));
        semayiGuncelle(*vt);
        // Two pieces and five bytes need 3 pieces and "kısa" needs 1, so 4 pieces means both
        // documents were split.
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM dosya_parcalari"), 4);
        // After the move no bytes are left in the old content column.
        QCOMPARE(sayi(*vt, "SELECT SUM(length(icerik)) FROM dosyalar"), 0);

        Hizmet h(eski.adres());
        // In a fresh store the two inserted rows are documents 1 and 2 in insertion order.
        QCOMPARE(baytlar(h.cagir(u"BelgeIndir"_s, {1}).sonuc()[2].toArray()), buyuk);
        QCOMPARE(baytlar(h.cagir(u"BelgeIndir"_s, {2}).sonuc()[2].toArray()), QByteArray("kısa"));
    }

    // Over the real endpoint, to the client's own proxy: chunk by chunk, with progress.
    void httpUzerindenIndirilir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        Hizmet h(depo.adres());
        // 2 MiB plus 2500 bytes, 2099652 in all, spans several pieces and leaves a partial last
        // one.
        const QByteArray icerik = ornekBaytlar(2 * 1024 * 1024 + 2500);
        const qint64 no = ekle(*h.vt(), u"Katalog"_s, u"Ürün Kataloğu.pdf"_s, icerik);
        const qint64 bozuk = ekle(*h.vt(), u"Bozuk"_s, u"b.pdf"_s, icerik);
        // The second copy loses one piece, so its download must fail through the client as an
        // UzakHata.
        h.vt()->degistir("DELETE FROM dosya_parcalari WHERE dosya_no = ? AND sira = 3", bozuk);

        SunucuAyarlari a;
        a.adres = u"127.0.0.1"_s;
        // Port 0 lets the system pick a free port, which sunucu.port() reads back after binding.
        a.port = 0;
        a.gunluk = false;
        RestSunucusu sunucu(a, h.dagitici);
        QVERIFY(sunucu.bagla());
        // The server loop runs on its own thread; the guard stops and joins it even when a check
        // returns early, since destroying a joinable std::thread calls std::terminate.
        std::thread is([&] { sunucu.calistir(); });
        const auto dur = qScopeGuard([&] {
            sunucu.durdur();
            is.join();
        });
        SunucuBaglantisi bagc;
        bagc.setHostName(u"127.0.0.1"_s);
        bagc.setPort(QString::number(sunucu.port()));
        bagc.Open();
        // Logs in as ALI on WD-1, the pairing registered in hesaplar.
        QVERIFY(GirisYap(bagc, u"WD-1"_s, u"ALI"_s, u"S"_s).kimlikDogru);
        {
            // The proxy lives in its own block, which ends before the connection closes.
            TServerMethods1Client p(bagc);
            qint64 boyut = 0;
            QString adi;
            QList<int> ilerleme;
            const QByteArray gelen =
                p.BelgeIndir(int(no), boyut, adi, [&](int y) { ilerleme << y; });
            QCOMPARE(boyut, icerik.size());
            QCOMPARE(adi, u"Ürün Kataloğu.pdf"_s);
            QCOMPARE(gelen, icerik);
            // For 2099652 bytes this expects 2050 + 1 = 2051 progress calls, the last at 100 and
            // never going down.
            QCOMPARE(ilerleme.size(), icerik.size() / 1024 + 1);
            QCOMPARE(ilerleme.last(), 100);
            QVERIFY(std::is_sorted(ilerleme.cbegin(), ilerleme.cend()));
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.BelgeIndir(int(bozuk), boyut, adi));
        }
        bagc.Close();

        // Gzipped for a client that takes it (the proxy above), plain for one that does not.
        httplib::Client istemci("127.0.0.1", sunucu.port());
        // Turning off decompression keeps the gzip body raw, so its size can be compared and it
        // can be inflated here.
        istemci.set_decompress(false);
        istemci.set_keep_alive(true); // one connection: each chunked reply must end cleanly
        const std::string yol = "/datasnap/rest/TServerMethods1/%22BelgeIndir%22/";
        const std::string istek = "{\"_parameters\":[" + std::to_string(no) + "]}";
        const httplib::Headers oturumla {{"Pragma", "dssession=" + h.aliOturumu}};
        QCOMPARE(istemci.Post(yol.c_str(), istek, "text/plain")->status, 500); // no session
        const auto duz = istemci.Post(yol.c_str(), oturumla, istek, "text/plain");
        QVERIFY(duz);
        // The reply is streamed in chunks rather than sent with a length.
        QCOMPARE(duz->get_header_value("Transfer-Encoding"), std::string("chunked"));
        QCOMPARE(QString::fromStdString(duz->get_header_value("Content-Type")),
                 u"application/json"_s);
        QCOMPARE(QString::fromStdString(duz->get_header_value("Pragma")),
                 QString::fromStdString("dssession=" + h.aliOturumu + ",dssessionexpires=1200000"));
        QVERIFY(!duz->has_header("Content-Encoding"));
        QCOMPARE(baytlar(QJsonDocument::fromJson(QByteArray::fromStdString(duz->body))
                             .object()
                             .value(u"result"_s)
                             .toArray()[2]
                             .toArray()),
                 icerik);
        httplib::Headers gzipIle = oturumla;
        // Asking for gzip must make the server compress the same reply.
        gzipIle.emplace("Accept-Encoding", "gzip, deflate");
        const auto sikistirilmis = istemci.Post(yol.c_str(), gzipIle, istek, "text/plain");
        QVERIFY(sikistirilmis);
        QCOMPARE(sikistirilmis->get_header_value("Content-Encoding"), std::string("gzip"));
        // The JSON of decimal numbers must shrink to under half its plain size.
        QVERIFY(sikistirilmis->body.size() < duz->body.size() / 2);
        // Inflated, the gzip body must equal the plain body byte for byte.
        QCOMPARE(gzipAc(sikistirilmis->body), duz->body);
    }

    // Every service needs a logged-in user: without a session, with a token that is none, or
    // with one that has ended, nothing is listed, sent or kept.
    void oturumGerekir_data()
    {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        QTest::addColumn<QString>("oturum");
        // The mail call takes 17 parameters: computer, subject, 14 other fields and the message
        // last, the layout mailFormu fills in full.
        QJsonArray mesaj {u"WD-1"_s, u"Konu"_s};
        for (int i = 0; i < 14; ++i)
            mesaj.append(QString());
        mesaj.append(u"mesaj"_s);
        const QList<std::pair<QString, QJsonArray>> yontemler {
            {u"DosyaListesi2"_s, {}}, {u"BelgeIndir"_s, {1}}, {u"MailGonserCariNormal"_s, mesaj}};
        for (const auto &[metot, parametreler] : yontemler) {
            for (const QString &oturum : {u"yok"_s, u"sahte"_s, u"kapanmış"_s})
                QTest::addRow("%s, %s", qPrintable(metot), qPrintable(oturum))
                    << metot << parametreler << oturum;
        }
    }
    void oturumGerekir()
    {
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        QFETCH(QString, oturum);
        TEST_DEPOSU(depo, u"sqlite"_s);
        Hizmet h(depo.adres());
        ekle(*h.vt(), u"Katalog"_s, u"k.pdf"_s, ornekBaytlar(1000));
        std::string belirtec;
        // "yok" sends an empty token, "sahte" a 64-character one never issued, and "kapanmış"
        // ALI's real token after it is closed.
        if (oturum == u"sahte")
            belirtec = std::string(64, 'a');
        if (oturum == u"kapanmış") {
            belirtec = h.aliOturumu;
            QVERIFY(oturumuKapat(*h.vt(), belirtec));
        }

        // The free cagir is used because Hizmet::cagir always carries ALI's open session.
        const Cevap c = cagir(h.dagitici, metot, parametreler, belirtec);
        QCOMPARE(c.durum, 500);
        QVERIFY2(c.hata().startsWith(metot + u": oturum açılmamış"_s), qPrintable(c.hata()));
        // Nothing may leak: the body must not name the stored document, and no mail may be queued.
        QVERIFY(!c.govde.contains("k.pdf"));
        QCOMPARE(sayi(*h.vt(), "SELECT COUNT(*) FROM giden_postalar"), 0);
    }

    // Only the subject and the message are the sender's: the rest comes from the account of the
    // session's user, whatever computer or company the client names (another dealer's too), and
    // no password is kept or mailed.
    void mailFormu_data() { DepoTurleri(); }
    void mailFormu()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        Hizmet h(depo.adres());
        const QJsonArray p {u"WD-2"_s,
                            u"Sipariş durumu"_s,
                            u"SAHTE FİRMA"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"x"_s,
                            u"BASKASI"_s,
                            u"GİZLİ-ŞİFRE"_s,
                            u"kim@x.example"_s,
                            u"x"_s,
                            u"Merhaba,\"siparişim ne durumda?\""_s};
        // The reply carries 1, and the kept mail is the row with sirano 1.
        const Cevap c = h.cagir(u"MailGonserCariNormal"_s, p);
        QCOMPARE(c.govde, QByteArray(R"({"result":[1]})"));

        const IstekFormu f = istekler(*h.vt()).front().form;
        // The computer, firm, address and mail come from ALI's account and session, not from WD-2,
        // SAHTE FİRMA or the other fields sent.
        QCOMPARE(f.idsi, u"WD-1"_s);
        QCOMPARE(f.oturumKullanicisi, u"ALI"_s);
        QCOMPARE(f.baslik, u"Sipariş durumu"_s);
        QCOMPARE(f.firmaadi, u"ÇAĞ OTO"_s);
        QCOMPARE(f.adres1, u"SANAYİ SİT. 4"_s);
        QCOMPARE(f.sehir, u"İSTANBUL"_s);
        QCOMPARE(f.vd, u"ŞİŞLİ V.D."_s);
        QCOMPARE(f.kullaniciadi, u"ALI"_s);
        QCOMPARE(f.mail, u"ali@x.example"_s);
        // The password sent at index 13 is dropped, so the kept form has none.
        QCOMPARE(f.sifre, QString());
        QCOMPARE(f.konu, std::optional<QString>(u"Merhaba,\"siparişim ne durumda?\""_s));
        const QString govde =
            vtMetin(h.vt()->tekDeger("SELECT govde FROM giden_postalar WHERE sirano = 1"));
        // The mailed body must hold neither a password label, the password sent, nor the fake firm
        // name.
        QVERIFY2(!govde.contains(u"Şifre"_s) && !govde.contains(u"GİZLİ"_s) &&
                     !govde.contains(u"SAHTE"_s),
                 qPrintable(govde));
        QVERIFY(govde.contains(u"Firma Adı: ÇAĞ OTO\n"_s));

        // Another dealer naming the first one's computer and company writes with his own.
        QJsonArray baskasi = p;
        // VELI sends ALI's computer and company name, and must still be recorded as WD-2 and EGE
        // PARÇA.
        baskasi[0] = u"WD-1"_s;
        baskasi[2] = u"ÇAĞ OTO"_s;
        // A fresh VELI session is opened inline; the second mail gets number 2.
        QCOMPARE(cagir(h.dagitici, u"MailGonserCariNormal"_s, baskasi,
                       oturum(*h.vt(), u"VELI"_s, u"WD-2"_s))
                     .govde,
                 QByteArray(R"({"result":[2]})"));
        const IstekFormu v = istekler(*h.vt()).back().form;
        QCOMPARE(v.idsi, u"WD-2"_s);
        QCOMPARE(v.firmaadi, u"EGE PARÇA"_s);
        QCOMPARE(v.kullaniciadi, u"VELI"_s);
        QCOMPARE(v.oturumKullanicisi, u"VELI"_s);
        QVERIFY(!vtMetin(h.vt()->tekDeger("SELECT govde FROM giden_postalar WHERE sirano = 2"))
                     .contains(u"ÇAĞ"_s));
    }

    // Each row breaks one rule: a blank subject, a message of only spaces and line breaks, a CR LF
    // in the subject that would start a new mail header line, and a bell character in the message.
    void mailFormuReddeder_data()
    {
        QTest::addColumn<QString>("idsi");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("hata");
        QTest::newRow("blank subject")
            << u"WD-1"_s << u"  "_s << u"mesaj"_s << u"konu başlığı boş"_s;
        QTest::newRow("blank message") << u"WD-1"_s << u"Konu"_s << u" \r\n "_s << u"mesaj boş"_s;
        QTest::newRow("line break in the subject")
            << u"WD-1"_s << u"Konu\r\nBcc: x@y"_s << u"mesaj"_s << u"'baslik' satır sonu"_s;
        QTest::newRow("control character in the message")
            << u"WD-1"_s << u"Konu"_s << u"mesaj\u0007"_s << u"'konu' denetim"_s;
    }
    // Refused with the reason; nothing is kept.
    void mailFormuReddeder()
    {
        QFETCH(QString, idsi);
        QFETCH(QString, baslik);
        QFETCH(QString, konu);
        QFETCH(QString, hata);
        TEST_DEPOSU(depo, u"sqlite"_s);
        Hizmet h(depo.adres());
        // Same 17-entry layout as in oturumGerekir, with subject second and message last.
        QJsonArray p {idsi, baslik};
        for (int i = 0; i < 14; ++i)
            p.append(QString());
        p.append(konu);
        const Cevap c = h.cagir(u"MailGonserCariNormal"_s, p);
        QCOMPARE(c.durum, 500);
        // The error starts with the method's name and carries the reason given in the row.
        QVERIFY2(c.hata().startsWith(u"MailGonserCariNormal: "_s) && c.hata().contains(hata),
                 qPrintable(c.hata()));
        QCOMPARE(sayi(*h.vt(), "SELECT COUNT(*) FROM giden_postalar"), 0);
    }

    // The demo's payment page shows what its address carried, escaped; without the option there
    // is no such page.
    void odemeSayfasi()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        Hizmet h(depo.adres());
        // Each pass builds its own server on a free port; the guard ends at the pass's end, so the
        // first server stops before the second starts.
        for (const bool demo : {true, false}) {
            SunucuAyarlari a;
            a.adres = u"127.0.0.1"_s;
            a.port = 0;
            a.gunluk = false;
            a.demoOdemeSayfasi = demo;
            RestSunucusu sunucu(a, h.dagitici);
            QVERIFY(sunucu.bagla());
            std::thread is([&] { sunucu.calistir(); });
            const auto dur = qScopeGuard([&] {
                sunucu.durdur();
                is.join();
            });
            httplib::Client istemci("127.0.0.1", sunucu.port());
            // The encoded firm name decodes to "ÇAĞ & OĞLU <b>#+1" and the balance to "1.234,56",
            // which the page must show with &, < and > escaped.
            const auto y = istemci.Get(std::string(odemeSayfasiYolu) +
                                       "?carino=9&sube=DORUN&firmasi=%C3%87A%C4%9E%20%26%20O%C4%"
                                       "9ELU%20%3Cb%3E%23%2B1&bakiye=1.234%2C56");
            QVERIFY(y);
            if (demo) {
                QCOMPARE(y->status, 200);
                const QString sayfa = QString::fromStdString(y->body);
                for (const QString &s :
                     {u"<th>Cari No</th><td>9</td>"_s, u"<th>Şube</th><td>DORUN</td>"_s,
                      u"<th>Firma</th><td>ÇAĞ &amp; OĞLU &lt;b&gt;#+1</td>"_s,
                      u"<th>Bakiye</th><td>1.234,56</td>"_s})
                    QVERIFY2(sayfa.contains(s), qPrintable(s));
            } else {
                // Without the option the page's path is not served at all.
                QCOMPARE(y->status, 404);
            }
        }
    }

    // The operator's commands, as typed.
    void yonetimKomutlari()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        // The schema is created first through a separate connection; the commands below then work
        // on the same store address.
        semayiGuncelle(*veritabaniAc(depo.adres()));
        QTemporaryDir dizin;
        const QString dosya = dizin.filePath(u"Fiyat Listesi.xlsx"_s);
        const QByteArray icerik = ornekBaytlar(600000);
        {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        // Runs the server program's "yonet" command against the store, with stdout and stderr
        // merged and up to 60 seconds to finish; on an unexpected exit code it prints the output
        // and returns "çıkış kodu N", so the comparison shows the mismatch.
        const auto yonet = [&](const QStringList &a, int beklenenKod = 0) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI),
                    QStringList {u"yonet"_s, u"--veritabani"_s, depo.adres()} + a);
            p.waitForFinished(60000);
            const QString cikti = QString::fromUtf8(p.readAll()).trimmed();
            if (p.exitCode() != beklenenKod)
                qWarning("%s", qPrintable(cikti));
            return p.exitCode() == beklenenKod ? cikti : u"çıkış kodu %1"_s.arg(p.exitCode());
        };
        // Without a name the file's own name is kept; with one, as in the next call, the given
        // name replaces it.
        QCOMPARE(yonet({u"belge-ekle"_s, dosya, u"2024 Fiyat Listesi"_s}),
                 u"1 numaralı belge eklendi: Fiyat Listesi.xlsx (600000 bayt)."_s);
        QCOMPARE(yonet({u"belge-ekle"_s, dosya, u"Kopya"_s, u"Fiyatlar.xlsx"_s}),
                 u"2 numaralı belge eklendi: Fiyatlar.xlsx (600000 bayt)."_s);
        QCOMPARE(yonet({u"belgeler"_s}),
                 u"#1  2024 Fiyat Listesi  Fiyat Listesi.xlsx  (600000 bayt)\n"
                 "#2  Kopya  Fiyatlar.xlsx  (600000 bayt)"_s);
        QCOMPARE(yonet({u"belge-sil"_s, u"1"_s}), u"1 numaralı belge silindi."_s);
        // Deleting the same number again exits with 1 and says the document is missing.
        QVERIFY(yonet({u"belge-sil"_s, u"1"_s}, 1).contains(u"1 numaralı belge yok"_s));
        // A directory cannot be read as a document.
        QVERIFY(yonet({u"belge-ekle"_s, dizin.path(), u"Klasör"_s}, 1).contains(u"okunamıyor"_s));
        // A name with a path part is refused; only a plain file name is accepted.
        QVERIFY(yonet({u"belge-ekle"_s, dosya, u"Yol"_s, u"../gizli.xlsx"_s}, 1)
                    .contains(u"düz bir ad"_s));
        // A blank description is refused.
        QVERIFY(yonet({u"belge-ekle"_s, dosya, u" "_s}, 1).contains(u"açıklama"_s));
        // Only #2 remains, so none of the refused commands added anything.
        QCOMPARE(yonet({u"belgeler"_s}), u"#2  Kopya  Fiyatlar.xlsx  (600000 bayt)"_s);

        Hizmet h(depo.adres());
        // A document added by the command downloads through the service byte for byte.
        QCOMPARE(baytlar(h.cagir(u"BelgeIndir"_s, {2}).sonuc()[2].toArray()), icerik);
    }
};

// Builds main with a QCoreApplication and no GUI; the moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(HizmetSunucusuTesti)
#include "tst_hizmetsunucusu.moc"
