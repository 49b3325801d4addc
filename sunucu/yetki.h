#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "remote/baglantiu.h"
#include "sunucu/veritabani.h"

// Who may act for which account. Every method that names an account, or shows what only staff
// may see, asks here through its call (Cagri::arayan, cariIcin, personelGerekli); no method
// decides it on its own, and none trusts the account fields of a record the client sent.
//
//   dealer (types 0, 3, 4):        its own account only;
//   sales representative (type 1): the accounts he serves (cariler.satici_no);
//   staff (type 2):                every account.
// Staff views (cost prices, other accounts, balance and price changes) need type 1 or 2; the
// "BDM" accounts see cost prices but act for their own account like a dealer.
//
// The caller is the user of the session the request carries (sunucu/oturumlar.h). Only where
// the installation keeps the old login for old clients (eskiIstemciGirisi) does a call without
// a session act as the user its session record names, or the user its computer identifier is
// registered for, as those clients expect.

// The caller as the server knows him.
struct Arayan
{
    int kullaniciNo = 0;
    QString kullaniciAdi;
    int musteriTipi = 0;
    int carino = 0; // his own (home) account
    QString carikod;
    int saticiNo = 0; // the representative he is, or serves under
    QString bilgisayarId; // the computer of his session
    bool personel() const; // type 1 or 2
    bool personelGorunumu() const; // type 1 or 2, or a "BDM" account
};

// What the endpoint knows of a request besides its method and body.
struct IstekBaglami
{
    std::string oturum; // the session id it carries (Pragma: dssession=...)
    std::string adres; // the client's address
};

// How the server treats logins, the same for every call.
struct GuvenlikAyarlari
{
    // Old clients compare the password themselves: BuyukGetir sends it, and a call without a
    // session acts for the user its record or computer names. Off unless asked for.
    bool eskiIstemciGirisi = false;
    // A session not used for this long has ended.
    std::chrono::minutes oturumSuresi {12 * 60};
};

// The columns a query of a caller selects first (k: kullanicilar, c: cariler), and their reader.
inline constexpr std::string_view arayanKolonlari =
    "k.sirano, k.adi, k.musteri_tipi, k.carino, c.carikod, COALESCE(k.satici_no, c.satici_no, 0)";
Arayan arayanOku(const VtKomutu &k);

// The active user of a record number; none when there is no such active user.
std::optional<Arayan> kullaniciArayani(Veritabani &vt, int kullaniciNo);
// The active user a computer is registered for.
std::optional<Arayan> bilgisayarArayani(Veritabani &vt, const QString &bilgisayarId);

// Whether arayan may act for account carino (read it, change its basket, order for it).
bool cariyeYetkili(Veritabani &vt, const Arayan &arayan, int carino);
