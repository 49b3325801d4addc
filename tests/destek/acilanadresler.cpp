/*
 * Records each address the program asks to open and reports it as opened, until the destructor
 * clears the hook.
 */
#include "tests/destek/acilanadresler.h"

#include "app/kabuk/acici.h"

AcilanAdresler::AcilanAdresler()
{
    AcmaKancasiKur([this](const QUrl &adres) {
        adresler << adres;
        return true;
    });
}

AcilanAdresler::~AcilanAdresler()
{
    AcmaKancasiKur({});
}
