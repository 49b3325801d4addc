// The staff's customer selection on the server: which accounts a representative and a staff
// member see, the search, the lists by state and their counts, the three reports read back as
// text, and the rights of the methods tried through the real server program as a caller would.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "remote/giris.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "sunucu/cariler.h"
#include "sunucu/dagitici.h"
#include "sunucu/pdfbelgesi.h"
#include "tests/customers/carifiksturu.h"
#include "tests/sunucu/dosyadenetimi.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;

namespace {

// The CARIKOD of every row, in the order the server returned them.
QStringList kodlar(const BellekTablo &t)
{
    QStringList l;
    for (qsizetype i = 0; i < t.satirSayisi(); ++i)
        l << t.metin(i, t.kolonIndeksi(u"CARIKOD"));
    return l;
}

// Finds the row of the given account code; an account that is not in the table gives an invalid
// QVariant, so the comparison fails instead of reading some other row.
QVariant hucre(const BellekTablo &t, const QString &kod, QStringView alan)
{
    const qsizetype satir = t.ara(t.kolonIndeksi(u"CARIKOD"), kod);
    return satir < 0 ? QVariant() : t.deger(satir, t.kolonIndeksi(alan));
}

// The text of a PDF (pdftotext, layout kept), after qpdf found it sound.
QString pdfMetni(const QByteArray &pdf)
{
    // An empty string when qpdf's check fails, so a broken PDF also fails every contains check on
    // its text.
    if (!aracla(u"qpdf"_s, {u"--check"_s, u"{}"_s}, pdf, u"rapor.pdf"_s))
        return {};
    return aracla(u"pdftotext"_s, {u"-layout"_s, u"{}"_s, u"-"_s}, pdf, u"rapor.pdf"_s)
        .value_or(QString());
}

RaporIstegi rapor(int no, int carino, QDate gun, QDate son = {})
{
    // "." as the representative's name asks for all representatives; without an end day, the
    // request covers the single day given.
    return {no, carino, u"."_s, gun, son.isValid() ? son : gun};
}

} // namespace

class CarilerSunucusuTesti final : public QObject
{
    Q_OBJECT

private slots:
    // Turkish becomes the default locale for the whole run; the report checks expect Turkish forms
    // such as 1.500,00 and Ocak 2024.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void cleanupTestCase() { yaziOnbellekleriniBosalt(); }

    // Who sees which accounts, and the search over code, name, city, phone and tax number.
    void arama_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("kullanici");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            const auto satir = [&](const char *ad, int kullanici, const QString &aranan,
                                   const QStringList &beklenen) {
                QTest::addRow("%s %s", qPrintable(tur), ad)
                    << tur << kullanici << aranan << beklenen;
            };
            // The representative: his accounts and his home account, never another's or an
            // inactive one.
            satir("representative, all", 2, {},
                  {u"100.00.001"_s, u"120.35.0001"_s, u"120.35.0002"_s});
            // A blank search lists everything the user may see; for staff that is every active
            // account.
            satir("staff, all", 3, u"  "_s,
                  {u"100.00.001"_s, u"120.06.0003"_s, u"120.35.0001"_s, u"120.35.0002"_s});
            satir("name, folded", 3, u"çağ"_s, {u"120.35.0001"_s});
            satir("name, upper", 3, u"ÇAĞ OTO"_s, {u"120.35.0001"_s});
            satir("another's account by name", 2, u"KUZEY"_s, {});
            satir("city", 3, u"izmir"_s, {u"120.35.0001"_s});
            // The phone is stored with blanks, yet the digits alone match it.
            satir("phone without blanks", 3, u"2324445566"_s, {u"120.35.0001"_s});
            // Part of a tax number is enough.
            satir("tax number", 3, u"987654"_s, {u"120.35.0002"_s});
            // Dashes in the search match the dots of a stored code.
            satir("code with other separators", 3, u"120-06"_s, {u"120.06.0003"_s});
            satir("no match", 3, u"YOK BÖYLE"_s, {});
            // The percent sign is searched as a character and matches nothing, so it is not a
            // wildcard.
            satir("wildcards are text", 3, u"%"_s, {});
        }
    }
    void arama()
    {
        QFETCH(QString, tur);
        QFETCH(int, kullanici);
        QFETCH(QString, aranan);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        // Searches as the caller that user number gives, which decides which accounts can come
        // back.
        const BellekTablo t = cariAra(*vt, *kullaniciArayani(*vt, kullanici), aranan);
        QTEST(kodlar(t), "beklenen");
    }

    // A row: the balance and its side, the representative, the basket and the orders per state.
    void satirlar_data() { DepoTurleri(); }
    void satirlar()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        // Staff with an empty search, so every active account has a row.
        const BellekTablo t = cariAra(*vt, *kullaniciArayani(*vt, 3), {});
        const QString cag = u"120.35.0001"_s, ege = u"120.35.0002"_s;
        QCOMPARE(hucre(t, cag, u"CARINO").toInt(), 1);
        QCOMPARE(hucre(t, cag, u"CARIADI").toString(), u"ÇAĞ OTO"_s);
        QCOMPARE(hucre(t, cag, u"SATICISI").toString(), u"AYŞE KAYA"_s);
        // 1,000.00 + 500.00 invoiced − 320.00 collected = 1,180.00, owed to us, so the side is B.
        QCOMPARE(hucre(t, cag, u"TLBAKIYE").toDouble(), 1180.0);
        QCOMPARE(hucre(t, cag, u"DURUM").toString(), u"B"_s);
        // EGE OTO's only movement is the 100.00 return, a credit, so the side is A; the home
        // account has no movements and no side.
        QCOMPARE(hucre(t, ege, u"TLBAKIYE").toDouble(), 100.0);
        QCOMPARE(hucre(t, ege, u"DURUM").toString(), u"A"_s);
        QCOMPARE(hucre(t, u"100.00.001"_s, u"DURUM").toString(), QString());
        // ÇAĞ OTO has one basket line (quantity 2), and SEPET shows 1.
        QCOMPARE(hucre(t, cag, u"SEPET").toInt(), 1);
        QCOMPARE(hucre(t, cag, u"ALINDI").toInt(), 1);
        QCOMPARE(hucre(t, cag, u"ONAYLANDI").toInt(), 0);
        // Order 3 of KUZEY OTO is in state 3, which the ONAYLANDI column counts.
        QCOMPARE(hucre(t, u"120.06.0003"_s, u"ONAYLANDI").toInt(), 1);
        QCOMPARE(hucre(t, cag, u"IL").toString(), u"İZMİR"_s);
        QCOMPARE(hucre(t, cag, u"VERGINO").toString(), u"1234567890"_s);
        QCOMPARE(t.kolon(t.kolonIndeksi(u"TLBAKIYE")).tip, DbxTipi::Double);
        QCOMPARE(t.kolon(t.kolonIndeksi(u"CARINO")).tip, DbxTipi::Int32);
    }

    // The lists by state and the counts on the buttons, for each caller's own accounts.
    void durumlar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("kullanici");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("beklenen");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            // State 1 stands for a filled basket: staff see both accounts that have one, in code
            // order.
            QTest::addRow("%s basket, staff", qPrintable(tur))
                << tur << 3 << 1 << QStringList {u"120.06.0003"_s, u"120.35.0001"_s};
            QTest::addRow("%s basket, representative", qPrintable(tur))
                << tur << 2 << 1 << QStringList {u"120.35.0001"_s};
            QTest::addRow("%s received", qPrintable(tur))
                << tur << 2 << 2 << QStringList {u"120.35.0001"_s};
            // The only approved order belongs to KUZEY OTO, which the representative may not see.
            QTest::addRow("%s approved, another's", qPrintable(tur))
                << tur << 2 << 3 << QStringList {};
            QTest::addRow("%s approved, staff", qPrintable(tur))
                << tur << 3 << 3 << QStringList {u"120.06.0003"_s};
            QTest::addRow("%s shipped", qPrintable(tur))
                << tur << 3 << 7 << QStringList {u"120.35.0001"_s};
            // No order is in state 6, so the list is empty and not an error.
            QTest::addRow("%s prepared", qPrintable(tur)) << tur << 3 << 6 << QStringList {};
        }
    }
    void durumlar()
    {
        QFETCH(QString, tur);
        QFETCH(int, kullanici);
        QFETCH(int, n);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        QTEST(kodlar(durumdakiCariler(*vt, *kullaniciArayani(*vt, kullanici), n)), "beklenen");
    }

    void sayilar_data() { DepoTurleri(); }
    void sayilar()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        const Arayan temsilci = *kullaniciArayani(*vt, 2), mudur = *kullaniciArayani(*vt, 3);
        QCOMPARE(doluSepetSayisi(*vt, temsilci), 1);
        // The representative sees one filled basket (ÇAĞ OTO); staff also see KUZEY OTO's.
        QCOMPARE(doluSepetSayisi(*vt, mudur), 2);
        TTusSonuclari t;
        t.setAlindi(1);
        t.setSevkEdildi(1);
        // The representative sees one order received and one shipped; staff also see KUZEY OTO's
        // approved order.
        QCOMPARE(durumSayilari(*vt, temsilci), t);
        t.setOnaylandi(1);
        QCOMPARE(durumSayilari(*vt, mudur), t);
        // States 8 and 0 are refused with MetotHatasi.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, durumdakiCariler(*vt, mudur, 8));
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, durumdakiCariler(*vt, mudur, 0));
    }

    // The account summary: details, the balance at the day, open orders and movements up to it.
    void cariOzeti()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        const Arayan mudur = *kullaniciArayani(*vt, 3);
        // Report 6 for account 1 on 10.03.2024 is that account's summary.
        const QString metin = pdfMetni(raporHazirla(*vt, mudur, rapor(6, 1, QDate(2024, 3, 10))));
        QVERIFY2(metin.contains(u"Cari Özeti: 120.35.0001 ÇAĞ OTO"_s), qPrintable(metin));
        QVERIFY(metin.contains(u"Satış Temsilcisi: AYŞE KAYA"_s));
        // Up to 10.03: both invoices, not the collection of the 15th.
        QVERIFY(metin.contains(u"10.03.2024 tarihindeki bakiye: 1.500,00 (B)"_s));
        QVERIFY(!metin.contains(u"T-1"_s));
        static const QRegularExpression toplam(
            u"TOPLAM\\s+1\\.500,00\\s+0,00\\s+1\\.500,00 \\(B\\)"_s);
        QVERIFY2(toplam.match(metin).hasMatch(), qPrintable(metin));
        // Open orders: the received one (4 × 50) and the shipped one with its open 2 × 50.
        QVERIFY(metin.contains(u"Alındı"_s));
        QVERIFY(metin.contains(u"Sevk Edildi"_s));
        // 4 × 50 of the received order plus 2 × 50 still open on the shipped one gives 300.00.
        static const QRegularExpression acik(u"TOPLAM\\s+300,00"_s);
        QVERIFY2(acik.match(metin).hasMatch(), qPrintable(metin));
    }

    // Sales, returns and collections per month; the days may come in either order.
    void alisSatis()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        const Arayan temsilci = *kullaniciArayani(*vt, 2);
        // The start day 31.03 is after the end day 01.01; the report still covers January to
        // March.
        const QString metin = pdfMetni(
            raporHazirla(*vt, temsilci, rapor(7, 1, QDate(2024, 3, 31), QDate(2024, 1, 1))));
        QVERIFY2(metin.contains(u"Cari Alış Satış Tablosu: 120.35.0001 ÇAĞ OTO"_s),
                 qPrintable(metin));
        QVERIFY(metin.contains(u"Satış Temsilcisi: AYŞE KAYA"_s));
        // For each month: sales, returns, net and collections. February has no movements but still
        // gets its row of zeros; March has the 500.00 invoice and the 320.00 collection.
        for (const char16_t *satir : {u"Ocak 2024\\s+1\\.000,00\\s+0,00\\s+1\\.000,00\\s+0,00",
                                      u"Şubat 2024\\s+0,00\\s+0,00\\s+0,00\\s+0,00",
                                      u"Mart 2024\\s+500,00\\s+0,00\\s+500,00\\s+320,00",
                                      u"TOPLAM\\s+1\\.500,00\\s+0,00\\s+1\\.500,00\\s+320,00"}) {
            QVERIFY2(QRegularExpression(QString::fromUtf16(satir)).match(metin).hasMatch(),
                     qPrintable(QString::fromUtf16(satir) + u"\n" + metin));
        }
        // A range starting in 2000 is refused.
        QVERIFY_THROWS_EXCEPTION(
            MetotHatasi,
            raporHazirla(*vt, temsilci, rapor(7, 1, QDate(2000, 1, 1), QDate(2024, 1, 1))));
        // Report 7 needs an account; 0 is refused, although report 6 accepts 0.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi,
                                 raporHazirla(*vt, temsilci, rapor(7, 0, QDate(2024, 1, 1))));
        // 5 is not a report number that is accepted.
        QVERIFY_THROWS_EXCEPTION(MetotHatasi,
                                 raporHazirla(*vt, temsilci, rapor(5, 1, QDate(2024, 1, 1))));
    }

    // What each account owes by how long it is overdue: the collection settles the oldest
    // invoice first, so at 15.04 the 1,180.00 is 680.00 of January's invoice (due 31.01, 75
    // days over) and March's 500.00 (due 30.04, not yet due).
    void alacakVadeleri()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        cariFiksturuKur(*vt);
        const QString metin =
            pdfMetni(raporHazirla(*vt, *kullaniciArayani(*vt, 2), rapor(6, 0, QDate(2024, 4, 15))));
        // Of the 1,180.00, the 500.00 that is not yet due falls in the first column and the 680.00
        // left of January's invoice (1,000.00 − 320.00) in the fifth.
        static const QRegularExpression cag(
            u"ÇAĞ OTO\\s+AYŞE KAYA\\s+1\\.180,00\\s+500,00\\s+0,00\\s+0,00\\s+680,00\\s+0,00"_s);
        QVERIFY2(cag.match(metin).hasMatch(), qPrintable(metin));
        QVERIFY(metin.contains(u"Satış Temsilcisi: AYŞE KAYA"_s));
        // EGE OTO owes nothing (we owe it) and KUZEY OTO is another representative's.
        QVERIFY(!metin.contains(u"EGE OTO"_s));
        QVERIFY(!metin.contains(u"KUZEY"_s));
        // The total counts the single account that owes anything.
        static const QRegularExpression toplam(u"TOPLAM\\s+1 cari\\s+1\\.180,00"_s);
        QVERIFY2(toplam.match(metin).hasMatch(), qPrintable(metin));

        // Staff name a representative, or "." for all; an unknown name is refused.
        const Arayan mudur = *kullaniciArayani(*vt, 3);
        RaporIstegi r = rapor(6, 0, QDate(2024, 4, 15));
        r.saticiadi = u"CAN DEMİR"_s;
        // Naming CAN DEMİR limits the report to his accounts, so ÇAĞ OTO is left out.
        QVERIFY(!pdfMetni(raporHazirla(*vt, mudur, r)).contains(u"ÇAĞ OTO"_s));
        r.saticiadi = u"KİMSE"_s;
        QVERIFY_THROWS_EXCEPTION(MetotHatasi, raporHazirla(*vt, mudur, r));
    }

    // Through the real server: staff only, only the accounts the session may act for, nothing
    // without a session, and hostile arguments answered with a message.
    void haklar()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        // The store is prepared before the server starts, and the handle is closed at the end of
        // this statement.
        cariFiksturuKur(*veritabaniAc(depo.adres()));
        QProcess sunucu;
        sunucu.setReadChannel(QProcess::StandardError);
        // Port 0 lets the system pick a free port; the server prints the address it actually
        // listens on to standard error.
        sunucu.start(
            QStringLiteral(DOTEZMAR_SUNUCU_PROGRAMI),
            {u"--dinle"_s, u"127.0.0.1:0"_s, u"--veritabani"_s, depo.adres(), u"--sessiz"_s});
        static const QRegularExpression dinliyor(u"http://127\\.0\\.0\\.1:(\\d+)/"_s);
        int port = 0;
        QString gunluk;
        // Reads standard error in 100 ms waits, up to 300 times, until the address shows up or the
        // process ends.
        for (int i = 0; i < 300 && port == 0 && sunucu.state() != QProcess::NotRunning; ++i) {
            sunucu.waitForReadyRead(100);
            gunluk += QString::fromUtf8(sunucu.readAllStandardError());
            if (const QRegularExpressionMatch m = dinliyor.match(gunluk); m.hasMatch())
                port = m.captured(1).toInt();
        }
        QVERIFY2(port > 0, qPrintable(gunluk));

        // Logs the user in on a fresh connection, then closes it; an empty name returns a
        // connection that never logged in.
        const auto baglanti = [port](const QString &kullanici) {
            auto b = std::make_unique<SunucuBaglantisi>();
            b->setHostName(u"127.0.0.1"_s);
            b->setPort(QString::number(port));
            if (!kullanici.isEmpty()) {
                const int no = kullanici == u"BAYI" ? 1 : kullanici == u"TEMSILCI" ? 2 : 3;
                b->Open();
                GirisYap(*b, u"PC-%1"_s.arg(no), kullanici, u"S"_s);
                b->Close();
            }
            return b;
        };
        // The error text of a call, empty when it went through.
        const auto hata = [](SunucuBaglantisi &b,
                             const std::function<void(TServerMethods1Client &)> &cagri) {
            b.Open();
            QString mesaj;
            try {
                TServerMethods1Client p(b);
                cagri(p);
            } catch (const UzakHata &h) {
                mesaj = h.mesaj();
            }
            b.Close();
            return mesaj;
        };
        // An empty record: what the caller may do must come from the session alone.
        const TSonucBilgisi bos;
        // 15.04.2024 as a day count from 30.12.1899 (45397), the form RaporGetir takes its dates
        // in.
        const double gun = double(QDate(1899, 12, 30).daysTo(QDate(2024, 4, 15)));
        qint64 boyut = 0;

        // A dealer is refused each of the staff methods.
        auto bayi = baglanti(u"BAYI"_s);
        for (const auto &cagri :
             std::initializer_list<std::function<void(TServerMethods1Client &)>> {
                 [&](TServerMethods1Client &p) { p.CariAra(bos, {}); },
                 [&](TServerMethods1Client &p) { p.CariSepetVer(bos, 1); },
                 [&](TServerMethods1Client &p) { p.SepetSayisi(bos); },
                 [&](TServerMethods1Client &p) { p.TusSonuclariVer(bos); },
                 [&](TServerMethods1Client &p) {
                     p.RaporGetir(6, 6, 1, 1, u"."_s, gun, gun, boyut);
                 }}) {
            QVERIFY(hata(*bayi, cagri).contains(u"yetkiniz yok"_s));
        }
        auto yabanci = baglanti({});
        // Without a login, the call returns an error of some kind.
        QVERIFY(!hata(*yabanci, [&](TServerMethods1Client &p) { p.CariAra(bos, {}); }).isEmpty());

        auto temsilci = baglanti(u"TEMSILCI"_s);
        // Whatever record he sends, he sees his accounts.
        TSonucBilgisi sahte;
        sahte.setMusteriTipi(2);
        sahte.setCARINO(3);
        BellekTablo t;
        QCOMPARE(hata(*temsilci, [&](TServerMethods1Client &p) { t = p.CariAra(sahte, {}); }),
                 QString());
        QCOMPARE(kodlar(t), (QStringList {u"100.00.001"_s, u"120.35.0001"_s, u"120.35.0002"_s}));
        // Another representative's account.
        QVERIFY(hata(*temsilci, [&](TServerMethods1Client &p) {
                    p.RaporGetir(6, 6, 2, 3, u"."_s, gun, gun, boyut);
                }).contains(u"yetkiniz yok"_s));
        // His own: a PDF of the size announced.
        QByteArray pdf;
        QCOMPARE(hata(*temsilci,
                      [&](TServerMethods1Client &p) {
                          pdf = p.RaporGetir(6, 6, 2, 1, u"."_s, gun, gun, boyut);
                      }),
                 QString());
        QVERIFY(pdf.startsWith("%PDF"));
        // The size out-parameter must equal the bytes received.
        QCOMPARE(boyut, qint64(pdf.size()));
        // Hostile arguments: a message, no crash.
        for (const auto &cagri :
             std::initializer_list<std::function<void(TServerMethods1Client &)>> {
                 [&](TServerMethods1Client &p) { p.CariSepetVer(bos, 99); },
                 [&](TServerMethods1Client &p) { p.CariSepetVer(bos, -1); },
                 [&](TServerMethods1Client &p) {
                     // Absurd dates, an unknown report number, a negative account and an unknown
                     // basket must each come back as an error message instead of a crash.
                     p.RaporGetir(6, 6, 2, 1, u"."_s, 1e300, gun, boyut);
                 },
                 [&](TServerMethods1Client &p) {
                     p.RaporGetir(7, 7, 2, 1, u"."_s, -5e300, 1e300, boyut);
                 },
                 [&](TServerMethods1Client &p) {
                     p.RaporGetir(9, 9, 2, 1, u"."_s, gun, gun, boyut);
                 },
                 [&](TServerMethods1Client &p) {
                     p.RaporGetir(6, 6, 2, -4, u"."_s, gun, gun, boyut);
                 }}) {
            QVERIFY(!hata(*temsilci, cagri).isEmpty());
        }
        // After all these errors his session still answers a plain call.
        QCOMPARE(hata(*temsilci, [&](TServerMethods1Client &p) { p.SepetSayisi(bos); }), QString());
        // Stops the server and waits up to 10 s for it to end.
        sunucu.terminate();
        sunucu.waitForFinished(10000);
    }
};

QTEST_MAIN(CarilerSunucusuTesti)
#include "tst_carilersunucusu.moc"
