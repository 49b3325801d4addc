/*
 * Runs the account-selection dialog in two cases: at login over the login's connection, and on the
 * shell's request to switch accounts over the session's main connection. In the second case the
 * choice reaches the session only when the dialog is accepted.
 */
#include "customers/carisecimi.h"

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "customers/seccari.h"

CariSecimi::CariSecimi(IstemciOturumu &oturum, Kabuk &kabuk)
    : QObject(&kabuk)
    , oturum_(oturum)
    , kabuk_(kabuk)
{
    connect(&kabuk, &Kabuk::baskaCariSecIstendi, this, &CariSecimi::BaskaCariSec);
}

bool CariSecimi::sec(SunucuBaglantisi &bag, TSonucBilgisi &bilgi, bool giris)
{
    // At login the dialog has no parent; otherwise it is parented to the shell window.
    Tseccari pencere(bag, bilgi, giris ? Tseccari::Acilis::Giris : Tseccari::Acilis::BaskaCari,
                     giris ? nullptr : kabuk_.pencere());
    connect(&pencere, &Tseccari::bakiyelerIstendi, this, &CariSecimi::bakiyelerIstendi);
    // The basket and state counts are fetched before the dialog is shown.
    pencere.SepetSayisiYaz();
    pencere.TusSonuclari();
    return pencere.exec() == QDialog::Accepted;
}

bool CariSecimi::GiristeSec(SunucuBaglantisi &bag, TSonucBilgisi &bilgi)
{
    return sec(bag, bilgi, true);
}

void CariSecimi::BaskaCariSec()
{
    TSonucBilgisi bilgi = oturum_.bilgiKopyasi();
    if (sec(oturum_.bagc(), bilgi, false))
        oturum_.cariDegistir(bilgi);
}
