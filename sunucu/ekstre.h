#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "ortak/bellektablo.h"
#include "sunucu/veritabani.h"

class Dagitici;

// The account statement and the documents behind its movements: invoices (faturalar and their
// lines) and collection or payment documents (tahsilatlar). Amounts posted to the account
// (BORC, ALACAK, the invoice totals, the collection's Tutar) are in lira; an invoice in another
// currency prices its lines in that currency (faturalar.kur, at faturalar.kurtl lira).

// The movements of an account in statement order (date, then entry), from ilk to son (a null
// date leaves that end open), with the running balance: CARINO, TARIH, TURADI, EVRAK, BORC,
// ALACAK, KUR, BAKIYE, D, IDNO, ACIKLAMA.
BellekTablo cariEkstresi(Veritabani &vt, int carino, QDate ilk = {}, QDate son = {});

// The balance carried into a statement that starts on tarih: one row of the statement's columns
// (TURADI "Devreden Bakiye", the balance on its side) when the account has movements before
// that day, none otherwise.
BellekTablo devredenBakiye(Veritabani &vt, int carino, QDate tarih);

// The account's balance in kuruş: positive when it owes.
qint64 cariBakiyesi(Veritabani &vt, int carino);

// The account a movement belongs to; none when there is no such movement.
std::optional<int> hareketCarisi(Veritabani &vt, int idno);

// One invoice line in lira and in the invoice's currency, from what the line stores. Discounts
// are applied one after the other; every amount is rounded to the kuruş.
struct FaturaSatiriGirdisi
{
    double miktar = 0;
    double birimFiyat = 0; // in the invoice's currency
    double kurTl = 1; // lira per unit of that currency
    double indirim[3] = {0, 0, 0}; // percentages
    double masraf = 0; // lira
    double kdv = 0; // percentage
};
struct FaturaSatiriTutari
{
    double tlBirimFiyat = 0, tlTutar = 0, toplamIndirim = 0, toplamMasraf = 0, netTlTutar = 0,
           netTlBirimFiyat = 0, tlVergi = 0;
    double dovizBirimFiyat = 0, dovizTutar = 0, dovizIndirim = 0, dovizMasraf = 0,
           netDovizTutar = 0, netDovizBirimFiyat = 0, dovizVergi = 0;
};
FaturaSatiriTutari faturaSatiriHesapla(const FaturaSatiriGirdisi &g);

// The totals of an invoice as the sums of its lines: TOPLAM, TOPLAMINDIRIM, MATRAH (after
// discounts, with expenses), KDVTUTAR, KDVDAHIL.
struct FaturaToplami
{
    double toplam = 0, toplamIndirim = 0, matrah = 0, kdvTutar = 0, kdvDahil = 0;
    void ekle(const FaturaSatiriTutari &satir);
};

// The documents of movement idno of account carino; none when the movement is another
// account's, or has no such document.
// The invoice's lines.
BellekTablo faturaSatirlari(Veritabani &vt, int carino, int idno);
// The invoice's totals as invoiced: one row.
BellekTablo faturaToplamlari(Veritabani &vt, int carino, int idno);
// The rows of a collection or payment document, by the worded column names the client binds:
// "Tarih", "Türü", "Cins", "Vade", "Tutar", "Açıklama", "EvrakNo", "Ref", "Saat", "Kur", "KurTL",
// "Döviz Tutar".
BellekTablo tahsilatSatirlari(Veritabani &vt, int carino, int idno);

// Puts CariEkstreVer, CariEkstreVer2, CariEkstreVer2Baslik, FaturaGetir, FaturaAltGetir,
// Tahsilat and CariDurumVer into service.
void ekstreYontemleriniKaydet(Dagitici &dagitici);
