#pragma once

#include <optional>

#include "ortak/bellektablo.h"
#include "remote/baglantiu.h"
#include "sunucu/veritabani.h"

class Dagitici;

// The orders of an account after sending, and their open balances.
//
// An order line keeps what was ordered (MIKTAR), what was delivered (TESLIMEDILEN) and what is
// still open (KALAN); MIKTAR ≥ TESLIMEDILEN + KALAN, the difference having been cancelled. Its
// amounts are those of a basket line on the ordered quantity (SatirTutarlariniHesapla), and an
// order's totals are those the order detail shows (SiparisToplayici): each line's VAT at its own
// rate.
//
// Staff columns (ELDEKI: the item's stock, ALINANSIPARIS: open customer orders of the item,
// VERILENSIPARIS: open supplier orders) are filled only when personel is true; the seller's note
// only when saticiNotu is true. The methods decide both from the caller, never from the client.

// The account's orders, newest first: one row per order with its choices, status text, notes and
// totals (VERGI = V, NETTUTAR = N, TUTAR = G).
BellekTablo oncekiSiparisler(Veritabani &vt, int carino, bool saticiNotu);
// The lines of the account's order idno; empty when the account has no such order.
BellekTablo siparisAyrintisi(Veritabani &vt, int carino, int idno, bool personel);
// The lines of all the account's orders (stokno 0) or of those of one item, newest order first.
BellekTablo tumSiparisler(Veritabani &vt, int carino, int stokno, bool personel);
// The account's open lines (KALAN > 0), newest order first.
BellekTablo bakiyeler(Veritabani &vt, int carino, bool personel);

// The account an order belongs to; none when there is no such order.
std::optional<int> siparisinCarisi(Veritabani &vt, int idno);
// The footer of an existing order.
TSiparisDipAyrinti siparisDipAyrintisi(Veritabani &vt, int idno, bool saticiNotu);

// The account an order line belongs to; none when there is no such line.
std::optional<int> siparisSatirininCarisi(Veritabani &vt, int satir);

// A change of one open line, as the balances window sends it. The line is `satir` (SIRANO);
// STOKHAR_NO and the item, when not 0, must be the line's own (a stale window is refused).
struct BakiyeIstegi
{
    int satir = 0;
    int stokHareketi = 0;
    int stokno = 0;
    double bakiye = 0; // BakiyeDegistir: the new open quantity
    double fiyat = 0; // BakiyeFiyatDegistir: the new unit price and discount rate
    double indirim = 0;
    int kullanici = 0; // who changes it (recorded)
    bool personel = false; // staff may raise a balance
};

// Each change runs in one transaction, changes only its own fields, is written to
// bakiye_degisiklikleri (who, when, the values before and after) and answers 1. A line that is
// not open, bad values or a dealer raising a balance throw MetotHatasi and change nothing.
//   bakiyeSil:           KALAN = 0; MIKTAR and TESLIMEDILEN stay (the line's history).
//   bakiyeDegistir:      KALAN = bakiye ≥ 0; MIKTAR grows to TESLIMEDILEN + KALAN when that is
//                        more, so a line is never ordered below what was delivered. Dealers may
//                        only lower a balance (raising one is ordering at an old price).
//   bakiyeFiyatDegistir: BIRIMFIYAT = fiyat ≥ 0 and INDIRIMORANI1 = indirim in 0..100.
int bakiyeSil(Veritabani &vt, const BakiyeIstegi &istek);
int bakiyeDegistir(Veritabani &vt, const BakiyeIstegi &istek);
int bakiyeFiyatDegistir(Veritabani &vt, const BakiyeIstegi &istek);

// Puts OncekiSiparisler2, SiparisAyrintisi, SiparisAytintisiDip, TumSiparislerVer, BakiyelerVer,
// BakiyeDuzenle, BakiyeDegistir and BakiyeFiyatDegistir into service.
void siparisGecmisiYontemleriniKaydet(Dagitici &dagitici);
