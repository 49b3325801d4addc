/*
 * Provides a price-change dialog. Editing the price or the discount percentage recomputes the net
 * price and the VAT-inclusive price shown in two labels, using the VAT rate passed to doldur. The
 * number boxes replace an over-range entry with their maximum instead of rejecting the keystroke.
 */
#include "orders/fiyatdegistir.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/bicim.h"

using namespace Qt::StringLiterals;

NetFiyat NetFiyatHesapla(double fiyat, double indirimOrani, double kdv)
{
    NetFiyat f;
    // A discount of zero or below leaves the price unchanged. A price of 200 with 10% discount and
    // 20% VAT gives a net price of 180 and 216 with VAT.
    f.net = indirimOrani > 0 ? fiyat - indirimOrani * fiyat / 100 : fiyat;
    f.kdvDahil = f.net * (1 + kdv / 100);
    return f;
}

SinirliSayiKutusu::SinirliSayiKutusu(QWidget *ust)
    : QDoubleSpinBox(ust)
{
    setDecimals(2);
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
}

QValidator::State SinirliSayiKutusu::validate(QString &metin, int &yer) const
{
    // Text the base box already accepts, or can still complete, is returned as it is.
    const QValidator::State durum = QDoubleSpinBox::validate(metin, yer);
    if (durum != QValidator::Invalid)
        return durum;
    QString sayi = metin;
    // The suffix is removed before parsing, so " TL" does not break the number.
    if (!suffix().isEmpty() && sayi.endsWith(suffix()))
        sayi.chop(suffix().size());
    const std::optional<double> deger = SayiOku(sayi.trimmed(), locale());
    // Unparsable text and values within range keep the base verdict.
    if (!deger || *deger <= maximum())
        return durum;
    // An entry above the maximum is replaced by the maximum's own text. For example, typing 150 in
    // the discount box shows 100's text, and the cursor is placed before the suffix.
    metin = prefix() + textFromValue(maximum()) + suffix();
    yer = int(metin.size() - suffix().size());
    return QValidator::Acceptable;
}

Tfiyatdegistir::Tfiyatdegistir(QWidget *ust)
    : QDialog(ust, Qt::Tool)
    , fiyat_(new SinirliSayiKutusu(this))
    , iskonto_(new SinirliSayiKutusu(this))
    , net_(new QLabel(this))
    , kdvDahil_(new QLabel(this))
{
    setObjectName(u"fiyatdegistir"_s);
    setWindowTitle(u"Fiyat Değiştir"_s);
    setSizeGripEnabled(true);
    fiyat_->setObjectName(u"_fiyat"_s);
    // The discount box is limited to 0–100 below, so neither box can produce a negative net price.
    fiyat_->setRange(0, 1e9); // a price is never negative
    fiyat_->setSuffix(u" TL"_s);
    iskonto_->setObjectName(u"_iskonto"_s);
    iskonto_->setRange(0, 100);
    net_->setObjectName(u"LBLNET"_s);
    kdvDahil_->setObjectName(u"LABELKDV"_s);
    for (QLabel *e : {net_, kdvDahil_})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(fiyat_, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::Hesapla);
    connect(iskonto_, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::Hesapla);

    auto *form = new QFormLayout;
    form->addRow(u"Fiyat:"_s, fiyat_);
    form->addRow(u"İndirim Oranı %:"_s, iskonto_);
    form->addRow(u"Net Fiyat:"_s, net_);
    form->addRow(u"KDV Dahil Fiyat:"_s, kdvDahil_);

    auto *dugmeler = new QDialogButtonBox(this);
    dugmeler->addButton(u"Değiştir"_s, QDialogButtonBox::AcceptRole)->setObjectName(u"degistir"_s);
    dugmeler->addButton(u"Vazgeç"_s, QDialogButtonBox::RejectRole)->setObjectName(u"vazgec"_s);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(form);
    duzen->addWidget(dugmeler);
    // Fixes the starting width at 360 and takes the height from the layout's size hint.
    resize(360, sizeHint().height());
}

void Tfiyatdegistir::doldur(double fiyat, double indirimOrani, double kdv)
{
    // The VAT rate is stored first, because each setValue can emit valueChanged and run Hesapla,
    // which reads kdv_.
    kdv_ = kdv;
    fiyat_->setValue(fiyat);
    iskonto_->setValue(indirimOrani);
    // Called explicitly because setValue emits nothing when the value is already equal. Without it
    // the labels could stay empty or stale.
    Hesapla();
}

void Tfiyatdegistir::Hesapla()
{
    const NetFiyat f = NetFiyatHesapla(fiyat_->value(), iskonto_->value(), kdv_);
    net_->setText(SayiBicimle(f.net, ParaBicimi));
    kdvDahil_->setText(SayiBicimle(f.kdvDahil, ParaBicimi));
}
