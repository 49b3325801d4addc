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

std::optional<Arayan> kullaniciArayani(Veritabani &vt, int kullaniciNo)
{
    VtKomutu &k = vt.sorgula("SELECT k.sirano, k.adi, k.musteri_tipi, k.carino, c.carikod,"
                             "       COALESCE(k.satici_no, c.satici_no, 0) "
                             "FROM kullanicilar k JOIN cariler c ON c.carino = k.carino "
                             "WHERE k.sirano = ? AND k.aktif = 1 AND c.aktif = 1",
                             qint64(kullaniciNo));
    std::optional<Arayan> a;
    if (k.sonraki()) {
        a.emplace();
        a->kullaniciNo = static_cast<int>(k.tamsayi(0));
        a->kullaniciAdi = k.metin(1);
        a->musteriTipi = static_cast<int>(k.tamsayi(2));
        a->carino = static_cast<int>(k.tamsayi(3));
        a->carikod = k.metin(4);
        a->saticiNo = static_cast<int>(k.tamsayi(5));
    }
    return a;
}

bool cariyeYetkili(Veritabani &vt, const Arayan &arayan, int carino)
{
    if (carino <= 0)
        return false;
    if (carino == arayan.carino || arayan.musteriTipi == 2)
        return true;
    if (arayan.musteriTipi != 1 || arayan.saticiNo <= 0)
        return false;
    const VtDeger satici =
        vt.tekDeger("SELECT satici_no FROM cariler WHERE carino = ?", qint64(carino));
    return !std::holds_alternative<std::monostate>(satici) && vtTamsayi(satici) == arayan.saticiNo;
}
