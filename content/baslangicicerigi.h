#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "ortak/kurlar.h"

class BellekTablo;
class SunucuBaglantisi;
class TSonucBilgisi;

// The start-up content: what the one background task after login fetches for the header, the
// news line, the rates and the tabs' badges.

// The badges the server counts for the account (BalonGetir).
struct Balonlar
{
    int sepet = 0;
    int yeniler = 0;
    int kampanya = 0;
    int duyuru = 0; // read, shown nowhere (the announcements' badge is the advertisement count)
    int bakiyeler = 0;
};

// What the steps brought; a step that failed left its part empty.
struct BaslangicIcerigi
{
    std::optional<QString> kayanYazi; // the news line, HTML
    QByteArray afis; // the banner (GIF); empty: keep the one shown
    std::optional<int> duyuruSayisi; // the number of opening advertisements, as reported
    int acilisAdet = 0; // the same, when the rates came too (else 0: no advertisement shown)
    std::optional<Kurlar> kurlar;
    std::optional<Balonlar> balonlar;
};

// The steps, one after another on an open connection: news line, banner, advertisement count
// and rates, badges. A step that fails (a server error, a lost connection) is skipped and the
// next one tried; none shows a message. oturum: a copy of the session record for BalonGetir.
BaslangicIcerigi BaslangicIceriginiAl(SunucuBaglantisi &baglanti, const TSonucBilgisi &oturum);

// The rates label: "           Kurlar: $: " rate "          €: " rate "   ", each rate in the
// general number format (up to 15 significant digits, the locale's decimal separator).
QString KurMetni(Kurlar kurlar);

// The badges of a BalonGetir answer, read by position: columns 0, 1, 2 and 3 whole numbers,
// column 4 a decimal rounded to the nearest whole number, halves to the even one (2.5 gives 2,
// 3.5 gives 4). With several rows the last one counts; none for an answer without rows or with
// fewer than five columns.
std::optional<Balonlar> BalonlariOku(const BellekTablo &cevap);
// A decimal badge as a whole number: halves to even; not a number gives 0, beyond the int
// range its nearest end.
int RozetSayisi(double deger);
