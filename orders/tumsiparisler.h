#pragma once

#include <QDialog>

#include "ortak/bellektablo.h"

class IstemciOturumu;
class VeriIzgarasi;

// "Sipariş Hareketleri": every order line of the account, or only those of one item, with the
// delivered and remaining quantities and the item's availability.
class Ttumsiparisler final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Ttumsiparisler)

public:
    // stokno 0: every item.
    Ttumsiparisler(IstemciOturumu &oturum, int stokno, QWidget *ust = nullptr);

    // Loads the lines on a connection of the window's own. A failure shows its message and
    // leaves the window usable (and empty); false then.
    bool Getir();
    // Places and sizes the window.
    void Goster();

    int stokno() const { return stokno_; }
    BellekTablo &bakiyesepet() { return bakiyesepet_; }
    VeriIzgarasi *izgara() const { return izgara_; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    IstemciOturumu &oturum_;
    int stokno_;
    BellekTablo bakiyesepet_;
    VeriIzgarasi *izgara_;
};
