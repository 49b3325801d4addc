#pragma once

#include <QWidget>

#include "ortak/bellektablo.h"
#include "widgets/izgara/izgarakolonu.h"

class IstemciOturumu;
class Kabuk;
class QAction;
class QMenu;
class VeriIzgarasi;

// The stock tab: the stock grid over its `stok` table, the search of the shell's search strip
// ("Ara", Enter, "Temizle") and the grid's context menu.
class StokListesi final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StokListesi)

public:
    StokListesi(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust = nullptr);

    BellekTablo &stok() { return stok_; }
    VeriIzgarasi *izgara() const { return cxGrid1_; }
    QMenu *popstok() const { return popstok_; }
    QAction *siparisBakiyeleriEylemi() const { return bakiyeler_; }
    QAction *siparisleriGosterEylemi() const { return siparisler_; }

    // Enter in the search box (also "Ara" while no search runs).
    void araeditEnter(const QString &metin);
    // "Temizle": empties the list and the box (only while no search runs).
    void Temizle();
    void KolonGenislikleriniAyarla();
    void musteriTipiKurallariniUygula();
    bool aramaSuruyor() const;

signals:
    // "Sepete Ekle", Enter on a row, or a scanned barcode of one item (its row focused).
    void sepeteEkleIstendi();
    // The screens of the order balances and the order history open these.
    void siparisBakiyeleriIstendi();
    void siparisleriGosterIstendi(int stokno);
    // A search has finished and its rows are shown (or the error given).
    void aramaBitti();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void StokListesiGetir(const QString &metin);
    void menuyuAc(const QPoint &yer);

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    BellekTablo stok_;
    VeriIzgarasi *cxGrid1_;
    QMenu *popstok_;
    QAction *sepeteEkle_;
    QAction *bakiyeler_;
    QAction *siparisler_;
};

// A search text a barcode scanner types: eight digits or more, nothing else.
bool BarkodaBenzer(const QString &metin);

// The stock grid's columns: captions, weights, chooser, icons, footer counts.
QList<IzgaraKolonu> StokKolonlari();

// A row found by another of its codes carries that code's key (ESLESENKOD: "6882643"); where the
// row lists the code itself (barcode, OEM numbers, manufacturer's code), the key is replaced by
// the code as written there ("68.82.643"), which is what a dealer recognises.
void EslesenKodlariniYaz(BellekTablo &stok);
