#pragma once

#include <QWidget>

#include "ortak/siparishesabi.h"
#include "remote/baglantiu.h"
#include "widgets/izgara/izgarakolonu.h"

class BellekTablo;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class VeriIzgarasi;

// What the order detail, the all-orders window and the balances share: the columns of a grid of
// order lines, the grids' settings, and the lower panel with the order's footer and totals.

// The grids of order lines; their columns differ a little.
enum class SatirListesi
{
    Ayrinti, // the lines of one order
    TumSiparisler, // every line of the account, or of one item
    Bakiyeler, // the open lines
};

// The columns of a grid of order lines, with their width weights. The columns an opening switches
// on (ILKFIYAT, ELDEKI, ALINANSIPARIS, VERILENSIPARIS) are there, hidden and not offered.
QList<IzgaraKolonu> SiparisSatiriKolonlari(SatirListesi liste);
// Read-only, incremental search, header filters, rows and headers 40 pixels high, a footer.
IzgaraAyarlari SiparisIzgarasiAyarlari();
// A grid of order lines of the list's kind over tablo, with those settings.
void SiparisIzgarasiniKur(VeriIzgarasi &izgara, SatirListesi liste, BellekTablo &tablo);
// Shows a column and offers it in the column chooser, or hides it and takes it out.
void KolonuAc(VeriIzgarasi &izgara, QStringView alan, bool acik);
// The table rows of the grid's selected rows, in table order.
QList<qsizetype> SecilenSatirlar(const VeriIzgarasi &izgara);

// Places an order window as the order screens open: 50 pixels from the left and the top of its
// screen, the screen's width less 100 and its height less 150.
void PencereyiYerlestir(QWidget *pencere);

// The footer a user of this type is shown: types 0, 3 and 4 never see the seller's note.
TSiparisDipAyrinti GorunenDip(TSiparisDipAyrinti dip, int musteriTipi);
// The "Siparişi Alanın Notu:" box: the distributor's note and, when the seller's note is not
// blank, a line of 22 hyphens, "Satıcı Notu:" and the note as it was written.
QString AlaninNotu(const TSiparisDipAyrinti &dip);

// The lower panel of the order detail and of the balances: "Sipariş Bilgileri", the boxes
// "Mesajınız:" and "Siparişi Alanın Notu:", the group "Tutar", and the window's buttons.
class SiparisAltPaneli final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SiparisAltPaneli)

public:
    explicit SiparisAltPaneli(QWidget *ust = nullptr);

    // The five status values and the two boxes.
    void dipGoster(const TSiparisDipAyrinti &dip);
    // "Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:", in the money format.
    void toplamlariGoster(const SiparisToplami &toplam);
    // A button at the right, under the ones added before.
    QPushButton *dugmeEkle(const QString &baslik, const QString &ad);

    // "Sipariş Durumu:", "Teslim Cinsi:", "Kargo Cinsi:", "Kargo:", "Veren:".
    QLabel *bilgi(int sira) const { return bilgiler_[sira]; }
    QPlainTextEdit *mesajiniz() const { return mesajiniz_; }
    QPlainTextEdit *alaninNotu() const { return alaninNotu_; }
    QLabel *toplam(int sira) const { return toplamlar_[sira]; }

private:
    QLabel *bilgiler_[5] {};
    QLabel *toplamlar_[5] {};
    QPlainTextEdit *mesajiniz_;
    QPlainTextEdit *alaninNotu_;
    QVBoxLayout *dugmeler_;
};
