#pragma once

#include <optional>

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

// "Tarih Seç": one or two days for a report, both starting at today. "Seç" accepts; closing the
// window cancels.
class Ttarihsec final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Ttarihsec)

public:
    // ikiTarih false: the second row is hidden.
    Ttarihsec(bool ikiTarih, QWidget *ust);

    QDate tarih1() const;
    QDate tarih2() const;
    QDateEdit *tarihsec1() const { return tarih1_; }
    QDateEdit *tarihsec2() const { return tarih2_; }
    QLabel *etiket2() const { return etiket2_; }
    QPushButton *secButonu() const { return sec_; }

protected:
    void showEvent(QShowEvent *olay) override;

private:
    QDateEdit *tarih1_;
    QDateEdit *tarih2_;
    QLabel *etiket2_;
    QPushButton *sec_;
};

// The chosen days (the second equals the first when only one is asked); none when cancelled.
struct TarihAraligi
{
    QDate ilk, son;
};
std::optional<TarihAraligi> TarihSor(QWidget *ust, bool ikiTarih);
