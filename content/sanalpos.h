#pragma once

#include <QUrl>
#include <QWidget>

class IstemciOturumu;
class Kabuk;
class QLabel;
class QPushButton;

// The payment page's address: the dealer portal's base address (a slash added when it has none),
// "mirelkart.html", and the account number, the branch "DORUN", the firm name and the balance
// text. Each value is percent-encoded as UTF-8, so that "&", "#", "+", blanks and Turkish letters
// reach the page whole.
QUrl OdemeAdresi(const QString &portal, int carino, const QString &firmasi, const QString &bakiye);

// The "Sanal Pos" tab: every time it is shown, the account's balance is asked of the server and
// the distributor's payment page opens in the desktop's browser with the account, the firm and
// the balance filled in. Without a balance it says so and goes back to the stock list.
class SanalPos final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SanalPos)

public:
    SanalPos(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust = nullptr);

    // The tab was shown.
    void OdemeSayfasiniAc();
    // The address last opened; empty before.
    QUrl adres() const { return adres_; }

private:
    void adresiAc();

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    QUrl adres_;
    QLabel *bilgi_;
    QPushButton *tekrarAc_;
};
