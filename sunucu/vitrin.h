#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "ortak/bellektablo.h"
#include "ortak/kurlar.h"
#include "sunucu/veritabani.h"

class Dagitici;

// What the distributor shows its dealers besides the catalogue: the new and campaign items, the
// price list, the news line, the banner, the exchange rates, the opening advertisements (also
// listed as announcements) and the tab badges; and the operator's commands that keep them.

// TezmarYenilerVer, TezmarKampanyaliVer, TezmardeAra, KayanYaziGetir, BannerResimVer,
// AcilisReklamAdet, AcilisREklamVer, AcilisEkranlarVer, KurlariAl, BalonGetir.
void vitrinYontemleriniKaydet(Dagitici &d);

// The most bytes of a banner or an announcement picture: every client loads them at start-up,
// an announcement as text of twice its size.
inline constexpr qsizetype vitrinResmiSiniri = 2 * 1024 * 1024;

// The new and the campaign items with the account's prices (the stock search's columns; the
// campaign list adds ESKIFIYAT), ordered by code, at most stokAramaSiniri rows. personel: the
// caller sees the staff columns.
BellekTablo yeniStoklar(Veritabani &vt, int carino, bool personel);
BellekTablo kampanyaliStoklar(Veritabani &vt, int carino, bool personel);

// The badge counts of an account: its basket lines, the new items, the campaign items, the
// opening advertisements and its open order lines (columns SEPET, YENISTOK, KAMPANYALI, DUYURU,
// BAKIYE; one row).
BellekTablo balonlar(Veritabani &vt, int carino);

// --- The content the operator keeps ---

// The news line (HTML); empty when none is set.
QString kayanYazi(Veritabani &vt);
void kayanYaziAyarla(Veritabani &vt, const QString &html);

// The header's banner (GIF bytes); empty when none is set.
QByteArray afis(Veritabani &vt);
// Refuses anything but a GIF of at most vitrinResmiSiniri bytes (VtHatasi).
void afisAyarla(Veritabani &vt, const QByteArray &gif);

// An opening advertisement. arama is what a click on it does: "#KAMPANYA#" (the campaign tab),
// "#YENİ#" (the new items) or a stock search text; empty: nothing.
struct AcilisEkrani
{
    int no = 0;
    QString baslik;
    QString arama;
    QByteArray resim; // JPEG
};
// In display order.
std::vector<AcilisEkrani> acilisEkranlari(Veritabani &vt);
int acilisEkraniSayisi(Veritabani &vt);
// The one at a 0-based position; none past the end.
std::optional<AcilisEkrani> acilisEkrani(Veritabani &vt, int sira);
// Appends one (a JPEG of at most vitrinResmiSiniri bytes, a title); its number. VtHatasi on bad
// input.
int acilisEkraniEkle(Veritabani &vt, const QByteArray &jpeg, const QString &baslik,
                     const QString &arama);
// Moves one to a 1-based position (the others keep their order); VtHatasi when there is no such
// advertisement.
void acilisEkraniTasi(Veritabani &vt, int no, int yeniSira);
void acilisEkraniSil(Veritabani &vt, int no);

// The rates of the latest day that has them.
std::optional<Kurlar> sonKurlar(Veritabani &vt);
// Both rates must be positive.
void kurlariAyarla(Veritabani &vt, QDate gun, Kurlar kurlar);

// Marks an item (by its code) new or not; VtHatasi unless exactly one active item has the code.
void yeniIsaretle(Veritabani &vt, const QString &kod, bool yeni);
// Puts an item on campaign at fiyat, showing eskiFiyat as its old price (the list price when
// none is given); none: takes it off campaign.
struct KampanyaFiyati
{
    double fiyat = 0;
    std::optional<double> eskiFiyat;
};
void kampanyaIsaretle(Veritabani &vt, const QString &kod, std::optional<KampanyaFiyati> kampanya);

// --- 'dotezmar-sunucu yonet' ---

// The help lines of the commands below, to append to the command list.
QString vitrinKomutlariYardimi();
// Runs one of them (argumanlar: the command and its arguments), printing through yaz; false when
// the command is not one of them. Bad arguments are a VtHatasi with the reason.
bool vitrinKomutu(Veritabani &vt, const QStringList &argumanlar,
                  const std::function<void(const QString &)> &yaz);
