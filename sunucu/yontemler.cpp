#include "sunucu/yontemler.h"

#include <algorithm>

#include "sunucu/cariler.h"
#include "sunucu/dagitici.h"
#include "sunucu/ekstre.h"
#include "sunucu/hesaplar.h"
#include "sunucu/hizlisiparis.h"
#include "sunucu/hizmetler.h"
#include "sunucu/oturumlar.h"
#include "sunucu/postalar.h"
#include "sunucu/siparisgecmisi.h"
#include "sunucu/siparisyontemleri.h"
#include "sunucu/vitrin.h"

using namespace Qt::StringLiterals;

namespace {

void EchoString(Cagri &c)
{
    c.sonucYaz(c.metin("Value"));
}

// Reversed by characters, so a letter outside the BMP stays whole.
void ReverseString(Cagri &c)
{
    QList<uint> harfler = c.metin("Value").toUcs4();
    std::reverse(harfler.begin(), harfler.end());
    c.sonucYaz(
        QString::fromUcs4(reinterpret_cast<const char32_t *>(harfler.constData()), harfler.size()));
}

// The old clients' login: the session record of a computer. Only where the installation
// serves old clients does it carry the password they compare.
void BuyukGetir(Cagri &c)
{
    c.sonucYaz(Nesne(oturumKaydi(c.vt(), c.metin("idsi"), c.guvenlik().eskiIstemciGirisi)));
}

void OturumAc(Cagri &c)
{
    GirisYaniti yanit = oturumAc(
        c.vt(), {c.metin("idsi"), c.metin("kullanici"), c.metin("sifre"), c.baglam().adres},
        c.guvenlik().oturumSuresi);
    c.oturumAcildi(std::move(yanit.belirtec));
    c.sonucYaz(Nesne(std::move(yanit.kayit)));
}

// Logging out: ends the request's session, whatever the record says.
void CikisGonder(Cagri &c)
{
    oturumuKapat(c.vt(), c.baglam().oturum);
}

// The caller's own details: the arguments may only name him (sirano 0 or his own number,
// his session's computer).
void MobilCariBilgisiGetir(Cagri &c)
{
    const Arayan &a = c.arayan();
    const qint64 sirano = c.tamsayi("sirano");
    const QString id = c.metin("_idsi");
    if ((sirano != 0 && sirano != a.kullaniciNo) || (!id.isEmpty() && id != a.bilgisayarId)) {
        qWarning("yetkisiz çağrı: MobilCariBilgisiGetir, kullanıcı %d, sirano %lld, bilgisayar %s",
                 a.kullaniciNo, sirano, qUtf8Printable(id));
        throw MetotHatasi(c.metotAdi() + u": yalnızca kendi cari bilgilerinizi alabilirsiniz"_s);
    }
    const std::optional<TMobilCariBilgisi> bilgi =
        cariBilgisi(c.vt(), a.kullaniciNo, a.bilgisayarId);
    if (bilgi)
        c.sonucYaz(Nesne(*bilgi));
    else
        c.sonucYaz(std::monostate {});
}

// The sixteen fields of a request form.
IstekFormu istekFormu(const Cagri &c)
{
    IstekFormu f;
    f.idsi = c.metin("idsi");
    f.baslik = c.metin("baslik");
    f.firmaadi = c.metin("firmaadi");
    f.adres1 = c.metin("adres1");
    f.adres2 = c.metin("adres2");
    f.ilce = c.metin("ilce");
    f.sehir = c.metin("sehir");
    f.telefon = c.metin("telefon");
    f.fax = c.metin("fax");
    f.vd = c.metin("vd");
    f.vn = c.metin("vn");
    f.yetkili = c.metin("yetkili");
    f.kullaniciadi = c.metin("kullaniciadi");
    f.sifre = c.metin("sifre");
    f.mail = c.metin("mail");
    f.kargoambar = c.metin("kargoambar");
    return f;
}

// Kept in the outbox (and mailed when a relay is set); the result is the
// outbox number.
void postala(Cagri &c, IstekFormu form)
{
    if (const std::optional<QString> hata = istekHatasi(form))
        throw MetotHatasi(c.metotAdi() + u": "_s + *hata);
    c.sonucYaz(postaKaydet(c.vt(), std::move(form), c.baglam().adres));
}

// A registration request comes from a computer nobody has logged in on yet: no session is
// needed. When one is there, the request says whose it is.
void MailGonserCari(Cagri &c)
{
    IstekFormu form = istekFormu(c);
    if (const Arayan *a = c.arayanVarsa())
        form.oturumKullanicisi = a->kullaniciAdi;
    postala(c, std::move(form));
}

} // namespace

void yontemleriKaydet(Dagitici &d, const KatalogBellegi *katalog)
{
    d.kaydet(MetotNo::EchoString, EchoString);
    d.kaydet(MetotNo::ReverseString, ReverseString);
    d.kaydet(MetotNo::BuyukGetir, BuyukGetir);
    d.kaydet(MetotNo::OturumAc, OturumAc);
    d.kaydet(MetotNo::CikisGonder, CikisGonder);
    siparisYontemleriniKaydet(d, katalog);
    siparisGecmisiYontemleriniKaydet(d);
    ekstreYontemleriniKaydet(d);
    carilerYontemleriniKaydet(d);
    hizliSiparisYontemleriniKaydet(d);
    d.kaydet(MetotNo::MobilCariBilgisiGetir, MobilCariBilgisiGetir);
    d.kaydet(MetotNo::MailGonserCari, MailGonserCari);
    vitrinYontemleriniKaydet(d);
    hizmetYontemleriniKaydet(d);
}
