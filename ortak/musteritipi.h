#pragma once

#include <QStringView>

// Account types (MusteriTipi): 0, 3 and 4 are dealers acting for their own account; 1 (sales
// representative) and 2 (staff) pick the account they act for.
inline constexpr bool personelTipi(int musteriTipi)
{
    return musteriTipi == 1 || musteriTipi == 2;
}

// Whether a user sees the staff views (other accounts, stock and cost columns, prices and
// discounts of his own): types 1 and 2, and the users of an account whose code contains "BDM"
// (upper case, anywhere). The client shows by it; the server decides by it.
bool personelGorunumu(int musteriTipi, QStringView cariKod);
