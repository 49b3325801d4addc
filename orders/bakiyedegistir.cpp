/*
 * Shows one balance line's item and quantities as read-only labels and takes a new open quantity
 * in a spin box. doldur fills the nine labels from a table row by column name, and the caller
 * reads yeniBakiye() once exec returns Accepted. dokunuldu_ turns true on any value change or
 * printable keypress in the box. eventFilter lets Enter accept only after that has happened.
 */
#include "orders/bakiyedegistir.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"

using namespace Qt::StringLiterals;

Tbakiyedegistir::Tbakiyedegistir(QWidget *ust)
    : QDialog(ust, Qt::Tool)
    , yeniBakiye_(new QSpinBox(this))
{
    setObjectName(u"bakiyedegistir"_s);
    setWindowTitle(u"Bakiye Değiştir"_s);
    auto *form = new QFormLayout;
    const QString basliklar[] = {u"Barkod:"_s,        u"Açıklama:"_s, u"Finish Kod:"_s,
                                 u"Marka:"_s,         u"Model:"_s,    u"Alınan sipariş:"_s,
                                 u"Teslim Edilen:"_s, u"Elimizde:"_s, u"Eski bakiye:"_s};
    // basliklar and degerler_ share one order; index 7 is "Elimizde:", which doldur may hide.
    for (int i = 0; i < 9; ++i) {
        degerler_[i] = new QLabel(this);
        degerler_[i]->setObjectName(u"deger%1"_s.arg(i));
        // Plain text, so stock names and codes are shown exactly as stored.
        degerler_[i]->setTextFormat(Qt::PlainText);
        form->addRow(basliklar[i], degerler_[i]);
    }
    yeniBakiye_->setObjectName(u"yeniBakiye"_s);
    yeniBakiye_->setRange(1, 1000);
    yeniBakiye_->setValue(1);
    yeniBakiye_->installEventFilter(this);
    // Spin arrows and wheel changes count as touching too, not just typing.
    connect(yeniBakiye_, &QSpinBox::valueChanged, this, [this] { dokunuldu_ = true; });
    form->addRow(u"Yeni bakiye:"_s, yeniBakiye_);

    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *degistir = dugmeler->addButton(u"Değiştir"_s, QDialogButtonBox::AcceptRole);
    degistir->setObjectName(u"degistir"_s);
    dugmeler->addButton(u"Vazgeç"_s, QDialogButtonBox::RejectRole)->setObjectName(u"vazgec"_s);
    // With no auto-default button, Enter in the box reaches eventFilter's rule instead of pressing
    // Değiştir.
    for (QAbstractButton *d : dugmeler->buttons())
        static_cast<QPushButton *>(d)->setAutoDefault(false);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(form);
    duzen->addWidget(dugmeler);
    yeniBakiye_->setFocus(Qt::OtherFocusReason);
}

void Tbakiyedegistir::doldur(const BellekTablo &t, qsizetype satir, bool eldekiGorunur)
{
    const auto metin = [&](QStringView alan) { return t.metin(satir, t.kolonIndeksi(alan)); };
    const auto miktar = [&](QStringView alan) {
        // Quantities use the general number format, not the money format.
        return SayiBicimle(t.sayi(satir, t.kolonIndeksi(alan)), {}); // general format
    };
    const QString aciklama = metin(u"ACIKLAMA");
    // An empty ACIKLAMA falls back to STOKADI.
    const QString degerler[] = {
        metin(u"BARKOD"),        aciklama.isEmpty() ? metin(u"STOKADI") : aciklama,
        metin(u"FINISHKOD"),     metin(u"MARKA"),
        metin(u"MODEL"),         miktar(u"MIKTAR"),
        miktar(u"TESLIMEDILEN"), miktar(u"ELDEKI"),
        miktar(u"KALAN")};
    for (int i = 0; i < 9; ++i)
        degerler_[i]->setText(degerler[i]);
    degerler_[7]->setVisible(eldekiGorunur);
}

bool Tbakiyedegistir::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == yeniBakiye_ && olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            if (dokunuldu_ && yeniBakiye_->value() > 0)
                accept();
            return true; // swallowed
        }
        // Typing the value the box already shows still counts as touched.
        if (!tus->text().isEmpty() && tus->text().at(0).isPrint())
            dokunuldu_ = true; // typed, even the value it had
    }
    return QDialog::eventFilter(nesne, olay);
}
