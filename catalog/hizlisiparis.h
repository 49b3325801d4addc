#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "remote/baglantiu.h"

class BellekTablo;
class TServerMethods1Client;

// Quick order from a list: lines of "code quantity" pasted, typed or read from a file, each code
// looked up as the stock search finds a code (its exact code key only), and the found lines put
// into the basket through the basket's own method.

// The most codes the server takes in one call, and the longest code it takes.
inline constexpr int hizliParcaBoyu = 500;
inline constexpr int hizliKodUzunlugu = 100;
// A line's quantity: a whole number in the basket line editor's range.
inline constexpr int hizliEnCokMiktar = 10'000;

// An item a code matched, with the account's prices.
struct HizliAday
{
    int stokno = 0;
    QString barkod, kod, adi, marka;
    int kdv = 0, kampanya = 0, durum = 0;
    double fiyat = 0, indirim = 0, net = 0, kdvDahil = 0;
};

enum class HizliDurum
{
    Bulundu,
    Bulunamadi,
    BirdenCok, // several items match: the dealer picks one
    MiktarGecersiz,
};

struct HizliSatir
{
    int satirNo = 0; // the line of the text or the row of the file, from 1
    QString kod;
    QString miktarMetni; // as written; empty means 1
    // When the last word of a line may be its quantity or the end of its code ("0 986 494 104"):
    // the whole line, looked up too; it is the code when only it matches.
    QString butunKod;
    QList<HizliAday> adaylar;
    int secilen = -1; // the chosen one of several
    QString hata; // why the basket refused the line
    bool eklendi = false;

    std::optional<int> miktar() const;
    HizliDurum durum() const;
    // The item the line orders: the only match or the chosen one; null otherwise.
    const HizliAday *aday() const;
};

// The quantity of a line: empty is 1; a whole number 1..hizliEnCokMiktar ("2", "2,00", "2.0").
std::optional<int> HizliMiktarOku(const QString &metin);

// The lines of a pasted or typed text. A line with tabs or semicolons is cells (code, quantity),
// as a spreadsheet copies them; any other is "code quantity", the quantity optional. A first
// line whose quantity cell is not a number is a header and left out; empty lines too.
QList<HizliSatir> HizliListeOku(const QString &metin);
// The same from the cells of a file's rows (code, quantity).
QList<HizliSatir> HizliListeOku(const QList<QStringList> &satirlar);

// The matches of each code, in the order of the codes.
using KodEslesmeleri = QList<QList<HizliAday>>;
using KodArayici = std::function<KodEslesmeleri(const QStringList &kodlar)>;

// Looks every line's code up through ara (in one list) and sets the lines' matches.
void HizliListeyiDenetle(QList<HizliSatir> &satirlar, const KodArayici &ara);

// The codes looked up by the server's batch method, hizliParcaBoyu a call; a server without it
// gets one stock search per code (tekTek is set then). Throws UzakHata.
KodEslesmeleri KodlariAra(TServerMethods1Client &p, int carino, const TSonucBilgisi &bilgi,
                          const QStringList &kodlar, bool *tekTek = nullptr);
// One stock search per code, keeping the rows one of whose codes has the code's key.
KodEslesmeleri KodlariTekTekAra(TServerMethods1Client &p, const TSonucBilgisi &bilgi,
                                const QStringList &kodlar);

// Adds every line that orders an item and is not yet added (SepetEkle with the account's price),
// marking it eklendi; a line the server refuses keeps its message in hata. A lost connection
// stops the run at that line (what was added stays added).
void HizliSepeteEkle(TServerMethods1Client &p, const TSonucBilgisi &bilgi,
                     QList<HizliSatir> &satirlar);
