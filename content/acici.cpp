/*
 * Opens addresses through one replaceable function, QDesktopServices::openUrl by default;
 * AcmaKancasiKur installs another, an empty one restores the default, and returns the previous
 * one.
 */
#include "content/acici.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

AcmaKancasi &acici()
{
    static AcmaKancasi a = [](const QUrl &adres) { return QDesktopServices::openUrl(adres); };
    return a;
}

} // namespace

bool MasaustundeAc(const QUrl &adres)
{
    return acici()(adres);
}

AcmaKancasi AcmaKancasiKur(AcmaKancasi kanca)
{
    if (!kanca)
        kanca = [](const QUrl &adres) { return QDesktopServices::openUrl(adres); };
    return std::exchange(acici(), std::move(kanca));
}
