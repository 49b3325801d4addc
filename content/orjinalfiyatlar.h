#pragma once

#include <QValidator>
#include <QWidget>

#include "ortak/bellektablo.h"

class Kabuk;
class QLineEdit;
class QToolButton;
class VeriIzgarasi;

// What the price-list search box lets through: every letter in upper case.
class BuyukHarfDogrulayici final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &metin, int &konum) const override;
};

// The "Orjinal Fiyatlar" tab: a search in the distributor's own price list (TezmardeAra) with
// its own box, started by Enter, and the matching rows (TEZMARLISTE) with code, description and
// the price without and with VAT.
class OrjinalFiyatlar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrjinalFiyatlar)

public:
    explicit OrjinalFiyatlar(Kabuk &kabuk, QWidget *ust = nullptr);

    QLineEdit *tezmaredit() const { return tezmaredit_; }
    QToolButton *temizleDugmesi() const { return temizle_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    BellekTablo &TEZMARLISTE() { return liste_; }

    // Enter in the box: the search, unless the text is blank (it goes as typed).
    void TezmarOrjinalAra();
    // Empties the list and the box (not while a search runs).
    void Temizle();

signals:
    // A search has finished.
    void aramaBitti();

private:
    Kabuk &kabuk_;
    QLineEdit *tezmaredit_;
    QToolButton *temizle_;
    VeriIzgarasi *izgara_;
    BellekTablo liste_;
};
