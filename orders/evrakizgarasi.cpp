#include "orders/evrakizgarasi.h"

using namespace Qt::StringLiterals;

IzgaraAyarlari EvrakIzgarasiAyarlari()
{
    IzgaraAyarlari a;
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    QFont yazi(u"Tahoma"_s);
    yazi.setPixelSize(13);
    a.yazi = yazi;
    a.satirRengi = QColor(224, 232, 241);
    a.ikinciSatirRengi = QColor(237, 245, 255);
    a.suzgecDugmeleri = true;
    a.artimliArama = true;
    a.altBilgi = true;
    return a;
}
