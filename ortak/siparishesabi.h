#pragma once

#include <functional>
#include <optional>

#include <QLocale>
#include <QString>

#include "ortak/kurlar.h"

class BellekTablo;

// The arithmetic of order lines that the basket, the order screens and the server share. r2 below
// is IkiHaneyeYuvarla.

// The amounts of one line, as the server works them out whenever a line is read:
//   TUTAR         = r2(MIKTAR × BIRIMFIYAT)
//   INDIRIMTUTAR  = r2(TUTAR × INDIRIMORANI1 / 100)
//   NETTUTAR      = r2(TUTAR − INDIRIMTUTAR)
//   NETBIRIMFIYAT = r2(BIRIMFIYAT − r2(BIRIMFIYAT × INDIRIMORANI1 / 100))
//   VERGITUTARI   = r2(NETTUTAR × KDV / 100)
// An amount that is not a finite number (a line stored before the basket's ranges) is 0.
struct SatirTutarlari
{
    double tutar = 0;
    double indirimTutari = 0;
    double netTutar = 0;
    double netBirimFiyat = 0;
    double vergi = 0;
};
SatirTutarlari SatirTutarlariniHesapla(double miktar, double birimFiyat, double indirimOrani,
                                       double kdv);

// The five totals of a set of lines: T and I summed with a rounding after every addition,
// N = r2(T − I), V the lines' own VAT amounts summed the same way (each line at its own rate, as
// the server computed it), G = r2(N + V).
struct SiparisToplami
{
    double toplam = 0; // T
    double indirim = 0; // I
    double araToplam = 0; // N
    double vergi = 0; // V
    double genelToplam = 0; // G

    bool operator==(const SiparisToplami &) const = default;
};

// Adds lines up one by one (the server, over rows it has not made a table of).
class SiparisToplayici
{
public:
    void ekle(double tutar, double indirimTutari, double vergi);
    SiparisToplami toplam() const;

private:
    double tutar_ = 0;
    double indirim_ = 0;
    double vergi_ = 0;
};

// Over the rows of a table of lines (TUTAR, INDIRIMTUTAR, VERGITUTARI), or only those for which
// alinsin says yes.
SiparisToplami SiparisToplamlariniHesapla(const BellekTablo &satirlar,
                                          const std::function<bool(qsizetype)> &alinsin = {});

// A cost price as the catalogue writes it ("12.50 $", "€ 8.40", "345.20 TL"): the stored cost
// includes 18 % VAT, which is taken out before the conversion: r2(number / 1.18 × rate). "." is
// its decimal point. None when the text is not a number.
std::optional<double> MaliyetFiyati(const QString &maliyet, Kurlar kurlar,
                                    const QLocale &yerel = QLocale());
