#pragma once

#include <QList>
#include <QWidget>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/sekme.h"
#include "ortak/bellektablo.h"
#include "widgets/izgara/izgarakolonu.h"

class IstemciOturumu;
class Kabuk;
class VeriIzgarasi;

// One of the two product tabs: "Yeni Stoklar" (YENILER, from TezmarYenilerVer) or "Kampanyalı"
// (kampstok, from TezmarKampanyaliVer). The list loads in the background every time its tab is
// shown and sets the tab's badge to its row count; a double-click hands the row to the basket
// line editor.
class UrunSekmesi final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UrunSekmesi)

public:
    // liste: UrunListesi::Yeniler or UrunListesi::Kampanya.
    UrunSekmesi(IstemciOturumu &oturum, Kabuk &kabuk, UrunListesi liste, QWidget *ust = nullptr);

    UrunListesi liste() const { return liste_; }
    Sekme sekme() const;
    BellekTablo &tablo() { return tablo_; }
    VeriIzgarasi *izgara() const { return izgara_; }

    void Yukle();
    // Best fit on a screen 1152 pixels wide or narrower; otherwise the shown columns share the
    // grid's width less 30 pixels by their weights. ekranGenisligi 0: the grid's screen.
    void KolonGenislikleriniAyarla(int ekranGenisligi = 0);
    void musteriTipiKurallariniUygula();

signals:
    // A double-click on a row: the basket line editor opens it (the shell connects the
    // catalogue).
    void urunSatiriAcIstendi(BellekTablo &kaynak, qsizetype satir, UrunListesi liste);
    // A load has finished (also a failed or overtaken one: when the newest has).
    void yuklendi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    const UrunListesi liste_;
    BellekTablo tablo_;
    VeriIzgarasi *izgara_;
    YuklemeSirasi yuklemeler_;
};

// The grids' columns in their order, with captions, weights and what the column chooser offers.
QList<IzgaraKolonu> YeniStokKolonlari();
QList<IzgaraKolonu> KampanyaKolonlari();
