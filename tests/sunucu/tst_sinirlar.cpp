// What the store takes from anyone who calls: the outbox's required fields
// and its limits per computer, address, hour and size; the basket's ranges
// of quantity and price, and amounts that stay numbers.
#include <cmath>

#include <QJsonDocument>
#include <QTest>

#include "sunucu/dagitici.h"
#include "sunucu/postalar.h"
#include "sunucu/sema.h"
#include "sunucu/sepet.h"
#include "tests/catalog/katalogfiksturu.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

IstekFormu tamForm(const QString &idsi)
{
    IstekFormu f;
    f.idsi = idsi;
    f.baslik = u"B2B Yeni Kullanıcı İstek"_s;
    f.firmaadi = u"ÇAĞ OTO"_s;
    f.adres1 = u"Sanayi Sit. 4"_s;
    f.ilce = u"Şişli"_s;
    f.sehir = u"İstanbul"_s;
    f.telefon = u"0212 444"_s;
    f.yetkili = u"Gülşen Öz"_s;
    f.kullaniciadi = u"ALI"_s;
    f.sifre = u"ÇIĞ1"_s;
    f.mail = u"gulsen@cag.example"_s;
    return f;
}

qint64 sayi(Veritabani &vt, std::string_view sql)
{
    return vtTamsayi(vt.tekDeger(sql));
}

// The MetotHatasi text of f(), or empty when it did not throw.
template<class F> QString hatasi(F f)
{
    // Only MetotHatasi is caught. Any other exception reaches the test framework and fails the
    // test.
    try {
        f();
    } catch (const MetotHatasi &h) {
        return QString::fromUtf8(h.what());
    }
    return {};
}

// Builds a basket line for account 1 and stock item 1 with a fixed tax rate. Here kullanici only
// fills verenid, so rows choose between dealer and staff by the value 1 or 2.
SepetSatiri satir(int kullanici, double miktar, double fiyat)
{
    SepetSatiri s;
    s.carino = 1;
    s.stokno = 1;
    s.miktar = miktar;
    s.kdv = 18;
    s.fiyat = fiyat;
    s.verenid = kullanici;
    return s;
}

} // namespace

class SinirlarTesti final : public QObject
{
    Q_OBJECT

private slots:
    void gerekenAlanlar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        // A blank alan means the form is left unchanged. Rows whose value is only spaces or line
        // breaks expect the same error as a missing field.
        QTest::addColumn<bool>("mesaj"); // the mail form, with a message
        QTest::addColumn<QString>("hata");
        QTest::newRow("complete request") << QString() << QString() << false << QString();
        QTest::newRow("no computer") << u"idsi"_s << QString() << false << u"'idsi' boş olamaz"_s;
        QTest::newRow("blank district") << u"ilce"_s << u"   "_s << false << u"'ilce' boş olamaz"_s;
        QTest::newRow("no password") << u"sifre"_s << QString() << false << u"'sifre' boş olamaz"_s;
        QTest::newRow("optional fax") << u"fax"_s << QString() << false << QString();
        QTest::newRow("mail without company") << u"firmaadi"_s << QString() << true << QString();
        QTest::newRow("mail without subject")
            << u"baslik"_s << u" "_s << true << u"'baslik' boş olamaz"_s;
        QTest::newRow("blank message")
            << u"konu"_s << u" \r\n "_s << true << u"'konu' boş olamaz"_s;
    }
    void gerekenAlanlar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        QFETCH(bool, mesaj);
        QFETCH(QString, hata);
        // Starts from a complete form's JSON and then overrides one field, so each row tests
        // exactly that field.
        QJsonObject alanlar = tamForm(u"PC-1"_s).json();
        alanlar.insert(u"sifre"_s, u"ÇIĞ1"_s); // a stored form never carries the password itself
        // The presence of konu turns the form into the mail form, which does not need firmaadi but
        // does need baslik and konu.
        if (mesaj)
            alanlar.insert(u"konu"_s, u"Merhaba"_s);
        if (!alan.isEmpty())
            alanlar.insert(alan, deger);
        // istekHatasi yields an optional message, so value_or maps "no error" to the empty string
        // the data rows use.
        QCOMPARE(istekHatasi(IstekFormu::jsondan(alanlar)).value_or(QString()), hata);
    }

    // DepoTurleri supplies the tur column, so this test runs against each store kind it lists.
    void kutuSinirlari_data() { DepoTurleri(); }
    // Each limit refuses the next request and keeps nothing of it.
    void kutuSinirlari()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        semayiGuncelle(*vt);
        // The address depends on the length of the store kind's name, for example "sqlite" gives
        // 10.1.0.6.
        const std::string adres = "10.1.0." + std::to_string(tur.size());

        // Fills the per-computer limit for PC-1 from a different address each time, so only that
        // limit can refuse the next request.
        for (int i = 0; i < istekBilgisayarBasinaSaatte; ++i)
            postaKaydet(*vt, tamForm(u"PC-1"_s), "10.2.0." + std::to_string(i));
        QVERIFY(hatasi([&] {
                    postaKaydet(*vt, tamForm(u"PC-1"_s), "10.3.0.1");
                }).contains(u"Bu bilgisayardan"_s));
        // The count still equals the limit, so the refused request left no row behind.
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM giden_postalar"), istekBilgisayarBasinaSaatte);

        // Different computers from one address, so the per-address limit is the one that trips.
        for (int i = 0; i < istekAdresBasinaSaatte; ++i)
            postaKaydet(*vt, tamForm(u"AD-%1"_s.arg(i)), adres);
        QVERIFY(hatasi([&] {
                    postaKaydet(*vt, tamForm(u"AD-X"_s), adres);
                }).contains(u"Bu adresten"_s));
        // The server's own calls (no address) and other addresses go on.
        postaKaydet(*vt, tamForm(u"AD-X"_s));

        // Everyone together in one hour.
        vt->degistir("UPDATE giden_postalar SET tarih = ?",
                     QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s));
        // Copies one row at a time as computer ESKI. Each copy keeps the current timestamp, so the
        // outbox reaches the hourly total across all senders.
        while (sayi(*vt, "SELECT COUNT(*) FROM giden_postalar") < istekSaatte)
            vt->degistir("INSERT INTO giden_postalar (tarih, bilgisayar_id, konu, govde) "
                         "SELECT tarih, 'ESKI', konu, govde FROM giden_postalar LIMIT 1");
        // The hourly total and the full outbox both give this same message.
        const QString dolu = u"Şu anda istek alınamıyor, lütfen daha sonra tekrar deneyin."_s;
        QCOMPARE(hatasi([&] { postaKaydet(*vt, tamForm(u"PC-2"_s), "10.4.0.1"); }), dolu);

        // The outbox full with old entries.
        vt->degistir("UPDATE giden_postalar SET tarih = '2020-01-01 10:00:00'");
        // Once every row is dated in the past, the hourly limits no longer count them. The same
        // PC-2 request that was refused above now goes through.
        postaKaydet(*vt, tamForm(u"PC-2"_s), "10.4.0.1");
        // Each INSERT copies up to 1000 existing rows, so the count grows in steps and can pass
        // istekKutusuEnCok. That is why the actual count is read afterwards instead of assumed.
        while (sayi(*vt, "SELECT COUNT(*) FROM giden_postalar") < istekKutusuEnCok)
            vt->degistir("INSERT INTO giden_postalar (tarih, bilgisayar_id, konu, govde) "
                         "SELECT '2020-01-01 10:00:00', 'ESKI', konu, govde FROM giden_postalar "
                         "LIMIT 1000");
        const qint64 kutu = sayi(*vt, "SELECT COUNT(*) FROM giden_postalar");
        QCOMPARE(hatasi([&] { postaKaydet(*vt, tamForm(u"PC-3"_s), "10.4.0.2"); }), dolu);
        // The refusal from a full outbox stores nothing.
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM giden_postalar"), kutu);
    }

    void sepetAraliklari_data()
    {
        QTest::addColumn<int>("kullanici"); // 1 a dealer, 2 staff (sets his own price)
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QString>("hata");
        const QString miktar = u"miktar en az 0.001, en çok 1000000 olmalı"_s;
        const QString fiyat = u"fiyat 0 ile 10000000 arasında olmalı"_s;
        // 1e-300 is positive but still below the 0.001 floor.
        QTest::newRow("tiny quantity") << 1 << 1e-300 << 0.0 << miktar;
        QTest::newRow("below a thousandth") << 1 << 0.0009 << 0.0 << miktar;
        // Both ends of the quantity range are inclusive: 0.001 and 1e6 are accepted.
        QTest::newRow("a thousandth") << 1 << 0.001 << 0.0 << QString();
        QTest::newRow("a million") << 1 << 1e6 << 0.0 << QString();
        QTest::newRow("over a million") << 1 << 1e6 + 1 << 0.0 << miktar;
        QTest::newRow("infinite quantity") << 1 << qInf() << 0.0 << miktar;
        // At the top of both ranges the gross amount is 1e6 × 1e7 = 1e13, which must still come
        // out as a finite number.
        QTest::newRow("staff price at the top") << 2 << 1e6 << 1e7 << QString();
        QTest::newRow("staff price 1e308") << 2 << 1.0 << 1e308 << fiyat;
        QTest::newRow("negative price") << 2 << 1.0 << -0.01 << fiyat;
        // NaN is expected to be refused with the price message, like any other out-of-range price.
        QTest::newRow("NaN price") << 2 << 1.0 << std::nan("") << fiyat;
    }
    // Refused with the range, nothing kept; accepted lines have finite
    // amounts even at the top of both ranges.
    void sepetAraliklari()
    {
        QFETCH(int, kullanici);
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(QString, hata);
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        const QString sonuc = hatasi([&] { sepetEkle(*vt, satir(kullanici, miktar, fiyat)); });
        // Errors from this call carry the "SepetEkle: " prefix before the range text.
        QCOMPARE(sonuc, hata.isEmpty() ? QString() : u"SepetEkle: "_s + hata);
        const BellekTablo t = sepetVer(*vt, 1);
        // A refused line must leave the basket of account 1 empty.
        QCOMPARE(t.satirSayisi(), hata.isEmpty() ? 1 : 0);
        for (qsizetype s = 0; s < t.satirSayisi(); ++s) {
            for (const char16_t *alan : {u"TUTAR", u"INDIRIMTUTAR", u"NETTUTAR", u"VERGITUTARI"})
                QVERIFY(std::isfinite(t.deger(s, t.kolonIndeksi(alan)).toDouble()));
        }
    }

    void satirToplami_data() { DepoTurleri(); }
    // Additions of the same item keep the line within the range.
    void satirToplami()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // Both additions return 1 and end up as one line with a quantity of 400000 + 600000 = 1e6,
        // exactly the top of the range. One more unit would make it 1000001, which is refused and
        // leaves 1e6 stored.
        QCOMPARE(sepetEkle(*vt, satir(1, 400'000, 0)), 1);
        QCOMPARE(sepetEkle(*vt, satir(1, 600'000, 0)), 1);
        QVERIFY(hatasi([&] { sepetEkle(*vt, satir(1, 1, 0)); }).contains(u"en çok 1000000"_s));
        QCOMPARE(vtOndalik(vt->tekDeger("SELECT miktar FROM sepet")), 1e6);
    }

    // A line kept before the ranges were checked shows amounts of 0, not
    // null, and does not become an order.
    void eskiSatir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        // Writing the row straight into the table bypasses sepetEkle's checks, giving a quantity
        // of 3e6 and a price of 1e308 that the ranges would refuse.
        vt->yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih, sec) "
                  "VALUES (1, 1, 3e6, 1e308, 2, '2024-01-01 10:00:00', 1)");
        const BellekTablo t = sepetVer(*vt, 1);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.deger(0, t.kolonIndeksi(u"TUTAR")).toDouble(), 0.0);
        SiparisIstegi i;
        i.carino = 1;
        i.teslim = 2;
        i.kargoTuru = 2;
        i.kargoFirma = 3;
        i.verenid = 1;
        // The order is refused because of the invalid line, and the basket row is still there
        // afterwards.
        QVERIFY(hatasi([&] { siparisKaydet(*vt, i); }).contains(u"geçersiz bir satır"_s));
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM sepet"), 1);
    }

    // A parameter that cannot be read is answered in the server's words;
    // the JSON parser's own go to the log only.
    void okunamayanParametre()
    {
        Dagitici d(nullptr);
        // The handler reads parameter "bilgi" as a TSonucBilgisi. The request below sends an
        // object with empty fields in that place, which cannot be read.
        d.kaydet(MetotNo::StokAraTezmar, [](Cagri &c) { c.nesne<TSonucBilgisi>("bilgi"); });
        // The quoted method name means POST adds no update prefix, so the call reaches the
        // StokAraTezmar handler registered above.
        const Yanit y =
            d.cagir(restYoluCoz("POST", "/datasnap/rest/TServerMethods1/%22StokAraTezmar%22/"),
                    "POST", R"({"_parameters":["FREN",{"fields":{}}]})", false);
        QCOMPARE(y.durum, 500);
        // The error field must hold only the server's own message, naming the method and the
        // parameter.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(y.govde))
                     .object()
                     .value(u"error"_s)
                     .toString(),
                 u"StokAraTezmar: 'bilgi' parametresi okunamadı"_s);
    }

    // The order's transaction waits for the disk; the connection goes back
    // to its serving setting afterwards, also when the transaction fails.
    void kaliciIslemDiskiBekler()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        semayiGuncelle(*vt);
        // In SQLite's synchronous setting, 1 is NORMAL and 2 is FULL.
        const qint64 olagan = vtTamsayi(vt->tekDeger("PRAGMA synchronous"));
        QCOMPARE(olagan, 1); // NORMAL
        qint64 icinde = 0;
        // The value is read inside the transaction, while FULL is in force.
        kaliciIslem(*vt, [&] { icinde = vtTamsayi(vt->tekDeger("PRAGMA synchronous")); });
        QCOMPARE(icinde, 2); // FULL
        QCOMPARE(vtTamsayi(vt->tekDeger("PRAGMA synchronous")), olagan);
        // The exception passes through kaliciIslem unchanged, and the setting is still restored to
        // NORMAL.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi,
                                 kaliciIslem(*vt, [] { throw MetotHatasi(u"olmadı"_s); }));
        QCOMPARE(vtTamsayi(vt->tekDeger("PRAGMA synchronous")), olagan);
    }
};

// Runs with a core application object and no GUI.
QTEST_GUILESS_MAIN(SinirlarTesti)
#include "tst_sinirlar.moc"
