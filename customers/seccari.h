#pragma once

#include <array>
#include <functional>

#include <QDate>
#include <QDialog>
#include <QHash>

#include "ortak/bellektablo.h"
#include "remote/baglantiu.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class SunucuBaglantisi;
class TServerMethods1Client;
class VeriIzgarasi;

// "Cari Seçimi": a staff member searches the accounts he may act for or lists them by what waits
// in each order state, looks at an account's details, opens its balances or a report made by the
// server, and chooses the account to act for ("Seç" or a double-click), which is written into the
// session record it was given.
class Tseccari final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tseccari)

public:
    // Who opened it: the login (no account chosen yet: leaving it without one ends the program)
    // or "Başka Cari Seç" (leaving it keeps the current account).
    enum class Acilis
    {
        Giris,
        BaskaCari,
    };

    // bag: the connection its calls go over; bilgim: the session record the choice is written to.
    Tseccari(SunucuBaglantisi &bag, TSonucBilgisi &bilgim, Acilis acilis, QWidget *ust = nullptr);
    ~Tseccari() override;

    // The captions of the status buttons: the basket count, then the order counts.
    void SepetSayisiYaz();
    void TusSonuclari();

    // The accounts whose texts contain the search box's text (all for an empty box).
    void CarileriAra();
    // The accounts with something in state n (1 the basket, 2 to 7 the order states).
    void DurumListesiGetir(int n);
    // Takes the focused row's account and closes as accepted; a row without an account number
    // changes nothing.
    void CariSec();
    // Fetches report r (account c, representative s, days d1 and d2), keeps it in the documents
    // folder and opens it with the desktop's program. What went wrong is said.
    void RaporGoster(int r, int c, const QString &s, QDate d1, QDate d2);
    // The file report r of account c is kept in.
    static QString RaporDosyasi(int r, int c);

    // The popup's entries.
    void CariOzetiGoster();
    void BakiyeleriniGoster();
    void AlisSatisTablosu();
    void TopluAlacakVadeleri();

    Acilis acilis() const { return acilis_; }
    BellekTablo &cariler() { return cariler_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    QLineEdit *araedit() const { return araedit_; }
    // The picture buttons: 0 "all accounts", 1 to 7 the states.
    QToolButton *durumDugmesi(int n) const { return dugmeler_.at(std::size_t(n)); }
    QGroupBox *bilgiPaneli() const { return panel_; }
    // The value shown beside a label of the details panel ("Cari Adı:").
    QString bilgi(const QString &etiket) const;
    QMenu *menu() const { return menu_; }
    QPushButton *secButonu() const { return sec_; }
    QPushButton *vazgecButonu() const { return vazgec_; }

signals:
    // "Bakiyelerini Göster": the balances of account carino.
    void bakiyelerIstendi(int carino);

protected:
    void showEvent(QShowEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void formuKur();
    QWidget *ustSerit();
    QWidget *bilgiPaneliKur();
    bool cagir(const std::function<void(TServerMethods1Client &)> &govde);
    void yukle(BellekTablo tablo);
    void odakDegisti();
    // The focused row's field; empty without a focused row.
    QString odakliAlan(QStringView alan) const;
    // The focused row's account number, 0 when there is none.
    int odakliCari() const;

    SunucuBaglantisi &bag_;
    TSonucBilgisi &bilgim_;
    Acilis acilis_;
    BellekTablo cariler_;
    QLineEdit *araedit_ = nullptr;
    std::array<QToolButton *, 8> dugmeler_ {};
    VeriIzgarasi *izgara_ = nullptr;
    QGroupBox *panel_ = nullptr;
    QHash<QString, QLabel *> degerler_; // label text → value label
    QMenu *menu_ = nullptr;
    QPushButton *sec_ = nullptr;
    QPushButton *vazgec_ = nullptr;
};
