#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "ortak/bellektablo.h"
#include "ortak/metin.h"
#include "remote/baglantiu.h"
#include "sunucu/veritabani.h"

// The catalogue as a dealer searches it: the search index, the stock search
// with the account's own prices, and the items' pictures.
//
// A search text matches an item when
//   * its code key (the text upper-cased, Turkish letters folded to plain
//     Latin, everything but letters and digits removed) equals or begins one
//     of the item's code keys: barcodes, product code, manufacturer code, OEM
//     numbers; so "0 986 494 104", "0986-494-104" and "0986.494/104" find the
//     same item; or
//   * each of its words begins a word of the item's description.
// Exact code matches come first, then code prefixes, then description
// matches; at most stokAramaSiniri rows come back.

// The most rows one search answers with. A dealer narrows a search rather
// than reading further; the grid stays quick at this size.
inline constexpr int stokAramaSiniri = 10'000;
// A trimmed search text shorter than this finds nothing.
inline constexpr int stokAramaEnAzHarf = 3;

// Rebuilds the search index (code keys and description words) from the
// stored catalogue. Run after a bulk load of the catalogue; one transaction.
void katalogDiziniKur(Veritabani &vt);
// True when the catalogue has items but the index has none (a database
// loaded before the index existed, or by another program).
bool katalogDiziniEksik(Veritabani &vt);

// The stock rows matching metin for account carino: its prices, discounts,
// and with personel (the caller's Arayan::personelGorunumu: types 1 and 2,
// or an account code with "BDM") the staff columns; dealers get those empty.
BellekTablo stokAra(Veritabani &vt, const QString &metin, int carino, bool personel);

// An item's price for an account. A campaign item sells at its campaign
// price without discount; any other at the list price less the account's
// discount (its rate for the item's brand where it has one):
//   net = r2(fiyat − r2(fiyat × indirim / 100)), kdvDahil = r2(net × (1 + kdv / 100)).
struct HesapFiyati
{
    double fiyat = 0;
    double indirim = 0;
    double net = 0;
    double kdvDahil = 0;
};
HesapFiyati hesapFiyati(double listeFiyati, double kampanyaFiyati, int kampanya,
                        double indirimOrani, double kdv);

// What a basket line takes from the catalogue for an account.
struct KalemBilgisi
{
    QString barkod; // the item's first barcode
    QString adi;
    double kdv = 0;
    int kampanya = 0;
    HesapFiyati fiyat;
};
// None when the account or the active item does not exist.
std::optional<KalemBilgisi> kalemBilgisi(Veritabani &vt, int carino, int stokno);

// The item's picture (JPEG bytes); empty when it has none.
QByteArray stokResmi(Veritabani &vt, int stokno);
