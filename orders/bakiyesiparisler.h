#pragma once

#include <functional>

#include <QDialog>

#include "ortak/bellektablo.h"
#include "ortak/siparishesabi.h"
#include "remote/baglantiu.h"

class IstemciOturumu;
class QAction;
class QMenu;
class QPushButton;
class SiparisAltPaneli;
class TServerMethods1Client;
class VeriIzgarasi;

// Who opens the balances window, and so what it shows.
enum class BakiyeAcilisi
{
    Sekme, // embedded in the "Bakiyeler" tab
    Modal, // "Sipariş Bakiyeleriniz", from the order-status or the stock list
    BaskaCari, // a staff member's customer selection, for another account
};

// What an opening switches on for a user type. A switched column is shown and offered in the
// column chooser.
struct BakiyeGorunumu
{
    bool ilkFiyat = false; // "İlk Fiyat" and "Fiyat Değiştir"
    bool eldeki = false;
    bool siparisler = false; // ALINANSIPARIS, VERILENSIPARIS
    bool durum = true; // false: "Durum" hidden and not offered
};
BakiyeGorunumu BakiyeGorunumunuBul(BakiyeAcilisi acilis, int musteriTipi);

// "Bakiye Siparişler": the open order lines of one account, their totals, the footer of the
// focused line's order, a legend of the availability icons, and the changes "Bakiyeyi Sil",
// "Bakiye Değiştir" and "Fiyat Değiştir". After every change the list is loaded again.
class Tbakiyesiparisler final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tbakiyesiparisler)

public:
    // carino 0: the session's own account; otherwise that account (BaskaCari).
    Tbakiyesiparisler(IstemciOturumu &oturum, BakiyeAcilisi acilis, int carino = 0,
                      QWidget *ust = nullptr);

    // Applies what the opening switches on for the session's user type.
    void gorunumuUygula();
    // Loads the list and the totals, and shows the footer record last loaded. A failure shows
    // its message and keeps the list as it was; false then.
    bool BakiyeAlalim();
    // Places and sizes the window (the modal openings).
    void Goster();
    // Empties the footer panel (the embedded window when its tab is shown again).
    void dipTemizle();
    // Empties the list, its totals and the footer (another account is now acted for).
    void temizle();

    // The actions on the focused line.
    void BakiyeyiSil();
    void BakiyeDegistir();
    void FiyatDegistir();

    int carino() const;
    BakiyeAcilisi acilis() const { return acilis_; }
    BellekTablo &bakiyesepet() { return bakiyesepet_; }
    const TSiparisDipAyrinti &asagi() const { return asagi_; }
    const SiparisToplami &toplamlar() const { return toplam_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    SiparisAltPaneli *altPanel() const { return altPanel_; }
    QMenu *menu() const { return menu_; }
    QAction *fiyatDegistirEylemi() const { return fiyatDegistir_; }
    QPushButton *kapatDugmesi() const { return kapat_; }

    // Closes a modal opening; the embedded one stays (Escape in the tab must not hide it).
    void reject() override;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // The session record the calls send: the user's, for the window's account.
    TSonucBilgisi bilgi() const;
    bool cagir(const std::function<void(TServerMethods1Client &)> &govde);
    // Sends a change of a line (its answer is 1 when the server took it); when the call went,
    // loads the list again and says how it went (tamam: nothing when empty).
    void degistir(const std::function<int(TServerMethods1Client &)> &cagri, const QString &tamam,
                  const QString &olmadi);
    void odakDegisti(qsizetype satir);
    void dipGoster();
    void KolonGenislikleriniAyarla();
    QWidget *lejant();

    IstemciOturumu &oturum_;
    BakiyeAcilisi acilis_;
    int carino_;
    BellekTablo bakiyesepet_;
    TSiparisDipAyrinti asagi_;
    SiparisToplami toplam_;
    VeriIzgarasi *izgara_;
    SiparisAltPaneli *altPanel_;
    QMenu *menu_;
    QAction *fiyatDegistir_;
    QPushButton *kapat_;
};

// The balances of account carino for a staff member's customer selection: a copy of the
// session for that account, "Eldeki" and the order columns always on, "İlk Fiyat" and "Fiyat
// Değiştir" for type 2; loaded, then shown modal and maximized over ust. Returns when it is
// closed.
void CariBakiyeleriniGoster(IstemciOturumu &oturum, int carino, QWidget *ust);
