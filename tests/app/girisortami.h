#pragma once

#include <QString>

#include "tests/destek/sunucuortami.h"

class Veritabani;

// What the login, update and request-form tests run against: the real server program over a
// small fixture, and the client logging in as one of its computers.

// The fixture's computers and their users (user / password / type / active):
inline const QString bayiBilgisayari = QStringLiteral("PC-ALI"); // ALI / ŞEF1 / 0 / yes
inline const QString pasifBilgisayari = QStringLiteral("PC-PASIF"); // PASIF / P1 / 0 / no
inline const QString temsilciBilgisayari = QStringLiteral("PC-TEMSILCI"); // TEMSILCI / T1 / 1 / yes
inline const QString bilinmeyenBilgisayar = QStringLiteral("PC-YOK"); // registered to nobody

// One account (ÇAĞLAR OTO YEDEK PARÇA, representative AYŞE KAYA) with the users above.
void GirisFiksturu(Veritabani &vt);

// The client pointed at a server whose computer identifier reads `kimlik`.
class GirisOrtami final : public IstemciOrtami
{
public:
    GirisOrtami(int port, const QString &kimlik);
    ~GirisOrtami();
    void kimlikDegistir(const QString &kimlik);
};
