// The server's side of what the distributor shows: the new and campaign lists with the account's
// prices, the price-list search, the badges, the advertisements, the rates and the news line (on
// SQLite and PostgreSQL), the methods as the client calls them, and the operator's commands.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QTest>

#include "ortak/resimmetni.h"
#include "remote/giris.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "sunucu/dagitici.h"
#include "tests/content/vitrinfiksturu.h"
#include "tests/destek/sunucuortami.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Reads the named column as integers from every row, in row order, so whole lists of item numbers
// can be compared at once; the column index is looked up again for each row.
QList<qint64> kolonDegerleri(const BellekTablo &t, QStringView alan)
{
    QList<qint64> l;
    for (qsizetype s = 0; s < t.satirSayisi(); ++s)
        l << t.tamsayi(s, t.kolonIndeksi(alan));
    return l;
}

// Reads the named column as text from every row, in row order; used for the KOD codes and for
// MALIYET, whose empty strings show that the cost was withheld.
QStringList metinler(const BellekTablo &t, QStringView alan)
{
    QStringList l;
    for (qsizetype s = 0; s < t.satirSayisi(); ++s)
        l << t.metin(s, t.kolonIndeksi(alan));
    return l;
}

// One cell of the named column, read as a number.
double hucre(const BellekTablo &t, qsizetype satir, QStringView alan)
{
    return t.sayi(satir, t.kolonIndeksi(alan));
}

// A session record naming a user and an account.
TSonucBilgisi kayit(int kullanici, int carino)
{
    TSonucBilgisi b;
    b.setSirano(kullanici);
    b.setCARINO(carino);
    return b;
}

// Logs the fixture's user in on his own computer (PC-<his number>), password "S".
void girisYap(SunucuBaglantisi &bagc, const QString &kullanici)
{
    // The computer number is the name's place in this list plus one: BAYI logs in from PC-1,
    // TEMSILCI from PC-2 and BDM from PC-3; a name not in the list gives PC-0.
    const QStringList adlar {u"BAYI"_s, u"TEMSILCI"_s, u"BDM"_s};
    bagc.kurulumAdresiniYaz();
    // QVERIFY returns only from this helper, so a failed connection or login is recorded but the
    // calling test goes on with an unusable connection.
    QVERIFY(BaglantiKur(bagc, 0));
    const GirisCevabi c =
        GirisYap(bagc, u"PC-%1"_s.arg(adlar.indexOf(kullanici) + 1), kullanici, u"S"_s);
    // The login must be accepted; a refused password or computer fails the test here.
    QVERIFY(c.kimlikDogru);
}

// Whether a call is refused with a message that says why.
template<typename F> bool reddedilir(const F &cagir, const QString &neden)
{
    // True only when the call throws UzakHata and its message contains the expected reason; a
    // different reason and a normal answer both give false with a warning, and any other exception
    // passes through to the test.
    try {
        cagir();
    } catch (const UzakHata &h) {
        if (h.mesaj().contains(neden))
            return true;
        qWarning("refused for another reason: %s", qPrintable(h.mesaj()));
        return false;
    }
    qWarning("answered");
    return false;
}

// Each test fed by these rows runs once against a SQLite store and once against a PostgreSQL
// store.
QStringList depolar()
{
    return {u"sqlite"_s, u"postgresql"_s};
}

} // namespace

// Checks the showcase on the server in three ways: the database functions called directly, the
// client methods called through a running server program, and the operator's yonet commands.
class VitrinSunucusuTesti final : public QObject
{
    Q_OBJECT

private slots:
    // One row per store type, so listeler runs on both databases.
    void listeler_data()
    {
        QTest::addColumn<QString>("tur");
        for (const QString &tur : depolar())
            QTest::newRow(qPrintable(tur)) << tur;
    }
    void listeler()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        // Fills the new store with the catalogue and the showcase data from vitrinfiksturu.h.
        vitrinKur(*vt);

        // New: the active new items by code, with the account's prices (10 %; the campaign
        // item at its campaign price without discount); a dealer gets no staff columns.
        const BellekTablo yeni = yeniStoklar(*vt, 1, false);
        // Item 5 is marked new but is inactive, so only items 1 and 2 come back.
        QCOMPARE(kolonDegerleri(yeni, u"STOK_STOKNO"), (QList<qint64> {1, 2}));
        // A dealer's new list has 33 columns; the campaign list with the staff columns has 34, the
        // extra one being ESKIFIYAT.
        QCOMPARE(yeni.kolonSayisi(), 33);
        QCOMPARE(yeni.kolonIndeksi(u"ESKIFIYAT"), -1);
        // List price 100 with the account's 10 % gives 90 net, and 90 with 18 % VAT added gives
        // 106.2.
        QCOMPARE(hucre(yeni, 0, u"FIYAT"), 100.0);
        QCOMPARE(hucre(yeni, 0, u"INDIRIM"), 10.0);
        QCOMPARE(hucre(yeni, 0, u"NETFIYAT"), 90.0);
        QCOMPARE(hucre(yeni, 0, u"KDVDAHIL"), 106.2);
        // A dealer sees 0 in stock; the true amount is shown only with the staff columns (true as
        // the third argument).
        QCOMPARE(hucre(yeni, 0, u"KALAN"), 0.0);
        QCOMPARE(metinler(yeni, u"MALIYET"), (QStringList {QString(), QString()}));
        // Item 2 is a campaign item: its price is the campaign price 150 and no discount is taken
        // from it.
        QCOMPARE(hucre(yeni, 1, u"FIYAT"), 150.0);
        QCOMPARE(hucre(yeni, 1, u"INDIRIM"), 0.0);
        QCOMPARE(hucre(yeni, 1, u"K"), 1.0);

        // Campaign: by code (FL 10003 before FR.10002), with the old price last.
        const BellekTablo kampanya = kampanyaliStoklar(*vt, 1, true);
        // Item 3 (code FL 10003) sorts before item 2 (code FR.10002), so the order is by code and
        // not by item number.
        QCOMPARE(kolonDegerleri(kampanya, u"STOK_STOKNO"), (QList<qint64> {3, 2}));
        QCOMPARE(kampanya.kolonSayisi(), 34);
        // The old price is the last column, at index 33.
        QCOMPARE(kampanya.kolon(33).ad, u"ESKIFIYAT"_s);
        QCOMPARE(hucre(kampanya, 0, u"ESKIFIYAT"), 110.0);
        QCOMPARE(hucre(kampanya, 0, u"FIYAT"), 80.0);
        // The campaign price 80 with 8 % VAT added gives 86.4.
        QCOMPARE(hucre(kampanya, 0, u"KDVDAHIL"), 86.4);
        QCOMPARE(hucre(kampanya, 1, u"ESKIFIYAT"), 200.0);
        // Staff see the stock and the cost.
        QCOMPARE(hucre(kampanya, 0, u"KALAN"), 3.0);
        QCOMPARE(metinler(kampanya, u"MALIYET").at(1), u"12.50 $"_s);

        // Account 99 does not exist, so the list is refused with MetotHatasi instead of coming
        // back empty.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, yeniStoklar(*vt, 99, false));
    }

    // Each row gives a search text and the codes it must find, in the order the search returns
    // them.
    void fiyatListesi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("kodlar");
        for (const QString &tur : depolar()) {
            const auto satir = [&](const char *ad, const QString &metin, const QStringList &k) {
                QTest::addRow("%s %s", qPrintable(tur), ad) << tur << metin << k;
            };
            // Dashes, dots and blanks in a code count as the same separator, so "7701-208-265"
            // finds the code stored with blanks but not its neighbour ending in 266.
            satir("code with dashes", u"7701-208-265"_s, {u"7701 208 265"_s});
            satir("code with dots", u"7701.208.265"_s, {u"7701 208 265"_s});
            // A leading part of a code finds every code that starts with it, whatever the
            // separators.
            satir("code prefix", u"7701 208"_s, {u"7701 208 265"_s, u"7701-208-266"_s});
            // Lower-case Turkish letters match the upper-case code, and the missing dash does not
            // stop the match.
            satir("Turkish code", u"şk10"_s, {u"ŞK-10"_s});
            // Every word must appear in the description: FREN BALATASI finds both pad rows but not
            // "FREN DİSKİ".
            satir("words", u"fren balatası"_s, {u"7701 208 265"_s, u"7701-208-266"_s});
            satir("folded word", u"YAĞ"_s, {u"ŞK-10"_s});
            satir("every row", u"  orjinal "_s,
                  {u"51712-1C000"_s, u"7701 208 265"_s, u"7701-208-266"_s, u"ŞK-10"_s});
            // A code written with a blank instead of its dash finds that code and nothing else.
            satir("exact code first", u"51712 1C000"_s, {u"51712-1C000"_s});
            // OPEL appears in no description, and one missing word is enough to leave a row out.
            satir("no match", u"FREN OPEL"_s, {});
            // Blank text, and text made only of separators, give no rows rather than the whole
            // list.
            satir("blank", u"   "_s, {});
            satir("separators only", u"-/."_s, {});
        }
    }
    void fiyatListesi()
    {
        QFETCH(QString, tur);
        QFETCH(QString, metin);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        vitrinKur(*vt);
        const BellekTablo t = fiyatListesiAra(*vt, metin);
        QTEST(metinler(t, u"KOD"), "kodlar");
        // The result keeps its four columns even when no row matches.
        QCOMPARE(t.kolonSayisi(), 4);
    }

    void fiyatListesiSatirlari()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        vitrinKur(*vt);
        const BellekTablo t = fiyatListesiAra(*vt, u"ORJINAL"_s);
        // The description as stored, trailing blanks too; the price with VAT rounded.
        QCOMPARE(metinler(t, u"ACIKLAMA").at(1), u"ÖN FREN BALATASI ORJİNAL RENAULT  "_s);
        QCOMPARE(hucre(t, 0, u"KDVHARIC"), 300.0);
        // 300 with 8 % VAT added gives 324.
        QCOMPARE(hucre(t, 0, u"KDVDAHIL"), 324.0);
        QCOMPARE(hucre(t, 2, u"KDVHARIC"), 120.5);
        // 120.5 with 18 % VAT added gives 142.19.
        QCOMPARE(hucre(t, 2, u"KDVDAHIL"), 142.19);
        // A list loaded without its index gets one when the server starts.
        vt->yurut("DELETE FROM fiyat_listesi_kelimeleri");
        QVERIFY(katalogDiziniEksik(*vt));
        katalogDiziniKur(*vt);
        QVERIFY(!katalogDiziniEksik(*vt));
        QCOMPARE(fiyatListesiAra(*vt, u"ORJINAL"_s).satirSayisi(), 4);
    }

    void balonlar_data()
    {
        QTest::addColumn<QString>("tur");
        for (const QString &tur : depolar())
            QTest::newRow(qPrintable(tur)) << tur;
    }
    void balonlar()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        vitrinKur(*vt);
        // Two basket lines for account 1 and one for account 2, so the basket count can be told
        // apart per account.
        vt->yurut("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih) VALUES"
                  " (1, 1, 1, 100, 1, '2024-05-01 10:00:00'), (1, 2, 1, 100, 1, '2024-05-01 "
                  "10:00:00'), (2, 1, 1, 100, 3, '2024-05-01 10:00:00')");
        const BellekTablo t = ::balonlar(*vt, 1);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.kolonSayisi(), 5);
        // Basket lines of the account, active new and campaign items, advertisements, open
        // order lines of the account.
        const QList<double> beklenen {2, 2, 2, 3, 1};
        for (int k = 0; k < 5; ++k)
            QCOMPARE(t.sayi(0, k), beklenen[k]);
        // The fifth badge column is typed Double, while the others are only compared as numbers.
        QCOMPARE(t.kolon(4).tip, DbxTipi::Double);
        // Account 2 has its one basket line.
        QCOMPARE(::balonlar(*vt, 2).sayi(0, 0), 1.0);
    }

    void acilisEkranlariniDuzenleme()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        vitrinKur(*vt);
        // The broken advertisement is stored at place 9, behind the fixture's three.
        bozukReklamEkle(*vt);
        const auto basliklar = [&] {
            QStringList l;
            for (const AcilisEkrani &e : acilisEkranlari(*vt))
                l << e.baslik;
            return l;
        };
        // The list comes in display order, and the broken advertisement is still listed.
        QCOMPARE(basliklar(), (QStringList {u"KAMPANYA"_s, u"YENİ"_s, u"DİSK"_s, u"BOZUK"_s}));
        QCOMPARE(acilisEkraniSayisi(*vt), 4);
        // acilisEkrani counts places from 0: place 1 is the second advertisement, YENİ, and place
        // 4 is past the end.
        QCOMPARE(acilisEkrani(*vt, 1)->arama, u"#YENİ#"_s);
        QVERIFY(!acilisEkrani(*vt, 4));

        // acilisEkraniTasi takes an advertisement's number (3 is DİSK) and a place counted from 1;
        // moving to place 1 puts DİSK first and pushes the others back one.
        acilisEkraniTasi(*vt, 3, 1);
        QCOMPARE(basliklar(), (QStringList {u"DİSK"_s, u"KAMPANYA"_s, u"YENİ"_s, u"BOZUK"_s}));
        acilisEkraniTasi(*vt, 3, 99); // past the end: last
        QCOMPARE(basliklar(), (QStringList {u"KAMPANYA"_s, u"YENİ"_s, u"BOZUK"_s, u"DİSK"_s}));
        // Number 1 is KAMPANYA; after it is deleted the new advertisement goes to the end, and its
        // returned number matches the last entry.
        acilisEkraniSil(*vt, 1);
        const int yeni = acilisEkraniEkle(*vt, fiksturJpeg(Qt::white), u"SON"_s, {});
        QCOMPARE(basliklar(), (QStringList {u"YENİ"_s, u"BOZUK"_s, u"DİSK"_s, u"SON"_s}));
        QCOMPARE(acilisEkranlari(*vt).back().no, yeni);

        // Bad input changes nothing.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, acilisEkraniSil(*vt, 1));
        // No advertisement has number 77.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, acilisEkraniTasi(*vt, 77, 1));
        // GIF bytes are refused as an advertisement picture.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, acilisEkraniEkle(*vt, "GIF89a", u"X"_s, {}));
        // JPEG start bytes followed by 3 << 20 = 3,145,728 more bytes are refused too.
        QVERIFY_THROWS_EXCEPTION(
            VtHatasi,
            acilisEkraniEkle(*vt, QByteArray("\xFF\xD8\xFF") + QByteArray(3 << 20, 'x'), u"X"_s,
                             {}));
        // The banner refuses a JPEG.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, afisAyarla(*vt, fiksturJpeg(Qt::black)));
        // After the refused calls there are still four advertisements and the GIF banner.
        QCOMPARE(acilisEkraniSayisi(*vt), 4);
        QVERIFY(afis(*vt).startsWith("GIF89a"));
    }

    void kurlarVeIsaretler()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        // With only the schema in place there are no rates yet, so sonKurlar gives an empty
        // result.
        semayiGuncelle(*vt);
        QVERIFY(!sonKurlar(*vt));
        vitrinKur(*vt);
        // The latest day up to today, not one to come.
        QCOMPARE(sonKurlar(*vt), (Kurlar {30.5, 33.25}));
        // Rates set for today replace yesterday's as the latest.
        kurlariAyarla(*vt, QDate::currentDate(), {31, 34});
        QCOMPARE(sonKurlar(*vt), (Kurlar {31, 34}));
        // A zero, a negative or a NaN rate is refused, and the rates stay as they were.
        for (const Kurlar k : {Kurlar {0, 34}, Kurlar {31, -1}, Kurlar {std::nan(""), 34}})
            QVERIFY_THROWS_EXCEPTION(VtHatasi, kurlariAyarla(*vt, QDate::currentDate(), k));
        QCOMPARE(sonKurlar(*vt), (Kurlar {31, 34}));

        yeniIsaretle(*vt, u"FL 10003"_s, true);
        yeniIsaretle(*vt, u"FR-10001"_s, false);
        // Item 3 is now new and item 1 is not; item 3 still comes first because FL 10003 sorts
        // before FR.10002.
        QCOMPARE(kolonDegerleri(yeniStoklar(*vt, 1, false), u"STOK_STOKNO"),
                 (QList<qint64> {3, 2}));
        // A campaign price of 90 given without an old price: the old price column then shows the
        // list price of 100.
        kampanyaIsaretle(*vt, u"FR-10001"_s, KampanyaFiyati {90, std::nullopt});
        const BellekTablo k = kampanyaliStoklar(*vt, 1, false);
        // FL 10003, FR-10001 and FR.10002 are in code order.
        QCOMPARE(kolonDegerleri(k, u"STOK_STOKNO"), (QList<qint64> {3, 1, 2}));
        QCOMPARE(hucre(k, 1, u"FIYAT"), 90.0);
        QCOMPARE(hucre(k, 1, u"ESKIFIYAT"), 100.0); // the list price
        // std::nullopt takes item 3 out of the campaign.
        kampanyaIsaretle(*vt, u"FL 10003"_s, std::nullopt);
        QCOMPARE(kolonDegerleri(kampanyaliStoklar(*vt, 1, false), u"STOK_STOKNO"),
                 (QList<qint64> {1, 2}));
        // An unknown code, an inactive item's code, a price that is no price.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, yeniIsaretle(*vt, u"YOK-1"_s, true));
        // FR-10005 is the code of the inactive item 5, so it cannot be marked.
        QVERIFY_THROWS_EXCEPTION(VtHatasi, yeniIsaretle(*vt, u"FR-10005"_s, true));
        QVERIFY_THROWS_EXCEPTION(VtHatasi,
                                 kampanyaIsaretle(*vt, u"FR-10001"_s, KampanyaFiyati {-5, {}}));
    }

    // The methods as the client calls them, through the proxy, against the server program.
    void yontemler()
    {
        // The server program runs on a store that this lambda prepares; the broken advertisement
        // makes four in all.
        SunucuSureci sunucu([](Veritabani &vt) {
            vitrinKur(vt);
            bozukReklamEkle(vt);
        });
        IstemciOrtami ortam(sunucu.port());
        SunucuBaglantisi bagc;
        girisYap(bagc, u"BAYI"_s);
        TServerMethods1Client p(bagc);

        // The news line comes back exactly as stored, with the blanks around it.
        QCOMPARE(p.KayanYaziGetir(), fiksturKayanYazisi);
        qint64 boy = 0;
        const QByteArray afis = p.BannerResimVer(boy);
        QVERIFY(afis.startsWith("GIF89a"));
        // The size out-parameter must equal the length of the returned bytes.
        QCOMPARE(boy, afis.size());

        QCOMPARE(p.AcilisReklamAdet(), 4);
        // AcilisREklamVer counts places from 0, and an empty optional means there is nothing at
        // that place.
        const std::optional<TAcilisEkran> ilk = p.AcilisREklamVer(0);
        QVERIFY(ilk);
        QCOMPARE(ilk->Baslik(), u"KAMPANYA"_s);
        QCOMPARE(ilk->Arama(), u"#KAMPANYA#"_s);
        // The picture travels as text, and decoding it gives back exactly the JPEG that was
        // stored.
        QCOMPARE(ResimMetniniCoz(ilk->Resim()), std::optional(fiksturJpeg(Qt::red)));
        // The search text of the third advertisement keeps its leading blank.
        QCOMPARE(p.AcilisREklamVer(2)->Arama(), u" FR.10002"_s);
        QVERIFY(!p.AcilisREklamVer(4)); // past the end: null
        try {
            // A negative place is an error with a message, unlike a place past the end, which
            // returns nothing.
            p.AcilisREklamVer(-1);
            QFAIL("a negative position was answered");
        } catch (const UzakHata &h) {
            QVERIFY2(h.mesaj().contains(u"'sira' 0 ya da daha büyük olmalı"_s),
                     qPrintable(h.mesaj()));
        }
        const std::optional<TAcilisEkranlar> hepsi = p.AcilisEkranlarVer();
        QVERIFY(hepsi);
        QCOMPARE(hepsi->size(), 4);
        QCOMPARE(hepsi->at(3).Baslik(), u"BOZUK"_s);
        // The full list and the single call give equal records for the same place.
        QCOMPARE(hepsi->at(0), *ilk);

        double usd = 0, eur = 0;
        // KurlariAl returns 1 and puts yesterday's rates into the out-parameters.
        QCOMPARE(p.KurlariAl(usd, eur), 1);
        QCOMPARE(usd, 30.5);
        QCOMPARE(eur, 33.25);

        // The blanks around the search text are dropped, and both words must appear in the
        // description.
        const BellekTablo fiyatlar = p.TezmardeAra(u" FREN BALATASI "_s);
        QCOMPARE(metinler(fiyatlar, u"KOD"), (QStringList {u"7701 208 265"_s, u"7701-208-266"_s}));

        // Badges of the dealer's own account.
        const BellekTablo balon = p.BalonGetir(kayit(1, 1));
        // Column 3 counts advertisements; it is 4 here, against 3 in balonlar, because of the
        // broken one.
        QCOMPARE(balon.sayi(0, 3), 4.0);
    }

    // Who may ask what: every method needs a session; a user gets the lists and badges of the
    // accounts he may act for, with the staff columns only when he is staff (or of a "BDM"
    // account), whatever account, user or type the client sends.
    void yetkiler_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<int>("carino");
        QTest::addColumn<int>("tip"); // the type the client claims
        QTest::addColumn<bool>("izinli");
        QTest::addColumn<bool>("personel");
        QTest::newRow("dealer, own account") << u"BAYI"_s << 1 << 0 << true << false;
        QTest::newRow("dealer claiming staff") << u"BAYI"_s << 1 << 2 << true << false;
        QTest::newRow("dealer, another account") << u"BAYI"_s << 2 << 2 << false << false;
        QTest::newRow("representative, his account") << u"TEMSILCI"_s << 1 << 0 << true << true;
        QTest::newRow("representative, not his") << u"TEMSILCI"_s << 2 << 1 << false << false;
        QTest::newRow("BDM user, own account") << u"BDM"_s << 2 << 0 << true << true;
        QTest::newRow("BDM user, another account") << u"BDM"_s << 1 << 0 << false << false;
    }
    void yetkiler()
    {
        QFETCH(QString, kullanici);
        QFETCH(int, carino);
        QFETCH(int, tip);
        QFETCH(bool, izinli);
        QFETCH(bool, personel);
        // A single server, started on the first row, serves every row; cleanupTestCase stops it.
        if (!yetkiSunucusu_)
            yetkiSunucusu_ = std::make_unique<SunucuSureci>(vitrinKur);
        IstemciOrtami ortam(yetkiSunucusu_->port());
        SunucuBaglantisi bagc;
        girisYap(bagc, kullanici);
        TServerMethods1Client p(bagc);

        // The record names a user and type of its own: only its account is read.
        TSonucBilgisi b = kayit(1, carino);
        b.setMusteriTipi(tip);
        const std::vector<std::pair<const char *, std::function<BellekTablo()>>> listeler {
            {"TezmarYenilerVer", [&] { return p.TezmarYenilerVer(carino); }},
            {"TezmarKampanyaliVer", [&] { return p.TezmarKampanyaliVer(carino, tip); }},
            {"BalonGetir", [&] { return p.BalonGetir(b); }},
        };
        // Each of the three methods gets the same check for this row.
        for (const auto &[ad, cagir] : listeler) {
            if (!izinli) {
                QVERIFY2(reddedilir(cagir, u"bu cari için işlem yetkiniz yok"_s), ad);
                continue;
            }
            const BellekTablo t = cagir();
            // Every list that is allowed must have at least one row.
            QVERIFY2(t.satirSayisi() > 0, ad);
            // Only the badge table lacks MALIYET; for it, the row count is all that is checked.
            if (t.kolonIndeksi(u"MALIYET") < 0)
                continue; // the badges
            // Item 2 of both lists costs 12.50 $ and has 0 in stock; item 1 has 7, item 3 has 3.
            const qsizetype iki = t.ara(t.kolonIndeksi(u"STOK_STOKNO"), 2);
            QCOMPARE(t.metin(iki, t.kolonIndeksi(u"MALIYET")), personel ? u"12.50 $"_s : QString());
            double kalan = 0;
            for (qsizetype s = 0; s < t.satirSayisi(); ++s)
                kalan += hucre(t, s, u"KALAN");
            // Items 1 and 3 have stock, so the total is above 0 exactly when the stock is shown,
            // that is, for staff.
            QVERIFY2((kalan > 0) == personel, ad);
        }
    }

    // A call without a session gets nothing; with the old clients' option, a call that names
    // nobody is answered as those clients expect, and the lists without the staff columns.
    void oturumsuz()
    {
        // Connects without logging in.
        SunucuSureci sunucu(vitrinKur);
        IstemciOrtami ortam(sunucu.port());
        SunucuBaglantisi bagc;
        bagc.kurulumAdresiniYaz();
        QVERIFY(BaglantiKur(bagc, 0));
        TServerMethods1Client p(bagc);
        qint64 boy = 0;
        double usd = 0, eur = 0;
        const std::vector<std::pair<const char *, std::function<void()>>> cagrilar {
            {"TezmarYenilerVer", [&] { p.TezmarYenilerVer(1); }},
            {"TezmarKampanyaliVer", [&] { p.TezmarKampanyaliVer(1, 2); }},
            {"TezmardeAra", [&] { p.TezmardeAra(u"FREN"_s); }},
            {"KayanYaziGetir", [&] { p.KayanYaziGetir(); }},
            {"BannerResimVer", [&] { p.BannerResimVer(boy); }},
            {"AcilisReklamAdet", [&] { p.AcilisReklamAdet(); }},
            {"AcilisREklamVer", [&] { p.AcilisREklamVer(0); }},
            {"AcilisEkranlarVer", [&] { p.AcilisEkranlarVer(); }},
            {"KurlariAl", [&] { p.KurlariAl(usd, eur); }},
            {"BalonGetir", [&] { p.BalonGetir(kayit(1, 1)); }},
        };
        // Every method is refused with the same message about the missing session.
        for (const auto &[ad, cagir] : cagrilar)
            QVERIFY2(reddedilir(cagir, u"oturum açılmamış"_s), ad);

        // A second server started with the old clients' option.
        SunucuSureci eski(vitrinKur, {u"--eski-istemci-girisi"_s});
        IstemciOrtami eskiOrtam(eski.port());
        SunucuBaglantisi eskiBagc;
        eskiBagc.kurulumAdresiniYaz();
        QVERIFY(BaglantiKur(eskiBagc, 0));
        TServerMethods1Client e(eskiBagc);
        QCOMPARE(e.KayanYaziGetir(), fiksturKayanYazisi);
        // This server has only vitrinKur's three advertisements.
        QCOMPARE(e.AcilisReklamAdet(), 3);
        const BellekTablo kampanya = e.TezmarKampanyaliVer(1, 2);
        // The call claims type 2, but the cost column still comes back empty.
        QCOMPARE(kampanya.satirSayisi(), 2);
        QCOMPARE(metinler(kampanya, u"MALIYET"), (QStringList {QString(), QString()}));
        // The badges' record names its user: his accounts only.
        QCOMPARE(e.BalonGetir(kayit(1, 1)).satirSayisi(), 1);
        // The record names user 1, and user 1 may not act for account 2.
        QVERIFY(reddedilir([&] { e.BalonGetir(kayit(1, 2)); }, u"yetkiniz yok"_s));
    }

    void yonetimKomutlari()
    {
        SunucuSureci sunucu(vitrinKur);
        QTemporaryDir dizin;
        // Writes the contents to a file in the temporary directory and returns its path for the
        // command.
        const auto dosya = [&](const QString &ad, const QByteArray &icerik) {
            QFile f(dizin.filePath(ad));
            f.open(QIODevice::WriteOnly);
            f.write(icerik);
            return f.fileName();
        };

        QCOMPARE(sunucu.yonet({u"kayan-yazi"_s, u"<b>YENİ</b> haber"_s}),
                 u"Haber satırı: <b>YENİ</b> haber\n"_s);
        // "@" followed by a path reads the news text from that file; a file holding only a blank
        // is reported as an empty news line, yet the blank is stored as is.
        QCOMPARE(sunucu.yonet({u"kayan-yazi"_s, u"@"_s + dosya(u"haber.html"_s, " ")}),
                 u"Haber satırı boş.\n"_s);
        QVERIFY(sunucu.yonet({u"afis"_s, dosya(u"afis.gif"_s, fiksturGif)})
                    .startsWith(u"Afiş değişti"_s));
        QVERIFY(sunucu.yonet({u"afis"_s, dosya(u"afis.jpg"_s, fiksturJpeg(Qt::red))})
                    .contains(u"afiş bir GIF dosyası olmalı"_s));

        // Picture file, title and search text; it gets number 4, after the fixture's three.
        QCOMPARE(sunucu.yonet({u"duyuru-ekle"_s, dosya(u"d.jpg"_s, fiksturJpeg(Qt::gray)), u"GRİ"_s,
                               u"#YENI#"_s}),
                 u"4 numaralı duyuru eklendi; tıklanınca stokta \"#YENI#\" arar.\n"_s);
        QCOMPARE(sunucu.yonet({u"duyuru-tasi"_s, u"4"_s, u"1"_s}),
                 u"4 numaralı duyuru taşındı.\n"_s);
        QCOMPARE(sunucu.yonet({u"duyuru-sil"_s, u"3"_s}), u"3 numaralı duyuru silindi.\n"_s);
        // After the move and the delete, three advertisements remain, one per line.
        const QStringList liste = sunucu.yonet({u"duyurular"_s}).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(liste.size(), 3);
        // The search "#YENI#" has a dotless I, so it is reported as a stock search and not as the
        // new-items tab.
        QVERIFY2(liste[0].startsWith(u"1. #4  GRİ  ("_s), qPrintable(liste[0]));
        QVERIFY2(liste[1].endsWith(u"tıklanınca kampanyalı ürünler sekmesini açar"_s),
                 qPrintable(liste[1]));
        QVERIFY2(liste[2].endsWith(u"tıklanınca yeni stoklar sekmesini açar"_s),
                 qPrintable(liste[2]));
        // Number 3 was deleted just before, so a second delete names the missing advertisement.
        QVERIFY(sunucu.yonet({u"duyuru-sil"_s, u"3"_s}).contains(u"3 numaralı bir duyuru yok"_s));

        // A decimal comma is accepted and shown back as a point: 32,15 becomes 32.15.
        QCOMPARE(sunucu.yonet({u"kurlar"_s, u"32,15"_s, u"35.4"_s}),
                 u"Güncel kurlar: $ 32.15  € 35.4\n"_s);
        QVERIFY(sunucu.yonet({u"kurlar"_s, u"0"_s, u"35"_s}).contains(u"pozitif bir sayı"_s));
        QCOMPARE(sunucu.yonet({u"yeni"_s, u"FL 10003"_s, u"1"_s}), u"FL 10003 yeni ürünlerde.\n"_s);
        // The price 85,5 is stored as 85.5 and shown with two decimals as 85.50.
        QCOMPARE(sunucu.yonet({u"kampanya"_s, u"FR-10001"_s, u"85,5"_s, u"100"_s}),
                 u"FR-10001 kampanyada: 85.50 TL.\n"_s);
        QVERIFY(sunucu.yonet({u"kampanya"_s, u"YOK"_s, u"kapat"_s})
                    .contains(u"'YOK' kodlu etkin bir kalem yok"_s));
        // A move without its target place gets the usage line.
        QVERIFY(
            sunucu.yonet({u"duyuru-tasi"_s, u"5"_s}).contains(u"kullanım: yonet duyuru-tasi"_s));

        // Opens the server's own store to check what the commands wrote.
        auto vt = sunucu.vt();
        QCOMPARE(kayanYazi(*vt), QString(u" "_s));
        QCOMPARE(sonKurlar(*vt), (Kurlar {32.15, 35.4}));
        QCOMPARE(vtOndalik(vt->tekDeger("SELECT kampanya_fiyati FROM stoklar WHERE stokno = 1")),
                 85.5);
        QCOMPARE(vtTamsayi(vt->tekDeger("SELECT yeni FROM stoklar WHERE stokno = 3")), 1);
    }

    // Stops the shared server once all rows of yetkiler are done.
    void cleanupTestCase() { yetkiSunucusu_.reset(); }

private:
    std::unique_ptr<SunucuSureci> yetkiSunucusu_; // one server for every row of yetkiler
};

QTEST_MAIN(VitrinSunucusuTesti)
#include "tst_vitrinsunucusu.moc"
