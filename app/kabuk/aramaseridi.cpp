/*
 * Builds the search strip: a line edit whose validator folds every edit through aramaKatla, plus
 * the Ara and Temizle buttons. Enter, Ara and the public ara() all end in araIstendi, and Temizle
 * ends in temizleIstendi, but only while mesgul_ is false. setMesgul also disables the edit, and
 * F3 anywhere in the window calls odaklan.
 */
#include "app/kabuk/aramaseridi.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "ortak/metin.h"

using namespace Qt::StringLiterals;

QValidator::State AramaKutusuDogrulayici::validate(QString &metin, int &) const
{
    // Rewrites the text in place, so typed or pasted text lands in the box already folded; the
    // state is always Acceptable, so no keystroke is refused.
    metin = aramaKatla(metin);
    return Acceptable;
}

AramaSeridi::AramaSeridi(QWidget *ust)
    : QWidget(ust)
    , araedit_(new QLineEdit)
    , ara_(new QPushButton(u"Ara"_s))
    , temizle_(new QPushButton(u"Temizle"_s))
{
    araedit_->setObjectName(u"araedit"_s);
    araedit_->setValidator(new AramaKutusuDogrulayici(araedit_));
    QFont aramaYazisi(u"Tahoma"_s);
    aramaYazisi.setPixelSize(20);
    araedit_->setFont(aramaYazisi);
    araedit_->setFixedSize(340, 29);
    ara_->setObjectName(u"arabuton"_s);
    temizle_->setObjectName(u"temizlebuton"_s);
    for (QPushButton *b : {ara_, temizle_}) {
        b->setFixedHeight(27);
        b->setCursor(Qt::PointingHandCursor);
    }

    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(6);
    duzen->addWidget(araedit_);
    duzen->addWidget(ara_);
    duzen->addWidget(temizle_);

    // One guard shared by Enter and Ara, so both obey mesgul_ the same way; the box text it sends
    // has already passed the validator.
    const auto iste = [this] {
        if (!mesgul_)
            emit araIstendi(araedit_->text());
    };
    connect(araedit_, &QLineEdit::returnPressed, this, iste);
    // The keyboard road starts here from anywhere in the window.
    auto *odakla = new QShortcut(QKeySequence(Qt::Key_F3), this);
    odakla->setContext(Qt::WindowShortcut);
    connect(odakla, &QShortcut::activated, this, &AramaSeridi::odaklan);
    araedit_->setToolTip(u"Kod, barkod ya da açıklama yazıp Enter'a basın (F3: arama kutusu). "
                         "Okutulan barkodun tek ürünü doğrudan açılır."_s);
    ara_->setToolTip(u"Ara (Enter)"_s);
    temizle_->setToolTip(u"Listeyi ve arama kutusunu temizle"_s);
    connect(ara_, &QPushButton::clicked, this, iste);
    connect(temizle_, &QPushButton::clicked, this, [this] {
        if (!mesgul_)
            emit temizleIstendi();
    });
}

QString AramaSeridi::metin() const
{
    return araedit_->text();
}

void AramaSeridi::ara(const QString &metin)
{
    if (mesgul_)
        return;
    // QLineEdit::setText does not run the validator, so the text is folded here before it is shown
    // and sent.
    araedit_->setText(aramaKatla(metin));
    emit araIstendi(araedit_->text());
}

void AramaSeridi::temizle()
{
    araedit_->clear();
}

void AramaSeridi::setMesgul(bool mesgul)
{
    mesgul_ = mesgul;
    araedit_->setEnabled(!mesgul);
}

void AramaSeridi::odaklan()
{
    if (mesgul_)
        return;
    araedit_->selectAll();
    araedit_->setFocus(Qt::OtherFocusReason);
}
