// The catalogue searched in memory: the same answers as the store's on a demo
// catalogue, the code that matched, and a new copy read when the catalogue
// changes (SQLite, and two servers on one PostgreSQL).
#include <QRandomGenerator>
#include <QTest>

#include "remote/jsonyazici.h"
#include "remote/tablojson.h"
#include "sunucu/demo/demoveri.h"
#include "sunucu/katalog.h"
#include "sunucu/katalogbellegi.h"
#include "sunucu/sema.h"
#include "tests/catalog/katalogfiksturu.h"
#include "tests/sunucu/testdeposu.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

std::string deposundan(Veritabani &vt, const QString &metin, int carino, bool personel)
{
    JsonYazici y;
    tabloYaz(y, stokAra(vt, metin, carino, personel));
    return y.al();
}

// Search texts of every kind, taken from the catalogue: codes as stored, with
// other separators, in lower case and cut short; OEM numbers and barcodes,
// whole and cut; description words, whole, cut, in another order, in lower
// case; and texts that find nothing or everything.
QStringList aramaMetinleri(Veritabani &vt)
{
    QStringList m = {u"FREN BALATASI"_s,
                     u"FILTRESI"_s,
                     u"BALATASI RENAULT"_s,
                     u"a b c"_s,
                     u"  ab  "_s,
                     u"- - -"_s,
                     u"0 986"_s,
                     u"X Y Z FREN"_s,
                     u"çğıöşü"_s,
                     u"A FREN"_s,
                     u"ON"_s,
                     u"F I L"_s,
                     u"8691"_s,
                     u"ÖN TAKIM ARKA"_s,
                     u"FR FR FR FR FR FR FR"_s};
    QRandomGenerator r(20261213);
    const auto kes = [&](const QString &s) {
        return s.left(int(3 + r.bounded(std::max<qsizetype>(1, s.size() - 2))));
    };
    VtKomutu &s = vt.sorgula("SELECT finishkod, ureticikodu, oemno, adi FROM stoklar"
                             " WHERE stokno % 53 = 0 ORDER BY stokno");
    while (s.sonraki()) {
        const QString kod = s.metin(0), adi = s.metin(3);
        m << kod << QString(kod).replace(u'-', u' ').replace(u'.', u'/') << kod.toLower()
          << kes(kodAnahtari(kod)) << s.metin(1) << s.metin(2) << kes(s.metin(2));
        const QStringList kelimeler = adi.split(u' ', Qt::SkipEmptyParts);
        m << kelimeler.first() << kelimeler.mid(0, 2).join(u' ') << adi.toLower()
          << kes(kelimeler.first()) + u' ' + kes(kelimeler.last())
          << kelimeler.last() + u' ' + kelimeler.first();
    }
    VtKomutu &o = vt.sorgula("SELECT o.oemno, b.barkod FROM stok_oemleri o"
                             " JOIN barkodlar b ON b.stokno = o.stokno"
                             " WHERE o.stokno % 97 = 0 ORDER BY o.stokno, o.sira, b.barkodno");
    while (o.sonraki())
        m << o.metin(0) << kes(o.metin(0)) << o.metin(1) << o.metin(1).left(9);
    m.removeDuplicates();
    return m;
}

} // namespace

class KatalogBellegiTesti final : public QObject
{
    Q_OBJECT

private slots:
    // A dealer with brand discounts and a representative's staff view, every
    // search answered byte for byte as the store answers it.
    void deposuylaAyni()
    {
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        semayiGuncelle(*vt);
        DemoAyarlari ayar;
        ayar.stokSayisi = 3000;
        ayar.bugun = QDate(2026, 12, 1);
        demoVeriUret(*vt, ayar);
        const int carino =
            int(vtTamsayi(vt->tekDeger("SELECT carino FROM cari_indirimleri ORDER BY carino")));
        QVERIFY(carino > 0);
        const auto goruntu = KatalogGoruntusu::oku(*vt);
        QCOMPARE(goruntu->kalemSayisi(), std::size_t(3000));

        const QStringList metinler = aramaMetinleri(*vt);
        QVERIFY2(metinler.size() >= 300, qPrintable(QString::number(metinler.size())));
        int bulan = 0;
        for (const QString &metin : metinler) {
            for (const bool personel : {false, true}) {
                const std::string beklenen = deposundan(*vt, metin, carino, personel);
                const std::string bellekten = goruntu->stokAra(*vt, metin, carino, personel);
                QVERIFY2(bellekten == beklenen,
                         qPrintable(u"'%1' (personel %2)"_s.arg(metin).arg(personel)));
            }
            bulan += !goruntu->sec(aramaIstegi(metin)).empty();
        }
        // The texts are no empty set: most find something.
        QVERIFY2(bulan > metinler.size() * 3 / 4, qPrintable(QString::number(bulan)));
    }

    // Each row knows which code brought it: the reply can say so.
    void eslesenKod_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<int>>("stoknolar");
        QTest::addColumn<QList<int>>("kaynaklar");
        const auto k = [](KodKaynagi kaynak) { return int(kaynak); };
        QTest::newRow("OEM exact, own code prefix")
            << u"0986-494-104"_s << QList<int> {1, 4}
            << QList<int> {k(KodKaynagi::Oem), k(KodKaynagi::Kod)};
        QTest::newRow("second barcode")
            << u"4050000000013"_s << QList<int> {1} << QList<int> {k(KodKaynagi::Barkod)};
        QTest::newRow("manufacturer code")
            << u"21.1111.2222-3"_s << QList<int> {2} << QList<int> {k(KodKaynagi::UreticiKodu)};
        QTest::newRow("item's OEMNO")
            << u"7701208265"_s << QList<int> {1} << QList<int> {k(KodKaynagi::OemNo)};
        QTest::newRow("words") << u"FREN BALATASI"_s << QList<int> {4, 1}
                               << QList<int> {k(KodKaynagi::Aciklama), k(KodKaynagi::Aciklama)};
    }
    void eslesenKod()
    {
        QFETCH(QString, metin);
        TEST_DEPOSU(depo, u"sqlite"_s);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        const auto goruntu = KatalogGoruntusu::oku(*vt);
        QList<int> stoknolar, kaynaklar;
        for (const SecilenStok &s : goruntu->sec(aramaIstegi(metin))) {
            stoknolar << int(goruntu->stokno(s.kalem));
            kaynaklar << int(s.kaynak);
            if (s.grup < 2) // the key that matched: the text's own, or one it begins
                QVERIFY(goruntu->eslesenAnahtar(s.anahtar).starts_with(
                    kodAnahtari(metin).toStdString()));
            else
                QCOMPARE(s.anahtar, yokAnahtar);
        }
        QTEST(stoknolar, "stoknolar");
        QTEST(kaynaklar, "kaynaklar");
    }

    // Every write to the catalogue moves its version, whoever writes.
    void surumArtar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QByteArray>("sql");
        for (const QString &tur : {u"sqlite"_s, u"postgresql"_s}) {
            const auto satir = [&](const char *ad, const char *sql) {
                QTest::addRow("%s %s", qPrintable(tur), ad) << tur << QByteArray(sql);
            };
            satir("new item",
                  "INSERT INTO stoklar (stokno, finishkod, adi) VALUES (50, 'YENI-1', 'YENİ')");
            satir("price", "UPDATE stoklar SET fiyat = 120 WHERE stokno = 1");
            satir("OEM number", "UPDATE stok_oemleri SET oemno = '1' WHERE stokno = 2");
            satir("barcode", "DELETE FROM barkodlar WHERE barkodno = 4");
        }
    }
    void surumArtar()
    {
        QFETCH(QString, tur);
        QFETCH(QByteArray, sql);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        const qint64 once = katalogSurumu(*vt);
        vt->yurut(sql.toStdString());
        QVERIFY(katalogSurumu(*vt) > once);
        // A write elsewhere does not.
        const qint64 sonra = katalogSurumu(*vt);
        vt->yurut("UPDATE cariler SET indirim = 12 WHERE carino = 1");
        QCOMPARE(katalogSurumu(*vt), sonra);
        katalogDiziniKur(*vt);
        QVERIFY(katalogSurumu(*vt) > sonra);
    }

    // Servers on one store each read the changed catalogue again; a search
    // holding the old copy keeps it.
    void degisinceYenidenOkunur_data() { DepoTurleri(); }
    void degisinceYenidenOkunur()
    {
        QFETCH(QString, tur);
        TEST_DEPOSU(depo, tur);
        auto vt = veritabaniAc(depo.adres());
        katalogKur(*vt);
        KatalogBellegi bir(depo.adres(), 20ms), iki(depo.adres(), 20ms);
        KatalogBellegi yavas(depo.adres(), 1h); // reads its first copy, then looks no more
        QTRY_VERIFY(bir.goruntu() && iki.goruntu() && yavas.goruntu());
        const auto eski = bir.goruntu();
        const auto bulunan = [](const KatalogBellegi &k) {
            return k.goruntu()->sec(aramaIstegi(u"AMORTISOR"_s)).size();
        };
        QCOMPARE(bulunan(bir), std::size_t(0));
        QCOMPARE(bir.guncelGoruntu(*vt), eski);

        vt->yurut("INSERT INTO stoklar (stokno, finishkod, adi) VALUES (60, 'AM-1', "
                  "'AMORTİSÖR ÖN SAĞ')");
        // Until a new copy is read, the old one is not current: searches go to the store.
        QVERIFY(yavas.goruntu());
        QCOMPARE(yavas.guncelGoruntu(*vt), nullptr);
        QTRY_COMPARE(bulunan(bir), std::size_t(1));
        QTRY_COMPARE(bulunan(iki), std::size_t(1));
        QCOMPARE(bir.guncelGoruntu(*vt), bir.goruntu());
        QCOMPARE(eski->sec(aramaIstegi(u"AMORTISOR"_s)).size(), std::size_t(0));
        QCOMPARE(bir.goruntu()->surum(), katalogSurumu(*vt));
    }
};

QTEST_GUILESS_MAIN(KatalogBellegiTesti)
#include "tst_katalogbellegi.moc"
