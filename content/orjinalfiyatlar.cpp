/*
 * Builds the price-list search tab: an upper-casing search box with a clear button above a
 * four-column grid bound to liste_. Enter in the box runs TezmarOrjinalAra. It marks the shell
 * busy, disables the box and the grid, and calls the server's TezmardeAra as the background part
 * of ArkaPlandaCalistir. On success it swaps the result into liste_; the finish then re-enables
 * everything and emits aramaBitti. Each showing of the tab selects and focuses the box, so a new
 * code can be typed straight over the old one.
 */
#include "content/orjinalfiyatlar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/kabuk.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

QValidator::State BuyukHarfDogrulayici::validate(QString &metin, int &) const
{
    // Every edit is upper-cased in place and always accepted, so typed and pasted text both reach
    // the search in capitals.
    metin = metin.toUpper();
    return Acceptable;
}

OrjinalFiyatlar::OrjinalFiyatlar(Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , kabuk_(kabuk)
    , tezmaredit_(new QLineEdit)
    , temizle_(new QToolButton)
    , izgara_(new VeriIzgarasi)
{
    setObjectName(u"orjinalFiyatlar"_s);
    tezmaredit_->setObjectName(u"tezmaredit"_s);
    tezmaredit_->setValidator(new BuyukHarfDogrulayici(tezmaredit_));
    QFont yazi(u"Tahoma"_s);
    yazi.setPixelSize(20);
    tezmaredit_->setFont(yazi);
    tezmaredit_->setFixedWidth(340);
    temizle_->setObjectName(u"tezmarTemizle"_s);
    temizle_->setToolTip(u"Temizle"_s);
    temizle_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    temizle_->setCursor(Qt::PointingHandCursor);

    izgara_->setObjectName(u"tezmarIzgarasi"_s);
    izgara_->kolonlariAyarla({
        kolon(u"KOD"_s, u"Kod"_s).genislikle(275).altta(AltToplam::Sayi),
        kolon(u"ACIKLAMA"_s, u"Açıklama"_s).genislikle(429),
        kolon(u"KDVHARIC"_s, u"KDV Hariç"_s).genislikle(156).sayi(),
        kolon(u"KDVDAHIL"_s, u"KDV Dahil"_s).genislikle(172).sayi(),
    });
    // The grid is bound to liste_ by pointer, so whatever table is later moved into liste_ is what
    // it shows.
    IzgaraAyarlari a = ListeAyarlari();
    a.suzgecDugmeleri = false;
    izgara_->ayarlariUygula(a);
    izgara_->tabloyaBagla(&liste_);

    auto *serit = new QHBoxLayout;
    serit->setContentsMargins(6, 6, 6, 6);
    serit->addWidget(tezmaredit_);
    serit->addWidget(temizle_);
    serit->addStretch();
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(serit);
    duzen->addWidget(izgara_);

    connect(tezmaredit_, &QLineEdit::returnPressed, this, &OrjinalFiyatlar::TezmarOrjinalAra);
    connect(temizle_, &QToolButton::clicked, this, &OrjinalFiyatlar::Temizle);
    // The shell emits this for every tab; only this tab's Sekme value selects and focuses the box.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme s) {
        if (s != Sekme::OrjinalFiyatlar)
            return;
        tezmaredit_->selectAll();
        tezmaredit_->setFocus(Qt::OtherFocusReason);
    });
}

void OrjinalFiyatlar::TezmarOrjinalAra()
{
    const QString metin = tezmaredit_->text();
    // A blank box does nothing; a disabled box means a search is already running, so another Enter
    // is ignored instead of starting a second one.
    if (metin.trimmed().isEmpty() || !tezmaredit_->isEnabled())
        return;
    const auto hazirla = [this] {
        kabuk_.setMesgul(Mesgul::OrjinalFiyatlar, true);
        izgara_->setEnabled(false);
        tezmaredit_->setEnabled(false);
    };
    // The text is captured by value, so edits made while the search runs do not change it; a
    // failed connect gives an empty table.
    const auto govde = [metin](ArkaPlanGorevi &g) -> BellekTablo {
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        BellekTablo sonuc = proxy.TezmardeAra(metin);
        ParaBicimiUygula(sonuc);
        return sonuc;
    };
    const auto bitir = [this](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        // On error liste_ keeps its previous rows; otherwise the result replaces it and the cursor
        // goes to the first row.
        if (!g.hata) {
            liste_ = std::move(sonuc);
            liste_.ilk();
        }
        // These steps run whether or not the search failed and undo everything hazirla did.
        izgara_->setEnabled(true);
        kabuk_.setMesgul(Mesgul::OrjinalFiyatlar, false);
        tezmaredit_->setEnabled(true);
        tezmaredit_->setFocus(Qt::OtherFocusReason);
        tezmaredit_->selectAll();
        emit aramaBitti();
    };
    ArkaPlandaCalistir(this, hazirla, govde, bitir);
}

void OrjinalFiyatlar::Temizle()
{
    // The box is disabled while a search runs, so the list is not emptied under a search whose
    // result is about to be moved into it.
    if (!tezmaredit_->isEnabled())
        return;
    // Only an open table is emptied.
    if (liste_.acik())
        liste_.bosalt();
    tezmaredit_->clear();
    tezmaredit_->selectAll();
    tezmaredit_->setFocus(Qt::OtherFocusReason);
}
