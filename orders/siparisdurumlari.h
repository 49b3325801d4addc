#pragma once

#include <QWidget>

#include "app/kabuk/arkaplan.h"
#include "ortak/bellektablo.h"
#include "widgets/izgara/izgarakolonu.h"

class IstemciOturumu;
class Kabuk;
class QMenu;
class VeriIzgarasi;

// The order-status tab "Sipariş Durumları": the account's orders in the ONCEKILER grid, fetched
// in the background every time the tab is shown, and the popup menu that opens an order, the
// balances and all order lines.
class SiparisDurumlari final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SiparisDurumlari)

public:
    SiparisDurumlari(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust = nullptr);

    BellekTablo &oncekiler() { return oncekiler_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    QMenu *poponceki() const { return poponceki_; }

    // Fetches the orders in the background; the grid shows them when they are in.
    void Yukle();
    // "Siparişi İncele" and a double-click: the focused order, if any.
    void SiparisiIncele();

signals:
    void incelemeIstendi(int idno);
    void bakiyelerIstendi();
    void tumSiparislerIstendi();
    // A fetch has finished and its orders are shown (or the error given).
    void yuklendi();

private:
    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    BellekTablo oncekiler_; // ONCEKILER
    VeriIzgarasi *izgara_;
    QMenu *poponceki_;
    YuklemeSirasi sira_;
};

// The columns of the order-status grid.
QList<IzgaraKolonu> OncekiKolonlari();
