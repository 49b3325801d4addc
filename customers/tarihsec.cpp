/*
 * Asks for one or two days in a small tool window whose date boxes each start at today and show
 * day.month.year with a calendar popup. The constructor lays out both rows and hides the second
 * when only one day is wanted; tarih2 then answers with the first day, so a caller always gets a
 * pair. TarihSor runs the window modally and returns the pair only when "Seç" accepted it.
 */
#include "customers/tarihsec.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QDateEdit *tarihKutusu(QWidget *ust)
{
    auto *kutu = new QDateEdit(QDate::currentDate(), ust);
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(u"dd.MM.yyyy"_s);
    kutu->setMinimumWidth(140);
    return kutu;
}

} // namespace

Ttarihsec::Ttarihsec(bool ikiTarih, QWidget *ust)
    : QDialog(ust, Qt::Tool)
    , tarih1_(tarihKutusu(this))
    , tarih2_(tarihKutusu(this))
    , etiket2_(new QLabel(u"Tarih 2:"_s, this))
    , sec_(new QPushButton(u"Seç"_s, this))
{
    setObjectName(u"tarihsec"_s);
    setWindowTitle(u"Tarih Seç"_s);
    tarih1_->setObjectName(u"tarihsec1"_s);
    tarih2_->setObjectName(u"tarihsec2"_s);
    sec_->setObjectName(u"sec"_s);
    sec_->setDefault(true);
    connect(sec_, &QPushButton::clicked, this, &QDialog::accept);

    auto *duzen = new QGridLayout(this);
    duzen->addWidget(new QLabel(u"Tarih 1:"_s, this), 0, 0);
    duzen->addWidget(tarih1_, 0, 1);
    duzen->addWidget(etiket2_, 1, 0);
    duzen->addWidget(tarih2_, 1, 1);
    duzen->addWidget(sec_, 2, 0, 1, 2, Qt::AlignRight);
    etiket2_->setVisible(ikiTarih);
    tarih2_->setVisible(ikiTarih);
    // Fixed after the visibility calls, so the size fits only the rows being shown: hidden widgets
    // take no room in the layout.
    setFixedSize(sizeHint());
}

QDate Ttarihsec::tarih1() const
{
    return tarih1_->date();
}

QDate Ttarihsec::tarih2() const
{
    // isVisibleTo checks the box's own shown or hidden state under the dialog, so it gives the
    // right answer even before the dialog itself is shown.
    return tarih2_->isVisibleTo(this) ? tarih2_->date() : tarih1();
}

void Ttarihsec::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (QWidget *sahip = parentWidget())
        move(sahip->window()->frameGeometry().center() - rect().center());
    tarih1_->setFocus(Qt::OtherFocusReason);
}

std::optional<TarihAraligi> TarihSor(QWidget *ust, bool ikiTarih)
{
    Ttarihsec pencere(ikiTarih, ust);
    // Closing the window rejects it, which gives no range.
    if (pencere.exec() != QDialog::Accepted)
        return std::nullopt;
    return TarihAraligi {pencere.tarih1(), pencere.tarih2()};
}
