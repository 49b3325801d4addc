#pragma once

#include <QObject>

class IstemciOturumu;
class Kabuk;
class SiparisDurumlari;
class Tbakiyesiparisler;

// The orders after sending: the order-status tab, the balances tab, and the windows they and
// other screens open (an order's detail, all order lines, the balances). The shell connects the
// stock list's requests to these slots, and sepetDegisti to the basket's reload.
class SiparisGecmisi final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SiparisGecmisi)

public:
    // Fills the order-status and balances pages; a child of the Kabuk.
    SiparisGecmisi(IstemciOturumu &oturum, Kabuk &kabuk);

    SiparisDurumlari *siparisDurumlari() const { return durumlar_; }
    Tbakiyesiparisler *bakiyeler() const { return bakiyeler_; }

public slots:
    // "Siparişi İncele": the detail of order idno, modal.
    void SiparisiIncele(int idno);
    // "Tüm Siparişler" (stokno 0) and the stock list's "Siparişleri Göster".
    void SiparisleriGoster(int stokno);
    // "Sipariş Bakiyeleriniz": the session's balances, modal.
    void SiparisBakiyeleriniGoster();
    // The customer selection's "Bakiyelerini Göster": another account's balances, modal and
    // maximized over the window in front (CariBakiyeleriniGoster).
    void CariBakiyeleriniGoster(int carino);

signals:
    // Order lines were put into the basket: the basket tab loads it again.
    void sepetDegisti();

private:
    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    SiparisDurumlari *durumlar_;
    Tbakiyesiparisler *bakiyeler_;
};
