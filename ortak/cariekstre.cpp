/*
 * Keeps statement arithmetic in whole kuruş: Kurus turns each double amount into an integer,
 * EkstreToplami adds debit and credit with saturating helpers, and the balance is their
 * difference. EkstreBakiyeHesapla walks the table rows in order and writes each row's running
 * balance and side back through the table's cursor. BakiyeSayisi and KurustanTutar turn kuruş back
 * into text or a double.
 */
#include "ortak/cariekstre.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ortak/bellektablo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double enBuyukTutar = 1e15;
constexpr qint64 enBuyuk = std::numeric_limits<qint64>::max();
// Using -max rather than the true minimum keeps every result negatable; topla and cikar also clamp
// a non-overflowing result up to it.
constexpr qint64 enKucuk = -enBuyuk; // so that every sum can be negated

// Sums saturate instead of wrapping: a statement of absurd amounts stays absurd, never
// wrong-signed.
qint64 topla(qint64 a, qint64 b)
{
    qint64 s = 0;
    // On overflow the exact sum lies beyond the range on b's side, so a positive b means it
    // overflowed upward.
    if (__builtin_add_overflow(a, b, &s))
        return b > 0 ? enBuyuk : enKucuk;
    return std::max(s, enKucuk);
}

qint64 cikar(qint64 a, qint64 b)
{
    qint64 s = 0;
    if (__builtin_sub_overflow(a, b, &s))
        return b < 0 ? enBuyuk : enKucuk;
    return std::max(s, enKucuk);
}

} // namespace

qint64 Kurus(double tutar)
{
    if (std::isnan(tutar))
        return 0;
    // Clamping to ±10^15 keeps the ×100 product within ±10^17, well inside qint64; 1234.5 gives
    // 123450.
    return std::llround(std::clamp(tutar, -enBuyukTutar, enBuyukTutar) * 100.0);
}

double KurustanTutar(qint64 kurus)
{
    // Two steps would round twice: the division gives the double nearest to the decimal value.
    return static_cast<double>(kurus) / 100.0;
}

QString BakiyeIsareti(qint64 bakiyeKurus)
{
    if (bakiyeKurus > 0)
        return u"B"_s;
    if (bakiyeKurus < 0)
        return u"A"_s;
    return u" "_s;
}

void EkstreToplami::ekle(double borcTutari, double alacakTutari)
{
    borc = topla(borc, Kurus(borcTutari));
    alacak = topla(alacak, Kurus(alacakTutari));
}

qint64 EkstreToplami::bakiye() const
{
    return cikar(borc, alacak);
}

EkstreToplami EkstreBakiyeHesapla(BellekTablo &ekstre)
{
    EkstreToplami toplam;
    const int borc = ekstre.kolonIndeksi(u"BORC");
    const int alacak = ekstre.kolonIndeksi(u"ALACAK");
    if (borc < 0 || alacak < 0)
        return toplam;
    const int bakiye = ekstre.kolonIndeksi(u"BAKIYE");
    const int d = ekstre.kolonIndeksi(u"D");
    // The loop moves the cursor and edits rows; kontrolleriKapat and kontrolleriAc bracket the
    // whole walk, and ilk returns to the first row before they are called again.
    ekstre.kontrolleriKapat();
    for (qsizetype satir = 0; satir < ekstre.satirSayisi(); ++satir) {
        // Every row is added to the totals, even one whose edit below is refused, so later
        // balances stay cumulative. Example: BORC 100 and ALACAK 30 give 10000 − 3000 = 7000
        // kuruş, written as 70 and "B".
        toplam.ekle(ekstre.sayi(satir, borc), ekstre.sayi(satir, alacak));
        const qint64 b = toplam.bakiye();
        ekstre.satiraGit(satir);
        if (!ekstre.duzenle())
            continue;
        if (bakiye >= 0)
            ekstre.yaz(bakiye, KurustanTutar(b));
        if (d >= 0)
            ekstre.yaz(d, BakiyeIsareti(b));
        ekstre.kaydet();
    }
    ekstre.ilk();
    ekstre.kontrolleriAc();
    return toplam;
}

QString BakiyeSayisi(qint64 bakiyeKurus)
{
    const bool eksi = bakiyeKurus < 0;
    // The magnitude as unsigned: the most negative value has no positive twin.
    const quint64 mutlak =
        eksi ? 0 - static_cast<quint64>(bakiyeKurus) : static_cast<quint64>(bakiyeKurus);
    // -25000 gives mutlak 25000, split into 250 and 0 padded to "00": "-250.00".
    return u"%1%2.%3"_s.arg(eksi ? u"-"_s : QString())
        .arg(mutlak / 100)
        .arg(mutlak % 100, 2, 10, QChar(u'0'));
}
