// The server's side of the orders after sending: the order list with its totals, the lines of an
// order, of all orders and the open balances, the footer, and the three balance changes with
// their records, on SQLite and PostgreSQL; who may call them, through the dispatcher with real
// sessions; and what the demo data holds of them.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include "sunucu/dagitici.h"
#include "sunucu/demo/demoveri.h"
#include "sunucu/oturumlar.h"
#include "sunucu/siparisgecmisi.h"
#include "sunucu/yontemler.h"
#include "tests/orders/gecmisfiksturu.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// Resolves the column by name on every call, so a test addresses cells by the names the server
// sends rather than by position.
QVariant hucre(const BellekTablo &t, qsizetype satir, QStringView alan)
{
    return t.deger(satir, t.kolonIndeksi(alan));
}

// Collects the column in row order, so a comparison checks the order of the rows as well as their
// values, e.g. IDNO {2, 3, 1} for newest first.
QList<int> sutun(const BellekTablo &t, QStringView alan)
{
    QList<int> l;
    for (qsizetype s = 0; s < t.satirSayisi(); ++s)
        l << hucre(t, s, alan).toInt();
    return l;
}

// Runs a one-value query and reads it as an integer; used for COUNT(*) and for single cells such
// as kullanici_no.
qint64 sayi(Veritabani &vt, std::string_view sql)
{
    return vtTamsayi(vt.tekDeger(sql));
}

double ondalik(Veritabani &vt, std::string_view sql)
{
    return vtOndalik(vt.tekDeger(sql));
}

// The line number also fills the stock movement number, because in the fixture each line's SIRANO
// equals its STOKHAR_NO. User 1 is the dealer; the staff cases pass 5.
BakiyeIstegi istek(int satir, bool personel = false, int kullanici = 1)
{
    BakiyeIstegi i;
    i.satir = satir;
    i.stokHareketi = satir;
    i.kullanici = kullanici;
    i.personel = personel;
    return i;
}

// The dispatcher in process over the order fixture, as the endpoint calls it.
class Sunucu
{
public:
    // havuz_ is declared before dagitici_, so it is built first and the dispatcher gets a
    // constructed pool; swapping the two fields would hand it an unbuilt one. The pool is built
    // with 2 connections.
    explicit Sunucu(const QString &adres, GuvenlikAyarlari guvenlik = {})
        : havuz_(adres, 2)
        , dagitici_(&havuz_, guvenlik)
    {
        // Methods are registered here, so every cagir finds them by name.
        yontemleriKaydet(dagitici_);
    }

    // The session of a fixture user, logged in on his computer (PC-<user number>).
    std::string oturum(const QString &kullanici)
    {
        // An empty name gives an empty token, which the yetkiler rows use for "no session".
        if (kullanici.isEmpty())
            return {};
        auto vt = havuz_.al();
        // The computer name comes from the user's sirano: a user with sirano 1 logs in as PC-1.
        const qint64 no =
            vtTamsayi(vt->tekDeger("SELECT sirano FROM kullanicilar WHERE adi = ?", kullanici));
        const GirisYaniti g = oturumAc(*vt, {u"PC-%1"_s.arg(no), kullanici, u"S"_s, "127.0.0.1"},
                                       std::chrono::minutes(60));
        // A failed login stops the whole run, since every later check would run without a session.
        if (g.belirtec.empty())
            qFatal("login failed");
        return g.belirtec;
    }

    // The reply's result; an error is returned as its message in hata.
    QJsonValue cagir(const QString &metot, const QJsonArray &parametreler,
                     const std::string &oturum, QString *hata = nullptr)
    {
        // The method name is wrapped in %22, the encoded double quote; OncekiSiparisler2 becomes
        // /datasnap/rest/TServerMethods1/%22OncekiSiparisler2%22/.
        const std::string yol =
            QString(u"/datasnap/rest/TServerMethods1/%22"_s + metot + u"%22/"_s).toStdString();
        // The arguments go in the body as {"_parameters": [...]} in compact JSON.
        const QByteArray govde = QJsonDocument(QJsonObject {{u"_parameters"_s, parametreler}})
                                     .toJson(QJsonDocument::Compact);
        const Yanit y = dagitici_.cagir(restYoluCoz("POST", yol), "POST", govde.toStdString(),
                                        false, {oturum, "127.0.0.1"});
        const QJsonObject nesne =
            QJsonDocument::fromJson(QByteArray::fromStdString(y.govde)).object();
        // A reply without an error key leaves hata empty, because QJsonValue::toString gives an
        // empty string for a missing value.
        if (hata)
            *hata = nesne.value(u"error"_s).toString();
        // The method's return value is taken as the last element of the reply's result array.
        return nesne.value(u"result"_s).toArray().last();
    }

    // What the store holds of the order lines and their changes.
    QByteArray satirlarinOzeti()
    {
        // Hashes every line's quantities, price and first discount rate, together with the number
        // of change records repeated on each row. Any changed line or any added record changes the
        // result, and ORDER BY keeps it independent of storage order.
        auto vt = havuz_.al();
        QCryptographicHash h(QCryptographicHash::Sha256);
        VtKomutu &k = vt->sorgula("SELECT sirano, miktar, teslimedilen, kalan, birimfiyat,"
                                  " indirimorani1, (SELECT COUNT(*) FROM bakiye_degisiklikleri)"
                                  " FROM siparis_satirlari ORDER BY sirano");
        while (k.sonraki()) {
            // The '|' after each value keeps neighbours from running together, so "1","23" and
            // "12","3" hash differently.
            for (int i = 0; i < k.kolonSayisi(); ++i)
                h.addData(QByteArray(vtMetin(k.deger(i)).toUtf8() + '|'));
        }
        return h.result();
    }

    // Lends a pooled connection for checks made straight in the store.
    VtHavuzu::Odunc vt() { return havuz_.al(); }

private:
    VtHavuzu havuz_;
    Dagitici dagitici_;
};

// The session record a client sends, claiming whatever it likes.
QJsonObject kayit(int sirano, int carino, int tip)
{
    // The record carries whatever user, account and customer type the caller chooses. The yetkiler
    // rows send account 3 and type 2 with it, and a dealer is still refused, so the server does
    // not take these fields as authority.
    return {
        {u"type"_s, u"baglantiu.TSonucBilgisi"_s},
        {u"id"_s, 1},
        {u"fields"_s,
         QJsonObject {{u"FSirano"_s, sirano}, {u"FCARINO"_s, carino}, {u"FMusteriTipi"_s, tip}}}};
}

// The arguments of a balance change of order line satir (its item stokno), with a record that
// claims type 2 and account 3.
QJsonArray bakiyeParametreleri(int stokno, int satir, double bakiye)
{
    // The line number is passed twice and the balance twice, with an empty string last.
    return {kayit(5, 3, 2), stokno, satir, satir, bakiye, bakiye, QString()};
}

QJsonArray fiyatParametreleri(int satir, double fiyat, double indirim)
{
    // Item 0 and balance 1 are placeholders here; the price and the discount rate are appended
    // after the balance arguments. The type 2 price row is accepted with item 0.
    QJsonArray p = bakiyeParametreleri(0, satir, 1);
    p << fiyat << indirim;
    return p;
}

// A column of a table result.
QJsonArray kolon(const QJsonValue &tablo, const QString &ad)
{
    // A table result holds one array per column, keyed by column name; first() is the first row.
    return tablo.toObject().value(ad).toArray();
}

// Only these fragments are checked, with contains; the full error also starts with the method name
// and ": ".
const QString yetkisiz = u"bu cari için işlem yetkiniz yok"_s;
const QString personelIcin = u"bu işlem için yetkiniz yok"_s;
const QString oturumsuz = u"oturum açılmamış ya da oturumun süresi dolmuş"_s;

} // namespace

class GecmisSunucusuTesti final : public QObject
{
    Q_OBJECT

private slots:
    // DepoTurleri adds the tur column, so each test runs once per store type.
    void siparisListesi_data() { DepoTurleri(); }
    void siparisListesi()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);

        // Account 1 as a dealer: IDNO 4 belongs to account 3 and is left out.
        const BellekTablo t = oncekiSiparisler(*vt, 1, false);
        QCOMPARE(sutun(t, u"IDNO"), (QList<int> {2, 3, 1})); // newest first, only account 1
        QCOMPARE(hucre(t, 0, u"DURUM").toString(), u"PARÇALI HAZIRLANDI"_s);
        QCOMPARE(hucre(t, 0, u"KARGO").toString(), u"GÖNDERİCİ"_s);
        QCOMPARE(hucre(t, 0, u"TESLIM").toString(), u"KARGO"_s);
        QCOMPARE(hucre(t, 0, u"KARGOADI").toString(), u"EGE AMBAR"_s);
        QCOMPARE(hucre(t, 0, u"VEREN").toString(), u"BAYI"_s);
        QCOMPARE(hucre(t, 0, u"VERENINNOTU").toString(), u"Acil & dikkatli"_s);
        QCOMPARE(hucre(t, 0, u"ALANNOTU").toString(), u"Eksikler tedarikte"_s);
        QCOMPARE(hucre(t, 0, u"TARIH").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
        // Each line's VAT at its own rate (8, 10 and 20 %).
        QCOMPARE(hucre(t, 0, u"VERGI").toDouble(), 61.0);
        QCOMPARE(hucre(t, 0, u"NETTUTAR").toDouble(), 590.0);
        // TUTAR is NETTUTAR plus VERGI: 590 + 61 = 651.
        QCOMPARE(hucre(t, 0, u"TUTAR").toDouble(), 651.0);
        // An order without lines has zero totals.
        QCOMPARE(hucre(t, 1, u"TUTAR").toDouble(), 0.0);
        // Order 1 has the same 590 total, with 90 VAT on a net of 500.
        QCOMPARE(hucre(t, 2, u"VERGI").toDouble(), 90.0);
        QCOMPARE(hucre(t, 2, u"TUTAR").toDouble(), 590.0);

        // The seller's note goes to staff only.
        QCOMPARE(hucre(t, 0, u"SATICINOTU").toString(), QString());
        // The same list with the staff flag set fills the seller's note on the same row.
        const BellekTablo p = oncekiSiparisler(*vt, 1, true);
        QCOMPARE(hucre(p, 0, u"SATICINOTU").toString(), u"Vade 60 gün"_s);

        // An unknown account still gets all 19 columns with no rows, so a client can bind columns
        // on an empty reply.
        const BellekTablo bos = oncekiSiparisler(*vt, 99, true);
        QCOMPARE(bos.satirSayisi(), 0);
        QCOMPARE(bos.kolonSayisi(), 19);
    }

    void siparisSatirlari_data() { DepoTurleri(); }
    void siparisSatirlari()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);

        // Account 1, order 2, dealer view.
        const BellekTablo a = siparisAyrintisi(*vt, 1, 2, false);
        QCOMPARE(sutun(a, u"STOK_STOKNO"), (QList<int> {1, 2, 3}));
        QCOMPARE(sutun(a, u"KDV"), (QList<int> {8, 10, 20}));
        QCOMPARE(hucre(a, 1, u"TUTAR").toDouble(), 100.0);
        QCOMPARE(hucre(a, 1, u"INDIRIMTUTAR").toDouble(), 10.0);
        // NETTUTAR 90 is TUTAR 100 less the 10 discount. VERGITUTARI 9 is 10 % of 90, and a net
        // unit price of 45 means two units.
        QCOMPARE(hucre(a, 1, u"NETTUTAR").toDouble(), 90.0);
        QCOMPARE(hucre(a, 1, u"NETBIRIMFIYAT").toDouble(), 45.0);
        QCOMPARE(hucre(a, 1, u"VERGITUTARI").toDouble(), 9.0);
        QCOMPARE(hucre(a, 0, u"TESLIMEDILEN").toDouble(), 2.0);
        QCOMPARE(hucre(a, 0, u"KALAN").toDouble(), 2.0);
        QCOMPARE(hucre(a, 0, u"ILKFIYAT").toDouble(), 90.0);
        QCOMPARE(hucre(a, 0, u"FINISHKOD").toString(), u"FR-10001"_s);
        QCOMPARE(hucre(a, 0, u"OEM1").toString(), u"0 986 494 104"_s);
        QCOMPARE(hucre(a, 0, u"VEREN").toString(), u"BAYI"_s);
        QCOMPARE(hucre(a, 0, u"DURUM").toInt(), 1);
        QCOMPARE(hucre(a, 0, u"SAAT").toString(), u"09:30"_s);
        // The two numbers are equal in the fixture, which is why istek fills both from one value.
        QCOMPARE(sutun(a, u"SIRANO"), sutun(a, u"STOKHAR_NO"));
        QCOMPARE(sutun(a, u"IDNO"), (QList<int> {2, 2, 2}));
        // Staff figures for staff only: item 1 has 7 in stock, 2 + 4 + 3 open in orders, 15 from
        // suppliers.
        QCOMPARE(hucre(a, 0, u"ELDEKI").toDouble(), 0.0);
        QCOMPARE(hucre(a, 0, u"ALINANSIPARIS").toDouble(), 0.0);
        const BellekTablo p = siparisAyrintisi(*vt, 1, 2, true);
        QCOMPARE(hucre(p, 0, u"ELDEKI").toDouble(), 7.0);
        QCOMPARE(hucre(p, 0, u"ALINANSIPARIS").toDouble(), 9.0);
        QCOMPARE(hucre(p, 0, u"VERILENSIPARIS").toDouble(), 15.0);

        // Another account's order, an empty one, none at all: no lines, the same columns.
        QCOMPARE(siparisAyrintisi(*vt, 1, 4, true).satirSayisi(), 0);
        QCOMPARE(siparisAyrintisi(*vt, 1, 3, true).satirSayisi(), 0);
        QCOMPARE(siparisAyrintisi(*vt, 1, 99, true).kolonSayisi(), a.kolonSayisi());

        // All four lines of account 1, order 2's three before order 1's one; with 1 as the third
        // argument one line of each order remains.
        QCOMPARE(sutun(tumSiparisler(*vt, 1, 0, false), u"IDNO"), (QList<int> {2, 2, 2, 1}));
        QCOMPARE(sutun(tumSiparisler(*vt, 1, 1, false), u"IDNO"), (QList<int> {2, 1}));
        QCOMPARE(tumSiparisler(*vt, 3, 0, false).satirSayisi(), 1);

        const BellekTablo b = bakiyeler(*vt, 1, false);
        QCOMPARE(sutun(b, u"SIRANO"), (QList<int> {2, 3, 1})); // the delivered line is not open
        QCOMPARE(sutun(b, u"KALAN"), (QList<int> {2, 2, 4}));
    }

    void dip_data() { DepoTurleri(); }
    void dip()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);
        // Maps an order and an order line to their account; a missing one gives nullopt. Through
        // the dispatcher a missing order is refused with the same message as another account's.
        QCOMPARE(siparisinCarisi(*vt, 4), 3);
        QCOMPARE(siparisinCarisi(*vt, 99), std::nullopt);
        QCOMPARE(siparisSatirininCarisi(*vt, 5), 3);
        QCOMPARE(siparisSatirininCarisi(*vt, 99), std::nullopt);

        // Order 2 with the staff flag; the dealer view of the same footer leaves the seller's note
        // empty.
        TSiparisDipAyrinti d = siparisDipAyrintisi(*vt, 2, true);
        QCOMPARE(d.SizinMesaj(), u"Acil & dikkatli"_s);
        QCOMPARE(d.Durumu(), u"PARÇALI HAZIRLANDI"_s);
        QCOMPARE(d.Veren(), u"BAYI"_s);
        QCOMPARE(d.Kargo(), u"EGE AMBAR"_s);
        QCOMPARE(d.BizimMesaj(), u"Eksikler tedarikte"_s);
        QCOMPARE(d.TeslimCinsi(), u"KARGO"_s);
        QCOMPARE(d.KargoCinsi(), u"GÖNDERİCİ"_s);
        QCOMPARE(d.SaticiNotu(), u"Vade 60 gün"_s);
        QCOMPARE(siparisDipAyrintisi(*vt, 2, false).SaticiNotu(), QString());
    }

    void bakiyeSilinir_data() { DepoTurleri(); }
    void bakiyeSilinir()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);
        QCOMPARE(bakiyeSil(*vt, istek(2)), 1);
        // The open quantity goes; what was ordered and delivered stays.
        QCOMPARE(ondalik(*vt, "SELECT kalan FROM siparis_satirlari WHERE sirano = 2"), 0.0);
        QCOMPARE(ondalik(*vt, "SELECT miktar FROM siparis_satirlari WHERE sirano = 2"), 4.0);
        QCOMPARE(ondalik(*vt, "SELECT teslimedilen FROM siparis_satirlari WHERE sirano = 2"), 2.0);
        // Deleting is recorded under the method name BakiyeDuzenle: the open amount goes from 2 to
        // 0, the ordered 4 stays, and user 1 is recorded.
        VtKomutu &k = vt->sorgula("SELECT satir, kullanici_no, islem, eski_kalan, yeni_kalan,"
                                  " eski_miktar, yeni_miktar, tarih FROM bakiye_degisiklikleri");
        QVERIFY(k.sonraki());
        QCOMPARE(k.tamsayi(0), 2);
        QCOMPARE(k.tamsayi(1), 1);
        QCOMPARE(k.metin(2), u"BakiyeDuzenle"_s);
        QCOMPARE(k.ondalik(3), 2.0);
        QCOMPARE(k.ondalik(4), 0.0);
        QCOMPARE(k.ondalik(5), 4.0);
        QCOMPARE(k.ondalik(6), 4.0);
        // Only the presence of the date is checked, since its value depends on the clock.
        QVERIFY(!k.metin(7).isEmpty());
        QVERIFY(!k.sonraki());

        // Deleted once, there is nothing left to delete.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeSil(*vt, istek(2)));
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM bakiye_degisiklikleri"), 1);
    }

    void bakiyeDegisir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("personel");
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<double>("miktar"); // after the change
        QTest::addColumn<double>("kalan");
        // Line 2: 4 ordered, 2 delivered, 2 open.
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            const auto satir = [&](const char *ad, bool personel, double bakiye, bool kabul,
                                   double miktar, double kalan) {
                QTest::addRow("%s %s", qPrintable(tur), ad)
                    << tur << personel << bakiye << kabul << miktar << kalan;
            };
            satir("dealer lowers", false, 1, true, 4, 1);
            satir("dealer raises", false, 3, false, 4, 2);
            // Raising adds the difference to what was ordered: open 2 raised to 5 makes 4 + 3 = 7
            // ordered. Lowering leaves the ordered 4 alone.
            satir("staff raises past what was ordered", true, 5, true, 7, 5);
            satir("staff lowers to none", true, 0, true, 4, 0);
            // Both refusals run as staff, so only the value is refused, not the caller.
            satir("negative", true, -1, false, 4, 2);
            satir("not a number", true, std::nan(""), false, 4, 2);
        }
    }
    void bakiyeDegisir()
    {
        QFETCH(QString, tur);
        QFETCH(bool, personel);
        QFETCH(double, bakiye);
        QFETCH(bool, kabul);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);
        // Staff act as user 5, the dealer as user 1; the record must carry the same number.
        BakiyeIstegi i = istek(2, personel, personel ? 5 : 1);
        i.bakiye = bakiye;
        if (kabul)
            QCOMPARE(bakiyeDegistir(*vt, i), 1);
        else
            QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeDegistir(*vt, i));
        QTEST(ondalik(*vt, "SELECT miktar FROM siparis_satirlari WHERE sirano = 2"), "miktar");
        QTEST(ondalik(*vt, "SELECT kalan FROM siparis_satirlari WHERE sirano = 2"), "kalan");
        // A balance change never touches the unit price of 100.
        QCOMPARE(ondalik(*vt, "SELECT birimfiyat FROM siparis_satirlari WHERE sirano = 2"), 100.0);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM bakiye_degisiklikleri"), kabul ? 1 : 0);
        if (kabul) {
            QCOMPARE(sayi(*vt, "SELECT kullanici_no FROM bakiye_degisiklikleri"), personel ? 5 : 1);
            QCOMPARE(ondalik(*vt, "SELECT yeni_kalan FROM bakiye_degisiklikleri"), bakiye);
        }
    }

    void fiyatDegisir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<bool>("kabul");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            QTest::addRow("%s new price", qPrintable(tur)) << tur << 80.0 << 5.0 << true;
            QTest::addRow("%s free", qPrintable(tur)) << tur << 0.0 << 0.0 << true;
            QTest::addRow("%s negative price", qPrintable(tur)) << tur << -0.01 << 0.0 << false;
            QTest::addRow("%s rate above 100", qPrintable(tur)) << tur << 80.0 << 100.5 << false;
            QTest::addRow("%s infinite", qPrintable(tur))
                << tur << std::numeric_limits<double>::infinity() << 0.0 << false;
        }
    }
    void fiyatDegisir()
    {
        QFETCH(QString, tur);
        QFETCH(double, fiyat);
        QFETCH(double, indirim);
        QFETCH(bool, kabul);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);
        BakiyeIstegi i = istek(3, true, 5);
        i.fiyat = fiyat;
        i.indirim = indirim;
        if (kabul)
            QCOMPARE(bakiyeFiyatDegistir(*vt, i), 1);
        else
            QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeFiyatDegistir(*vt, i));
        const double yeniFiyat = kabul ? fiyat : 50.0;
        QCOMPARE(ondalik(*vt, "SELECT birimfiyat FROM siparis_satirlari WHERE sirano = 3"),
                 yeniFiyat);
        QCOMPARE(ondalik(*vt, "SELECT indirimorani1 FROM siparis_satirlari WHERE sirano = 3"),
                 kabul ? indirim : 10.0);
        // A price change leaves the open 2 and the first price of 50 as they were.
        QCOMPARE(ondalik(*vt, "SELECT kalan FROM siparis_satirlari WHERE sirano = 3"), 2.0);
        QCOMPARE(ondalik(*vt, "SELECT ilkfiyat FROM siparis_satirlari WHERE sirano = 3"), 50.0);
        // The record keeps the old price and discount, so it matches only when the change was
        // accepted.
        QCOMPARE(sayi(*vt,
                      "SELECT COUNT(*) FROM bakiye_degisiklikleri WHERE eski_fiyat = 50"
                      " AND eski_indirim = 10"),
                 kabul ? 1 : 0);
    }

    // What the demo shows of the orders: every demo dealer has orders in every state, partly
    // delivered lines with an open balance, and orders with a seller's note.
    void demoSiparisleri()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        // The schema is brought up to date before the demo data is generated into it.
        semayiGuncelle(*vt);
        demoVeriUret(*vt, {7, demoEnAzStok, QDate(2024, 6, 1)});
        for (const DemoHesabi &h : demoHesaplari()) {
            // Customer types 1 and 2 and accounts whose code contains BDM are skipped; only the
            // remaining dealers are checked.
            if (h.musteriTipi == 1 || h.musteriTipi == 2 || h.carikod.contains(u"BDM"_s))
                continue;
            const int carino = int(
                vtTamsayi(vt->tekDeger("SELECT carino FROM cariler WHERE carikod = ?", h.carikod)));
            const BellekTablo siparisler = oncekiSiparisler(*vt, carino, true);
            QSet<QString> durumlar;
            int saticiNotlu = 0;
            for (qsizetype i = 0; i < siparisler.satirSayisi(); ++i) {
                durumlar << hucre(siparisler, i, u"DURUM").toString();
                saticiNotlu += hucre(siparisler, i, u"SATICINOTU").toString().isEmpty() ? 0 : 1;
                // The total with tax is never below the net amount.
                QVERIFY(hucre(siparisler, i, u"TUTAR").toDouble() >=
                        hucre(siparisler, i, u"NETTUTAR").toDouble());
            }
            // The states are gathered in a set, so six means six distinct states for this dealer.
            QCOMPARE(durumlar.size(), 6);
            QVERIFY(saticiNotlu > 0);
            const BellekTablo acik = bakiyeler(*vt, carino, false);
            int parcali = 0;
            for (qsizetype i = 0; i < acik.satirSayisi(); ++i) {
                const double teslim = hucre(acik, i, u"TESLIMEDILEN").toDouble();
                // Partly delivered means something delivered but less than ordered.
                parcali += teslim > 0 && teslim < hucre(acik, i, u"MIKTAR").toDouble() ? 1 : 0;
            }
            // The dealer's user name is printed when the check fails.
            QVERIFY2(parcali > 0, qPrintable(h.kullanici));
        }
    }

    // Each method acts only for the accounts the session may: a dealer for his own, the
    // representative for those he serves (here only his home account 1), type 2 for every one.
    // Price changes are for type 2. A refused call changes nothing, whatever record it sends;
    // an accepted change is recorded under the session's user.
    void yetkiler_data()
    {
        QTest::addColumn<QString>("kullanici"); // empty: no session
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        QTest::addColumn<QString>("hata"); // empty: accepted
        QTest::addColumn<int>("kaydeden"); // the user a change is recorded for
        // kaydeden 0 means the row expects no change to be recorded.
        const auto satir = [](const char *ad, const QString &kullanici, const QString &metot,
                              const QJsonArray &p, const QString &hata, int kaydeden = 0) {
            QTest::newRow(ad) << kullanici << metot << p << hata << kaydeden;
        };
        const QString bayi = u"BAYI"_s, temsilci = u"TEMSILCI"_s, personel = u"PERSONEL"_s;
        satir("dealer, own orders", bayi, u"OncekiSiparisler2"_s, {1}, {});
        satir("dealer, own order's footer", bayi, u"SiparisAytintisiDip"_s, {0, 2}, {});
        satir("dealer, another's orders", bayi, u"OncekiSiparisler2"_s, {3}, yetkisiz);
        satir("dealer, another's order", bayi, u"SiparisAyrintisi"_s, {3, 4}, yetkisiz);
        satir("dealer, another's footer", bayi, u"SiparisAytintisiDip"_s, {0, 4}, yetkisiz);
        // A missing order is refused with the same message as another account's order.
        satir("dealer, no such footer", bayi, u"SiparisAytintisiDip"_s, {0, 99}, yetkisiz);
        satir("dealer, another's lines", bayi, u"TumSiparislerVer"_s, {3, 0}, yetkisiz);
        satir("dealer, another's balances", bayi, u"BakiyelerVer"_s, {3}, yetkisiz);
        satir("representative, an account he does not serve", temsilci, u"BakiyelerVer"_s, {3},
              yetkisiz);
        satir("type 2, another's balances", personel, u"BakiyelerVer"_s, {3}, {});
        satir("type 2, another's footer", personel, u"SiparisAytintisiDip"_s, {0, 4}, {});
        satir("dealer deletes another's balance", bayi, u"BakiyeDuzenle"_s,
              bakiyeParametreleri(1, 5, 3), yetkisiz);
        satir("dealer changes another's balance", bayi, u"BakiyeDegistir"_s,
              bakiyeParametreleri(1, 5, 1), yetkisiz);
        satir("dealer, no such line", bayi, u"BakiyeDuzenle"_s, bakiyeParametreleri(1, 99, 1),
              yetkisiz);
        // The dealer and the representative are refused with different messages.
        satir("dealer changes his own price", bayi, u"BakiyeFiyatDegistir"_s,
              fiyatParametreleri(2, 1, 0), personelIcin);
        satir("representative changes a price", temsilci, u"BakiyeFiyatDegistir"_s,
              fiyatParametreleri(2, 1, 0), u"yalnızca yetkili personel"_s);
        satir("dealer deletes his own balance", bayi, u"BakiyeDuzenle"_s,
              bakiyeParametreleri(1, 2, 2), {}, 1);
        satir("dealer lowers his own balance", bayi, u"BakiyeDegistir"_s,
              bakiyeParametreleri(2, 3, 1), {}, 1);
        satir("type 2 changes another's price", personel, u"BakiyeFiyatDegistir"_s,
              fiyatParametreleri(5, 80, 5), {}, 5);
        const std::pair<const char *, QJsonArray> oturumsuzlar[] = {
            {"OncekiSiparisler2", {1}},
            {"SiparisAyrintisi", {1, 2}},
            {"SiparisAytintisiDip", {0, 2}},
            {"TumSiparislerVer", {1, 0}},
            {"BakiyelerVer", {1}},
            {"BakiyeDuzenle", bakiyeParametreleri(1, 2, 2)},
            {"BakiyeDegistir", bakiyeParametreleri(1, 2, 1)},
            {"BakiyeFiyatDegistir", fiyatParametreleri(2, 1, 0)},
        };
        // Every method without a session is refused with the same message and no record.
        for (const auto &[metot, p] : oturumsuzlar)
            QTest::addRow("no session, %s", metot)
                << QString() << QString::fromLatin1(metot) << p << oturumsuz << 0;
    }
    void yetkiler()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        QFETCH(QString, hata);
        QFETCH(int, kaydeden);
        TEST_DEPOSU(depo, u"sqlite"_s);
        gecmisKur(*veritabaniAc(depo.adres()));
        Sunucu s(depo.adres());
        // The store's hash before the call, compared after it.
        const QByteArray oncesi = s.satirlarinOzeti();

        QString cevap;
        // The reply value is not checked here; only the error and the store's state are.
        s.cagir(metot, parametreler, s.oturum(kullanici), &cevap);
        if (hata.isEmpty()) {
            QVERIFY2(cevap.isEmpty(), qPrintable(cevap));
        } else {
            // A refusal must name the method, carry the expected fragment and leave the hash
            // unchanged.
            QVERIFY2(cevap.startsWith(metot + u": "_s) && cevap.contains(hata), qPrintable(cevap));
            QCOMPARE(s.satirlarinOzeti(), oncesi);
        }
        if (kaydeden != 0) {
            // An accepted change alters the hash, through the line or the record count, and the
            // record carries the session's user.
            QVERIFY(s.satirlarinOzeti() != oncesi);
            QCOMPARE(vtTamsayi(s.vt()->tekDeger("SELECT kullanici_no FROM bakiye_degisiklikleri")),
                     kaydeden);
        }
    }

    // The seller's note and the staff columns follow the session's user.
    void personelGorunumuOturumaGore_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("saticiNotu");
        QTest::addColumn<double>("eldeki");
        QTest::newRow("dealer") << u"BAYI"_s << QString() << 0.0;
        // The representative gets the staff view for his home account: seller's note and the 7 in
        // stock.
        QTest::newRow("representative") << u"TEMSILCI"_s << u"Vade 60 gün"_s << 7.0;
        QTest::newRow("type 2") << u"PERSONEL"_s << u"Vade 60 gün"_s << 7.0;
    }
    void personelGorunumuOturumaGore()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, saticiNotu);
        QFETCH(double, eldeki);
        TEST_DEPOSU(depo, u"sqlite"_s);
        gecmisKur(*veritabaniAc(depo.adres()));
        Sunucu s(depo.adres());
        const std::string oturum = s.oturum(kullanici);

        const QJsonValue siparisler = s.cagir(u"OncekiSiparisler2"_s, {1}, oturum);
        // Order 2 comes first, being the newest.
        QCOMPARE(kolon(siparisler, u"IDNO"_s).first().toInt(), 2);
        QCOMPARE(kolon(siparisler, u"SATICINOTU"_s).first().toString(), saticiNotu);
        const QJsonValue dip = s.cagir(u"SiparisAytintisiDip"_s, {0, 2}, oturum);
        QCOMPARE(dip.toObject()[u"fields"_s][u"FSaticiNotu"_s].toString(), saticiNotu);
        QCOMPARE(dip.toObject()[u"fields"_s][u"FDurumu"_s].toString(), u"PARÇALI HAZIRLANDI"_s);
        const QJsonValue satirlar = s.cagir(u"SiparisAyrintisi"_s, {1, 2}, oturum);
        // The first line of order 2 and the first open balance are both item 1's line, hence the
        // same figure.
        QCOMPARE(kolon(satirlar, u"ELDEKI"_s).first().toDouble(), eldeki);
        QCOMPARE(kolon(s.cagir(u"BakiyelerVer"_s, {1}, oturum), u"ELDEKI"_s).first().toDouble(),
                 eldeki);
    }

    // Where the installation serves old clients, a call without a session reads the account it
    // names with a dealer's view, and a change acts as the user its record names, for his own
    // account only.
    void eskiIstemci()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        gecmisKur(*veritabaniAc(depo.adres()));
        GuvenlikAyarlari eski;
        // Old clients may call without a session.
        eski.eskiIstemciGirisi = true;
        Sunucu s(depo.adres(), eski);
        QString hata;
        const QJsonValue siparisler = s.cagir(u"OncekiSiparisler2"_s, {1}, {}, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // The sessionless read gets the dealer view, with the seller's note left empty.
        QCOMPARE(kolon(siparisler, u"SATICINOTU"_s).first().toString(), QString());

        QJsonArray p = bakiyeParametreleri(1, 5, 3);
        p[0] = kayit(1, 3, 2); // BAYI, claiming account 3 and type 2
        s.cagir(u"BakiyeDuzenle"_s, p, {}, &hata);
        QVERIFY2(hata.contains(yetkisiz), qPrintable(hata));
        p = bakiyeParametreleri(1, 2, 2);
        p[0] = kayit(1, 3, 2);
        s.cagir(u"BakiyeDuzenle"_s, p, {}, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(vtTamsayi(s.vt()->tekDeger("SELECT kullanici_no FROM bakiye_degisiklikleri")), 1);
    }

    // A window that shows an old list names a line that is no longer what it was.
    void eskiPencereReddedilir()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        gecmisKur(*vt);
        BakiyeIstegi i = istek(2, true, 5);
        i.stokno = 2; // line 2 is item 1's
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeSil(*vt, i));
        i = istek(2, true, 5);
        // A stock movement number other than the line's own is refused too.
        i.stokHareketi = 3;
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeSil(*vt, i));
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeSil(*vt, istek(4, true, 5))); // delivered
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, bakiyeSil(*vt, istek(99, true, 5)));
        // After four refusals the open total is still 11 and no record was written.
        QCOMPARE(sayi(*vt, "SELECT SUM(kalan) FROM siparis_satirlari"), 11);
        QCOMPARE(sayi(*vt, "SELECT COUNT(*) FROM bakiye_degisiklikleri"), 0);
    }
};

QTEST_GUILESS_MAIN(GecmisSunucusuTesti)
#include "tst_gecmissunucusu.moc"
