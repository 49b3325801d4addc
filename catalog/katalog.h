#pragma once

#include <QObject>
#include <QPointer>

#include "app/kabuk/sekme.h"
#include "catalog/fiyathesabi.h"
#include "catalog/hizlisiparisu.h"

class BellekTablo;
class IstemciOturumu;
class Kabuk;
class SepetGorunumu;
class StokListesi;

class Tstokayarinti;

// The catalogue and basket screen: the stock tab, the basket tab, and the road between them
// through the basket line editor. Other screens open a product (UrunSatiriniAc) and have the
// basket reloaded (SepetiYukle) through the signals the shell connects to these slots.
class Katalog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Katalog)

public:
    // Fills the stock and basket pages; a child of the Kabuk.
    Katalog(IstemciOturumu &oturum, Kabuk &kabuk);

    StokListesi *stokListesi() const { return stokListesi_; }
    SepetGorunumu *sepetGorunumu() const { return sepet_; }

    // A double-click (or Enter, or "Sepete Ekle") on row satir of a product list: the
    // product's basket line when it already has one, else a new line.
    void UrunSatiriniAc(BellekTablo &kaynak, qsizetype satir, UrunListesi liste);
    // The editor on the basket line sirano; on OK the line is changed and the basket reloaded.
    void SatirDuzenle(int sirano);
    // The editor on the row of kaynak whose STOK_STOKNO is stokno; on OK a new line is added.
    void YeniSatir(BellekTablo &kaynak, UrunListesi liste, int stokno);

    // SepetEkle with the source row's item; the basket is reloaded when it answers 1. True when
    // it did.
    bool SatirEkle(const BellekTablo &kaynak, double miktar, double fiyat, double indirim);
    // SepetGuncelle of the basket line sirano (stokno 0: the line keeps its item).
    bool SatirGuncelle(int sirano, double miktar, double fiyat, double indirim);
    // The product's picture into the editor; the placeholder stays when there is none.
    void ResimYukle(int stokno, Tstokayarinti &editor);

    void SepetiYukle();

    // "Hızlı Sipariş" (header menu, basket tab): the quick-order window, raised when it is open.
    void HizliSiparisAc();
    THizliSiparis *hizliSiparis() const { return hizliSiparis_; }

signals:
    // An editor is about to be shown (tests and screenshots look at it).
    void editorAciliyor(Tstokayarinti *editor);

private:
    // The editor on the source's current row, and what its OK sends.
    void editoruAc(const BellekTablo &kaynak, SatirKaynagi nereden);

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    StokListesi *stokListesi_;
    SepetGorunumu *sepet_;
    QPointer<THizliSiparis> hizliSiparis_;
};
