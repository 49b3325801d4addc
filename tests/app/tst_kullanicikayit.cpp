/*
 * Tests the request dialog Tkullanicikayit against a real server process started from
 * GirisFiksturu. Each test points a client environment at that server's port as a given computer,
 * opens the dialog under a PencereIzleyici that records the dialogs it opens, fills the line edits
 * by object name, and reads back what the server stored in its giden_postalar table. New-user
 * requests come from Tkullanicikayit::Yeni. Password-change requests come from Ac, which fetches
 * the account's details while dolduruluyor() is true. Sounds and waits are replaced with no-ops
 * before any test runs.
 */
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/mesajkutusu.h"
#include "app/kullanicikayitu.h"
#include "remote/giris.h"
#include "remote/sunucubaglantisi.h"
#include "sunucu/sifreler.h"
#include "sunucu/veritabani.h"
#include "tests/app/girisortami.h"
#include "tests/destek/pencereizleyici.h"

using namespace Qt::StringLiterals;

namespace {

// The message shown after each send that succeeds; tests compare the recorded dialogs against it.
const QString gonderildi = u"Bilgi: İsteğiniz Gönderildi!"_s;

// Every box of the form with what a dealer might type into it.
const QList<std::pair<QString, QString>> &doluForm()
{
    // The order matters: eksikAlan walks this list and expects the form to check its required
    // boxes in the same order. The names must match the line edits' object names, or kutu returns
    // null.
    static const QList<std::pair<QString, QString>> f {
        {u"firmaadi"_s, u" ÇAĞRI OTO ŞİŞLİ "_s}, // sent as typed, blanks too
        {u"adres1"_s, u"Büyükdere Cd. No:ğ/5"_s},
        {u"adres2"_s, u"Kat: İki"_s},
        {u"ilce"_s, u"Şişli"_s},
        {u"sehir"_s, u"İstanbul"_s},
        {u"telefon"_s, u"0212 444 55 66"_s},
        {u"fax"_s, u"0212 444 55 67"_s},
        {u"vd"_s, u"Şişli V.D."_s},
        {u"vn"_s, u"9876543210"_s},
        {u"yetkili"_s, u"Gülşen Öztürk"_s},
        {u"kullaniciadi"_s, u"GÜLŞEN"_s},
        {u"sifre"_s, u"ÇIĞ1"_s},
        {u"mail"_s, u"gulsen@cagri.example"_s},
        {u"kargoambar"_s, u"Yurtiçi Kargo"_s},
    };
    return f;
}

// findChild returns nullptr when no child has this name, so a misspelt name crashes the caller
// instead of failing a check.
QLineEdit *kutu(const Tkullanicikayit &form, const QString &ad)
{
    return form.findChild<QLineEdit *>(ad);
}

// Sets every box in doluForm's order with setText, not key by key.
void doldur(Tkullanicikayit &form)
{
    for (const auto &[ad, deger] : doluForm())
        kutu(form, ad)->setText(deger);
}

// One outbox row: its subject, the ID of the sending computer, and the request fields decoded from
// the stored JSON.
struct GidenIstek
{
    QString konu;
    QString bilgisayarId;
    QJsonObject alanlar;
};

// Opens the server's database and reads every outbox row in sirano order, so index 0 is the first
// request sent. A row whose alanlar is not a JSON object decodes to an empty QJsonObject, and then
// every field lookup yields an empty string.
QList<GidenIstek> giden(const SunucuSureci &sunucu)
{
    auto vt = veritabaniAc(sunucu.veritabani());
    VtKomutu &k =
        vt->sorgula("SELECT konu, bilgisayar_id, alanlar FROM giden_postalar ORDER BY sirano");
    QList<GidenIstek> liste;
    while (k.sonraki())
        liste.append(
            {k.metin(0), k.metin(1), QJsonDocument::fromJson(k.metin(2).toUtf8()).object()});
    return liste;
}

// Writes the setup address before the connection is handed to Yeni or Ac.
struct Baglanti
{
    SunucuBaglantisi bagc;
    Baglanti() { bagc.kurulumAdresiniYaz(); }
};

} // namespace

class KullaniciKayitTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sounds are swallowed, so message boxes make no noise during the run.
        MesajSesiCaliciKur([](const QString &) {});
        // The wait hook returns at once instead of sleeping.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        BaglantiMesajiKancasiniKur();
    }

    // Every field arrives in the outbox as typed; the form stays open and may
    // send again.
    void yeniKullaniciIstegi()
    {
        SunucuSureci sunucu(GirisFiksturu);
        GirisOrtami ortam(sunucu.port(), bilinmeyenBilgisayar);
        PencereIzleyici izleyici;
        Baglanti b;
        // Given an empty TSonucBilgisi, Yeni gives a new-user request; the label shows the
        // computer ID set up by GirisOrtami.
        const auto form = Tkullanicikayit::Yeni(nullptr, b.bagc, TSonucBilgisi());
        QCOMPARE(form->windowTitle(), u"B2B İstek Formu"_s);
        QCOMPARE(form->size(), QSize(705, 514));
        QCOMPARE(form->lblid()->text(), u"Bilgisayar ID: PC-YOK"_s);
        // Ignoring the form itself leaves gorulenler with only the dialogs the form opens.
        izleyici.yokSay(form.get());
        form->open();
        doldur(*form);
        form->gonderButonu()->click();
        // The send is still running right after the click: gonderiliyor is true and Kapat is
        // disabled until the reply comes.
        QVERIFY(form->gonderiliyor());
        QVERIFY(!form->kapatButonu()->isEnabled());

        QTRY_COMPARE(izleyici.gorulenler, QStringList {gonderildi});
        QTRY_VERIFY(form->gonderButonu()->isEnabled());
        QVERIFY(form->isVisible());
        const QList<GidenIstek> istekler = giden(sunucu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].konu, u"B2B Yeni Kullanıcı İstek"_s);
        QCOMPARE(istekler[0].bilgisayarId, bilinmeyenBilgisayar);
        QCOMPARE(istekler[0].alanlar.value(u"idsi"_s).toString(), bilinmeyenBilgisayar);
        QCOMPARE(istekler[0].alanlar.value(u"baslik"_s).toString(), u"B2B Yeni Kullanıcı İstek"_s);
        // Every field as typed, but the password: the server keeps only its hash.
        for (const auto &[ad, deger] : doluForm())
            QCOMPARE(istekler[0].alanlar.value(ad).toString(), ad == u"sifre" ? QString() : deger);
        // sifreDogru checks the stored hash against the typed password, Turkish capitals included.
        QVERIFY(sifreDogru(istekler[0].alanlar.value(u"sifre_ozeti"_s).toString(), u"ÇIĞ1"_s));

        // A second click sends the same fields again and adds a second outbox row, so repeated
        // sends are not merged.
        form->gonderButonu()->click();
        QTRY_COMPARE(izleyici.gorulenler, (QStringList {gonderildi, gonderildi}));
        QTRY_COMPARE(giden(sunucu).size(), 2);
    }

    // The rows follow doluForm's order. The messages are the form's own text, double blanks
    // included. Only these nine boxes are required.
    void eksikAlan_data()
    {
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("firmaadi") << u"firmaadi"_s << u"Firma Adı boş olamaz !"_s;
        QTest::newRow("adres1") << u"adres1"_s << u"Adres boş olamaz !"_s;
        QTest::newRow("ilce") << u"ilce"_s << u"İlçe Adı boş olamaz !"_s;
        QTest::newRow("sehir") << u"sehir"_s << u"Şehir Adı boş olamaz !"_s;
        QTest::newRow("telefon") << u"telefon"_s << u"Telefon  boş olamaz !"_s;
        QTest::newRow("yetkili") << u"yetkili"_s << u"Yetkili  boş olamaz !"_s;
        QTest::newRow("kullaniciadi") << u"kullaniciadi"_s << u"Kullanıcı  boş olamaz !"_s;
        QTest::newRow("sifre") << u"sifre"_s << u"Şifre  boş olamaz !"_s;
        QTest::newRow("mail") << u"mail"_s << u"Mail  boş olamaz !"_s;
    }

    // The first empty box (blanks count as empty) gets the focus and its
    // message, and nothing is sent. The later boxes are empty too, so the
    // order of the checks shows.
    void eksikAlan()
    {
        QFETCH(QString, bos);
        QFETCH(QString, mesaj);
        SunucuSureci sunucu(GirisFiksturu);
        GirisOrtami ortam(sunucu.port(), bilinmeyenBilgisayar);
        PencereIzleyici izleyici;
        Baglanti b;
        const auto form = Tkullanicikayit::Yeni(nullptr, b.bagc, TSonucBilgisi());
        izleyici.yokSay(form.get());
        form->open();
        // sonrakiler becomes true at the box under test and stays true. For bos = "ilce":
        // firmaadi, adres1 and adres2 get their values, ilce gets two blanks, and sehir and every
        // later box stay empty. If the form checked sehir before ilce, the message would name
        // sehir instead.
        bool sonrakiler = false;
        for (const auto &[ad, deger] : doluForm()) {
            sonrakiler = sonrakiler || ad == bos;
            kutu(*form, ad)->setText(ad == bos ? u"  "_s : sonrakiler ? QString() : deger);
        }
        form->gonderButonu()->click();
        QTRY_COMPARE(izleyici.gorulenler, QStringList {u"Uyarı: "_s + mesaj});
        QCOMPARE(form->focusWidget(), kutu(*form, bos));
        // The blanks are selected, so what the user types next replaces them.
        QCOMPARE(kutu(*form, bos)->selectedText(), u"  "_s);
        QVERIFY(!form->gonderiliyor());
        QCOMPARE(giden(sunucu).size(), 0);
    }

    void istegeBagliAlanlarBosKalabilir()
    {
        SunucuSureci sunucu(GirisFiksturu);
        GirisOrtami ortam(sunucu.port(), bilinmeyenBilgisayar);
        PencereIzleyici izleyici;
        Baglanti b;
        const auto form = Tkullanicikayit::Yeni(nullptr, b.bagc, TSonucBilgisi());
        izleyici.yokSay(form.get());
        form->open();
        doldur(*form);
        // These are the five boxes missing from eksikAlan_data; left empty, they still let the
        // request through.
        for (const char *ad : {"adres2", "fax", "vd", "vn", "kargoambar"})
            kutu(*form, QString::fromLatin1(ad))->clear();
        form->gonderButonu()->click();
        QTRY_COMPARE(izleyici.gorulenler, QStringList {gonderildi});
        // value(0) gives a default GidenIstek when no row exists, so a missing row fails the
        // comparison instead of crashing.
        QCOMPARE(giden(sunucu).value(0).alanlar.value(u"kargoambar"_s).toString(), QString());
    }

    // The password-change request of a logged-in dealer starts from his account's details.
    void sifreDegistirmeIstegi()
    {
        SunucuSureci sunucu(GirisFiksturu);
        GirisOrtami ortam(sunucu.port(), bayiBilgisayari);
        PencereIzleyici izleyici;
        Baglanti b;
        // Logs ALI in over the same connection, then closes it again before the form uses b.bagc.
        QVERIFY(BaglantiKur(b.bagc, 0));
        QVERIFY(GirisYap(b.bagc, bayiBilgisayari, u"ALI"_s, u"ŞEF1"_s).kimlikDogru);
        b.bagc.Close();
        TSonucBilgisi oturum;
        oturum.setADI(u"ALI"_s);
        oturum.setCariAdi(u"ÇAĞLAR OTO YEDEK PARÇA"_s);
        // The fetch starts as soon as Ac returns: dolduruluyor is already true, and the boxes it
        // fills stay disabled until it ends.
        const auto form = Tkullanicikayit::Ac(nullptr, b.bagc, oturum);
        QCOMPARE(form->windowTitle(), u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(form->durum(), int(Tkullanicikayit::teski));
        QCOMPARE(kutu(*form, u"kullaniciadi"_s)->text(), u"ALI"_s);
        QCOMPARE(kutu(*form, u"firmaadi"_s)->text(), u"ÇAĞLAR OTO YEDEK PARÇA"_s);
        QVERIFY(form->dolduruluyor());
        QVERIFY(!kutu(*form, u"adres1"_s)->isEnabled()); // nothing typed there is overwritten
        izleyici.yokSay(form.get());
        form->open();
        // The boxes are read only after the fetch has finished.
        QTRY_VERIFY(!form->dolduruluyor());

        const QList<std::pair<QString, QString>> beklenen {
            {u"adres1"_s, u"SANAYİ SİTESİ 4. BLOK NO:12"_s},
            {u"adres2"_s, u"KAT:2"_s},
            {u"ilce"_s, u"GAZİEMİR"_s},
            {u"sehir"_s, u"İZMİR"_s},
            {u"telefon"_s, u"0232 555 66 77"_s},
            {u"fax"_s, u"0232 555 66 78"_s},
            {u"vd"_s, u"GAZİEMİR V.D."_s},
            {u"vn"_s, u"1234567890"_s},
            {u"yetkili"_s, QString()}, // not among the details the form takes
        };
        for (const auto &[ad, deger] : beklenen) {
            QCOMPARE(kutu(*form, ad)->text(), deger);
            QVERIFY(kutu(*form, ad)->isEnabled());
        }

        kutu(*form, u"yetkili"_s)->setText(u"ÖMER ÜNAL"_s);
        kutu(*form, u"sifre"_s)->setText(u"YENİ1"_s);
        kutu(*form, u"mail"_s)->setText(u"ali@caglar.example"_s);
        form->gonderButonu()->click();
        QTRY_COMPARE(izleyici.gorulenler, QStringList {gonderildi});
        const QList<GidenIstek> istekler = giden(sunucu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].konu, u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(istekler[0].alanlar.value(u"kullaniciadi"_s).toString(), u"ALI"_s);
        QCOMPARE(istekler[0].alanlar.value(u"sifre"_s).toString(), QString());
        QVERIFY(sifreDogru(istekler[0].alanlar.value(u"sifre_ozeti"_s).toString(), u"YENİ1"_s));
        // oturum carries ADI from the TSonucBilgisi passed to Ac, not the typed kullaniciadi.
        QCOMPARE(istekler[0].alanlar.value(u"oturum"_s).toString(), u"ALI"_s);
        QCOMPARE(istekler[0].alanlar.value(u"ilce"_s).toString(), u"GAZİEMİR"_s);
    }

    // Server down: the connection message once, and nothing else.
    void sunucuKapali_data()
    {
        QTest::addColumn<bool>("sifreDegistirme");
        QTest::newRow("istek gönderilirken") << false;
        QTest::newRow("cari bilgisi alınırken") << true;
    }

    // BosPort leaves no server to reach. For Yeni the failure comes at the send; for Ac it comes
    // while fetching the account's details, with nothing typed.
    void sunucuKapali()
    {
        QFETCH(bool, sifreDegistirme);
        GirisOrtami ortam(BosPort(), bayiBilgisayari);
        PencereIzleyici izleyici;
        Baglanti b;
        const auto form = sifreDegistirme ? Tkullanicikayit::Ac(nullptr, b.bagc, TSonucBilgisi())
                                          : Tkullanicikayit::Yeni(nullptr, b.bagc, TSonucBilgisi());
        izleyici.yokSay(form.get());
        form->open();
        if (!sifreDegistirme) {
            doldur(*form);
            form->gonderButonu()->click();
        }
        QTRY_VERIFY(!form->dolduruluyor() && !form->gonderiliyor());
        // A short extra wait gives a second message the chance to appear, so the comparison below
        // proves there was only one.
        QTest::qWait(50);
        QCOMPARE(izleyici.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        // After the failure the form can be used again: Gönder is enabled and the boxes are not
        // locked.
        QVERIFY(form->gonderButonu()->isEnabled());
        QVERIFY(kutu(*form, u"adres1"_s)->isEnabled());
    }
};

QTEST_MAIN(KullaniciKayitTesti)
#include "tst_kullanicikayit.moc"
