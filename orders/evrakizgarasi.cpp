/*
 * Starts from the shared list settings and overrides row and header height, font, header filter
 * buttons and incremental search.
 */
#include "orders/evrakizgarasi.h"

#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

IzgaraAyarlari EvrakIzgarasiAyarlari()
{
    IzgaraAyarlari a = ListeAyarlari();
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    a.yazi = PikselYazisi(u"Tahoma"_s, 13);
    a.suzgecDugmeleri = true;
    a.artimliArama = true;
    return a;
}
