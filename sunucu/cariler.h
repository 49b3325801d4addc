#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "ortak/bellektablo.h"
#include "remote/baglantiu.h"
#include "sunucu/veritabani.h"
#include "sunucu/yetki.h"

class Dagitici;

// The customer selection of staff: the accounts a staff member may act for (a representative the
// ones he serves and his home account, type 2 every account), searched or listed by what waits
// in each order state, and the reports made for them as PDF.

// The accounts arayan may act for whose code, name, city, phones or tax number contain aranan
// (any case, Turkish letters folded; codes and phones also without their separators); all of
// them for a blank text. One row per account: its details, its balance (TLBAKIYE, DURUM "B" owed
// to us, "A" owed by us), its basket lines and its orders per state.
BellekTablo cariAra(Veritabani &vt, const Arayan &arayan, const QString &aranan);

// The same rows for the accounts with something in state n: 1 a filled basket, 2 newly received,
// 3 approved, 4 seen, 5 partly prepared, 6 prepared, 7 shipped orders. Throws MetotHatasi for
// another n.
BellekTablo durumdakiCariler(Veritabani &vt, const Arayan &arayan, int n);

// The number of arayan's accounts with a filled basket.
int doluSepetSayisi(Veritabani &vt, const Arayan &arayan);

// The number of orders of arayan's accounts in each state.
TTusSonuclari durumSayilari(Veritabani &vt, const Arayan &arayan);

// The reports, as the selection asks for them.
struct RaporIstegi
{
    int raporno = 0; // 6: the summary of carino, or with carino 0 the receivables; 7: sales
    int carino = 0;
    QString saticiadi; // receivables of staff: a representative's name, "." or empty for all
    QDate tarih1, tarih2;
};
inline constexpr int cariOzetiRaporu = 6;
inline constexpr int alisSatisRaporu = 7;

// The report as a PDF file; the account must be one arayan may act for (checked by the caller).
// Throws MetotHatasi (Turkish) for a report that cannot be made from these arguments.
//   6, carino > 0: "Cari Özeti": the account's details and balance at tarih1, its open orders and
//                  its movements up to that day;
//   7, carino > 0: "Cari Alış Satış Tablosu": its sales, returns and collections per month from
//                  tarih1 to tarih2, with its representative;
//   6, carino 0:   "Cari Toplu Alacak Vadeleri": what each of arayan's accounts owes at tarih1,
//                  by how long it is overdue.
QByteArray raporHazirla(Veritabani &vt, const Arayan &arayan, const RaporIstegi &istek);

// Puts CariAra, CariSepetVer, SepetSayisi, TusSonuclariVer and RaporGetir into service; all of
// them for staff only.
void carilerYontemleriniKaydet(Dagitici &dagitici);
