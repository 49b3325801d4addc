#pragma once

#include <optional>

#include <QLocale>
#include <QString>

#include "ortak/kurlar.h"
#include "ortak/siparishesabi.h"

class BellekTablo;
class TSonucBilgisi;

// The arithmetic of a basket line and of the basket, apart from the windows
// that show it. r2 below is IkiHaneyeYuvarla.

// Where the basket line editor opens from.
enum class SatirKaynagi
{
    SepetSatiri, // a line of the basket (SatirDuzenle)
    Stok, // the stock list (YeniSatirStok)
    Yeniler, // the new products (YeniSatirYeniler)
    Kampanya, // the campaign products (YeniSatirKampanya)
};

// What the editor shows when it opens.
struct EditorDegerleri
{
    int stokno = 0; // whose picture is shown
    QString barkod, adi, finishkod, marka, model;
    double kdvoran = 0; // VAT rate in percent
    double birimfiyat = 0;
    QString indirimEtiketi;
    double indoran = 0;
    double indtutar = 0;
    double kdvdahiltutar = 0;
    double kdvlifiyat = 0; // VAT-inclusive unit price of the opening amount
    int adet = 1;

    bool operator==(const EditorDegerleri &) const = default;
};

// The editor's opening values from the current row of the source table. A
// "BDM" account gets the cost-based price from the stock, campaign and
// basket-less variants. None when that cost does not read as a number.
std::optional<EditorDegerleri> EditorDegerleriniHesapla(const BellekTablo &kaynak,
                                                        SatirKaynagi nereden, bool bdm,
                                                        Kurlar kurlar,
                                                        const QLocale &yerel = QLocale());

// Hesapla: the discounted price (a rate of 0.0001 or less is no discount),
// the VAT-inclusive price and the amount for the quantity.
struct SatirHesabi
{
    double indtutar = 0;
    double kdvdahiltutar = 0;
    double geneltutar = 0;
};
SatirHesabi SatirHesapla(double birimfiyat, double indoran, double kdvoran, int adet);
// TutarYaz: the opening amount, r2(quantity × kdvlifiyat).
double AcilisTutari(int adet, double kdvlifiyat);

// SepetToplamlari: the totals of the selected lines (SEC = 1), each line's
// VAT at its own rate, so that the basket shows the VAT of the order it
// becomes (SiparisToplamlariniHesapla).
using SepetToplami = SiparisToplami;
SepetToplami SepetToplamlariniHesapla(const BellekTablo &sepet);
// Whether the basket can be sent: open, with a line whose SEC is 1.
bool SecimVarmi(const BellekTablo &sepet);

// The summary the order confirmation shows: seven lines joined by CR LF.
QString SiparisOzeti(const TSonucBilgisi &oturum, const QString &teslim, const QString &kargoTuru,
                     const QString &tutar, const QString &kargoFirmasi, const QString &aciklama);
