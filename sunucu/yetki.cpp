/*
 * Looks up the caller of a request in the database and decides which accounts he may act for.
 * arayanOku reads the six columns of arayanKolonlari in their order. Both lookups run a query that
 * selects those columns first and keep only its first row, so a user or computer with no active
 * user on an active account gives no caller. cariyeYetkili then checks one account number against
 * such a caller, and asks the database only when his type needs it.
 */
#include "sunucu/yetki.h"

#include "ortak/musteritipi.h"

bool Arayan::personel() const
{
    return personelTipi(musteriTipi);
}

bool Arayan::personelGorunumu() const
{
    return ::personelGorunumu(musteriTipi, carikod);
}

Arayan arayanOku(const VtKomutu &k)
{
    Arayan a;
    // Indexes 0 to 5 follow the order of arayanKolonlari; a query that selects those columns in
    // another order would fill the wrong fields.
    a.kullaniciNo = static_cast<int>(k.tamsayi(0));
    a.kullaniciAdi = k.metin(1);
    a.musteriTipi = static_cast<int>(k.tamsayi(2));
    a.carino = static_cast<int>(k.tamsayi(3));
    a.carikod = k.metin(4);
    a.saticiNo = static_cast<int>(k.tamsayi(5));
    return a;
}

namespace {

std::optional<Arayan> tekArayan(VtKomutu &k)
{
    std::optional<Arayan> a;
    // Only the first row is read; a query with no row leaves the optional empty.
    if (k.sonraki())
        a = arayanOku(k);
    return a;
}

} // namespace

std::optional<Arayan> kullaniciArayani(Veritabani &vt, int kullaniciNo)
{
    static const std::string sql = "SELECT " + std::string(arayanKolonlari) +
        " FROM kullanicilar k JOIN cariler c ON c.carino = k.carino"
        " WHERE k.sirano = ? AND k.aktif = 1 AND c.aktif = 1";
    return tekArayan(vt.sorgula(sql, qint64(kullaniciNo)));
}

std::optional<Arayan> bilgisayarArayani(Veritabani &vt, const QString &bilgisayarId)
{
    static const std::string sql = "SELECT " + std::string(arayanKolonlari) +
        " FROM bilgisayarlar b JOIN kullanicilar k ON k.sirano = b.kullanici_no"
        " JOIN cariler c ON c.carino = k.carino"
        " WHERE b.bilgisayar_id = ? AND k.aktif = 1 AND c.aktif = 1";
    std::optional<Arayan> a = tekArayan(vt.sorgula(sql, bilgisayarId));
    // The computer identifier is not among the selected columns, so it is taken from the argument
    // once a user was found.
    if (a)
        a->bilgisayarId = bilgisayarId;
    return a;
}

bool cariyeYetkili(Veritabani &vt, const Arayan &arayan, int carino)
{
    if (carino <= 0)
        return false;
    if (carino == arayan.carino)
        return true;
    // Every other type has already had its one allowed account, its own, accepted above, so no
    // lookup is made for it.
    if (arayan.musteriTipi != 1 && arayan.musteriTipi != 2)
        return false;
    const VtDeger satici =
        vt.tekDeger("SELECT COALESCE(satici_no, 0) FROM cariler WHERE carino = ?", qint64(carino));
    if (std::holds_alternative<std::monostate>(satici))
        return false; // no such account
    // Type 2 passes for any existing account. Type 1 passes only when the account's representative
    // equals his own positive number: saticiNo 1 against satici_no 1 gives true, and a NULL
    // satici_no reads as 0 and gives false.
    return arayan.musteriTipi == 2 || (arayan.saticiNo > 0 && vtTamsayi(satici) == arayan.saticiNo);
}
