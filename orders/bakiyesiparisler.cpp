/*
 * Lists one account's open order lines and lets the user delete a balance, change its quantity or
 * change its price. BakiyeGorunumunuBul decides from the opening and customer type which columns
 * and the price action are on, and gorunumuUygula applies that in the constructor. BakiyeAlalim
 * loads bakiyesepet_, formats money, recomputes totals, shows the footer and refits the columns.
 * Each change goes through degistir, which reloads the list once the call went and then reports
 * the outcome. Moving the current row loads that line's order footer; every server call goes
 * through cagir.
 */
#include "orders/bakiyesiparisler.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "orders/bakiyedegistir.h"
#include "orders/fiyatdegistir.h"
#include "orders/siparissatirlari.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// Type 2 in Sekme: all four on. Type 3 in Modal: all off. Type 0 in Modal: only durum on.
// BaskaCari: eldeki and siparisler on for any type, durum at its default true.
BakiyeGorunumu BakiyeGorunumunuBul(BakiyeAcilisi acilis, int musteriTipi)
{
    const bool personel = musteriTipi == 1 || musteriTipi == 2;
    BakiyeGorunumu g;
    // İlk Fiyat and Fiyat Değiştir depend only on type 2, whatever the opening.
    g.ilkFiyat = musteriTipi == 2;
    switch (acilis) {
    case BakiyeAcilisi::Sekme:
        g.eldeki = g.siparisler = personel;
        g.durum = musteriTipi != 3;
        break;
    case BakiyeAcilisi::Modal:
        // Modal never sets siparisler, so the order columns stay off there.
        g.eldeki = personel;
        g.durum = musteriTipi != 3;
        break;
    case BakiyeAcilisi::BaskaCari:
        g.eldeki = g.siparisler = true;
        break;
    }
    return g;
}

namespace {

// What the actions read of the focused line.
struct BakiyeSatiri
{
    int stokno = 0;
    int sirano = 0;
    int stokHareketi = 0;
    double miktar = 0;
    double kalan = 0;
    double fiyat = 0;
    double indirim = 0;
    double kdv = 0;
    QString barkod;
};

// Reads the focused row's fields by column name, narrowing the integer ones to int.
BakiyeSatiri bakiyeSatiri(const BellekTablo &t, qsizetype satir)
{
    const auto sayi = [&](QStringView alan) { return t.sayi(satir, t.kolonIndeksi(alan)); };
    const auto tamsayi = [&](QStringView alan) {
        return static_cast<int>(t.tamsayi(satir, t.kolonIndeksi(alan)));
    };
    BakiyeSatiri s;
    s.stokno = tamsayi(u"STOK_STOKNO");
    s.sirano = tamsayi(u"SIRANO");
    s.stokHareketi = tamsayi(u"STOKHAR_NO");
    s.miktar = sayi(u"MIKTAR");
    s.kalan = sayi(u"KALAN");
    s.fiyat = sayi(u"BIRIMFIYAT");
    s.indirim = sayi(u"INDIRIMORANI1");
    s.kdv = sayi(u"KDV");
    s.barkod = t.metin(satir, t.kolonIndeksi(u"BARKOD"));
    return s;
}

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(IstemciOturumu &oturum, BakiyeAcilisi acilis, int carino,
                                     QWidget *ust)
    : QDialog(ust)
    , oturum_(oturum)
    , acilis_(acilis)
    , carino_(carino)
    , izgara_(new VeriIzgarasi(this))
    , altPanel_(new SiparisAltPaneli(this))
    , menu_(new QMenu(this))
{
    setObjectName(u"bakiyesiparisler"_s);
    setWindowTitle(u"Bakiye Siparişler"_s);
    // As a plain widget it can sit inside the tab instead of opening its own window.
    if (acilis == BakiyeAcilisi::Sekme)
        setWindowFlags(Qt::Widget); // a QDialog is a window of its own unless told otherwise
    izgara_->setObjectName(u"bakiyeIzgarasi"_s);
    SiparisIzgarasiniKur(*izgara_, SatirListesi::Bakiyeler, bakiyesepet_);
    izgara_->installEventFilter(this);
    connect(izgara_->gorunum()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &yeni) {
                // Invalid indices are ignored; the view row is converted with tabloSatiri before
                // the table is read.
                if (yeni.isValid())
                    odakDegisti(izgara_->tabloSatiri(yeni.row()));
            });

    menu_->setObjectName(u"bakiyeMenusu"_s);
    connect(menu_->addAction(u"Bakiyeyi Sil"_s), &QAction::triggered, this,
            &Tbakiyesiparisler::BakiyeyiSil);
    menu_->addSeparator();
    connect(menu_->addAction(u"Bakiye Değiştir"_s), &QAction::triggered, this,
            &Tbakiyesiparisler::BakiyeDegistir);
    menu_->addSeparator();
    fiyatDegistir_ = menu_->addAction(u"Fiyat Değiştir"_s);
    connect(fiyatDegistir_, &QAction::triggered, this, &Tbakiyesiparisler::FiyatDegistir);
    izgara_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara_->gorunum(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) {
                // The requested point is relative to the viewport, so it is mapped from there to
                // screen coordinates.
                menu_->popup(izgara_->gorunum()->viewport()->mapToGlobal(yer));
            });

    QPushButton *excel = altPanel_->dugmeEkle(u"Excel Kaydet"_s, u"excelKaydet"_s);
    kapat_ = altPanel_->dugmeEkle(u"Kapat"_s, u"kapat"_s);
    connect(excel, &QPushButton::clicked, this, [this] { ExceleAktar(izgara_); });
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    // The embedded opening has no close button.
    kapat_->setVisible(acilis != BakiyeAcilisi::Sekme);

    auto *duzen = new QVBoxLayout(this);
    if (acilis == BakiyeAcilisi::Sekme)
        duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_, 1);
    duzen->addWidget(lejant());
    duzen->addWidget(altPanel_);
    gorunumuUygula();
}

QWidget *Tbakiyesiparisler::lejant()
{
    auto *serit = new QWidget(this);
    serit->setObjectName(u"durumAciklamasi"_s);
    auto *duzen = new QHBoxLayout(serit);
    duzen->setContentsMargins(4, 2, 4, 2);
    duzen->setSpacing(2);
    duzen->addWidget(new QLabel(u"Durum Açıklaması:"_s, serit));
    const QHash<int, QIcon> simgeler = StokDurumSimgeleri();
    const std::pair<int, QString> durumlar[] = {
        {1, u" Stok mevcut  "_s},      {2, u" Telefon Açınız  "_s}, {3, u" Yolda  "_s},
        {5, u" Tedarik Sürecinde "_s}, {4, u" Özel Sipariş  "_s},   {0, u" Yok  "_s}};
    for (const auto &[kod, metin] : durumlar) {
        auto *simge = new QLabel(serit);
        // A code missing from the icon table gives an empty image beside its text.
        simge->setPixmap(simgeler.value(kod).pixmap(24, 24));
        duzen->addWidget(simge);
        duzen->addWidget(new QLabel(metin, serit));
    }
    duzen->addStretch();
    return serit;
}

void Tbakiyesiparisler::gorunumuUygula()
{
    const BakiyeGorunumu g = BakiyeGorunumunuBul(acilis_, oturum_.sbilgi().MusteriTipi());
    KolonuAc(*izgara_, u"ILKFIYAT", g.ilkFiyat);
    KolonuAc(*izgara_, u"ELDEKI", g.eldeki);
    KolonuAc(*izgara_, u"ALINANSIPARIS", g.siparisler);
    KolonuAc(*izgara_, u"VERILENSIPARIS", g.siparisler);
    KolonuAc(*izgara_, u"DURUM", g.durum);
    // The action's visibility follows İlk Fiyat; FiyatDegistir checks it again before acting.
    fiyatDegistir_->setVisible(g.ilkFiyat);
}

int Tbakiyesiparisler::carino() const
{
    // carino_ 0 means the session's own account, read afresh on each call.
    return carino_ != 0 ? carino_ : oturum_.sbilgi().CARINO();
}

TSonucBilgisi Tbakiyesiparisler::bilgi() const
{
    // A copy of the session record with only CARINO replaced, so the user's own session is
    // unchanged.
    TSonucBilgisi b = oturum_.bilgiKopyasi();
    b.setCARINO(carino());
    return b;
}

bool Tbakiyesiparisler::cagir(const std::function<void(TServerMethods1Client &)> &govde)
{
    // The customer selection's window works on a connection of its own.
    return acilis_ == BakiyeAcilisi::BaskaCari ? oturum_.klondaCagir(govde) : oturum_.cagir(govde);
}

bool Tbakiyesiparisler::BakiyeAlalim()
{
    BellekTablo yeni;
    const int cari = carino();
    // On failure nothing below runs: list, totals and footer stay as they were.
    if (!cagir([&](TServerMethods1Client &p) { yeni = p.BakiyelerVer(cari); }))
        return false;
    ParaBicimiUygula(yeni);
    bakiyesepet_ = std::move(yeni);
    toplam_ = SiparisToplamlariniHesapla(bakiyesepet_);
    altPanel_->toplamlariGoster(toplam_);
    dipGoster();
    // Widths are refitted after every load, not only on resize.
    KolonGenislikleriniAyarla();
    return true;
}

void Tbakiyesiparisler::Goster()
{
    PencereyiYerlestir(this);
}

void Tbakiyesiparisler::dipTemizle()
{
    // Resets the footer record to its defaults before showing it.
    asagi_ = TSiparisDipAyrinti();
    dipGoster();
}

void Tbakiyesiparisler::temizle()
{
    bakiyesepet_.bosalt();
    toplam_ = {};
    altPanel_->toplamlariGoster(toplam_);
    dipTemizle();
}

void Tbakiyesiparisler::odakDegisti(qsizetype satir)
{
    // A negative row (none focused) loads nothing.
    if (satir < 0)
        return;
    const int idno =
        static_cast<int>(bakiyesepet_.tamsayi(satir, bakiyesepet_.kolonIndeksi(u"IDNO")));
    std::optional<TSiparisDipAyrinti> dip;
    // If the call fails the footer keeps its previous record; an empty answer also leaves asagi_
    // as it was but shows it again.
    if (!cagir([&](TServerMethods1Client &p) { dip = p.SiparisAytintisiDip(0, idno); }))
        return;
    if (dip)
        asagi_.Kopyala(*dip);
    dipGoster();
}

void Tbakiyesiparisler::dipGoster()
{
    altPanel_->dipGoster(GorunenDip(asagi_, oturum_.sbilgi().MusteriTipi()));
}

void Tbakiyesiparisler::BakiyeyiSil()
{
    const qsizetype satir = izgara_->odakliSatir();
    if (satir < 0)
        return;
    const BakiyeSatiri s = bakiyeSatiri(bakiyesepet_, satir);
    if (!SoruSor(u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s, Dugme::Hayir))
        return;
    degistir(
        [&](TServerMethods1Client &p) {
            // Sends the line's current quantity and open amount; tamam is empty, so a successful
            // delete is silent.
            return p.BakiyeDuzenle(bilgi(), s.stokno, s.sirano, s.stokHareketi, s.miktar, s.kalan,
                                   s.barkod);
        },
        {}, u"Sipariş Bakiyesi Silinemedi !"_s);
}

void Tbakiyesiparisler::BakiyeDegistir()
{
    const qsizetype satir = izgara_->odakliSatir();
    if (satir < 0)
        return;
    const BakiyeSatiri s = bakiyeSatiri(bakiyesepet_, satir);
    if (!SoruSor(u"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"_s, Dugme::Evet))
        return;
    Tbakiyedegistir d(window());
    // "Elimizde:" is shown for any customer type other than 0.
    d.doldur(bakiyesepet_, satir, oturum_.sbilgi().MusteriTipi() != 0);
    if (d.exec() != QDialog::Accepted)
        return;
    const double yeni = d.yeniBakiye()->value();
    degistir(
        [&](TServerMethods1Client &p) {
            // The chosen quantity is sent in both quantity arguments.
            return p.BakiyeDegistir(bilgi(), s.stokno, s.sirano, s.stokHareketi, yeni, yeni,
                                    s.barkod);
        },
        u"Bakiye Değiştirildi !"_s, u"Bakiye Değiştirilemedi !"_s);
}

void Tbakiyesiparisler::FiyatDegistir()
{
    const qsizetype satir = izgara_->odakliSatir();
    // The visibility check stops the action when this user's view hides it.
    if (satir < 0 || !fiyatDegistir_->isVisible())
        return;
    const BakiyeSatiri s = bakiyeSatiri(bakiyesepet_, satir);
    Tfiyatdegistir d(window());
    d.doldur(s.fiyat, s.indirim, s.kdv);
    if (d.exec() != QDialog::Accepted)
        return;
    const double fiyat = d.fiyat()->value();
    const double indirim = d.iskonto()->value();
    degistir(
        [&](TServerMethods1Client &p) {
            // Sends 0 where the stock number would go and the line's quantity twice, along with
            // the new price and discount.
            return p.BakiyeFiyatDegistir(bilgi(), 0, s.sirano, s.stokHareketi, s.miktar, s.miktar,
                                         s.barkod, fiyat, indirim);
        },
        u"Fiyat Değiştirildi !"_s, u"Fiyat Değiştirilemedi !"_s);
}

void Tbakiyesiparisler::degistir(const std::function<int(TServerMethods1Client &)> &cagri,
                                 const QString &tamam, const QString &olmadi)
{
    int sonuc = 0;
    // A refusal, or a connection that failed, has been shown with its own words.
    if (!cagir([&](TServerMethods1Client &p) { sonuc = cagri(p); }))
        return;
    // The list is reloaded whether or not the server took the change, and only then is the result
    // reported.
    BakiyeAlalim();
    if (sonuc != 1)
        HataMesajiGoster(olmadi);
    else if (!tamam.isEmpty())
        BilgiMesajiGoster(tamam);
}

void Tbakiyesiparisler::reject()
{
    if (acilis_ != BakiyeAcilisi::Sekme)
        QDialog::reject();
}

void Tbakiyesiparisler::KolonGenislikleriniAyarla()
{
    // Widths are fitted with the limits 30 and 1152, both here and on every grid resize.
    izgara_->kolonGenislikleriniAyarla(30, 1152);
}

bool Tbakiyesiparisler::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == izgara_ && olay->type() == QEvent::Resize)
        KolonGenislikleriniAyarla();
    return QDialog::eventFilter(nesne, olay);
}

void CariBakiyeleriniGoster(IstemciOturumu &oturum, int carino, QWidget *ust)
{
    // The window lives on the stack and exec blocks until it is closed; it opens maximized even if
    // loading failed.
    Tbakiyesiparisler pencere(oturum, BakiyeAcilisi::BaskaCari, carino, ust);
    pencere.BakiyeAlalim();
    pencere.setWindowState(Qt::WindowMaximized);
    pencere.exec();
}
