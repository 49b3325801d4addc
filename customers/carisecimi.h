#pragma once

#include <QObject>

#include "remote/baglantiu.h"

class IstemciOturumu;
class Kabuk;
class SunucuBaglantisi;

// The customer selection of staff (types 1 and 2): right after login, and from "Başka Cari Seç"
// to act for another account. The shell runs GiristeSec from the login and connects
// bakiyelerIstendi to the balances of the order screens.
class CariSecimi final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CariSecimi)

public:
    // A child of the Kabuk; answers its baskaCariSecIstendi.
    CariSecimi(IstemciOturumu &oturum, Kabuk &kabuk);

    // The selection over the login's connection and session record; true when an account was
    // chosen (written into bilgi), false when the user left it without one.
    bool GiristeSec(SunucuBaglantisi &bag, TSonucBilgisi &bilgi);

public slots:
    // "Başka Cari Seç": the selection over the main connection; a chosen account becomes the
    // session's, and the screens show it (IstemciOturumu::cariDegisti). Leaving the window
    // without a choice keeps the current account.
    void BaskaCariSec();

signals:
    // "Bakiyelerini Göster" in the selection: the balances of account carino.
    void bakiyelerIstendi(int carino);

private:
    bool sec(SunucuBaglantisi &bag, TSonucBilgisi &bilgi, bool giris);

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
};
