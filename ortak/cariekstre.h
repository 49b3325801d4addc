#pragma once

#include <QString>
#include <QtGlobal>

class BellekTablo;

// The account statement's arithmetic, shared by the server that answers it and the client that
// shows it. Amounts are summed in kuruş (hundredths of a lira): sums are exact, and a balance
// that shows 0,00 is zero and lies on neither side.

// An amount in kuruş, half away from zero. NaN counts as nothing; amounts are held within
// ±10^15 lira, so that no statement can overflow its sums.
qint64 Kurus(double tutar);
double KurustanTutar(qint64 kurus);

// The side of a balance: "B" when the account owes (debit), "A" when it is owed (credit),
// " " (one blank) when it is zero.
QString BakiyeIsareti(qint64 bakiyeKurus);

// Debit and credit sums of statement rows.
struct EkstreToplami
{
    qint64 borc = 0;
    qint64 alacak = 0;

    void ekle(double borcTutari, double alacakTutari);
    qint64 bakiye() const; // borc − alacak
};

// The running balance of the statement rows in table order: BAKIYE (the balance after the row)
// and D (its side) of every row, from BORC and ALACAK. A table without BORC or ALACAK is left as
// it is. Returns the sums of all rows. Safe on a worker while no view listens to the table.
EkstreToplami EkstreBakiyeHesapla(BellekTablo &ekstre);

// The balance as the server answers it to CariDurumVer: a plain number with a point and two
// decimals, minus for a credit balance ("1234.50", "-250.00", "0.00"); the same in every locale.
QString BakiyeSayisi(qint64 bakiyeKurus);
