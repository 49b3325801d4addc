/*
 * A grid widget that stacks a QTableView and a footer, and wires the view to an IzgaraModeli
 * through an IzgaraSuzgeci filter proxy, a custom header and a cell-drawing delegate. Data goes
 * from the bound BellekTablo through the model and the proxy to the view; view rows are turned
 * back into table rows by tabloSatiri before any signal or lookup reaches the caller. The footer
 * is recounted after every change to the shown rows, unless a guncellemeyiBaslat/guncellemeyiBitir
 * pair is open, in which case the closing call recounts. Key presses on the view are intercepted
 * for copying, activation, Home/End and a type-ahead search that highlights the matched prefix.
 */
#include "widgets/izgara/veriizgarasi.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "ortak/bellektablo.h"
#include "widgets/izgara/agirlik.h"
#include "widgets/izgara/hucrebicimi.h"
#include "widgets/izgara/hucrecizici.h"
#include "widgets/izgara/izgaraaltbilgisi.h"
#include "widgets/izgara/izgarabasligi.h"
#include "widgets/izgara/izgaramodeli.h"
#include "widgets/izgara/izgarasuzgeci.h"
#include "widgets/izgara/kolonsecici.h"
#include "widgets/izgara/suzgecpenceresi.h"

using namespace Qt::StringLiterals;

namespace {

// How long a pause in typing ends an incremental search.
constexpr int aramaSuresiMs = 1500;
// Best fit measures this many of a column's longest values, not every row.
constexpr int olculecekDegerSayisi = 32;

} // namespace

// A preset for list screens: two alternating row colours and the footer switched on.
IzgaraAyarlari ListeAyarlari()
{
    IzgaraAyarlari a;
    a.satirRengi = QColor(224, 232, 241);
    a.ikinciSatirRengi = QColor(237, 245, 255);
    a.altBilgi = true;
    return a;
}

// The size is set in pixels, not points, so it does not change with the screen's DPI setting.
QFont PikselYazisi(const QString &aile, int piksel)
{
    QFont yazi(aile);
    yazi.setPixelSize(piksel);
    return yazi;
}

VeriIzgarasi::VeriIzgarasi(QWidget *ust)
    : QWidget(ust)
    , gorunum_(new QTableView(this))
    , model_(new IzgaraModeli(this))
    , suzgec_(new IzgaraSuzgeci(model_, this))
    , baslik_(new IzgaraBasligi(gorunum_))
    , cizici_(new HucreCizici(model_, this))
    , altBilgi_(new IzgaraAltBilgisi(gorunum_, model_, this))
{
    // The header needs the view as its parent and is installed before the model, so it receives
    // the model's sections from the start.
    gorunum_->setHorizontalHeader(baslik_);
    // The view sees only the proxy, so every view row must be mapped through suzgec_ to reach a
    // table row.
    gorunum_->setModel(suzgec_);
    gorunum_->setItemDelegate(cizici_);
    gorunum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gorunum_->setWordWrap(false);
    gorunum_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    gorunum_->verticalHeader()->hide();
    gorunum_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    baslik_->setSectionsMovable(true);
    baslik_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses reach eventFilter before the view handles them.
    gorunum_->installEventFilter(this);

    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);
    yerlesim->addWidget(gorunum_);
    yerlesim->addWidget(altBilgi_);

    aramaZamanlayicisi_.setSingleShot(true);
    aramaZamanlayicisi_.setInterval(aramaSuresiMs);
    connect(&aramaZamanlayicisi_, &QTimer::timeout, this, &VeriIzgarasi::aramayiBitir);

    connect(gorunum_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit etkinlestirildi(tabloSatiri(i.row())); });
    connect(cizici_, &HucreCizici::dugmeTiklandi, this, [this](const QModelIndex &i) {
        emit dugmeTiklandi(tabloSatiri(i.row()), kolonAlani(i.column()));
    });
    connect(baslik_, &IzgaraBasligi::suzgecIstendi, this, &VeriIzgarasi::suzgecPenceresiniAc);
    connect(baslik_, &QWidget::customContextMenuRequested, this, &VeriIzgarasi::basliginMenusu);
    // After a filter change the header marks the filtered columns, the footer recounts over the
    // remaining rows and the change is passed on.
    connect(suzgec_, &IzgaraSuzgeci::suzgecDegisti, this, [this] {
        suzgecliKolonlariGoster();
        altBilgiyiHesapla();
        emit suzgecDegisti();
    });
    // Any change of the rows shown recounts the footer (held back during an
    // update). A load or a filter recounts at once; single changes, which may
    // come in runs, recount once when control returns to the event loop.
    altBilgiZamanlayicisi_.setSingleShot(true);
    altBilgiZamanlayicisi_.setInterval(0);
    connect(&altBilgiZamanlayicisi_, &QTimer::timeout, this, &VeriIzgarasi::altBilgiyiHesapla);
    // Restarting a zero-interval single-shot timer folds a run of changes into one recount on the
    // next event loop pass.
    auto ertele = [this] {
        if (ayarlar_.altBilgi)
            altBilgiZamanlayicisi_.start();
    };
    connect(suzgec_, &QAbstractItemModel::modelReset, this, &VeriIzgarasi::altBilgiyiHesapla);
    connect(suzgec_, &QAbstractItemModel::rowsInserted, this, ertele);
    connect(suzgec_, &QAbstractItemModel::rowsRemoved, this, ertele);
    connect(suzgec_, &QAbstractItemModel::dataChanged, this, ertele);
    connect(suzgec_, &QAbstractItemModel::layoutChanged, this, ertele);
    // A reset replaces the rows under the search, so the search and its highlight are dropped.
    connect(suzgec_, &QAbstractItemModel::modelReset, this, [this] {
        if (!arama_.isEmpty())
            aramayiBitir();
    });

    // Applies the default settings so that the view starts in a consistent state.
    ayarlariUygula(ayarlar_);
}

VeriIzgarasi::~VeriIzgarasi()
{
    // The model stops listening before the views go.
    model_->tabloyuAyir();
}

void VeriIzgarasi::kolonlariAyarla(QList<IzgaraKolonu> kolonlar)
{
    // Filters are keyed by column index and would apply to the wrong fields once the columns
    // change; sort(-1) restores the table's order.
    suzgec_->tumSuzgecleriKaldir();
    suzgec_->sort(-1);
    model_->kolonlariAyarla(std::move(kolonlar));
    secicide_.clear();
    for (int i = 0; i < model_->columnCount(); ++i) {
        const IzgaraKolonu &k = model_->kolon(i);
        secicide_.append(k.secicide);
        // Sections may have been moved by the user; put them back in declared order.
        const int yer = baslik_->visualIndex(i);
        if (yer != i)
            baslik_->moveSection(yer, i);
        baslik_->setSectionHidden(i, !k.gorunur);
        // A width of 0 leaves the section at whatever size it already has.
        if (k.genislik > 0)
            baslik_->resizeSection(i, k.genislik);
    }
    if (kolonSecici_)
        kolonSecici_->yenile();
    // A column may gain or lose a footer total, so the footer is recounted.
    altBilgiyiHesapla();
}

void VeriIzgarasi::ayarlariUygula(const IzgaraAyarlari &ayarlar)
{
    ayarlar_ = ayarlar;
    if (ayarlar.yazi) {
        gorunum_->setFont(*ayarlar.yazi);
        altBilgi_->setFont(*ayarlar.yazi);
    }
    if (ayarlar.tumSatirSecimi) {
        gorunum_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // With whole-row selection, Tab leaves the grid; with cell selection it moves between
        // cells.
        gorunum_->setTabKeyNavigation(false);
    } else {
        gorunum_->setSelectionBehavior(QAbstractItemView::SelectItems);
        gorunum_->setTabKeyNavigation(true);
    }
    gorunum_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QHeaderView *satirlar = gorunum_->verticalHeader();
    const int satirBoyu = ayarlar.satirYuksekligi > 0 ? ayarlar.satirYuksekligi
                                                      : gorunum_->fontMetrics().height() + 8;
    // Lowers the minimum when needed, since a minimum above the default would stop rows from being
    // as short as asked.
    satirlar->setMinimumSectionSize(std::min(satirBoyu, satirlar->minimumSectionSize()));
    satirlar->setDefaultSectionSize(satirBoyu);
    if (ayarlar.baslikYuksekligi > 0)
        baslik_->setFixedHeight(ayarlar.baslikYuksekligi);

    QPalette renkler = gorunum_->palette();
    if (ayarlar.satirRengi.isValid())
        renkler.setColor(QPalette::Base, ayarlar.satirRengi);
    if (ayarlar.ikinciSatirRengi.isValid())
        renkler.setColor(QPalette::AlternateBase, ayarlar.ikinciSatirRengi);
    gorunum_->setPalette(renkler);
    // Alternation is on only when a second colour is given.
    gorunum_->setAlternatingRowColors(ayarlar.ikinciSatirRengi.isValid());

    cizici_->odakCercevesiCiz(ayarlar.odakCercevesi);
    // Only a real change of setting resets the sort, so reapplying the same settings keeps the
    // user's order.
    if (ayarlar.siralanabilir != gorunum_->isSortingEnabled()) {
        gorunum_->setSortingEnabled(ayarlar.siralanabilir);
        // Rows start (and, with sorting off, stay) in the table's order.
        baslik_->setSortIndicator(-1, Qt::AscendingOrder);
        suzgec_->sort(-1);
    }
    baslik_->suzgecDugmeleriniGoster(ayarlar.suzgecDugmeleri);
    altBilgi_->setVisible(ayarlar.altBilgi);
    if (!ayarlar.artimliArama)
        aramayiBitir();
    // The footer may have been switched on or off.
    altBilgiyiHesapla();
}

// --- The table ---

void VeriIzgarasi::tabloyaBagla(BellekTablo *tablo)
{
    model_->tabloyaBagla(tablo);
}

void VeriIzgarasi::tabloyuAyir()
{
    model_->tabloyuAyir();
}

BellekTablo *VeriIzgarasi::tablo() const
{
    return model_->tablo();
}

void VeriIzgarasi::guncellemeyiBaslat()
{
    // Nested pairs are counted and only the outermost call stops repainting, so helpers such as
    // enIyiSigdir can open their own pair inside a caller's pair.
    if (guncellemeDerinligi_++ == 0) {
        gorunum_->setUpdatesEnabled(false);
        altBilgi_->setUpdatesEnabled(false);
    }
}

void VeriIzgarasi::guncellemeyiBitir()
{
    // An extra call with no open pair is ignored; only the call that closes the outermost pair
    // turns repainting back on and recounts the footer held back meanwhile.
    if (guncellemeDerinligi_ == 0 || --guncellemeDerinligi_ > 0)
        return;
    gorunum_->setUpdatesEnabled(true);
    altBilgi_->setUpdatesEnabled(true);
    altBilgiyiHesapla();
}

// --- Columns ---

int VeriIzgarasi::kolonIndeksi(QStringView alan) const
{
    return model_->kolonIndeksi(alan);
}

QString VeriIzgarasi::kolonAlani(int kolon) const
{
    return kolon >= 0 && kolon < model_->columnCount() ? model_->kolon(kolon).alan : QString();
}

void VeriIzgarasi::kolonuGoster(QStringView alan, bool goster)
{
    const int kolon = kolonIndeksi(alan);
    // No-op when the field is unknown or already in the requested state, which spares a chooser
    // refresh and a recount.
    if (kolon < 0 || baslik_->isSectionHidden(kolon) == !goster)
        return;
    baslik_->setSectionHidden(kolon, !goster);
    if (kolonSecici_)
        kolonSecici_->yenile();
    altBilgiyiHesapla();
}

bool VeriIzgarasi::kolonGorunurMu(QStringView alan) const
{
    const int kolon = kolonIndeksi(alan);
    return kolon >= 0 && !baslik_->isSectionHidden(kolon);
}

void VeriIzgarasi::secicideGoster(QStringView alan, bool secicide)
{
    const int kolon = kolonIndeksi(alan);
    // secicide_ is filled only by kolonlariAyarla, so a field can be unknown to it even when the
    // model has it.
    if (kolon < 0 || kolon >= secicide_.size())
        return;
    secicide_[kolon] = secicide;
    if (kolonSecici_)
        kolonSecici_->yenile();
}

QStringList VeriIzgarasi::seciciKolonlari() const
{
    QStringList sonuc;
    for (int i = 0; i < secicide_.size(); ++i) {
        if (secicide_[i])
            sonuc.append(model_->kolon(i).alan);
    }
    return sonuc;
}

void VeriIzgarasi::kolonGenisliginiAyarla(QStringView alan, int genislik)
{
    const int kolon = kolonIndeksi(alan);
    // A requested width below the header's minimum is raised to it.
    if (kolon >= 0)
        baslik_->resizeSection(kolon, std::max(genislik, baslik_->minimumSectionSize()));
}

int VeriIzgarasi::kolonGenisligi(QStringView alan) const
{
    const int kolon = kolonIndeksi(alan);
    return kolon >= 0 ? baslik_->sectionSize(kolon) : 0;
}

QList<int> VeriIzgarasi::gorunurKolonlar() const
{
    QList<int> sonuc;
    // Walks visual positions, so the result follows the on-screen order after the user moves
    // sections, holding logical indexes.
    for (int yer = 0; yer < baslik_->count(); ++yer) {
        const int kolon = baslik_->logicalIndex(yer);
        if (!baslik_->isSectionHidden(kolon))
            sonuc.append(kolon);
    }
    return sonuc;
}

// --- Sizing ---

int VeriIzgarasi::icerikGenisligi(int kolon) const
{
    const IzgaraKolonu &k = model_->kolon(kolon);
    const QFontMetrics olcu = gorunum_->fontMetrics();
    // The padding of every estimate: twice the style's focus frame margin plus 10 pixels.
    const int bosluk =
        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gorunum_) + 10;
    switch (k.tur) {
    case KolonTuru::Ikon:
        // The icon can be no taller than the row less 4 pixels, so it is no wider either.
        return std::min(k.ikonBoyutu, gorunum_->verticalHeader()->defaultSectionSize() - 4) +
            bosluk;
    case KolonTuru::OnayKutusu:
        return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, gorunum_) + bosluk;
    case KolonTuru::IlerlemeCubugu:
        return olcu.horizontalAdvance(u"100%"_s) + 40;
    case KolonTuru::Resim:
        // A picture gets one and a half row heights, e.g. 33 pixels for 22-pixel rows.
        return gorunum_->verticalHeader()->defaultSectionSize() * 3 / 2;
    case KolonTuru::Dugme:
        if (!k.dugmeMetni.isEmpty())
            return olcu.horizontalAdvance(k.dugmeMetni) + 24;
        // A button without a caption is sized by its values like a text column.
        break;
    default:
        break;
    }

    // The longest texts (by characters, or by magnitude for numbers) are the
    // widest ones but for glyph widths; measure only those.
    const BellekTablo *tablo = model_->tablo();
    const int t = model_->tabloKolonu(kolon);
    const int satirSayisi = suzgec_->rowCount();
    // A 0 result lets enIyiSigdir fall back to the header's own width.
    if (!tablo || t < 0 || satirSayisi == 0)
        return 0;
    const Depolama depolama = depolamaTuru(tablo->kolon(t).tip);
    std::vector<std::pair<double, int>> adaylar;
    adaylar.reserve(satirSayisi);
    for (int g = 0; g < satirSayisi; ++g) {
        // Only rows that pass the filter are measured, and each candidate keeps its table row,
        // since the model's hucreMetni works on table rows.
        const int s = suzgec_->mapToSource(suzgec_->index(g, 0)).row();
        double anahtar = 0;
        switch (depolama) {
        case Depolama::Metin:
            anahtar = static_cast<double>(tablo->metinGorunumu(s, t).size());
            break;
        case Depolama::Tamsayi32:
        case Depolama::Tamsayi64:
        case Depolama::Ondalik: {
            const double d = tablo->sayi(s, t);
            // Negative numbers get ten times their magnitude as key, e.g. -5 ranks as 50 and beats
            // 40; the minus sign and the number's sign keep them in front.
            anahtar = std::abs(d) * (d < 0 ? 10 : 1);
            break;
        }
        default:
            // Keys of other types tell nothing about width, so the first 32 shown rows get key 1
            // and win the selection below.
            anahtar = g < olculecekDegerSayisi ? 1 : 0;
            break;
        }
        adaylar.emplace_back(anahtar, s);
    }
    const auto son = adaylar.begin() +
        std::min<qsizetype>(olculecekDegerSayisi, static_cast<qsizetype>(adaylar.size()));
    // Only the top 32 need ordering; with fewer rows son is the end and all are measured.
    std::partial_sort(adaylar.begin(), son, adaylar.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    int genislik = 0;
    for (auto it = adaylar.begin(); it != son; ++it)
        genislik =
            std::max(genislik, olcu.horizontalAdvance(model_->hucreMetni(it->second, kolon)));
    return genislik + bosluk;
}

void VeriIzgarasi::enIyiSigdir()
{
    guncellemeyiBaslat();
    for (const int kolon : gorunurKolonlar()) {
        // A column is never made narrower than its caption needs.
        const int baslikGenisligi = baslik_->sectionSizeHint(kolon);
        baslik_->resizeSection(kolon, std::max(baslikGenisligi, icerikGenisligi(kolon)));
    }
    guncellemeyiBitir();
}

void VeriIzgarasi::agirligaGoreBoyutlandir(int kullanilabilir)
{
    const QList<int> kolonlar = gorunurKolonlar();
    QList<int> agirliklar;
    for (const int kolon : kolonlar)
        agirliklar.append(model_->kolon(kolon).agirlik);
    const QList<int> genislikler = agirlikGenislikleri(agirliklar, kullanilabilir);
    // When the weights give no widths, best fit is used instead.
    if (genislikler.isEmpty()) {
        enIyiSigdir();
        return;
    }
    guncellemeyiBaslat();
    for (qsizetype i = 0; i < kolonlar.size(); ++i)
        baslik_->resizeSection(kolonlar[i],
                               std::max(genislikler[i], baslik_->minimumSectionSize()));
    guncellemeyiBitir();
}

// pay is subtracted from the grid's own width before it is shared out; esik switches to best fit
// on screens no wider than it.
void VeriIzgarasi::kolonGenislikleriniAyarla(int pay, int esik, int ekranGenisligi)
{
    if (esik > 0) {
        if (ekranGenisligi <= 0)
            ekranGenisligi = screen() ? screen()->geometry().width() : 0;
        if (ekranGenisligi <= esik) {
            enIyiSigdir();
            return;
        }
    }
    agirligaGoreBoyutlandir(width() - pay);
}

int VeriIzgarasi::yatayKaydirmaCubuguYuksekligi() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                gorunum_->horizontalScrollBar());
}

// --- Filter ---

void VeriIzgarasi::suzgecAyarla(QStringView alan, const QStringList &metinler)
{
    const int kolon = kolonIndeksi(alan);
    if (kolon >= 0)
        suzgec_->suzgecAyarla(kolon, QSet<QString>(metinler.begin(), metinler.end()));
}

void VeriIzgarasi::suzgeciTemizle()
{
    suzgec_->tumSuzgecleriKaldir();
}

bool VeriIzgarasi::suzgecVarMi() const
{
    return suzgec_->suzgecVarMi();
}

void VeriIzgarasi::suzgecPenceresiniAc(int kolon)
{
    if (kolon < 0 || kolon >= model_->columnCount())
        return;
    if (suzgecPenceresi_)
        suzgecPenceresi_->close();
    auto *pencere = new SuzgecPenceresi(suzgec_, kolon, this);
    suzgecPenceresi_ = pencere;
    QRect dugme = baslik_->dugmeAlani(kolon);
    if (dugme.isNull())
        dugme = QRect(baslik_->sectionViewportPosition(kolon), 0, baslik_->sectionSize(kolon),
                      baslik_->height());
    QPoint yer =
        baslik_->mapToGlobal(dugme.bottomRight() + QPoint(1, 1)) - QPoint(pencere->width(), 0);
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        // The upper bound is raised to the lower one so that clamp keeps its order even when the
        // window is larger than the screen; the window then starts at the left or top edge.
        yer.setX(std::clamp(yer.x(), alan.left(),
                            std::max(alan.left(), alan.right() - pencere->width())));
        yer.setY(std::clamp(yer.y(), alan.top(),
                            std::max(alan.top(), alan.bottom() - pencere->height())));
    }
    pencere->move(yer);
    pencere->show();
    // Focus goes straight to the window's search box, so the user can type at once.
    pencere->aramaKutusu()->setFocus();
}

SuzgecPenceresi *VeriIzgarasi::acikSuzgecPenceresi() const
{
    return suzgecPenceresi_;
}

void VeriIzgarasi::suzgecliKolonlariGoster()
{
    QList<int> kolonlar;
    for (int i = 0; i < model_->columnCount(); ++i) {
        if (suzgec_->suzgecliMi(i))
            kolonlar.append(i);
    }
    baslik_->suzgecliKolonlariAyarla(kolonlar);
}

// --- Rows ---

int VeriIzgarasi::gorunenSatirSayisi() const
{
    return suzgec_->rowCount();
}

qsizetype VeriIzgarasi::tabloSatiri(int gorunenSatir) const
{
    if (gorunenSatir < 0 || gorunenSatir >= suzgec_->rowCount())
        return -1;
    // Column 0 is used just to build an index to map; the row does not depend on it.
    return suzgec_->mapToSource(suzgec_->index(gorunenSatir, 0)).row();
}

QString VeriIzgarasi::hucreMetni(int gorunenSatir, int kolon) const
{
    const qsizetype satir = tabloSatiri(gorunenSatir);
    return satir < 0 ? QString() : model_->hucreMetni(static_cast<int>(satir), kolon);
}

qsizetype VeriIzgarasi::odakliSatir() const
{
    const QModelIndex gecerli = gorunum_->currentIndex();
    return gecerli.isValid() ? tabloSatiri(gecerli.row()) : -1;
}

QString VeriIzgarasi::odakliAlan() const
{
    const QModelIndex gecerli = gorunum_->currentIndex();
    return gecerli.isValid() ? kolonAlani(gecerli.column()) : QString();
}

bool VeriIzgarasi::satiraOdaklan(qsizetype tabloSatiri, QStringView alan)
{
    // The row is a table row, checked against the model, not against the rows shown.
    if (tabloSatiri < 0 || tabloSatiri >= model_->rowCount())
        return false;
    int kolon = alan.isEmpty() ? -1 : kolonIndeksi(alan);
    if (kolon < 0) {
        const QModelIndex gecerli = gorunum_->currentIndex();
        const QList<int> gorunen = gorunurKolonlar();
        // Without a usable field, the focus stays in the current column, or goes to the first
        // visible one.
        kolon = gecerli.isValid() ? gecerli.column() : (gorunen.isEmpty() ? 0 : gorunen.first());
    }
    const QModelIndex hedef =
        suzgec_->mapFromSource(model_->index(static_cast<int>(tabloSatiri), kolon));
    // A row hidden by the filter has no view index, and false is returned.
    if (!hedef.isValid())
        return false;
    gorunum_->setCurrentIndex(hedef);
    gorunum_->scrollTo(hedef);
    return true;
}

double VeriIzgarasi::gorunenToplam(QStringView alan) const
{
    const BellekTablo *tablo = model_->tablo();
    const int t = model_->tabloKolonu(kolonIndeksi(alan));
    if (!tablo || t < 0)
        return 0;
    double toplam = 0;
    const int n = suzgec_->rowCount();
    // With no filter, every table row is summed directly, without mapping through the proxy.
    if (!suzgec_->suzgecVarMi()) {
        for (qsizetype s = 0; s < tablo->satirSayisi(); ++s)
            toplam += tablo->sayi(s, t);
        return toplam;
    }
    for (int g = 0; g < n; ++g)
        toplam += tablo->sayi(tabloSatiri(g), t);
    return toplam;
}

// --- Footer ---

void VeriIzgarasi::altBilgiyiHesapla()
{
    // A recount pending on the timer is cancelled, since this one covers it.
    altBilgiZamanlayicisi_.stop();
    if (guncellemeDerinligi_ > 0 || !ayarlar_.altBilgi)
        return;
    AltBilgi bilgi;
    bilgi.satirSayisi = gorunenSatirSayisi();
    for (int i = 0; i < model_->columnCount(); ++i) {
        const IzgaraKolonu &k = model_->kolon(i);
        if (k.altToplam == AltToplam::Sayi) {
            // Texts are keyed by field name so that the hook can read and change them by name.
            bilgi.metinler.insert(k.alan, QString::number(bilgi.satirSayisi));
        } else if (k.altToplam == AltToplam::Toplam) {
            const double toplam = gorunenToplam(k.alan);
            bilgi.toplamlar.insert(k.alan, toplam);
            bilgi.metinler.insert(k.alan, sayiMetni(toplam, model_->bicim(i)));
        }
    }
    if (ayarlar_.altBilgideKayitSayisi) {
        const QList<int> gorunen = gorunurKolonlar();
        // The record count goes under the first visible column only when that column has no footer
        // text of its own.
        if (!gorunen.isEmpty() && !bilgi.metinler.contains(model_->kolon(gorunen.first()).alan))
            bilgi.metinler.insert(model_->kolon(gorunen.first()).alan,
                                  u"%1 kayıt"_s.arg(bilgi.satirSayisi));
    }
    // The hook may change bilgi, including its texts, before they are shown.
    if (altBilgiKancasi_)
        altBilgiKancasi_(bilgi);

    QHash<int, QString> metinler;
    for (auto it = bilgi.metinler.cbegin(); it != bilgi.metinler.cend(); ++it) {
        // Names that are not a column of the grid are dropped.
        const int kolon = kolonIndeksi(it.key());
        if (kolon >= 0)
            metinler.insert(kolon, it.value());
    }
    altBilgi_->metinleriAyarla(metinler);
}

QString VeriIzgarasi::altBilgiMetni(QStringView alan) const
{
    return altBilgi_->metin(kolonIndeksi(alan));
}

void VeriIzgarasi::altBilgiKancasiAyarla(std::function<void(AltBilgi &)> kanca)
{
    altBilgiKancasi_ = std::move(kanca);
    // Recounts at once so that the new hook takes effect.
    altBilgiyiHesapla();
}

// --- Chooser, clipboard, menus ---

void VeriIzgarasi::kolonSeciciyiAc()
{
    // The chooser is created on first use and kept, so later column changes can refresh it.
    if (!kolonSecici_)
        kolonSecici_ = new KolonSecici(this);
    kolonSecici_->yenile();
    kolonSecici_->show();
    kolonSecici_->raise();
    kolonSecici_->activateWindow();
}

KolonSecici *VeriIzgarasi::kolonSecici() const
{
    return kolonSecici_;
}

QString VeriIzgarasi::secilenlerMetni() const
{
    QList<int> satirlar;
    for (const QModelIndex &i : gorunum_->selectionModel()->selectedIndexes())
        satirlar.append(i.row());
    // With nothing selected, the focused row is copied.
    if (satirlar.isEmpty() && gorunum_->currentIndex().isValid())
        satirlar.append(gorunum_->currentIndex().row());
    std::sort(satirlar.begin(), satirlar.end());
    satirlar.erase(std::unique(satirlar.begin(), satirlar.end()), satirlar.end());

    const QList<int> kolonlar = gorunurKolonlar();
    QStringList satirMetinleri;
    for (const int satir : satirlar) {
        QStringList hucreler;
        for (const int kolon : kolonlar) {
            QString metin = hucreMetni(satir, kolon);
            // A tab or line break inside a cell would break the table apart.
            metin.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            hucreler.append(metin);
        }
        satirMetinleri.append(hucreler.join(u'\t'));
    }
    // Rows are joined by line breaks and cells by tabs, in the visible columns' on-screen order.
    return satirMetinleri.join(u'\n');
}

void VeriIzgarasi::secilenleriKopyala()
{
    const QString metin = secilenlerMetni();
    if (!metin.isEmpty())
        QApplication::clipboard()->setText(metin);
}

void VeriIzgarasi::basliginMenusu(const QPoint &yer)
{
    QMenu menu(this);
    // The chooser item is disabled when no column is offered in the chooser.
    menu.addAction(u"Kolon Seçici"_s, this, &VeriIzgarasi::kolonSeciciyiAc)
        ->setEnabled(!seciciKolonlari().isEmpty());
    menu.addAction(u"En Uygun Genişlik"_s, this, &VeriIzgarasi::enIyiSigdir);
    if (suzgecVarMi())
        menu.addAction(u"Filtreyi Temizle"_s, this, &VeriIzgarasi::suzgeciTemizle);
    menu.exec(baslik_->mapToGlobal(yer));
}

// --- Keyboard ---

bool VeriIzgarasi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == gorunum_ && olay->type() == QEvent::KeyPress)
        return tusBasildi(static_cast<QKeyEvent *>(olay));
    return QWidget::eventFilter(nesne, olay);
}

bool VeriIzgarasi::tusBasildi(QKeyEvent *olay)
{
    if (olay->matches(QKeySequence::Copy)) {
        secilenleriKopyala();
        return true;
    }
    // Shift is left out, so a capital letter typed with Shift still counts as search text.
    const Qt::KeyboardModifiers degistirici =
        olay->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (olay->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter activates the focused row and is always consumed, even when no row is focused.
        aramayiBitir();
        if (const qsizetype satir = odakliSatir(); satir >= 0)
            emit etkinlestirildi(satir);
        return true;
    case Qt::Key_Backspace:
        // Backspace with no search running goes to the view.
        if (arama_.isEmpty())
            return false;
        arama_.chop(1);
        if (arama_.isEmpty())
            aramayiBitir();
        else
            artimliAra(arama_, true);
        return true;
    case Qt::Key_Escape:
        // Escape with no search running goes to the view.
        if (arama_.isEmpty())
            return false;
        aramayiBitir();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // With whole rows selected there is no column to move along:
        // Home and End go to the first and last row.
        if (ayarlar_.tumSatirSecimi && degistirici == Qt::NoModifier && suzgec_->rowCount() > 0) {
            aramayiBitir();
            const int kolon =
                std::max(gorunum_->currentIndex().column(), gorunurKolonlar().value(0, 0));
            const int satir = olay->key() == Qt::Key_Home ? 0 : suzgec_->rowCount() - 1;
            const QModelIndex hedef = suzgec_->index(satir, kolon);
            gorunum_->setCurrentIndex(hedef);
            gorunum_->scrollTo(hedef);
            return true;
        }
        break;
    default:
        break;
    }

    const QString metin = olay->text();
    if (ayarlar_.artimliArama && degistirici == Qt::NoModifier && !metin.isEmpty() &&
        metin.front().isPrint()) {
        // The search text grows only on a match, since artimliAra sets arama_ only when it finds
        // one; a miss beeps and the key is still consumed.
        const bool bulundu = artimliAra(arama_ + metin, false);
        if (!bulundu)
            QApplication::beep();
        return true;
    }
    // A bare Shift press keeps the search running, so the next letter can still be shifted; any
    // other key ends it.
    if (olay->key() != Qt::Key_Shift)
        aramayiBitir();
    return false;
}

bool VeriIzgarasi::artimliAra(const QString &metin, bool bastan)
{
    const int satirSayisi = suzgec_->rowCount();
    QModelIndex gecerli = gorunum_->currentIndex();
    // The search runs in the focused column, or in the first visible one when nothing is focused.
    const int kolon = gecerli.isValid() ? gecerli.column() : gorunurKolonlar().value(0, -1);
    if (kolon < 0 || satirSayisi == 0)
        return false;
    // The focused row first (typing on extends its match), then the rows
    // below it, then those above.
    const int ilk = bastan || !gecerli.isValid() ? 0 : gecerli.row();
    for (int i = 0; i < satirSayisi; ++i) {
        // Wraps around: with 10 rows and row 7 focused, rows 7, 8, 9 and then 0 to 6 are checked.
        const int satir = (ilk + i) % satirSayisi;
        if (!hucreMetni(satir, kolon).startsWith(metin, Qt::CaseInsensitive))
            continue;
        arama_ = metin;
        const QModelIndex hedef = suzgec_->index(satir, kolon);
        gorunum_->setCurrentIndex(hedef);
        gorunum_->scrollTo(hedef);
        // The delegate highlights the first metin.size() characters of the matched cell.
        cizici_->aramaVurgusu(hedef, static_cast<int>(metin.size()));
        gorunum_->viewport()->update();
        // Each match restarts the timer, so the search ends after 1.5 s without a matching key.
        aramaZamanlayicisi_.start();
        return true;
    }
    return false;
}

void VeriIzgarasi::aramayiBitir()
{
    aramaZamanlayicisi_.stop();
    // Stopping the timer comes first, so a pending timeout cannot end a later search.
    if (arama_.isEmpty())
        return;
    arama_.clear();
    cizici_->aramaVurgusu({}, 0);
    gorunum_->viewport()->update();
}
