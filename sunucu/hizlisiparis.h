#pragma once

#include <QStringList>

#include "ortak/bellektablo.h"
#include "sunucu/veritabani.h"

class Dagitici;

// Quick order: the codes of a pasted list looked up in one call, each as the stock search finds a
// code, by its exact code key only (separators and letter case do not matter; a prefix does not
// match). A code shorter than the search's three letters finds nothing.

// The most codes one call takes, and the longest code.
inline constexpr int hizliSiparisEnCokKod = 1000;
inline constexpr int hizliSiparisKodUzunlugu = 100;

// One row per code and matching active item, with the account's prices: SIRA (the code's index in
// kodlar), STOK_STOKNO, BARKOD, FINISHKOD, ADI, MARKA, KDV, K, FIYAT, INDIRIM, NETFIYAT, KDVDAHIL,
// DURUM; in the order of the codes, each code's items in stock number order. A code with no
// row matched nothing. Too many codes, or one too long, throw MetotHatasi.
BellekTablo hizliSiparisAra(Veritabani &vt, const QStringList &kodlar, int carino);

// HizliSiparisAra(carino, kodlar): the codes one a line, for an account the session may act for.
void hizliSiparisYontemleriniKaydet(Dagitici &d);
