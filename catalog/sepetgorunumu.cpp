/*
 * Builds the basket tab and the radio group it uses for delivery and shipping choices. The grid is
 * bound to sepet_, which SepetiYukle replaces with the server's basket for the session's account;
 * each change (editing a line through Katalog, toggling its selection, deleting one or all lines,
 * sending) goes to the server and is followed by a reload or a new total. Showing the basket tab
 * reloads the basket, then rebuilds the delivery options and shipping types. Picking a shipping
 * type loads its carriers into kargo_ and the combo, whose entry i+1 stands for row i of kargo_.
 * Gonder needs a selected line, a delivery option, a shipping type and a carrier before it asks
 * for confirmation and saves the order.
 */
#include "catalog/sepetgorunumu.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "catalog/katalog.h"
#include "catalog/onaysipu.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// --- SecenekGrubu ---

SecenekGrubu::SecenekGrubu(const QString &baslik, QWidget *ust)
    : QGroupBox(baslik, ust)
    , grup_(new QButtonGroup(this))
{
    // The layout starts with only a stretch; ekle inserts each button in front of it, so the
    // buttons stay packed at the top.
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(8, 4, 8, 4);
    duzen->setSpacing(2);
    duzen->addStretch();
    // idClicked carries the button's id, which ekle sets to the entry's index, so tiklandi reports
    // an index, not the entry's server number.
    connect(grup_, &QButtonGroup::idClicked, this, &SecenekGrubu::tiklandi);
}

// Removes and deletes every button and forgets their numbers, so the next ekle starts again at
// index 0; the groups are emptied this way before each refill from the server.
void SecenekGrubu::temizle()
{
    for (QAbstractButton *d : grup_->buttons()) {
        grup_->removeButton(d);
        delete d;
    }
    numaralar_.clear();
}

void SecenekGrubu::ekle(const QString &ad, int numara)
{
    auto *d = new QRadioButton(ad, this);
    // The id is the size of numaralar_ before the append: the first entry gets 0 and the second 1,
    // so secili, ad and numara all take this same index.
    grup_->addButton(d, int(numaralar_.size()));
    numaralar_.append(numara);
    auto *duzen = static_cast<QVBoxLayout *>(layout());
    // count() - 1 is the position of the stretch, so the new button goes in front of it and the
    // stretch stays last.
    duzen->insertWidget(duzen->count() - 1, d);
}

int SecenekGrubu::sayi() const
{
    return int(numaralar_.size());
}

int SecenekGrubu::secili() const
{
    return grup_->checkedId();
}

void SecenekGrubu::setSecili(int sira)
{
    // An index that has a button checks that button; any other index, such as -1, falls through
    // and leaves every button unchecked.
    if (QAbstractButton *d = grup_->button(sira)) {
        d->setChecked(true);
        return;
    }
    // An exclusive group unchecks its last button only while it is not exclusive.
    grup_->setExclusive(false);
    for (QAbstractButton *d : grup_->buttons())
        d->setChecked(false);
    grup_->setExclusive(true);
}

QString SecenekGrubu::ad(int sira) const
{
    const QAbstractButton *d = grup_->button(sira);
    return d ? d->text() : QString();
}

int SecenekGrubu::numara(int sira) const
{
    // value() gives 0 for an index outside the list, for example -1 from secili when nothing is
    // checked.
    return numaralar_.value(sira);
}

// --- the basket ---

QList<IzgaraKolonu> SepetKolonlari()
{
    // Hidden columns, whose heading stays empty unless one is given.
    const auto gizli = [](QString alan, QString baslik = {}) {
        return kolon(std::move(alan), std::move(baslik)).gizli();
    };
    const auto para = [](QString alan, QString baslik) {
        return kolon(std::move(alan), std::move(baslik)).sayi().seciciye();
    };
    // The methods below look columns up by name with kolonIndeksi (SIRANO, SEC, BARKOD, STOKADI),
    // so those field names must match the table the server sends.
    return {
        kolon(u"SEC"_s, u"Seç"_s).gizli().turunde(KolonTuru::OnayKutusu).hizala(Qt::AlignHCenter),
        kolon(u"VERILISTARIHI"_s, u"Sipariş Tarihi"_s)
            .turunde(KolonTuru::Tarih)
            .seciciye()
            .altta(AltToplam::Sayi),
        gizli(u"SIRANO"_s).agirlikla(0),
        gizli(u"SIPARISNO"_s, u"Sipariş No"_s).agirlikla(0).seciciye(),
        gizli(u"CARINO"_s).agirlikla(0),
        gizli(u"TARIH"_s, u"Tarih"_s).turunde(KolonTuru::Tarih).seciciye(),
        gizli(u"AKTAR"_s).agirlikla(0),
        gizli(u"STOKNO"_s).agirlikla(0),
        kolon(u"BARKOD"_s, u"Barkod"_s).agirlikla(2).seciciye(),
        kolon(u"FINISHKOD"_s, u"Kod"_s).agirlikla(2).seciciye(),
        gizli(u"OEMNO"_s, u"OEMNo"_s).agirlikla(2).seciciye(),
        kolon(u"STOKADI"_s, u"Stok Açıklama"_s).agirlikla(3).seciciye().kaydirarak(),
        para(u"MIKTAR"_s, u"Miktar"_s).altta(AltToplam::Toplam),
        para(u"BIRIMFIYAT"_s, u"Birim Fiyat"_s),
        para(u"TUTAR"_s, u"Tutar"_s),
        para(u"INDIRIMORANI1"_s, u"İndirim Oranı %"_s),
        gizli(u"INDIRIMORANI2"_s).sayi(),
        gizli(u"INDIRIMORANI3"_s).sayi(),
        gizli(u"INDIRIMTUTAR"_s, u"İndirim Tutar"_s).sayi(),
        para(u"NETBIRIMFIYAT"_s, u"Net Fiyat"_s),
        kolon(u"KDV"_s).sayi().seciciye(),
        para(u"VERGITUTARI"_s, u"Vergi Tutarı"_s),
        para(u"NETTUTAR"_s, u"Net Tutar"_s).altta(AltToplam::Toplam),
        gizli(u"KUR"_s, u"Kur"_s).seciciye(),
        gizli(u"KURTL"_s).sayi(),
        gizli(u"VERENIDNO"_s),
        gizli(u"SAAT"_s, u"Saat"_s).seciciye(),
        gizli(u"TESLIMID"_s),
        gizli(u"KARGOID"_s),
        gizli(u"ACIKLAMA"_s, u"Açıklama"_s).seciciye(),
        gizli(u"IDNO"_s),
        gizli(u"VERENSIRANO"_s),
        kolon(u"VEREN"_s, u"Veren"_s).seciciye(),
        gizli(u"CARIKOD"_s, u"Cari Kod"_s),
        gizli(u"CARIADI"_s, u"Cari Adı"_s),
        gizli(u"OEM1"_s).seciciye(),
        gizli(u"OEM2"_s).seciciye(),
        gizli(u"OEM3"_s).seciciye(),
        gizli(u"OEM4"_s).seciciye(),
        gizli(u"STOK_STOKNO"_s),
        gizli(u"URETICIKODU"_s),
        gizli(u"DIGERADI"_s).seciciye(),
        gizli(u"DPKOD"_s).seciciye(),
        gizli(u"MARKA"_s, u"Marka"_s).seciciye(),
        gizli(u"MODEL"_s, u"Model"_s).seciciye(),
        gizli(u"ANAGRUP"_s, u"Ana Grup"_s).seciciye(),
        gizli(u"OZELKOD"_s, u"Özel Kod"_s).seciciye(),
        gizli(u"PKOD"_s).seciciye(),
        kolon(u"DURUM"_s, u"Durum"_s).seciciye().ikonlu(StokDurumSimgeleri(), StokDurumMetinleri()),
        gizli(u"KALAN"_s, u"Kalan"_s).sayi(),
    };
}

SepetGorunumu::SepetGorunumu(IstemciOturumu &oturum, Kabuk &kabuk, Katalog *katalog, QWidget *ust)
    : QWidget(ust)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , katalog_(katalog)
    , cxGrid1_(new VeriIzgarasi(this))
    , menu_(new QMenu(this))
{
    setObjectName(u"sepetGorunumu"_s);
    cxGrid1_->setObjectName(u"sepetIzgarasi"_s);
    cxGrid1_->kolonlariAyarla(SepetKolonlari());
    IzgaraAyarlari a = ListeAyarlari();
    a.tumSatirSecimi = false; // the focused column matters for "Satır Değiştir"
    a.odakCercevesi = false;
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    a.yazi = PikselYazisi(u"Tahoma"_s, 13);
    a.altBilgideKayitSayisi = true;
    cxGrid1_->ayarlariUygula(a);
    // The grid gets sepet_'s address; SepetiYukle and the edits change that same object, so the
    // grid never needs binding again.
    cxGrid1_->tabloyaBagla(&sepet_);
    // With this filter installed, eventFilter refits the column widths whenever the grid is
    // resized.
    cxGrid1_->installEventFilter(this);

    menu_->setObjectName(u"sepetMenusu"_s);
    connect(menu_->addAction(u"Satır Değiştir"_s), &QAction::triggered, this,
            &SepetGorunumu::SatirDegistir);
    menu_->addSeparator();
    connect(menu_->addAction(u"Satır Sil"_s), &QAction::triggered, this, &SepetGorunumu::SatirSil);
    menu_->addSeparator();
    connect(menu_->addAction(u"Hepsini Sil"_s), &QAction::triggered, this,
            &SepetGorunumu::HepsiniSil);
    cxGrid1_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1_->gorunum(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) {
                // The click point is in viewport coordinates, so it is mapped to the screen before
                // the menu pops up there.
                menu_->popup(cxGrid1_->gorunum()->viewport()->mapToGlobal(yer));
            });
    // Activating a row takes the same path as the menu's "Satır Değiştir".
    connect(cxGrid1_, &VeriIzgarasi::etkinlestirildi, this, &SepetGorunumu::SatirDegistir);

    // The selection bar is hidden: the selection flags come from the server.
    secimCubugu_ = new QWidget(this);
    secimCubugu_->setObjectName(u"secimCubugu"_s);
    auto *secim = new QHBoxLayout(secimCubugu_);
    secim->setContentsMargins(0, 2, 0, 2);
    auto *hepsiniSec = new QPushButton(u"Hepsini Seç"_s, secimCubugu_);
    auto *kaldir = new QPushButton(u"Seçimleri Kaldır"_s, secimCubugu_);
    connect(hepsiniSec, &QPushButton::clicked, this, [this] { HepsiniSec(true); });
    connect(kaldir, &QPushButton::clicked, this, [this] { HepsiniSec(false); });
    secim->addWidget(hepsiniSec);
    secim->addWidget(kaldir);
    secim->addStretch();
    secimCubugu_->hide();

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    duzen->addWidget(cxGrid1_, 1);
    duzen->addWidget(secimCubugu_);
    duzen->addWidget(altPanel());

    // Each time the basket tab is shown, the basket is fetched anew and the delivery and shipping
    // choices are rebuilt, which also empties the carrier combo and its warning.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme sekme) {
        if (sekme != Sekme::Sepet)
            return;
        SepetiYukle();
        TeslimKargoYukle();
    });
}

// Creates the strip under the grid and sets the member pointers to its widgets; the constructor
// calls it once, before any of those members are used.
QWidget *SepetGorunumu::altPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"sepetAltPanel"_s);
    panel->setFixedHeight(131);

    teslim_ = new SecenekGrubu(u"Teslim Durumu"_s, panel);
    teslim_->setObjectName(u"teslimDurumu"_s);
    kargoTurleri_ = new SecenekGrubu(u"Kargo Türleri"_s, panel);
    kargoTurleri_->setObjectName(u"kargoTurleri"_s);
    // Clicking a shipping type fetches its carriers at once.
    connect(kargoTurleri_, &SecenekGrubu::tiklandi, this, &SepetGorunumu::KargoFirmalariYukle);

    auto *kargo = new QGroupBox(u"Kargo"_s, panel);
    kargocombo_ = new QComboBox(kargo);
    kargocombo_->setObjectName(u"kargocombo"_s);
    kargocombo_->setMinimumWidth(200);
    uyarikargo_ = new QLabel(kargo);
    uyarikargo_->setObjectName(u"uyarikargo"_s);
    uyarikargo_->setWordWrap(true);
    uyarikargo_->setStyleSheet(u"color: #B00000;"_s);
    // activated fires only when the user picks an entry, not on the clear and setCurrentIndex(-1)
    // in KargoFirmalariYukle.
    connect(kargocombo_, &QComboBox::activated, this, &SepetGorunumu::kargoSecildi);
    auto *kargoDuzeni = new QVBoxLayout(kargo);
    kargoDuzeni->addWidget(kargocombo_);
    kargoDuzeni->addWidget(uyarikargo_, 1);

    auto *mesaj = new QGroupBox(u"Mesaj"_s, panel);
    aciklamagir_ = new QPlainTextEdit(mesaj);
    aciklamagir_->setObjectName(u"aciklamagir"_s);
    auto *toplamlar = new QGridLayout;
    toplamlar->setVerticalSpacing(0);
    const QString basliklar[] = {u"Toplam:"_s, u"İndirim Toplam:"_s, u"Ara Toplam:"_s, u"Vergi:"_s,
                                 u"Genel Toplam:"_s};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QLabel(basliklar[i], mesaj);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The five value labels start at zero in money format; label 4, the grand total, is made
        // bold below, and Gonder puts its text in the order summary.
        toplamEtiketleri_[i] = new QLabel(SayiBicimle(0, ParaBicimi), mesaj);
        toplamEtiketleri_[i]->setObjectName(u"toplam%1"_s.arg(i));
        toplamEtiketleri_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        toplamEtiketleri_[i]->setMinimumWidth(110);
        toplamlar->addWidget(b, i, 0);
        toplamlar->addWidget(toplamEtiketleri_[i], i, 1);
    }
    QFont kalin = toplamEtiketleri_[4]->font();
    kalin.setBold(true);
    toplamEtiketleri_[4]->setFont(kalin);
    auto *mesajDuzeni = new QHBoxLayout(mesaj);
    mesajDuzeni->addWidget(aciklamagir_, 1);
    mesajDuzeni->addLayout(toplamlar);

    gonder_ = new QPushButton(u"Gönder"_s, panel);
    gonder_->setObjectName(u"gonder"_s);
    excel_ = new QPushButton(u"Excel Kaydet"_s, panel);
    excel_->setObjectName(u"excelKaydet"_s);
    hizliSiparis_ = new QPushButton(u"Hızlı Sipariş"_s, panel);
    hizliSiparis_->setObjectName(u"hizliSiparisDugmesi"_s);
    hizliSiparis_->setToolTip(u"Bir listeden sipariş (Ctrl+H)"_s);
    connect(hizliSiparis_, &QPushButton::clicked, this, &SepetGorunumu::hizliSiparisIstendi);
    for (QPushButton *d : {gonder_, excel_, hizliSiparis_}) {
        d->setMinimumSize(120, 36);
        d->setCursor(Qt::PointingHandCursor);
    }
    gonder_->setShortcut(QKeySequence(u"Ctrl+G"_s));
    gonder_->setToolTip(u"Seçili satırları sipariş olarak gönder (Ctrl+G)"_s);
    connect(gonder_, &QPushButton::clicked, this, &SepetGorunumu::Gonder);
    // The export takes the grid as it is shown.
    connect(excel_, &QPushButton::clicked, this, [this] { ExceleAktar(cxGrid1_); });
    auto *dugmeler = new QVBoxLayout;
    dugmeler->addWidget(gonder_);
    dugmeler->addWidget(excel_);
    dugmeler->addWidget(hizliSiparis_);

    auto *duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(teslim_);
    duzen->addWidget(kargoTurleri_);
    duzen->addWidget(kargo);
    duzen->addWidget(mesaj, 1);
    duzen->addLayout(dugmeler);
    return panel;
}

void SepetGorunumu::musteriTipiKurallariniUygula()
{
    oturum_.kurallar().uygula(MusteriListesi::Sepet, *cxGrid1_);
}

void SepetGorunumu::SepetiYukle()
{
    const int carino = oturum_.sbilgi().CARINO();
    BellekTablo yeni;
    // Another clone of the main connection: a dialog may hold the main one.
    if (!oturum_.klondaCagir([&](TServerMethods1Client &p) { yeni = p.SepetVer(carino); }))
        return;
    // The new table is moved in only after a successful call, so a failure leaves the rows, badge
    // and totals as they were; the badge then shows the row count, e.g. 3 lines give 3.
    ParaBicimiUygula(yeni);
    sepet_ = std::move(yeni);
    kabuk_.setRozet(Sekme::Sepet, int(sepet_.satirSayisi()));
    SepetToplamlari();
    KolonGenislikleriniAyarla();
}

void SepetGorunumu::SepetToplamlari()
{
    // The totals read the table without moving through it: the grid keeps
    // its focused line (a reset would lose it after every "Seç" toggle).
    toplam_ = SepetToplamlariniHesapla(sepet_);
    // Same order as the labels: toplam, indirim, ara toplam, vergi, genel toplam; index 4 is the
    // grand total.
    const double degerler[] = {toplam_.toplam, toplam_.indirim, toplam_.araToplam, toplam_.vergi,
                               toplam_.genelToplam};
    for (int i = 0; i < 5; ++i)
        toplamEtiketleri_[i]->setText(SayiBicimle(degerler[i], ParaBicimi));
}

void SepetGorunumu::TeslimKargoYukle()
{
    BellekTablo teslimler, turler;
    // Both lists come in one call; when it does not go through, the groups keep their old entries.
    if (!oturum_.klondaCagir([&](TServerMethods1Client &p) {
            teslimler = p.TeslimVer();
            turler = p.KargoVer();
        }))
        return;
    // Each row gives column 1 as the button text and column 0 as its number.
    const auto doldur = [](SecenekGrubu *grup, const BellekTablo &t) {
        grup->temizle();
        for (qsizetype i = 0; i < t.satirSayisi(); ++i)
            grup->ekle(t.metin(i, 1), int(t.tamsayi(i, 0)));
    };
    doldur(teslim_, teslimler);
    // The second option, or the only one.
    teslim_->setSecili(std::min(1, teslim_->sayi() - 1));
    doldur(kargoTurleri_, turler);
    // No shipping type is preselected, so the carrier list stays empty until the user clicks one,
    // and Gonder will not send before that.
    kargoTurleri_->setSecili(-1);
    kargocombo_->clear();
    uyarikargo_->clear();
}

void SepetGorunumu::KargoFirmalariYukle()
{
    // The warning is cleared first, even when no type is chosen or the call fails.
    uyarikargo_->clear();
    const int tur = kargoTurleri_->secili();
    if (tur < 0)
        return;
    const int numara = kargoTurleri_->numara(tur);
    BellekTablo firmalar;
    // When the call fails, kargo_ and the combo keep the previous type's carriers.
    if (!oturum_.cagir([&](TServerMethods1Client &p) { firmalar = p.KargolarVer(numara); }))
        return;
    BellekTablo &kargo = kargo_;
    kargo = std::move(firmalar);
    kargocombo_->clear();
    // The blank first entry shifts every carrier by one: combo index i+1 is kargo_ row i, and
    // index 0 means no carrier.
    kargocombo_->addItem(u" "_s);
    const int ad = kargo.kolonIndeksi(u"ADI");
    for (qsizetype i = 0; i < kargo.satirSayisi(); ++i)
        kargocombo_->addItem(kargo.metin(i, ad));
    // Nothing is shown as chosen, so currentIndex stays -1 until the user picks; Gonder treats -1
    // and 0 alike.
    kargocombo_->setCurrentIndex(-1);
}

void SepetGorunumu::kargoSecildi()
{
    // The entry's own row (two carriers may share a name); the blank entry has none.
    const BellekTablo &kargo = kargo_;
    // The blank entry (index 0) gives -1 and clears the warning; entry 3 shows the UYARI of row 2.
    const int satir = kargocombo_->currentIndex() - 1;
    uyarikargo_->setText(satir >= 0 ? kargo.metin(satir, kargo.kolonIndeksi(u"UYARI")) : QString());
}

void SepetGorunumu::SatirDegistir()
{
    const qsizetype satir = cxGrid1_->odakliSatir();
    if (satir < 0)
        return;
    BellekTablo &sepet = sepet_;
    sepet.satiraGit(satir);
    const int sirano = int(sepet.tamsayi(satir, sepet.kolonIndeksi(u"SIRANO")));
    // Any focused column other than SEC opens the line editor through Katalog with the line's
    // SIRANO.
    if (cxGrid1_->odakliAlan() != u"SEC") {
        katalog_->SatirDuzenle(sirano);
        return;
    }
    // SEC flips between 0 and 1; any nonzero value counts as selected and becomes 0.
    const int yeni = sepet.tamsayi(satir, sepet.kolonIndeksi(u"SEC")) == 0 ? 1 : 0;
    // Totals are recomputed only when the server call went through, although the local SEC value
    // has already been written.
    if (secimGonder(satir, yeni))
        SepetToplamlari();
}

// Writes the new SEC value into the local row first, so the grid and totals see it without a
// reload, then sends it to the server under the line's SIRANO; returns whether that call went
// through.
bool SepetGorunumu::secimGonder(qsizetype satir, int secim)
{
    BellekTablo &sepet = sepet_;
    const int sirano = int(sepet.tamsayi(satir, sepet.kolonIndeksi(u"SIRANO")));
    sepet.satiraGit(satir);
    // The local write happens only when duzenle answers true; the server is called either way.
    if (sepet.duzenle()) {
        sepet.yaz(u"SEC", secim);
        sepet.kaydet();
    }
    return oturum_.klondaCagir(
        [&](TServerMethods1Client &p) { p.SepetSecimGuncelle(sirano, secim); });
}

void SepetGorunumu::HepsiniSec(bool sec)
{
    BellekTablo &sepet = sepet_;
    // One server call per line, stopping at the first failure: earlier lines keep the new value,
    // later ones stay as they were.
    for (qsizetype i = 0; i < sepet.satirSayisi(); ++i) {
        if (!secimGonder(i, sec ? 1 : 0))
            break;
    }
    // Totals are recomputed even after a failure, to cover the lines already changed.
    SepetToplamlari();
    kabuk_.aramaSeridi()->odaklan();
}

void SepetGorunumu::SatirSil()
{
    const qsizetype satir = cxGrid1_->odakliSatir();
    if (satir < 0)
        return;
    BellekTablo &sepet = sepet_;
    sepet.satiraGit(satir);
    const int sirano = int(sepet.tamsayi(satir, sepet.kolonIndeksi(u"SIRANO")));
    // The description sent with the delete is the barcode, a dash and the name, e.g. "123-Disk".
    const QString aciklama = sepet.metin(satir, sepet.kolonIndeksi(u"BARKOD")) + u"-"_s +
        sepet.metin(satir, sepet.kolonIndeksi(u"STOKADI"));
    // Nothing is sent unless the user agrees.
    if (!SoruSor(u"Satırı silmek istiyor musunuz "_s, Dugme::Hayir))
        return;
    TSonucBilgisi bilgi = oturum_.bilgiKopyasi();
    if (!oturum_.cagir([&](TServerMethods1Client &p) { p.SepetSatirSil(bilgi, sirano, aciklama); }))
        return;
    // The basket is reloaded instead of the row being dropped locally, so the rows, badge and
    // totals come back as the server keeps them.
    SepetiYukle();
    BilgiMesajiGoster(u"Satır silindi !"_s);
}

void SepetGorunumu::HepsiniSil()
{
    const BellekTablo &sepet = sepet_;
    // A closed or empty basket returns without asking.
    if (!sepet.acik() || sepet.bos())
        return;
    if (!SoruSor(u"Tüm Sepeti Silmek İstiyor musunuz "_s, Dugme::Hayir))
        return;
    TSonucBilgisi bilgi = oturum_.bilgiKopyasi();
    if (!oturum_.cagir([&](TServerMethods1Client &p) { p.SepetHepsiniSil(bilgi); }))
        return;
    BilgiMesajiGoster(u"Sepet Silindi !"_s);
    SepetiYukle();
}

void SepetGorunumu::Gonder()
{
    // The checks run in order and stop at the first one that fails: a selected line, a delivery
    // option, a shipping type, then a carrier entry other than the blank one.
    if (!SecimVarmi(sepet_)) {
        UyariMesajiGoster(u"Gönderilecek Parça Yok "_s);
        return;
    }
    if (teslim_->secili() < 0) {
        UyariMesajiGoster(u"Lütfen Teslim Durumu Seçiniz !"_s);
        return;
    }
    if (kargoTurleri_->secili() < 0) {
        UyariMesajiGoster(u"Lütfen Kargo Türünü Seçiniz !"_s);
        return;
    }
    // Index 0 is the blank entry and -1 is no pick; both fail, and focus moves to the combo.
    if (kargocombo_->currentIndex() <= 0) {
        UyariMesajiGoster(u"Lütfen Kargo  Seçiniz !"_s);
        kargocombo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The chosen entry's own carrier: entries follow the rows of kargo after the blank.
    const BellekTablo &kargo = kargo_;
    const int firmaSatiri = kargocombo_->currentIndex() - 1;
    // Combo index 2 reads kargo_ row 1, and that row's SIRANO is the carrier sent, not the combo
    // text.
    const int kargoFirmasi = int(kargo.tamsayi(firmaSatiri, kargo.kolonIndeksi(u"SIRANO")));
    // The indices the radio groups report are turned into the server's numbers for delivery and
    // shipping type.
    const int teslim = teslim_->numara(teslim_->secili());
    const int kargoTuru = kargoTurleri_->numara(kargoTurleri_->secili());

    // The confirmation shows the choice names, the grand total label text, the carrier name and
    // the note; nothing is sent unless it is accepted.
    TONAYSIP onay(SiparisOzeti(oturum_.sbilgi(), teslim_->ad(teslim_->secili()),
                               kargoTurleri_->ad(kargoTurleri_->secili()),
                               toplamEtiketleri_[4]->text(), kargocombo_->currentText(),
                               aciklamagir_->toPlainText()),
                  kabuk_.pencere());
    if (onay.exec() != QDialog::Accepted)
        return;
    // On success the basket is reloaded and the note cleared; on failure the note and the choices
    // stay for another try.
    if (SiparisiKaydet(teslim, kargoTuru, kargoFirmasi)) {
        BilgiMesajiGoster(u"Siparişiniz Gönderildi !"_s);
        SepetiYukle();
        aciklamagir_->clear();
    } else {
        HataMesajiGoster(u"Sipariş Göndermede Hata"_s);
    }
}

bool SepetGorunumu::SiparisiKaydet(int teslim, int kargoTuru, int kargoFirmasi)
{
    TSonucBilgisi BB = oturum_.bilgiKopyasi();
    const TSonucBilgisi &oturum = oturum_.sbilgi();
    const QString aciklama = aciklamagir_->toPlainText();
    // Starts false, so the result is false unless SiparisKaydet answers true inside the call.
    bool sonuc = false;
    oturum_.cagir([&](TServerMethods1Client &p) {
        // The account number and Sirano come from the session info, the note straight from the
        // text box.
        sonuc = p.SiparisKaydet(BB, oturum.CARINO(), teslim, kargoTuru, aciklama, oturum.Sirano(),
                                kargoFirmasi);
    });
    return sonuc;
}

void SepetGorunumu::KolonGenislikleriniAyarla()
{
    // The width fitting runs between guncellemeyiBaslat and guncellemeyiBitir, which must stay
    // paired.
    cxGrid1_->guncellemeyiBaslat();
    cxGrid1_->kolonGenislikleriniAyarla(30, 1152);
    cxGrid1_->guncellemeyiBitir();
}

bool SepetGorunumu::eventFilter(QObject *nesne, QEvent *olay)
{
    // Only resizes of the grid while it is enabled refit the widths; every event still goes on to
    // the base filter.
    if (nesne == cxGrid1_ && olay->type() == QEvent::Resize && cxGrid1_->isEnabled())
        KolonGenislikleriniAyarla();
    return QWidget::eventFilter(nesne, olay);
}
