#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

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
// Code prefix matches are taken from the first this many index entries of
// the prefix (in key order), before the cap.
inline constexpr int anahtarOnekSiniri = 4 * stokAramaSiniri;

// A search text as the searches read it.
struct AramaIstegi
{
    bool aranir = false; // false: too short, or no letter or digit
    QString anahtar; // the code key
    QStringList kelimeler; // the description words that count, the longest first
};
AramaIstegi aramaIstegi(const QString &metin);

// Rebuilds the search index (code keys and description words) from the
// stored catalogue, and the price list's. Run after a bulk load of the
// catalogue; one transaction.
void katalogDiziniKur(Veritabani &vt);
// True when the catalogue (or the price list) has rows but its index has
// none (a database loaded before the index existed, or by another program).
bool katalogDiziniEksik(Veritabani &vt);

// The items one of whose code keys (barcodes, product code, manufacturer code, OEM numbers) is
// exactly anahtar, a kodAnahtari; in stock number order, inactive items included.
std::vector<qint64> kodAnahtariEslesmeleri(Veritabani &vt, const QString &anahtar);

// The catalogue's version: the store bumps it on every write to the items,
// their OEM numbers and barcodes (triggers), and katalogDiziniKur does after
// a load. Servers keeping the catalogue in memory watch it.
qint64 katalogSurumu(Veritabani &vt);

// The stock rows matching metin for account carino: its prices, discounts,
// and with personel (the caller's Arayan::personelGorunumu: types 1 and 2,
// or an account code with "BDM") the staff columns; dealers get those empty.
BellekTablo stokAra(Veritabani &vt, const QString &metin, int carino, bool personel);
// The answer without rows: the columns alone.
BellekTablo bosStokTablosu();

// The account's general discount rate and its rates by brand (uretici);
// MetotHatasi for an unknown account.
struct CariIndirimleri
{
    double genel = 0;
    std::unordered_map<QString, double> markalar;
};
CariIndirimleri cariIndirimleri(Veritabani &vt, int carino);

// Open quantities of items for the staff columns: ordered by customers and
// not yet delivered (ALINANSIPARIS), ordered from suppliers and not yet
// received (VERILENSIPARIS). Items without any are left out.
struct AcikSiparisler
{
    std::unordered_map<qint64, double> alinan, verilen;
};
AcikSiparisler acikSiparisler(Veritabani &vt, const std::vector<qint64> &stoknolar);

// A row a search or a list chose (an item of the catalogue, a row of the price list): the rows
// come ordered by grup, then by code. A row found by one of its codes carries that code's key.
struct SeciliSatir
{
    int grup = 0;
    qint64 no = 0;
    QString anahtar;
};
// A search index: code keys and description words, each naming its rows by number. The queries
// yield the numbers and keys of one key (a parameter) and of the keys in a range (the range's two
// ends and a limit, in key order), and the numbers of the words in a range (its two ends).
struct AramaDizini
{
    std::string_view anahtar;
    std::string_view anahtarOneki;
    std::string_view kelimeOneki;
};
// The rows a search text chooses in an index, at most stokAramaSiniri: those with the text's
// code key (group 0), then those with a key that begins with it (1), then those whose
// description has a word beginning with each of its words (2); each row once, in its first
// group (with its first key in key order). None for a text without letters or digits.
std::vector<SeciliSatir> aramaSec(Veritabani &vt, const AramaDizini &dizin, const QString &metin);

// What a list adds after the stock row's columns.
enum class StokSatiriEki
{
    Yok,
    EskiFiyat, // ESKIFIYAT: the old price a campaign item is shown with
};
// The stock rows of the chosen active items for account carino (its prices and discounts), as
// the stock search gives them; the staff columns are filled only when personel. A MetotHatasi
// when the account does not exist.
BellekTablo stokSatirlari(Veritabani &vt, const std::vector<SeciliSatir> &secilen, int carino,
                          bool personel, StokSatiriEki ek = StokSatiriEki::Yok);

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
    QString kod; // its product code
    QString adi;
    QString marka;
    int durum = 0; // availability, as the stock list's "Durum"
    double kdv = 0;
    int kampanya = 0;
    HesapFiyati fiyat;
};
// None when the account or the active item does not exist.
std::optional<KalemBilgisi> kalemBilgisi(Veritabani &vt, int carino, int stokno);

// The item's picture (JPEG bytes); empty when it has none.
QByteArray stokResmi(Veritabani &vt, int stokno);
