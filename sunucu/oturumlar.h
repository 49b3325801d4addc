#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <QString>

#include "remote/baglantiu.h"
#include "sunucu/veritabani.h"
#include "sunucu/yetki.h"

// Logins the server checks, and the sessions they open.
//
// OturumAc checks the user name and password against the stored hash
// (sunucu/sifreler.h), the computer's registration and the active flag, and
// opens a session: a random token that travels in "Pragma: dssession=...",
// of which the store keeps only a hash (oturumlar). Every server on the
// same store therefore knows every session; one that is not used for
// GuvenlikAyarlari::oturumSuresi has ended, and logging out (CikisGonder)
// ends it at once. A session also ends when its user is made inactive or
// its computer is registered to someone else.
//
// Failed logins are counted per computer and per client address
// (giris_denemeleri). Past a few of them each further attempt has to wait
// twice as long as the one before (30 s, 1 min, 2 min, ... at most 15 minutes);
// an attempt made sooner is refused with a message that says how long to
// wait, and without looking at the password. Every failure and refusal is
// logged. A count is forgotten 15 minutes after its last failure, and a
// computer's count when its user logs in.

struct GirisIstegi
{
    QString bilgisayarId;
    QString kullanici;
    QString sifre;
    std::string adres; // the client's address
};

struct GirisYaniti
{
    // The session record, never with the password. An unknown computer gets Varmi false; a
    // wrong user name or password a record with only Varmi and the version; right credentials
    // of an inactive user the record with AKTIF 0.
    TSonucBilgisi kayit;
    std::string belirtec; // the new session's token; empty when no session was opened
};

// Free attempts before the waits begin.
inline constexpr int bilgisayarBasinaSerbestDeneme = 5;
inline constexpr int adresBasinaSerbestDeneme = 20;
inline constexpr std::chrono::minutes girisDenemesiPenceresi {15};

// Throws MetotHatasi (in Turkish) while the computer or the address has to wait.
GirisYaniti oturumAc(Veritabani &vt, const GirisIstegi &istek, std::chrono::minutes oturumSuresi);

// The user of a live session (and marks it used); none for an unknown or ended one.
std::optional<Arayan> oturumArayani(Veritabani &vt, const std::string &belirtec,
                                    std::chrono::minutes oturumSuresi);

// Ends a session; false when there was none.
bool oturumuKapat(Veritabani &vt, const std::string &belirtec);
