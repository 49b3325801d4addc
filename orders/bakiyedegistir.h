#pragma once

#include <QDialog>

class BellekTablo;
class QLabel;
class QSpinBox;

// "Bakiye Değiştir": the line's item and quantities, and the new open quantity (1 to 1000,
// starting at 1). Enter in the quantity box accepts only once the user has set a value, so that
// one keypress cannot make a balance 1.
class Tbakiyedegistir final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tbakiyedegistir)

public:
    explicit Tbakiyedegistir(QWidget *ust = nullptr);

    // The values of row satir; eldekiGorunur false hides the "Elimizde:" value, not its label.
    void doldur(const BellekTablo &t, qsizetype satir, bool eldekiGorunur);

    QSpinBox *yeniBakiye() const { return yeniBakiye_; }
    bool dokunuldu() const { return dokunuldu_; }
    // "Barkod:", "Açıklama:", "Finish Kod:", "Marka:", "Model:", "Alınan sipariş:",
    // "Teslim Edilen:", "Elimizde:", "Eski bakiye:".
    QLabel *deger(int sira) const { return degerler_[sira]; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLabel *degerler_[9] {};
    QSpinBox *yeniBakiye_;
    bool dokunuldu_ = false;
};
