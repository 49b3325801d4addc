// The road of one order, end to end: the real dotezmar-sunucu on a fresh demo
// database, the real main window (offscreen); the demo dealer logs in
// through the login dialog, searches, puts an item into the basket, chooses
// delivery, shipping type and carrier, sends, confirms, and the order is in
// the database while the basket is empty.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "app/ekranlar.h"
#include "app/girisformu.h"
#include "app/kabuk/arkaplan.h"
#include "app/sekmeler.h"
#include "app/unit1.h"
#include "catalog/katalog.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stokayarintiu.h"
#include "catalog/stoklistesi.h"
#include "orders/ayrinti_siparis.h"
#include "orders/bakiyesiparisler.h"
#include "orders/siparisdurumlari.h"
#include "orders/siparisgecmisi.h"
#include "orders/siparissatirlari.h"
#include "orders/tumsiparisler.h"
#include "ortak/bicim.h"
#include "sunucu/veritabani.h"
#include "tests/destek/klavye.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sunucuortami.h"
#include "tests/e2e/acilis.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

qint64 tamsayi(Veritabani &vt, std::string_view sql, qint64 deger)
{
    return vtTamsayi(vt.tekDeger(sql, deger));
}

} // namespace

class SiparisYoluTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // As the program does: calls of the UI thread keep the window alive.
        AgBeklemesiKancalariniKur();
    }

    void birSiparisinYolu()
    {
        SunucuSureci sunucu(SunucuSureci::Demo {});
        IstemciOrtami ortam(sunucu.port());
        KimlikOkuyucuKur([] { return u"DEMO-BAYI-0"_s; });
        const auto kimlikGeri = qScopeGuard([] { KimlikOkuyucuKur({}); });
        auto vt = sunucu.vt();
        const qint64 carino = vtTamsayi(vt->tekDeger(
            "SELECT k.carino FROM kullanicilar k JOIN bilgisayarlar b ON b.kullanici_no = k.sirano"
            " WHERE b.bilgisayar_id = 'DEMO-BAYI-0'"));
        const qint64 oncekiSiparisler =
            tamsayi(*vt, "SELECT COUNT(*) FROM siparisler WHERE carino = ?", carino);

        // The dealer logs in through the login dialog; every message is recorded.
        PencereIzleyici izleyici;
        QStringList &mesajlar = izleyici.gorulenler;
        std::function<void(QDialog *)> pencere;
        AcilisiGec(izleyici, u"BAYI0"_s, u"DEMO0"_s, pencere);
        TForm1 form;
        QVERIFY2(ortam.cikislar().isEmpty(), "the login ended the program");
        QCOMPARE(form.sbilgi().ADI(), u"BAYI0"_s);
        form.Goster();

        // A description typed with Turkish letters in lower case.
        StokListesi *liste = form.katalog()->stokListesi();
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        yaz(form.araedit(), u"fren balatası"_s);
        QTest::keyClick(form.araedit(), Qt::Key_Return);
        QVERIFY(bitti.wait(30000));
        const BellekTablo &stok = form.katalog()->stokListesi()->stok();
        QVERIFY(stok.satirSayisi() > 10);
        for (qsizetype i = 0; i < stok.satirSayisi(); ++i)
            QVERIFY(stok.metin(i, stok.kolonIndeksi(u"ADI")).startsWith(u"FREN BALATASI"_s));
        QCOMPARE(form.sayfaKontrolu()->dugme(int(Sekme::StokListesi))->rozet(),
                 int(stok.satirSayisi()));
        EkranGoruntusuAl(&form, "stok");

        // An OEM number of the catalogue, typed with other separators.
        VtKomutu &oem =
            vt->sorgula("SELECT stokno, oemno FROM stok_oemleri WHERE oemno LIKE '% % %'"
                        " AND stokno IN (SELECT stokno FROM stoklar WHERE aktif = 1)"
                        " ORDER BY stokno LIMIT 1");
        QVERIFY(oem.sonraki());
        const qint64 stokno = oem.tamsayi(0);
        const QString yazilan = oem.metin(1).replace(u' ', u'-');
        while (oem.sonraki()) { }
        form.araedit()->clear();
        yaz(form.araedit(), yazilan);
        form.araButonu()->click();
        QVERIFY(bitti.wait(30000));
        QVERIFY(stok.satirSayisi() >= 1);
        QCOMPARE(stok.tamsayi(0, stok.kolonIndeksi(u"STOK_STOKNO")), stokno);

        // Enter on the row opens the editor; the quantity becomes 4.
        double editordekiFiyat = 0;
        pencere = [&](QDialog *d) {
            auto *e = qobject_cast<Tstokayarinti *>(d);
            QVERIFY(e);
            editordekiFiyat = e->birimfiyat()->deger();
            e->adet()->selectAll();
            QTest::keyClicks(e->adet(), u"4"_s);
            EkranGoruntusuAl(e, "sepetsatiri");
            QTest::keyClick(e->adet(), Qt::Key_Return);
        };
        VeriIzgarasi *izgara = liste->izgara();
        QVERIFY(izgara->satiraOdaklan(0));
        izgara->gorunum()->setFocus();
        QTest::keyClick(izgara->gorunum(), Qt::Key_Return);
        QVERIFY(mesajlar.contains(u"Sepete Ekle"_s));
        QVERIFY(editordekiFiyat > 0);

        // The basket tab shows the line with the server's amounts.
        form.sekmeyeGec(Sekme::Sepet);
        const BellekTablo &sepet = form.katalog()->sepetGorunumu()->sepet();
        const qsizetype satir = sepet.ara(sepet.kolonIndeksi(u"STOKNO"), stokno);
        QVERIFY(satir >= 0);
        const auto hucre = [&](QStringView alan) {
            return sepet.sayi(satir, sepet.kolonIndeksi(alan));
        };
        QCOMPARE(hucre(u"MIKTAR"), 4.0);
        QCOMPARE(hucre(u"BIRIMFIYAT"), editordekiFiyat);
        QCOMPARE(hucre(u"TUTAR"), IkiHaneyeYuvarla(4 * editordekiFiyat));
        QCOMPARE(hucre(u"NETTUTAR"), IkiHaneyeYuvarla(hucre(u"TUTAR") - hucre(u"INDIRIMTUTAR")));
        QCOMPARE(hucre(u"VERGITUTARI"), IkiHaneyeYuvarla(hucre(u"NETTUTAR") * hucre(u"KDV") / 100));
        SepetGorunumu *s = form.katalog()->sepetGorunumu();
        QCOMPARE(s->izgara()->gorunenSatirSayisi(), int(sepet.satirSayisi()));
        const qsizetype satirSayisi = sepet.satirSayisi();

        // Delivery, shipping type and carrier, a note; send and confirm.
        s->teslimDurumu()->findChildren<QRadioButton *>().at(0)->click();
        s->kargoTurleri()->findChildren<QRadioButton *>().at(2)->click();
        QVERIFY(s->kargocombo()->count() > 1);
        s->kargocombo()->setCurrentIndex(1);
        emit s->kargocombo()->activated(1);
        s->aciklamagir()->setPlainText(u"Uçtan uca sınama siparişi"_s);
        EkranGoruntusuAl(&form, "sepet");
        const QString sepetinToplami = s->toplamEtiketi(4)->text();
        pencere = [](QDialog *d) { d->accept(); };
        s->gonderDugmesi()->click();
        QCOMPARE(mesajlar.takeLast(), u"Bilgi: Siparişiniz Gönderildi !"_s);
        QCOMPARE(mesajlar.takeLast(), u"Sipariş Onay"_s);
        QCOMPARE(sepet.satirSayisi(), 0);

        // The order is in the database with every line; the basket is empty.
        QCOMPARE(tamsayi(*vt, "SELECT COUNT(*) FROM siparisler WHERE carino = ?", carino),
                 oncekiSiparisler + 1);
        const qint64 idno =
            tamsayi(*vt, "SELECT MAX(idno) FROM siparisler WHERE carino = ?", carino);
        QCOMPARE(tamsayi(*vt, "SELECT COUNT(*) FROM siparis_satirlari WHERE idno = ?", idno),
                 qint64(satirSayisi));
        VtKomutu &k = vt->sorgula(
            "SELECT miktar, birimfiyat FROM siparis_satirlari WHERE idno = ? AND stokno = ?", idno,
            stokno);
        QVERIFY(k.sonraki());
        QCOMPARE(k.ondalik(0), 4.0);
        QCOMPARE(k.ondalik(1), editordekiFiyat);
        while (k.sonraki()) { }
        QCOMPARE(vtMetin(vt->tekDeger("SELECT verenin_notu FROM siparisler WHERE idno = ?", idno)),
                 u"Uçtan uca sınama siparişi"_s);
        QCOMPARE(tamsayi(*vt, "SELECT kargo_turu FROM siparisler WHERE idno = ?", idno), 3);
        QCOMPARE(tamsayi(*vt, "SELECT COUNT(*) FROM sepet WHERE carino = ?", carino), 0);

        // The order is in the order-status tab, newest first, received. (The demo's orders of
        // today are spread over the working day, so before its end some are later than this one.)
        SiparisGecmisi *gecmis = form.ekranlar().siparisGecmisi;
        SiparisDurumlari *durumlar = gecmis->siparisDurumlari();
        QSignalSpy yuklendi(durumlar, &SiparisDurumlari::yuklendi);
        form.sekmeyeGec(Sekme::Onceki);
        QVERIFY(yuklendi.wait(30000));
        const BellekTablo &oncekiler = durumlar->oncekiler();
        QCOMPARE(oncekiler.satirSayisi(), oncekiSiparisler + 1);
        const int tarihKolonu = oncekiler.kolonIndeksi(u"TARIH");
        for (qsizetype i = 1; i < oncekiler.satirSayisi(); ++i)
            QVERIFY(oncekiler.zaman(i - 1, tarihKolonu) >= oncekiler.zaman(i, tarihKolonu));
        const qsizetype yeniSiparis = oncekiler.ara(oncekiler.kolonIndeksi(u"IDNO"), idno);
        QVERIFY(yeniSiparis >= 0);
        QCOMPARE(oncekiler.metin(yeniSiparis, oncekiler.kolonIndeksi(u"DURUM")), u"ALINDI"_s);
        EkranGoruntusuAl(&form, "siparisdurumlari");

        // Its detail: the lines sent and the totals the basket showed.
        pencere = [&](QDialog *d) {
            auto *a = qobject_cast<Tayrinti_siparis *>(d);
            QVERIFY(a);
            QCOMPARE(a->sepet().satirSayisi(), satirSayisi);
            QCOMPARE(a->altPanel()->bilgi(0)->text(), u"ALINDI"_s);
            QCOMPARE(a->altPanel()->toplam(4)->text(), sepetinToplami);
            QCOMPARE(a->altPanel()->mesajiniz()->toPlainText(), u"Uçtan uca sınama siparişi"_s);
            d->reject();
        };
        QVERIFY(durumlar->izgara()->satiraOdaklan(yeniSiparis));
        durumlar->SiparisiIncele();
        QCOMPARE(mesajlar.takeLast(), u"Sipariş Ayrıntısı"_s);

        // An older order, partly delivered, with the distributor's note.
        const qint64 parcali =
            tamsayi(*vt,
                    "SELECT MIN(s.idno) FROM siparisler s WHERE s.carino = ? AND s.alan_notu <> ''"
                    " AND (SELECT COUNT(*) FROM siparis_satirlari l WHERE l.idno = s.idno) > 2"
                    " AND EXISTS (SELECT 1 FROM siparis_satirlari l WHERE l.idno = s.idno"
                    "             AND l.teslimedilen > 0 AND l.kalan > 0)",
                    carino);
        QVERIFY(parcali > 0);
        pencere = [&](QDialog *d) {
            auto *a = qobject_cast<Tayrinti_siparis *>(d);
            QVERIFY(a);
            QVERIFY(!a->altPanel()->alaninNotu()->toPlainText().isEmpty());
            EkranGoruntusuAl(a, "siparisayrintisi");
            d->reject();
        };
        gecmis->SiparisiIncele(int(parcali));
        QCOMPARE(mesajlar.takeLast(), u"Sipariş Ayrıntısı"_s);

        // The stock list's "Siparişleri Göster" lists the item's order lines, the new one first.
        form.sekmeyeGec(Sekme::StokListesi);
        QVERIFY(izgara->satiraOdaklan(0));
        pencere = [&](QDialog *d) {
            auto *t = qobject_cast<Ttumsiparisler *>(d);
            QVERIFY(t);
            QCOMPARE(t->stokno(), int(stokno));
            const BellekTablo &satirlar = t->bakiyesepet();
            QVERIFY(satirlar.satirSayisi() >= 1);
            QCOMPARE(satirlar.tamsayi(0, satirlar.kolonIndeksi(u"IDNO")), idno);
            d->reject();
        };
        liste->siparisleriGosterEylemi()->trigger();
        QCOMPARE(mesajlar.takeLast(), u"Sipariş Hareketleri"_s);
        // and its "Sipariş Bakiyeleriniz" the open lines, the new order's among them.
        pencere = [&](QDialog *d) {
            auto *b = qobject_cast<Tbakiyesiparisler *>(d);
            QVERIFY(b);
            QCOMPARE(b->acilis(), BakiyeAcilisi::Modal);
            const BellekTablo &acik = b->bakiyesepet();
            QVERIFY(acik.ara(acik.kolonIndeksi(u"IDNO"), idno) >= 0);
            d->reject();
        };
        liste->siparisBakiyeleriEylemi()->trigger();
        QCOMPARE(mesajlar.takeLast(), u"Bakiye Siparişler"_s);

        // The balances tab: the new order's line is open.
        form.sekmeyeGec(Sekme::Bakiyeler);
        Tbakiyesiparisler *bakiyeler = gecmis->bakiyeler();
        const BellekTablo &acik = bakiyeler->bakiyesepet();
        const qsizetype yeniSatir = acik.ara(acik.kolonIndeksi(u"IDNO"), idno);
        QVERIFY(yeniSatir >= 0);
        QVERIFY(bakiyeler->izgara()->satiraOdaklan(yeniSatir));
        QCOMPARE(bakiyeler->altPanel()->bilgi(0)->text(), u"ALINDI"_s);
        EkranGoruntusuAl(&form, "bakiyeler");
    }
};

QTEST_MAIN(SiparisYoluTesti)
#include "tst_siparisyolu.moc"
