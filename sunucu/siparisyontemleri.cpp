#include "sunucu/siparisyontemleri.h"

#include "sunucu/dagitici.h"
#include "sunucu/katalog.h"
#include "sunucu/katalogbellegi.h"
#include "sunucu/sepet.h"

using namespace Qt::StringLiterals;

namespace {

// The account a session record names, if the caller may act for it. The record says which
// account a representative has picked; the session says whether he may.
int kayittakiCari(Cagri &c, std::string_view ad)
{
    const std::optional<TSonucBilgisi> bilgi = c.nesne<TSonucBilgisi>(ad);
    if (!bilgi)
        throw MetotHatasi(c.metotAdi() + u": oturum bilgisi gönderilmedi"_s);
    return c.cariIcin(bilgi->CARINO());
}

int tamsayi(const Cagri &c, std::string_view ad)
{
    return static_cast<int>(c.tamsayi(ad));
}

// From the server's catalogue copy when it is current, else from the store: the same rows.
void StokAraTezmar(Cagri &c, const KatalogBellegi *katalog)
{
    const int carino = kayittakiCari(c, "bilgi");
    const bool personel = c.arayan().personelGorunumu();
    if (const auto goruntu = katalog ? katalog->guncelGoruntu(c.vt()) : nullptr)
        c.sonucYaz(HazirJson {goruntu->stokAra(c.vt(), c.metin("kod"), carino, personel)});
    else
        c.sonucYaz(stokAra(c.vt(), c.metin("kod"), carino, personel));
}

void ResimVer5(Cagri &c)
{
    QByteArray resim = stokResmi(c.vt(), tamsayi(c, "stokno"));
    c.ciktiYaz("boy", qint64(resim.size()));
    c.sonucYaz(std::move(resim));
}

void SepetVer(Cagri &c)
{
    c.sonucYaz(sepetVer(c.vt(), c.cariIcin(tamsayi(c, "carino"))));
}

// A basket line for the account the call names. Who placed it is the caller, whatever the
// call says; only staff set their own price and discount.
SepetSatiri satir(Cagri &c)
{
    SepetSatiri s;
    s.carino = c.cariIcin(tamsayi(c, "carino"));
    s.stokno = tamsayi(c, "stokno");
    s.barkod = c.metin("barkod");
    s.stokadi = c.metin("stokadi");
    s.miktar = c.ondalik("miktar");
    s.kdv = c.ondalik("kdv");
    s.fiyat = c.ondalik("fiyat");
    s.indirim = c.ondalik("indirim");
    s.verenid = c.arayan().kullaniciNo;
    s.kendiFiyati = c.arayan().personelGorunumu();
    return s;
}

void SepetEkle(Cagri &c)
{
    SepetSatiri s = satir(c);
    s.kampanya = tamsayi(c, "k");
    c.sonucYaz(qint64(sepetEkle(c.vt(), s)));
}

void SepetGuncelle(Cagri &c)
{
    c.sonucYaz(qint64(sepetGuncelle(c.vt(), satir(c), tamsayi(c, "_sepetsirano"))));
}

void SepetSatirSil(Cagri &c)
{
    const int carino = kayittakiCari(c, "bilgi");
    c.sonucYaz(qint64(sepetSatirSil(c.vt(), carino, tamsayi(c, "satirno"))));
}

void SepetHepsiniSil(Cagri &c)
{
    sepetHepsiniSil(c.vt(), kayittakiCari(c, "bilgi"));
    c.sonucYaz(qint64(1));
}

// The line names no account: the one it belongs to must be the caller's to act for. A line
// that is not there changes nothing, as before.
void SepetSecimGuncelle(Cagri &c)
{
    const int sirano = tamsayi(c, "sirano");
    if (const std::optional<int> carino = sepetSatirininCarisi(c.vt(), sirano))
        sepetSecimGuncelle(c.vt(), c.cariIcin(*carino), sirano, tamsayi(c, "secim"));
}

void TeslimVer(Cagri &c)
{
    c.sonucYaz(teslimSecenekleri(c.vt()));
}

void KargoVer(Cagri &c)
{
    c.sonucYaz(kargoTurleri(c.vt()));
}

void KargolarVer(Cagri &c)
{
    c.sonucYaz(kargoFirmalari(c.vt(), tamsayi(c, "gn")));
}

void SiparisKaydet(Cagri &c)
{
    SiparisIstegi i;
    i.carino = c.cariIcin(tamsayi(c, "_carino"));
    i.teslim = tamsayi(c, "_teslim");
    i.kargoTuru = tamsayi(c, "_kargo");
    i.aciklama = c.metin("_aciklama");
    i.verenid = c.arayan().kullaniciNo;
    i.kargoFirma = tamsayi(c, "_kargoyeni");
    c.sonucYaz(siparisKaydet(c.vt(), i));
}

} // namespace

void siparisYontemleriniKaydet(Dagitici &d, const KatalogBellegi *katalog)
{
    d.kaydet(MetotNo::StokAraTezmar, [katalog](Cagri &c) { StokAraTezmar(c, katalog); });
    d.kaydet(MetotNo::ResimVer5, ResimVer5);
    d.kaydet(MetotNo::SepetVer, SepetVer);
    d.kaydet(MetotNo::SepetEkle, SepetEkle);
    d.kaydet(MetotNo::SepetGuncelle, SepetGuncelle);
    d.kaydet(MetotNo::SepetSatirSil, SepetSatirSil);
    d.kaydet(MetotNo::SepetHepsiniSil, SepetHepsiniSil);
    d.kaydet(MetotNo::SepetSecimGuncelle, SepetSecimGuncelle);
    d.kaydet(MetotNo::TeslimVer, TeslimVer);
    d.kaydet(MetotNo::KargoVer, KargoVer);
    d.kaydet(MetotNo::KargolarVer, KargolarVer);
    d.kaydet(MetotNo::SiparisKaydet, SiparisKaydet);
}
