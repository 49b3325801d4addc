#pragma once

#include <chrono>

#include <QString>

#include "remote/baglantiu.h"

class SunucuBaglantisi;

// Logging in, and out again.
//
// This project's server checks the user name and password itself (OturumAc)
// and opens a session, which the connection keeps and sends with every later
// call. A server that does not know OturumAc (the distributor's older one)
// answers this computer's session record to BuyukGetir, password included, and
// the client compares: only for such a server, and the password it sent is not
// kept in the record.

struct GirisCevabi
{
    // The session record (Varmi false for an unknown computer; Version always
    // the server's); never with a password.
    TSonucBilgisi kayit;
    bool kimlikDogru = false; // the user name and the password are right
};

// One login on an open connection. Throws UzakHata as a call does: also when
// the server refuses to check (too many wrong passwords), with its reason.
GirisCevabi GirisYap(SunucuBaglantisi &baglanti, const QString &idsi, const QString &kullanici,
                     const QString &sifre);

// Ends the connection's session on the server (CikisGonder), giving up after
// sure: for the end of the program, which must not wait for a server that is
// away. Never throws; the server ends an unused session itself in time.
void OturumuKapat(const SunucuBaglantisi &baglanti, const TSonucBilgisi &bilgi,
                  std::chrono::milliseconds sure = std::chrono::seconds(2));
