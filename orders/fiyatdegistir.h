#pragma once

#include <QDialog>
#include <QDoubleSpinBox>

class QLabel;

// "Net Fiyat:" and "KDV Dahil Fiyat:" of the price dialog: net = p − r × p / 100 when r > 0,
// else p; the VAT-inclusive price at the line's own rate.
struct NetFiyat
{
    double net = 0;
    double kdvDahil = 0;
};
NetFiyat NetFiyatHesapla(double fiyat, double indirimOrani, double kdv);

// A number box that takes a value typed above its top as the top.
class SinirliSayiKutusu final : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinirliSayiKutusu)

public:
    explicit SinirliSayiKutusu(QWidget *ust = nullptr);
    QValidator::State validate(QString &metin, int &yer) const override;
};

// "Fiyat Değiştir": the line's new unit price (never negative) and discount rate (0 to 100),
// with the net and VAT-inclusive prices worked out as the user types.
class Tfiyatdegistir final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfiyatdegistir)

public:
    explicit Tfiyatdegistir(QWidget *ust = nullptr);

    // The line's price, discount rate and VAT rate.
    void doldur(double fiyat, double indirimOrani, double kdv);
    void Hesapla();

    SinirliSayiKutusu *fiyat() const { return fiyat_; }
    SinirliSayiKutusu *iskonto() const { return iskonto_; }
    QLabel *LBLNET() const { return net_; }
    QLabel *LABELKDV() const { return kdvDahil_; }

private:
    double kdv_ = 0;
    SinirliSayiKutusu *fiyat_;
    SinirliSayiKutusu *iskonto_;
    QLabel *net_;
    QLabel *kdvDahil_;
};
