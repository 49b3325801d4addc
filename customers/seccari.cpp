/*
 * The account-selection dialog. A search box and eight state buttons fill an in-memory account
 * table from the server, shown in a grid beside a details panel for the focused row. Every server
 * call goes through cagir over the connection handed in, and a failed call leaves the grid as it
 * was. Choosing a row writes its number, code and name into the caller's session record and
 * accepts the dialog. The context menu fetches PDF reports, saves them under the documents folder
 * and opens them, or asks for the focused account's balances.
 */
#include "customers/seccari.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/kabuk/acici.h"
#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "customers/tarihsec.h"
#include "ortak/bicim.h"
#include "ortak/klasorler.h"
#include "remote/proxim.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// The name, tooltip and icon of one state button in the top strip.
struct DurumDugmesi
{
    const char16_t *ad;
    const char16_t *ipucu;
    const char16_t *simge;
};
// 0 lists every account; 1 to 7 are the states the server lists.
constexpr std::array<DurumDugmesi, 8> durumDugmeleri {{
    {u"sBitBtn2", u"Tüm Carileri Listeler", u"cari-liste"},
    {u"sepettus", u"Sipariş sepetinde \r\nstok olan carileri listeler.", u"sekme-sepet"},
    {u"alinditus", u"Yeni Alınan \r\nSiparişleri Listeler", u"siparis-alindi"},
    {u"onaylanditus", u"Onaylanan Siparişler", u"siparis-onay"},
    {u"goruldutus", u"Görülen Siparişler", u"siparis-goruldu"},
    {u"parcalihazirlandi", u"Eksik Hazırlanan siparişler", u"siparis-eksik"},
    {u"hazirlanditus", u"Hazırlanan Siparişler", u"siparis-hazir"},
    {u"sevktus", u"Sevk Edilen Siparişler", u"sekme-siparis"},
}};

QList<IzgaraKolonu> cariKolonlari()
{
    // Only CARIKOD counts rows in the footer; every column is offered in the chooser.
    QList<IzgaraKolonu> kolonlar {
        kolon(u"CARIKOD"_s).seciciye().altta(AltToplam::Sayi),
        kolon(u"CARIADI"_s).seciciye(),
        kolon(u"SATICISI"_s).seciciye(),
        kolon(u"TLBAKIYE"_s).seciciye().sayi(),
        kolon(u"DURUM"_s).seciciye(),
    };
    for (const QString &alan : {u"SEPET"_s, u"ALINDI"_s, u"ONAYLANDI"_s, u"GORULDU"_s,
                                u"HAZIRLANDI"_s, u"PARCALIHAZIRLANDI"_s})
        kolonlar << kolon(alan).seciciye().sayi();
    // CARINO is hidden but present, because odakliCari reads the account number from it.
    kolonlar << kolon(u"CARINO"_s).gizli().seciciye().sayi();
    for (const QString &alan : {u"OZELKOD"_s, u"KOD1"_s, u"KOD2"_s, u"KOD3"_s, u"KOD4"_s, u"KOD5"_s,
                                u"TEL1"_s, u"TEL2"_s, u"ILCE"_s, u"IL"_s, u"GSM"_s, u"YETKILI"_s})
        kolonlar << kolon(alan).gizli().seciciye();
    for (const QString &alan : {u"INDIRIM"_s, u"VADE"_s, u"VADEKONTROLGUN"_s, u"VADEKONTROLAY"_s})
        kolonlar << kolon(alan).gizli().seciciye().sayi();
    for (const QString &alan : {u"VERGIDAIRESI"_s, u"VERGINO"_s, u"ADRES1"_s, u"ADRES2"_s,
                                u"ANAGRUP"_s, u"ALTGRUP"_s, u"FAX1"_s, u"FAX2"_s, u"EMAIL"_s})
        kolonlar << kolon(alan).gizli().seciciye();
    return kolonlar;
}

// The details panel: a label and its value, made of the focused row's fields and the separators
// between them.
struct Bilgi
{
    const char16_t *etiket;
    std::initializer_list<const char16_t *> parcalar; // field names and separators
};
// Each label is also the key of its value label in degerler_, so the labels must differ from one
// another.
const Bilgi bilgiler[] = {
    {u"CariKod:", {u"CARIKOD"}},
    {u"Cari Adı:", {u"CARIADI"}},
    {u"Yetkili:", {u"YETKILI"}},
    {u"Özel Kod:", {u"OZELKOD"}},
    {u"Ana Grup:", {u"ANAGRUP"}},
    {u"Alt Grup:", {u"ALTGRUP"}},
    {u"Adres:", {u"ADRES1", u"\n", u"ADRES2", u"\n", u"ILCE", u"/", u"IL"}},
    {u"Vergi D.:", {u"VERGIDAIRESI", u"/", u"VERGINO"}},
    {u"Telefon:", {u"TEL1", u"\n", u"TEL2"}},
    {u"Fax:", {u"FAX1", u"\n", u"FAX2"}},
    {u"Gsm:", {u"GSM"}},
    {u"E-mail:", {u"EMAIL"}},
    {u"İndirim %:", {u"INDIRIM"}},
    {u"Vade (Gün):", {u"VADE"}},
    {u"Bakiye:", {u"TLBAKIYE", u" ", u"DURUM"}},
};

// A day as a day count since 30.12.1899.
double gunSayisi(QDate gun)
{
    // The server's date arguments are these day counts as doubles: 31.12.1899 is 1, and 1.1.1900
    // is 2.
    return double(QDate(1899, 12, 30).daysTo(gun));
}

// Styles for this dialog only, keyed to its object name "seccari"; value labels are matched by
// their "deger" property.
const QString stil = uR"(
#seccari QToolButton {
    font-size: 20px; font-weight: bold; color: #1b3a5f; padding: 2px 6px;
    border: 1px solid #9db7d6; border-radius: 6px; background: #f4f8fd;
}
#seccari QToolButton:hover { background: #e3eef9; }
#seccari QGroupBox { font-weight: bold; color: #1b3a5f; }
#seccari QLabel[deger="true"] { color: #0d2b52; }
)"_s;

} // namespace

Tseccari::Tseccari(SunucuBaglantisi &bag, TSonucBilgisi &bilgim, Acilis acilis, QWidget *ust)
    : QDialog(ust)
    , bag_(bag)
    , bilgim_(bilgim)
    , acilis_(acilis)
{
    setObjectName(u"seccari"_s);
    setWindowTitle(u"Cari Seçimi"_s);
    setStyleSheet(stil);
    // bag_ and bilgim_ are references, so the caller's connection and record must outlive the
    // dialog.
    formuKur();
}

Tseccari::~Tseccari() = default;

void Tseccari::formuKur()
{
    izgara_ = new VeriIzgarasi(this);
    izgara_->setObjectName(u"CARILER"_s);
    izgara_->kolonlariAyarla(cariKolonlari());
    IzgaraAyarlari a = ListeAyarlari();
    // Whole-row selection and incremental typing search in the grid.
    a.tumSatirSecimi = true;
    a.artimliArama = true;
    izgara_->ayarlariUygula(a);
    // Bound to cariler_ by pointer; yukle unbinds the grid before replacing the table.
    izgara_->tabloyaBagla(&cariler_);
    // Activating a row chooses it, as the Seç button does.
    connect(izgara_, &VeriIzgarasi::etkinlestirildi, this, &Tseccari::CariSec);
    // Every focus move in the view refreshes the details panel.
    connect(izgara_->gorunum()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tseccari::odakDegisti);

    menu_ = new QMenu(this);
    menu_->setObjectName(u"PopupMenu1"_s);
    connect(menu_->addAction(u"Cari Özeti Göster"_s), &QAction::triggered, this,
            &Tseccari::CariOzetiGoster);
    menu_->addSeparator();
    connect(menu_->addAction(u"Bakiyelerini Göster"_s), &QAction::triggered, this,
            &Tseccari::BakiyeleriniGoster);
    menu_->addSeparator();
    connect(menu_->addAction(u"Cari Alış Satış Tablosu (Satıcılı)"_s), &QAction::triggered, this,
            &Tseccari::AlisSatisTablosu);
    connect(menu_->addAction(u"Cari Toplu Alacak Vadeleri"_s), &QAction::triggered, this,
            &Tseccari::TopluAlacakVadeleri);
    izgara_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara_->gorunum(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) {
                // The request position is in viewport coordinates, so it is mapped from the
                // viewport to place the menu.
                menu_->popup(izgara_->gorunum()->viewport()->mapToGlobal(yer));
            });

    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->addWidget(izgara_);
    bolucu->addWidget(bilgiPaneliKur());
    // Extra width goes to the grid, and neither side can be collapsed to nothing.
    bolucu->setStretchFactor(0, 1);
    bolucu->setChildrenCollapsible(false);

    sec_ = new QPushButton(u"Seç"_s, this);
    sec_->setObjectName(u"sec"_s);
    vazgec_ = new QPushButton(u"Vazgeç"_s, this);
    vazgec_->setObjectName(u"vazgec"_s);
    for (QPushButton *d : {sec_, vazgec_}) {
        d->setMinimumSize(120, 34);
        // Neither button is the dialog's default, so Enter does not choose or cancel by itself.
        d->setAutoDefault(false);
    }
    connect(sec_, &QPushButton::clicked, this, &Tseccari::CariSec);
    // Rejecting is what CariSecimi reads as no choice.
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
    auto *alt = new QHBoxLayout;
    alt->addWidget(sec_);
    alt->addStretch();
    alt->addWidget(vazgec_);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(ustSerit());
    duzen->addWidget(bolucu, 1);
    duzen->addLayout(alt);
}

QWidget *Tseccari::ustSerit()
{
    auto *serit = new QWidget(this);
    auto *duzen = new QHBoxLayout(serit);
    duzen->setContentsMargins(0, 0, 0, 0);

    araedit_ = new QLineEdit(serit);
    araedit_->setObjectName(u"araedit"_s);
    araedit_->setValidator(new AramaKutusuDogrulayici(araedit_));
    araedit_->setMinimumWidth(260);
    araedit_->setPlaceholderText(u"Kod, ad, şehir, telefon, vergi no"_s);
    QFont yazi = araedit_->font();
    yazi.setPixelSize(20);
    araedit_->setFont(yazi);
    araedit_->installEventFilter(this);
    duzen->addWidget(araedit_);

    // Buttons are made by index: 0 clears the box and lists all accounts through CarileriAra; the
    // others ask through DurumListesiGetir for the server's state list with their own number.
    for (std::size_t n = 0; n < dugmeler_.size(); ++n) {
        const DurumDugmesi &d = durumDugmeleri[n];
        auto *dugme = new QToolButton(serit);
        dugme->setObjectName(QString::fromUtf16(d.ad));
        dugme->setToolTip(QString::fromUtf16(d.ipucu));
        dugme->setIcon(Simge(QString::fromUtf16(d.simge)));
        dugme->setIconSize(QSize(36, 36));
        dugme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        dugme->setMinimumSize(84, 48);
        dugme->setCursor(Qt::PointingHandCursor);
        if (n == 0) {
            connect(dugme, &QToolButton::clicked, this, [this] {
                araedit_->clear();
                CarileriAra();
            });
        } else {
            connect(dugme, &QToolButton::clicked, this,
                    [this, n] { DurumListesiGetir(static_cast<int>(n)); });
        }
        dugmeler_[n] = dugme;
        duzen->addWidget(dugme);
    }
    duzen->addStretch();
    return serit;
}

QWidget *Tseccari::bilgiPaneliKur()
{
    panel_ = new QGroupBox(u"Cari Bilgileri"_s, this);
    panel_->setObjectName(u"cariBilgileri"_s);
    panel_->setMinimumWidth(300);
    auto *form = new QFormLayout(panel_);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    for (const Bilgi &b : bilgiler) {
        const QString etiket = QString::fromUtf16(b.etiket);
        auto *deger = new QLabel(panel_);
        // The "deger" property is what the style sheet matches.
        deger->setProperty("deger", true);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        deger->setWordWrap(true);
        degerler_.insert(etiket, deger);
        form->addRow(etiket, deger);
    }
    // Hidden until a row is focused; odakDegisti shows it.
    panel_->hide();
    return panel_;
}

QString Tseccari::bilgi(const QString &etiket) const
{
    const QLabel *l = degerler_.value(etiket);
    // An unknown label gives an empty text.
    return l ? l->text() : QString();
}

bool Tseccari::cagir(const std::function<void(TServerMethods1Client &)> &govde)
{
    // Returns whether the call went through; callers use it to decide whether to take what the
    // body produced.
    return BaglantidaCagir(bag_, govde);
}

void Tseccari::SepetSayisiYaz()
{
    cagir([this](TServerMethods1Client &p) {
        const int sayi = p.SepetSayisi(bilgim_);
        // Button 1 shows the basket count only when it is at least 1; zero or a negative count
        // leaves the button without text.
        durumDugmesi(1)->setText(sayi >= 1 ? QString::number(sayi) : QString());
    });
}

void Tseccari::TusSonuclari()
{
    // The counts are the staff member's whatever account he acts for: a fresh record goes.
    TSonucBilgisi yeni;
    yeni.setMusteriTipi(1);
    yeni.setVersion(1);
    cagir([this, &yeni](TServerMethods1Client &p) {
        const std::optional<TTusSonuclari> t = p.TusSonuclariVer(yeni);
        // Without an answer the button texts stay as they were.
        if (!t)
            return;
        const int sayilar[] = {t->Alindi(),     t->Onaylandi(),
                               t->Goruldu(),    t->ParcaliHazirlandi(),
                               t->Hazirlandi(), t->SevkEdildi()};
        // Buttons 2 to 7 take the six counts in the array's order, so sayilar[0] (Alindi) goes to
        // button 2 and sayilar[5] (SevkEdildi) to button 7.
        for (int n = 2; n <= 7; ++n)
            durumDugmesi(n)->setText(QString::number(sayilar[n - 2]));
    });
}

void Tseccari::yukle(BellekTablo tablo)
{
    // The grid is unbound inside an update bracket while the table is replaced, so it does not
    // read cariler_ during the move, and it is redrawn after the bracket closes.
    izgara_->guncellemeyiBaslat();
    izgara_->tabloyuAyir();
    cariler_ = std::move(tablo);
    // Formats are applied before the grid is bound again.
    ParaBicimiUygula(cariler_);
    izgara_->tabloyaBagla(&cariler_);
    izgara_->guncellemeyiBitir();
    izgara_->enIyiSigdir();
    // When row 0 cannot be focused, for example in an empty list, the panel is updated here
    // instead and hides.
    if (!izgara_->satiraOdaklan(0))
        odakDegisti();
}

void Tseccari::CarileriAra()
{
    const QString aranan = araedit_->text();
    BellekTablo sonuc;
    // After a failed call the grid keeps its old rows; in either case the box text is selected for
    // retyping.
    if (cagir([&](TServerMethods1Client &p) { sonuc = p.CariAra(bilgim_, aranan); }))
        yukle(std::move(sonuc));
    araedit_->selectAll();
    araedit_->setFocus(Qt::OtherFocusReason);
}

void Tseccari::DurumListesiGetir(int n)
{
    BellekTablo sonuc;
    if (cagir([&](TServerMethods1Client &p) { sonuc = p.CariSepetVer(bilgim_, n); }))
        yukle(std::move(sonuc));
    // Only the basket list returns focus to the search box.
    if (n == 1) {
        araedit_->selectAll();
        araedit_->setFocus(Qt::OtherFocusReason);
    }
}

QString Tseccari::odakliAlan(QStringView alan) const
{
    const qsizetype satir = izgara_->odakliSatir();
    const int kolon = cariler_.kolonIndeksi(alan);
    // A missing row, a missing column or an empty cell gives an empty string.
    if (satir < 0 || kolon < 0 || cariler_.bosMu(satir, kolon))
        return {};
    // As the grid shows it: numbers in their display format.
    const QString &bicim = cariler_.kolon(kolon).gorunumBicimi;
    if (!bicim.isEmpty())
        return SayiBicimle(cariler_.sayi(satir, kolon), bicim);
    return cariler_.metin(satir, kolon);
}

int Tseccari::odakliCari() const
{
    const qsizetype satir = izgara_->odakliSatir();
    const int kolon = cariler_.kolonIndeksi(u"CARINO");
    // 0 means no account; callers treat anything at or below 0 as none.
    if (satir < 0 || kolon < 0)
        return 0;
    return static_cast<int>(cariler_.tamsayi(satir, kolon));
}

void Tseccari::CariSec()
{
    const int carino = odakliCari();
    // Without a focused account, Seç and activation do nothing and the dialog stays open.
    if (carino <= 0)
        return;
    bilgim_.setCARINO(carino);
    bilgim_.setcarikod(odakliAlan(u"CARIKOD"));
    bilgim_.setCariAdi(odakliAlan(u"CARIADI"));
    // The number, code and name are written into the caller's record before accept, so the record
    // holds them when exec returns.
    accept();
}

void Tseccari::odakDegisti()
{
    if (izgara_->odakliSatir() < 0) {
        panel_->hide();
        return;
    }
    for (const Bilgi &b : bilgiler) {
        QString deger;
        for (const char16_t *parca : b.parcalar) {
            const QStringView p(parca);
            // Example: for "Vergi D." the parts VERGIDAIRESI, "/" and VERGINO give the office, a
            // slash and the number; the slash is not a column, so it goes in as written, while an
            // empty cell adds nothing.
            deger += cariler_.kolonIndeksi(p) >= 0 ? odakliAlan(p) : p.toString();
        }
        // The labels come from the same table bilgiPaneliKur used, so every lookup finds its
        // label.
        degerler_.value(QString::fromUtf16(b.etiket))->setText(deger);
    }
    panel_->show();
}

QString Tseccari::RaporDosyasi(int r, int c)
{
    // One file per report number and account: report 6 for account 42 is rapor6-42.pdf in the
    // documents folder, and a later report for the same pair replaces it.
    return BelgelerKlasoru() + u"/rapor%1-%2.pdf"_s.arg(r).arg(c);
}

void Tseccari::RaporGoster(int r, int c, const QString &s, QDate d1, QDate d2)
{
    QByteArray pdf;
    qint64 boyut = 0;
    // The session record's Sirano goes as idno, and r fills both of the first two arguments.
    const int idno = bilgim_.Sirano();
    if (!cagir([&](TServerMethods1Client &p) {
            // The call fills boyut with the size the server reports.
            pdf = p.RaporGetir(r, r, idno, c, s, gunSayisi(d1), gunSayisi(d2), boyut);
        }))
        return;
    // A failed call returns without a message here; an empty report or a zero size gets a warning.
    if (boyut <= 0 || pdf.isEmpty()) {
        UyariMesajiGoster(u"Rapor alınamadı: sunucu boş bir rapor gönderdi."_s);
        return;
    }
    // When the received bytes differ from the reported size, nothing is written.
    if (pdf.size() != boyut) {
        UyariMesajiGoster(
            u"Rapor eksik alındı (%1 / %2 bayt), açılmadı."_s.arg(pdf.size()).arg(boyut));
        return;
    }
    // Written whole or not at all: a failed write leaves no half file behind.
    const QString dosya = RaporDosyasi(r, c);
    QSaveFile cikti(dosya);
    // If opening, writing every byte or committing fails, the temporary file is discarded and the
    // error shown.
    if (!cikti.open(QIODevice::WriteOnly) || cikti.write(pdf) != pdf.size() || !cikti.commit()) {
        HataMesajiGoster(u"Rapor kaydedilemedi:\n%1\n%2"_s.arg(dosya, cikti.errorString()));
        return;
    }
    // A saved file that cannot be opened is left in place and its path is shown.
    if (!MasaustundeAc(QUrl::fromLocalFile(dosya)))
        UyariMesajiGoster(u"Rapor açılamadı. Dosya:\n%1"_s.arg(dosya));
}

void Tseccari::CariOzetiGoster()
{
    const int carino = odakliCari();
    if (carino <= 0)
        return;
    const QString satici = odakliAlan(u"SATICISI");
    // Asks for a single date (false) and passes t->ilk as both the first and the last date.
    if (const std::optional<TarihAraligi> t = TarihSor(this, false))
        RaporGoster(6, carino, satici, t->ilk, t->ilk);
}

void Tseccari::BakiyeleriniGoster()
{
    const int carino = odakliCari();
    // Only a positive account number goes out; CariSecimi forwards it.
    if (carino > 0)
        emit bakiyelerIstendi(carino);
}

void Tseccari::AlisSatisTablosu()
{
    // Without a focused account nothing happens.
    if (odakliCari() <= 0)
        return;
    const QString satici = odakliAlan(u"SATICISI");
    // The table is the session's account's; the focused row gives its representative.
    if (const std::optional<TarihAraligi> t = TarihSor(this, true))
        RaporGoster(7, bilgim_.CARINO(), satici, t->ilk, t->son);
}

void Tseccari::TopluAlacakVadeleri()
{
    // A type 1 user sends their own name as the representative; any other type sends ".".
    const QString satici = bilgim_.MusteriTipi() == 1 ? bilgim_.ADI() : u"."_s;
    // Account number 0 goes in place of a focused account.
    if (const std::optional<TarihAraligi> t = TarihSor(this, false))
        RaporGoster(6, 0, satici, t->ilk, t->ilk);
}

void Tseccari::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        // On every show the dialog takes the screen's available area less 50 pixels on each side:
        // a 1920×1040 area at (0,0) gives 1820×940 at (50,50).
        setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 100);
    }
}

bool Tseccari::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == araedit_ && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        // Return and keypad Enter both run the search and are consumed, so the dialog never
        // receives them.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            CarileriAra();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
