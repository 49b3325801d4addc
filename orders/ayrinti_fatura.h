#pragma once

#include <QDialog>
#include <QHash>

#include "ortak/bellektablo.h"
#include "widgets/izgara/izgarakolonu.h"

class QLabel;
class QPushButton;
class TSonucBilgisi;
class VeriIzgarasi;
struct YazdirilacakBelge;

// The invoice lines grid's columns: the shown ones, those the user may switch on, and none of the
// fields that are never shown.
QList<IzgaraKolonu> FaturaKolonlari();

// "Evrak Ayrıntısı": an invoice's lines with their prices, discounts, expenses and taxes, the
// document's header ("Evrak Bilgileri") and its totals as the server computed them.
class Tayrinti_fatura final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tayrinti_fatura)

public:
    explicit Tayrinti_fatura(QWidget *ust = nullptr);

    // The lines (FaturaGetir) and the totals row (FaturaAltGetir) as loaded, and the session
    // whose account the invoice is (for the printed page).
    void doldur(BellekTablo fatura, BellekTablo alt, const TSonucBilgisi &oturum);
    // Fits the columns, fills the panel, and sizes the window to the screen.
    void EnIyile();

    const BellekTablo &fatura() const { return fatura_; }
    const BellekTablo &alt() const { return alt_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    // The values of "Tarih:", "Evrak Cinsi:", "Temsilci:", "Evrak No:", "Vade (Gün):".
    QLabel *bilgi(int sira) const { return bilgiler_[sira]; }
    // The values of "Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:".
    QLabel *toplam(int sira) const { return toplamlar_[sira]; }
    QPushButton *excelDugmesi() const { return excel_; }
    QPushButton *yazdirDugmesi() const { return yazdir_; }
    YazdirilacakBelge yazdirilacakBelge() const;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QWidget *altPanel();
    // Columns as wide as their content, widened together to fill the grid.
    void sigdir();

    BellekTablo fatura_;
    BellekTablo alt_;
    QString cari_;
    VeriIzgarasi *izgara_;
    QLabel *bilgiler_[5] {};
    QLabel *toplamlar_[5] {};
    QPushButton *excel_ = nullptr;
    QPushButton *yazdir_ = nullptr;
    QHash<int, int> enIyiGenislikler_; // column -> its content's width
};
