#pragma once

#include <optional>
#include <string>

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

// The caller as the server knows him.
struct Arayan
{
    int kullaniciNo = 0;
    QString kullaniciAdi;
    int musteriTipi = 0;
    int carino = 0; // his own (home) account
    QString carikod;
    int saticiNo = 0; // the representative he is, or serves under
    bool personel() const; // type 1 or 2
    bool personelGorunumu() const; // type 1 or 2, or a "BDM" account
};

// What the endpoint knows of a request besides its method and body.
struct IstekBaglami
{
    std::string oturum; // the session id it carries (Pragma: dssession=...)
    std::string adres; // the client's address
};

// The user a stored record describes; none when there is no such active user.
std::optional<Arayan> kullaniciArayani(Veritabani &vt, int kullaniciNo);

// Whether arayan may act for account carino (read it, change its basket, order for it).
bool cariyeYetkili(Veritabani &vt, const Arayan &arayan, int carino);
