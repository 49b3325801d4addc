#pragma once

#include <QObject>
#include <QString>

#include "app/kabuk/sekme.h"

class BellekTablo;
class Duyurular;
class IstemciOturumu;
class Kabuk;
class OrjinalFiyatlar;
class Tacilisreklam;
class UrunSekmesi;
struct BaslangicIcerigi;

// What the distributor shows its dealers: the new-products, campaign, price-list and
// announcements tabs, the start-up content (news line, banner, rates, badges) and the opening
// advertisements. Products go to the basket line editor through urunSatiriAcIstendi, which the
// shell connects to the catalogue.
class Vitrin final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Vitrin)

public:
    // Fills its tabs' pages; a child of the Kabuk. The start-up content loads once the
    // customer-type rules are applied (after login).
    Vitrin(IstemciOturumu &oturum, Kabuk &kabuk);

    UrunSekmesi *yeniStoklar() const { return yeniler_; }
    UrunSekmesi *kampanyalilar() const { return kampanya_; }
    OrjinalFiyatlar *orjinalFiyatlar() const { return orjinal_; }
    Duyurular *duyurular() const { return duyurular_; }
    // The number of opening advertisements the start-up content reported.
    int acilisAdet() const { return acilisAdet_; }

    // The start-up task: news line, banner, advertisement count and rates, badges, each step on
    // its own, then the opening advertisements. A server that cannot be reached gives one
    // message, after the retries, in the background.
    void BaslangicIceriginiYukle();
    // The viewer, once per run, when the server reported advertisements; then its jump.
    void AcilisReklaminiGoster();
    // "#KAMPANYA#": the campaign tab; "#YENİ#": the new products; any other code: a stock search
    // for it (exact, as it came); a blank one: nothing.
    void Atla(const QString &kod);

signals:
    void urunSatiriAcIstendi(BellekTablo &kaynak, qsizetype satir, UrunListesi liste);
    // The start-up content is applied (before the opening advertisements show).
    void baslangicIcerigiGeldi();
    // The viewer is about to be shown (tests and screenshots look at it).
    void reklamAciliyor(Tacilisreklam *goruntuleyici);

private:
    void uygula(const BaslangicIcerigi &icerik);

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    UrunSekmesi *yeniler_;
    UrunSekmesi *kampanya_;
    OrjinalFiyatlar *orjinal_;
    Duyurular *duyurular_;
    int acilisAdet_ = 0;
    bool acilisGoruldu_ = false;
};
