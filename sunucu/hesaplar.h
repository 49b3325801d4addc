#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "remote/baglantiu.h"
#include "remote/mobilstokunit.h"
#include "sunucu/veritabani.h"

// Users, their registered computers and the login record. The store behind
// BuyukGetir and the administration commands.

// The client version the server expects; a client of another version updates
// itself at login.
inline constexpr int varsayilanIstemciSurumu = 3;
int istemciSurumu(Veritabani &vt);
void istemciSurumuAyarla(Veritabani &vt, int surum);

// The session record registered for a computer identifier, without the
// password: with eskiSifreyle, the plain copy kept for old clients (see
// sifreAyarla), if there is one. An unknown or empty identifier gives a record
// with Varmi false (and the expected version, so that the client goes on to its
// registration request, not to an update).
TSonucBilgisi oturumKaydi(Veritabani &vt, const QString &bilgisayarId, bool eskiSifreyle = false);

// The address, tax and contact details of the account user kullaniciNo acts
// for, with the account's totals, as seen from his computer bilgisayarId;
// never the password. nullopt when there is no such user.
std::optional<TMobilCariBilgisi> cariBilgisi(Veritabani &vt, int kullaniciNo,
                                             const QString &bilgisayarId);

struct KullaniciOzeti
{
    int sirano = 0;
    QString adi;
    int musteriTipi = 0;
    bool aktif = false;
    QString carikod;
    QString cariadi;
    QStringList bilgisayarlar;
};
std::vector<KullaniciOzeti> kullanicilar(Veritabani &vt);

// Registers a computer for a user (named by login name). A computer already
// registered to someone else moves to this user; the previous owner is
// returned. Throws VtHatasi with a readable message on bad input.
std::optional<QString> bilgisayarKaydet(Veritabani &vt, const QString &kullaniciAdi,
                                        const QString &bilgisayarId, const QString &aciklama = {});
// False when the computer was not registered.
bool bilgisayarSil(Veritabani &vt, const QString &bilgisayarId);

// Stores the hash of a new password (sunucu/sifreler.h) and ends the user's
// sessions. Where the installation still keeps plain copies for old clients
// (kullanicilar.eski_sifre, see eskiSifreleriSil), the user's copy follows.
void sifreAyarla(Veritabani &vt, const QString &kullaniciAdi, const QString &sifre);
// The same with a hash made elsewhere (a password-change request); no plain copy is kept.
void sifreOzetiAyarla(Veritabani &vt, const QString &kullaniciAdi, const QString &ozet);
// Plain passwords are kept beside the hashes only for old clients, which compare the
// password themselves (the schema's conversion keeps them). A server that does not serve old
// clients deletes them when it starts. The number deleted.
qint64 eskiSifreleriSil(Veritabani &vt);
void aktifAyarla(Veritabani &vt, const QString &kullaniciAdi, bool aktif);
