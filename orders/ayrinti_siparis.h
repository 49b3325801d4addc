#pragma once

#include <QDialog>
#include <QStringList>

#include "ortak/bellektablo.h"
#include "ortak/siparishesabi.h"
#include "remote/baglantiu.h"

class IstemciOturumu;
class QPushButton;
class SiparisAltPaneli;
class VeriIzgarasi;

// The order detail "Sipariş Ayrıntısı": the lines of one order, its totals, and its footer with
// status, delivery, shipping and the messages. "Tekrar Sipariş Ver" puts the lines (or the
// selected ones) back into the basket.
class Tayrinti_siparis final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tayrinti_siparis)

public:
    Tayrinti_siparis(IstemciOturumu &oturum, int idno, QWidget *ust = nullptr);

    // The lines and the footer, over one connection (one message when it cannot be opened),
    // then SepetHesapla. False when they could not be loaded; the window then shows nothing.
    bool Yukle();
    // The five totals, then the footer panel and the window's place.
    void SepetHesapla();
    // Asks, then puts the selected lines (all of them when none is selected) into the basket at
    // today's prices and says which could not be added and why.
    void TekrarSiparisVer();

    int idno() const { return idno_; }
    BellekTablo &sepet() { return sepet_; }
    const TSiparisDipAyrinti &asagi() const { return asagi_; }
    const SiparisToplami &toplamlar() const { return toplam_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    SiparisAltPaneli *altPanel() const { return altPanel_; }
    QPushButton *tekrarSiparisDugmesi() const { return tekrar_; }

signals:
    // Lines went into the basket.
    void sepetDegisti();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    IstemciOturumu &oturum_;
    int idno_;
    BellekTablo sepet_;
    TSiparisDipAyrinti asagi_;
    SiparisToplami toplam_;
    VeriIzgarasi *izgara_;
    SiparisAltPaneli *altPanel_;
    QPushButton *tekrar_;
};

// What putting order lines back into the basket did.
struct TekrarSiparisSonucu
{
    int eklenen = 0;
    QStringList eklenemeyenler; // "BARKOD ADI: why"
};

// Puts the rows of an order-line table into the account's basket with SepetEkle, each item at
// today's price for the account (as the stock list offers it: its list price less the account's
// discount, a campaign at its campaign price, a "BDM" account at cost) and the ordered quantity.
// An item no longer sold, or one the server refuses, is reported with the reason; a connection
// that fails stops the rest (its message is shown).
TekrarSiparisSonucu SatirlariSepeteEkle(IstemciOturumu &oturum, const BellekTablo &satirlar,
                                        const QList<qsizetype> &hangileri);
