/*
 * Shows the opening announcements one at a time in a modal dialog, each position fetched from the
 * server in a background task. REsimGoster disables the arrows and shows the busy animation. The
 * task then connects and reads the count and the entry at zero-based index i - 1. The finish step
 * updates the count, and updates the title, picture and jump only when that entry exists.
 * yukleniyor_ blocks Onceki and Sonraki from start to finish, so they never start a second load
 * while one runs.
 */
#include "content/acilisreklamu.h"

#include <optional>

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/mesgulanimasyonu.h"
#include "ortak/resimmetni.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"

using namespace Qt::StringLiterals;

namespace {

// Pictures are scaled to fit this size with their proportions kept, and the picture label is fixed
// to it.
constexpr QSize resimBoyutu(600, 400);

// What one load brought.
struct Reklam
{
    // The count reported with this load, which replaces adet_.
    int adet = 0;
    bool var = false; // the server had one at that position
    QString baslik;
    QImage resim; // null when its text held no picture
    QString arama;
};

} // namespace

Tacilisreklam::Tacilisreklam(int adet, QWidget *ust)
    : QDialog(ust)
    , baslik_(new QLabel)
    , resim_(new QLabel)
    , onceki_(new QPushButton)
    , sonraki_(new QPushButton)
    , animasyon_(new MesgulAnimasyonu)
    , konum_(new QLabel)
    , kapat_(new QPushButton(u"Kapat"_s))
    , adet_(adet)
{
    setObjectName(u"acilisreklam"_s);
    setWindowTitle(u"Duyurular"_s);
    setModal(true);
    baslik_->setObjectName(u"baslik"_s);
    baslik_->setAlignment(Qt::AlignCenter);
    QFont kalin = baslik_->font();
    kalin.setBold(true);
    kalin.setPixelSize(18);
    baslik_->setFont(kalin);
    resim_->setObjectName(u"resim"_s);
    resim_->setFixedSize(resimBoyutu);
    resim_->setAlignment(Qt::AlignCenter);
    resim_->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture are handled in eventFilter.
    resim_->installEventFilter(this);
    konum_->setObjectName(u"konum"_s);
    onceki_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    sonraki_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    onceki_->setToolTip(u"Önceki"_s);
    sonraki_->setToolTip(u"Sonraki"_s);
    // The keys belong to the viewer: Left, Right, and any other closes it.
    for (QPushButton *d : {onceki_, sonraki_, kapat_}) {
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
    }
    for (QPushButton *d : {onceki_, sonraki_})
        d->setFixedSize(49, 35);
    kapat_->setFixedHeight(35);
    animasyon_->hide();

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(3, 3, 3, 3);
    alt->addWidget(onceki_);
    alt->addWidget(sonraki_);
    alt->addWidget(animasyon_);
    alt->addWidget(konum_);
    alt->addStretch();
    alt->addWidget(kapat_);
    auto *altSerit = new QWidget;
    altSerit->setFixedHeight(41);
    altSerit->setLayout(alt);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(3, 0, 3, 0);
    duzen->setSpacing(0);
    duzen->addWidget(baslik_, 1);
    duzen->addWidget(resim_, 0, Qt::AlignCenter);
    duzen->addWidget(altSerit);
    // 606 by 480 is the 600 by 400 picture plus the 3-pixel side margins, the 41-pixel strip, and
    // 39 pixels for the title, which takes the stretch.
    setFixedSize(606, 480);

    connect(onceki_, &QPushButton::clicked, this, &Tacilisreklam::Onceki);
    connect(sonraki_, &QPushButton::clicked, this, &Tacilisreklam::Sonraki);
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    // The first position is loaded at construction; sirasi_ already starts at 1.
    REsimGoster(1);
}

void Tacilisreklam::Onceki()
{
    // Position 1 is the lower bound, so at the first announcement Onceki does nothing.
    if (!yukleniyor_ && sirasi_ > 1)
        REsimGoster(sirasi_ - 1);
}

void Tacilisreklam::Sonraki()
{
    // The upper bound is adet_ as the last load left it, so a count that changed on the server
    // moves the limit.
    if (!yukleniyor_ && sirasi_ < adet_)
        REsimGoster(sirasi_ + 1);
}

void Tacilisreklam::REsimGoster(int i)
{
    const auto hazirla = [this] {
        yukleniyor_ = true;
        onceki_->setEnabled(false);
        sonraki_->setEnabled(false);
        animasyon_->show();
    };
    // The count is asked for on every load. Entries are requested by zero-based index, so position
    // 1 is index 0. If the picture text does not decode, or QImage cannot read the bytes, the
    // picture stays null.
    const auto govde = [i](ArkaPlanGorevi &g) -> std::optional<Reklam> {
        // A viewer's call shows the connection message itself; nothing changes then.
        if (!BaglantiKur(g.baglanti(), 1))
            return std::nullopt;
        TServerMethods1Client proxy(g.baglanti());
        Reklam r;
        r.adet = proxy.AcilisReklamAdet();
        if (const std::optional<TAcilisEkran> e = proxy.AcilisREklamVer(i - 1)) {
            r.var = true;
            r.baslik = e->Baslik();
            r.arama = e->Arama();
            if (const std::optional<QByteArray> baytlar = ResimMetniniCoz(e->Resim()))
                r.resim = QImage::fromData(*baytlar);
        }
        return r;
    };
    const auto bitir = [this, i](const ArkaPlanGorevi &, std::optional<Reklam> r) {
        // With no result, nothing about the shown announcement changes, but the buttons and the
        // animation are restored and yuklendi is emitted either way.
        if (r) {
            adet_ = r->adet;
            // When the server had nothing at i, sirasi_ and the old title, picture and jump stay;
            // only the count in the position text is refreshed.
            if (r->var) {
                sirasi_ = i;
                baslik_->setText(r->baslik);
                arama_ = r->arama;
                // A missing picture clears the label, so the previous picture is not left under a
                // new title.
                if (r->resim.isNull())
                    resim_->clear();
                else
                    resim_->setPixmap(QPixmap::fromImage(r->resim.scaled(
                        resimBoyutu, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            }
            konumuYaz();
        }
        yukleniyor_ = false;
        // Both arrows are re-enabled whatever the position; Onceki and Sonraki enforce the bounds
        // themselves.
        onceki_->setEnabled(true);
        sonraki_->setEnabled(true);
        animasyon_->hide();
        emit yuklendi();
    };
    ArkaPlandaCalistir(this, hazirla, govde, bitir);
}

void Tacilisreklam::konumuYaz()
{
    konum_->setText(QString::number(sirasi_) + u" / "_s + QString::number(adet_));
}

void Tacilisreklam::keyPressEvent(QKeyEvent *olay)
{
    // Every key other than Left and Right rejects, Escape and Enter included.
    switch (olay->key()) {
    case Qt::Key_Left:
        Onceki();
        break;
    case Qt::Key_Right:
        Sonraki();
        break;
    default:
        reject();
        break;
    }
    // The event is always accepted, so no key goes on to the parent.
    olay->accept();
}

bool Tacilisreklam::eventFilter(QObject *nesne, QEvent *olay)
{
    // A release on the picture accepts only when the jump is non-blank after trimming, so a jump
    // of spaces counts as none; the event is consumed either way.
    if (nesne == resim_ && olay->type() == QEvent::MouseButtonRelease) {
        if (arama_.trimmed().isEmpty())
            reject();
        else
            accept();
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}
