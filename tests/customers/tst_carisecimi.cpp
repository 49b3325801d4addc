// The customer selection window alone, on a stub shell, against the real server program over the
// selection's fixture: the status captions, searches and lists, the details panel, the choice,
// leaving without one, the reports kept in the documents folder and opened, the date dialog, and
// what a failing server leaves of the window.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/kabuk/arkaplan.h"
#include "customers/carisecimi.h"
#include "customers/seccari.h"
#include "customers/tarihsec.h"
#include "remote/sunucubaglantisi.h"
#include "tests/customers/carifiksturu.h"
#include "tests/destek/acilanadresler.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "tests/sunucu/dosyadenetimi.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// The representative of the fixture (user 2, type 1), acting for his home account.
TSonucBilgisi temsilci()
{
    TSonucBilgisi b;
    b.setSirano(2);
    b.setADI(u"TEMSILCI"_s);
    b.setCARINO(4);
    b.setcarikod(u"100.00.001"_s);
    b.setCariAdi(u"MERKEZ"_s);
    b.setMusteriTipi(1);
    b.setBILGISAYARID(u"PC-2"_s);
    b.setSIFRE(u"S"_s);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

QStringList kodlar(const BellekTablo &t)
{
    QStringList l;
    for (qsizetype i = 0; i < t.satirSayisi(); ++i)
        l << t.metin(i, t.kolonIndeksi(u"CARIKOD"));
    return l;
}

void odaklan(Tseccari &s, const QString &carikod)
{
    const BellekTablo &t = s.cariler();
    QVERIFY(s.izgara()->satiraOdaklan(t.ara(t.kolonIndeksi(u"CARIKOD"), carikod)));
}

// The selection over a session of the fixture's representative, as "Başka Cari Seç" opens it.
struct Secim
{
    Secim()
    {
        OturumuAc(oturum, temsilci());
        bilgi = oturum.bilgiKopyasi();
    }
    SunucuSureci sunucu {cariFiksturuKur};
    IstemciOrtami ortam {sunucu.port()};
    IstemciOturumu oturum;
    TSonucBilgisi bilgi;
    Tseccari pencere {oturum.bagc(), bilgi, Tseccari::Acilis::BaskaCari};
};

} // namespace

class CariSecimiTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A server that cannot be reached fails at once instead of after 5.5 s.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        BaglantiMesajiKancasiniKur(); // as the program does: a failed connection says so
    }

    // The captions: the basket count of his accounts (1), the order counts ("0" shown).
    void dugmeler()
    {
        Secim s;
        Tseccari &p = s.pencere;
        QCOMPARE(p.windowTitle(), u"Cari Seçimi"_s);
        QCOMPARE(p.durumDugmesi(1)->toolTip(),
                 u"Sipariş sepetinde \r\nstok olan carileri listeler."_s);
        QCOMPARE(p.durumDugmesi(7)->toolTip(), u"Sevk Edilen Siparişler"_s);
        p.SepetSayisiYaz();
        p.TusSonuclari();
        const QStringList beklenen {u""_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s};
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(p.durumDugmesi(n)->text(), beklenen[n]);
    }

    // A basket count of 0 leaves the basket button without a caption.
    void bosSepet()
    {
        Secim s;
        s.sunucu.vt()->yurut("DELETE FROM sepet");
        s.pencere.durumDugmesi(1)->setText(u"x"_s);
        s.pencere.SepetSayisiYaz();
        QCOMPARE(s.pencere.durumDugmesi(1)->text(), QString());
    }

    // Searches and lists; the details of the focused row; the panel hidden without one.
    void aramaVeBilgiler()
    {
        Secim s;
        Tseccari &p = s.pencere;
        QVERIFY(!p.bilgiPaneli()->isVisibleTo(&p));
        // An empty box lists all his accounts.
        p.durumDugmesi(0)->click();
        QCOMPARE(kodlar(p.cariler()),
                 (QStringList {u"100.00.001"_s, u"120.35.0001"_s, u"120.35.0002"_s}));
        QCOMPARE(p.izgara()->odakliSatir(), 0);
        QVERIFY(p.bilgiPaneli()->isVisibleTo(&p));
        QCOMPARE(p.izgara()->altBilgiMetni(u"CARIKOD"), u"3"_s);

        QTest::keyClicks(p.araedit(), u"ege"_s);
        QCOMPARE(p.araedit()->text(), u"EGE"_s);
        QTest::keyClick(p.araedit(), Qt::Key_Return);
        QCOMPARE(kodlar(p.cariler()), QStringList {u"120.35.0002"_s});
        QCOMPARE(p.araedit()->selectedText(), u"EGE"_s);
        QCOMPARE(p.bilgi(u"Cari Adı:"_s), u"EGE OTO"_s);
        QCOMPARE(p.bilgi(u"Bakiye:"_s), u"100,00 A"_s);
        QCOMPARE(p.bilgi(u"Adres:"_s), u"\n\n/MANİSA"_s);
        QCOMPARE(p.bilgi(u"Telefon:"_s), u"0236 111 22 33\n"_s);
        QCOMPARE(p.bilgi(u"Vade (Gün):"_s), u"30"_s);

        // "Tüm Carileri Listeler" empties the box first.
        p.durumDugmesi(0)->click();
        QCOMPARE(p.araedit()->text(), QString());
        QCOMPARE(p.cariler().satirSayisi(), 3);

        // A list by state; no row: no panel.
        p.DurumListesiGetir(2);
        QCOMPARE(kodlar(p.cariler()), QStringList {u"120.35.0001"_s});
        QCOMPARE(p.bilgi(u"Bakiye:"_s), u"1.180,00 B"_s);
        p.DurumListesiGetir(3);
        QCOMPARE(p.cariler().satirSayisi(), 0);
        QVERIFY(!p.bilgiPaneli()->isVisibleTo(&p));
    }

    // "Seç" writes the account into the record it was given; nothing focused does nothing.
    void secim()
    {
        Secim s;
        Tseccari &p = s.pencere;
        p.DurumListesiGetir(3); // nothing
        p.secButonu()->click();
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QCOMPARE(s.bilgi.CARINO(), 4);

        p.CarileriAra();
        odaklan(p, u"120.35.0001"_s);
        p.secButonu()->click();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(s.bilgi.CARINO(), 1);
        QCOMPARE(s.bilgi.carikod(), u"120.35.0001"_s);
        QCOMPARE(s.bilgi.CariAdi(), u"ÇAĞ OTO"_s);
        QCOMPARE(s.bilgi.ADI(), u"TEMSILCI"_s); // the rest stays
    }

    // From "Başka Cari Seç": a choice becomes the session's and the screens hear of it; leaving
    // without one keeps the account and says nothing.
    void baskaCariSec()
    {
        SunucuSureci sunucu(cariFiksturuKur);
        IstemciOrtami ortam(sunucu.port());
        IstemciOturumu oturum;
        OturumuAc(oturum, temsilci());
        SahteKabuk kabuk;
        auto *secimi = new CariSecimi(oturum, kabuk);
        QSignalSpy degisti(&oturum, &IstemciOturumu::cariDegisti);
        QSignalSpy bakiyeler(secimi, &CariSecimi::bakiyelerIstendi);

        PencereIzleyici izleyici;
        std::function<void(Tseccari &)> pencerede;
        izleyici.pencere = [&](QDialog *d) {
            if (auto *p = qobject_cast<Tseccari *>(d))
                pencerede(*p);
        };
        pencerede = [](Tseccari &p) {
            QCOMPARE(p.durumDugmesi(7)->text(), u"1"_s);
            p.CarileriAra();
            odaklan(p, u"120.35.0002"_s);
            p.BakiyeleriniGoster();
            p.vazgecButonu()->click();
        };
        emit kabuk.baskaCariSecIstendi();
        QCOMPARE(oturum.sbilgi().CARINO(), 4);
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(bakiyeler.count(), 1);
        QCOMPARE(bakiyeler.at(0).at(0).toInt(), 2);
        QVERIFY(ortam.cikislar().isEmpty());

        pencerede = [](Tseccari &p) {
            p.CarileriAra();
            odaklan(p, u"120.35.0002"_s);
            emit p.izgara()->etkinlestirildi(p.izgara()->odakliSatir()); // a double-click
        };
        emit kabuk.baskaCariSecIstendi();
        QCOMPARE(oturum.sbilgi().CARINO(), 2);
        QCOMPARE(oturum.sbilgi().CariAdi(), u"EGE OTO"_s);
        QCOMPARE(degisti.count(), 1);
    }

    // The date dialog: both days start at today, the second row is labelled "Tarih 2:" and
    // hidden for one day; closing it cancels.
    void tarihSec()
    {
        QWidget sahip;
        Ttarihsec iki(true, &sahip);
        QCOMPARE(iki.windowTitle(), u"Tarih Seç"_s);
        QCOMPARE(iki.tarih1(), QDate::currentDate());
        QCOMPARE(iki.tarih2(), QDate::currentDate());
        QCOMPARE(iki.etiket2()->text(), u"Tarih 2:"_s);
        QVERIFY(iki.windowFlags().testFlag(Qt::Tool));
        Ttarihsec tek(false, &sahip);
        QVERIFY(tek.tarihsec2()->isHidden());
        tek.tarihsec1()->setDate(QDate(2024, 3, 1));
        QCOMPARE(tek.tarih2(), QDate(2024, 3, 1));

        PencereIzleyici izleyici;
        izleyici.pencere = [](QDialog *d) { d->reject(); };
        QVERIFY(!TarihSor(&sahip, true));
        izleyici.pencere = [](QDialog *d) {
            auto *t = qobject_cast<Ttarihsec *>(d);
            QVERIFY(t);
            QCOMPARE(QApplication::focusWidget(), t->tarihsec1());
            t->tarihsec1()->setDate(QDate(2024, 1, 1));
            t->tarihsec2()->setDate(QDate(2024, 2, 1));
            t->secButonu()->click();
        };
        const std::optional<TarihAraligi> t = TarihSor(&sahip, true);
        QVERIFY(t);
        QCOMPARE(t->ilk, QDate(2024, 1, 1));
        QCOMPARE(t->son, QDate(2024, 2, 1));
    }

    // The three reports through the popup: each kept under a name of its own in the documents
    // folder, a sound PDF with the account's name and a total, opened with the desktop's program.
    void raporlar()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        Secim s;
        Tseccari &p = s.pencere;
        AcilanAdresler acilan;
        QList<QUrl> &acilanlar = acilan.adresler;
        PencereIzleyici izleyici;
        izleyici.pencere = [](QDialog *d) {
            auto *t = qobject_cast<Ttarihsec *>(d);
            QVERIFY(t);
            t->tarihsec1()->setDate(QDate(2024, 1, 1));
            t->tarihsec2()->setDate(QDate(2024, 4, 15));
            t->secButonu()->click();
        };
        const auto metni = [&](int r, int c) {
            QFile f(Tseccari::RaporDosyasi(r, c));
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            const QByteArray pdf = f.readAll();
            if (!aracla(u"qpdf"_s, {u"--check"_s, u"{}"_s}, pdf, u"rapor.pdf"_s))
                return QString();
            return aracla(u"pdftotext"_s, {u"-layout"_s, u"{}"_s, u"-"_s}, pdf, u"rapor.pdf"_s)
                .value_or(QString());
        };

        p.CarileriAra();
        odaklan(p, u"120.35.0001"_s);
        const QList<QAction *> eylemler = p.menu()->actions();
        QCOMPARE(eylemler.size(), 6);
        QCOMPARE(eylemler[0]->text(), u"Cari Özeti Göster"_s);
        eylemler[0]->trigger();
        const QString ozet = Tseccari::RaporDosyasi(6, 1);
        QVERIFY(ozet.startsWith(s.ortam.belgeler()));
        QCOMPARE(acilanlar, QList<QUrl> {QUrl::fromLocalFile(ozet)});
        QString metin = metni(6, 1);
        QVERIFY2(metin.contains(u"ÇAĞ OTO"_s), qPrintable(metin));
        QVERIFY(metin.contains(u"01.01.2024 tarihindeki bakiye: 1.000,00 (B)"_s));

        // The table is the session's account's (the home account here), whatever row is focused.
        eylemler[4]->trigger();
        QCOMPARE(acilanlar.last(), QUrl::fromLocalFile(Tseccari::RaporDosyasi(7, 4)));
        QVERIFY(metni(7, 4).contains(u"Cari Alış Satış Tablosu: 100.00.001 MERKEZ"_s));

        eylemler[5]->trigger();
        QCOMPARE(acilanlar.last(), QUrl::fromLocalFile(Tseccari::RaporDosyasi(6, 0)));
        metin = metni(6, 0);
        QVERIFY2(metin.contains(u"ÇAĞ OTO"_s) && metin.contains(u"TOPLAM"_s), qPrintable(metin));
        QCOMPARE(acilanlar.size(), 3);
        // Report 7 of account 12 and report 6 of account 13 no longer share a file.
        QVERIFY(Tseccari::RaporDosyasi(7, 12) != Tseccari::RaporDosyasi(6, 13));

        // A report the server refuses: its message, no file, nothing opened.
        izleyici.pencere = nullptr;
        p.RaporGoster(7, 3, u"."_s, QDate(2024, 1, 1), QDate(2024, 1, 1));
        QVERIFY(!QFile::exists(Tseccari::RaporDosyasi(7, 3)));
        QCOMPARE(acilanlar.size(), 3);
        QVERIFY(izleyici.gorulenler.last().contains(u"yetkiniz yok"_s));
    }

    // A server gone: the calls say so, the window keeps its rows and stays open; a report is not
    // opened, not even an older one.
    void sunucuYok()
    {
        Secim s;
        Tseccari &p = s.pencere;
        AcilanAdresler acilan;
        QList<QUrl> &acilanlar = acilan.adresler;
        p.CarileriAra();
        QCOMPARE(p.cariler().satirSayisi(), 3);
        QDir().mkpath(s.ortam.belgeler());
        QFile eski(Tseccari::RaporDosyasi(6, 0));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("%PDF-eski");
        eski.close();

        s.sunucu.durdur();
        PencereIzleyici izleyici;
        p.araedit()->setText(u"EGE"_s);
        p.CarileriAra();
        p.DurumListesiGetir(2);
        p.RaporGoster(6, 0, u"."_s, QDate(2024, 1, 1), QDate(2024, 1, 1));
        QCOMPARE(izleyici.gorulenler.size(), 3);
        for (const QString &m : std::as_const(izleyici.gorulenler))
            QVERIFY2(m.startsWith(u"Hata: "_s), qPrintable(m));
        QCOMPARE(p.cariler().satirSayisi(), 3);
        QVERIFY(acilanlar.isEmpty());
        QVERIFY(p.isEnabled());
        QCOMPARE(p.result(), 0);
    }
};

QTEST_MAIN(CariSecimiTesti)
#include "tst_carisecimi.moc"
