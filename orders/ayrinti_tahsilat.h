#pragma once

#include <QDialog>

#include "ortak/bellektablo.h"
#include "widgets/izgara/izgarakolonu.h"

class QPushButton;
class VeriIzgarasi;

// The collection or payment grid's columns, bound by the server's worded column names.
QList<IzgaraKolonu> TahsilatKolonlari();

// "Evrak Ayrıntı": the rows of a collection or payment document.
class Tayrinti_tahsilat final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tayrinti_tahsilat)

public:
    explicit Tayrinti_tahsilat(QWidget *ust = nullptr);

    // The rows as Tahsilat answered them.
    void doldur(BellekTablo tah);
    // The money format on the amounts.
    void EnIyile();

    const BellekTablo &tah() const { return TAH_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    QPushButton *excelDugmesi() const { return excel_; }

private:
    BellekTablo TAH_;
    VeriIzgarasi *izgara_;
    QPushButton *excel_;
};
