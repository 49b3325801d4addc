/*
 * Sends each open request through one swappable opener, a function-local static that starts as
 * QDesktopServices and returns to it when an empty hook is installed.
 */
#include "app/kabuk/acici.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool masaustuAcicisi(const QUrl &adres)
{
    return QDesktopServices::openUrl(adres);
}

AcmaKancasi &acici()
{
    static AcmaKancasi a = masaustuAcicisi;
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
        kanca = masaustuAcicisi;
    return std::exchange(acici(), std::move(kanca));
}
