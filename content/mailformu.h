#pragma once

#include <memory>

#include <QDialog>
#include <QStringList>

#include "remote/baglantiu.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SunucuBaglantisi;

// The lines of a text as comma text: joined with ","; a line with a blank, a comma, a double
// quote or a control character in double quotes, its own double quotes doubled.
QString VirgulluMetin(const QStringList &satirlar);

// "Mail Gönder": a message from the dealer to the distributor through the server, which adds the
// dealer's registered details. Several messages may be sent one after another; while one is being
// sent, "Gönder" is disabled and the dialog does not close.
class Tmailform final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tmailform)

public:
    // Takes a clone of the connection (con) and a copy of the session record (Bilgim).
    Tmailform(const SunucuBaglantisi &bagc, const TSonucBilgisi &sbilgi, QWidget *ust = nullptr);
    ~Tmailform() override;

    QLineEdit *baslik() const { return baslik_; }
    QPlainTextEdit *konu() const { return konu_; }
    QPushButton *gonderDugmesi() const { return gonder_; }
    QPushButton *kapatDugmesi() const { return kapat_; }

    // "Gönder": checks the subject and the message, then sends in the background.
    void Gonder();
    bool gonderiliyor() const;

signals:
    // A send has ended and its message has been shown.
    void gonderimBitti(bool basarili);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    std::unique_ptr<SunucuBaglantisi> con_;
    TSonucBilgisi Bilgim_;
    QLineEdit *baslik_;
    QPlainTextEdit *konu_;
    QPushButton *gonder_;
    QPushButton *kapat_;
};
