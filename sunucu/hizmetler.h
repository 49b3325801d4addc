#pragma once

#include <string>
#include <vector>

#include <QString>

#include "sunucu/veritabani.h"

class Dagitici;
class QIODevice;

// The services beside ordering: the documents dealers download, the messages of the client's mail
// form, and the demo's stand-in for the dealer portal's payment page.
//
// A document is kept in pieces of belgeParcaBoyutu bytes (dosya_parcalari), so that one of any
// size is read from the store and sent a piece at a time: the server never holds more of it.

inline constexpr qint64 belgeParcaBoyutu = 256 * 1024;

// What the operator gives for a new document.
struct BelgeTanimi
{
    QString aciklama; // shown in the list
    QString adi; // the file name dealers save it under
    QString dosyayol; // its name or path on the server's side, whose extension gives the list's
                      // icon; empty: adi
};

// A document as the list and the operator see it.
struct BelgeOzeti
{
    qint64 sirano = 0;
    QString aciklama;
    QString dosyayol;
    QString adi;
    qint64 boyut = 0;
};

// Adds a document read from kaynak piece by piece, at the end of the list, in one transaction.
// Returns its number. Throws VtHatasi with a readable message for an empty or overlong
// description, a file name that is not a plain one, or a read error.
qint64 belgeEkle(Veritabani &vt, const BelgeTanimi &belge, QIODevice &kaynak);
// False when there is no such document.
bool belgeSil(Veritabani &vt, qint64 sirano);
std::vector<BelgeOzeti> belgeler(Veritabani &vt);

// Puts DosyaListesi2, BelgeIndir and MailGonserCariNormal into service.
void hizmetYontemleriniKaydet(Dagitici &dagitici);

// The demo's payment page (served with --demo-odeme-sayfasi at odemeSayfasiYolu): an HTML page
// showing the account number, branch, firm and balance its address carried.
inline constexpr const char *odemeSayfasiYolu = "/bayi/mirelkart.html";
std::string odemeSayfasi(const QString &carino, const QString &sube, const QString &firmasi,
                         const QString &bakiye);
