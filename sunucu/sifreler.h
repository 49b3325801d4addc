#pragma once

#include <string>

#include <QString>

// Passwords and session tokens. A password is kept only as a salted, slow
// hash (argon2id, libsodium's crypto_pwhash_str), in the text form that
// carries its own salt and cost; a session token is a random secret whose
// SHA-256 is all the store keeps.

// The cost of a new hash.
//   Giris:   libsodium's "interactive" limits (2 passes over 64 MiB, about
//            0.1 s on one core): what every stored login password gets.
//   Tanitim: one pass over 1 MiB (about 1 ms), for the demo generator and
//            the tests' fixtures, which make hundreds of users at once.
// Verifying reads the cost from the hash, so both kinds verify alike. At most
// as many hashes are made or checked at once as the machine has cores: each
// holds its memory while it runs.
enum class SifreMaliyeti
{
    Giris,
    Tanitim,
};

// Throws std::runtime_error when the hash cannot be made (out of memory).
QString sifreOzeti(const QString &sifre, SifreMaliyeti maliyet = SifreMaliyeti::Giris);
// Whether sifre is the one ozet was made of.
bool sifreDogru(const QString &ozet, const QString &sifre);
// Whether a stored value is a hash of ours (not a password kept in plain).
bool sifreOzetiMi(const QString &deger);

// A new session token: 32 random bytes as 64 hexadecimal digits.
std::string yeniBelirtec();
// The token's SHA-256 as 64 hexadecimal digits.
QString belirtecOzeti(const std::string &belirtec);
