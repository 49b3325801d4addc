#include "ortak/musteritipi.h"

// Staff view follows from the type or an upper-case "BDM" in the code.
bool personelGorunumu(int musteriTipi, QStringView cariKod)
{
    return personelTipi(musteriTipi) || cariKod.contains(u"BDM", Qt::CaseSensitive);
}
