/*
 * Holds the server's remote methods as constexpr tables: shared parameter lists built with small
 * helpers, and one Metot entry per method in DOTEZMAR_METOTLAR order. Static asserts check at
 * compile time that the table matches the enum's count, order and spelling, and that object kinds
 * and class names go together. Metot's members work out the shape of a reply from a method's
 * parameters: out-parameters first, then the result. Lookup is by MetotNo index or by a
 * case-insensitive name search. dbxKodu and turAdi map a kind to its DBX code and its display
 * name.
 */
#include "remote/metotlar.h"

#include <algorithm>
#include <array>

namespace {

// Shorthand for the tables below.
constexpr Parametre metin(std::string_view ad)
{
    // An input with no class, through Parametre's defaults; must not be used for Tur::Nesne, which
    // parametrelerTutarli would then reject.
    return {ad, Tur::Metin};
}
constexpr Parametre tamsayi(std::string_view ad)
{
    return {ad, Tur::Tamsayi};
}
constexpr Parametre ondalik(std::string_view ad)
{
    return {ad, Tur::Ondalik};
}
constexpr Parametre oturum(std::string_view ad)
{
    // Every session-record input in the tables is built here, so each one carries the
    // TSonucBilgisi class that the consistency check requires of an object.
    return {ad, Tur::Nesne, Yon::Girdi, sinif::TSonucBilgisi};
}
constexpr Parametre cikti(std::string_view ad, Tur tur)
{
    // An out-parameter: Metot::cikti places it in the reply's result array ahead of the method's
    // own result, in declaration order.
    return {ad, tur, Yon::Cikti};
}

// Empty list for methods without arguments: girdiSayisi gives 0 and ciktiSayisi counts only the
// result, if any.
constexpr std::span<const Parametre> yok {};

// Lists with identical contents are shared between methods (p_carino alone serves SepetVer,
// BakiyelerVer, CariEkstreVer and others), so editing one changes every entry that points to it.
constexpr Parametre p_carino[] = {tamsayi("carino")};
constexpr Parametre p_idnosu[] = {tamsayi("idnosu")};
// With one input and one output, ResimVer5's stream result gives ciktiSayisi 2-1+1 = 2, so
// akisDoner is true and yalnizAkisDoner is false.
constexpr Parametre p_stokno_boy64[] = {tamsayi("stokno"), cikti("boy", Tur::Tamsayi64)};
constexpr Parametre p_kod_bilgi[] = {metin("kod"), oturum("bilgi")};
constexpr Parametre p_cario_satici[] = {tamsayi("cario"), tamsayi("satici")};
// No inputs and one out-parameter: for BannerResimVer and DosyaIndir, ciktiSayisi is 1-0+1 = 2, so
// their stream travels beside size.
constexpr Parametre p_size[] = {cikti("size", Tur::Tamsayi64)};
constexpr Parametre p_bil[] = {oturum("bil")};
constexpr Parametre p_bilgi[] = {oturum("bilgi")};
constexpr Parametre p_value[] = {metin("Value")};
// Both dates are Ondalik, the day-count doubles described in Tur.
constexpr Parametre p_bilgi_tarihler[] = {oturum("bilgi"), ondalik("tarih1"), ondalik("tarih2")};

constexpr Parametre p_StokAraTezmar[] = {metin("kod"), oturum("bilgi")};
constexpr Parametre p_TezmardeAra[] = {metin("s")};
constexpr Parametre p_SepetEkle[] = {oturum("bilgim"),   tamsayi("carino"), tamsayi("stokno"),
                                     metin("barkod"),    metin("stokadi"),  ondalik("miktar"),
                                     ondalik("kdv"),     ondalik("fiyat"),  ondalik("indirim"),
                                     tamsayi("verenid"), tamsayi("k")};
constexpr Parametre p_SepetGuncelle[] = {
    oturum("bilgim"),   tamsayi("carino"),  tamsayi("stokno"),      metin("barkod"),
    metin("stokadi"),   ondalik("miktar"),  ondalik("kdv"),         ondalik("fiyat"),
    ondalik("indirim"), tamsayi("verenid"), tamsayi("_sepetsirano")};
constexpr Parametre p_SepetSatirSil[] = {oturum("bilgi"), tamsayi("satirno"), metin("aciklamam")};
constexpr Parametre p_SepetSecimGuncelle[] = {tamsayi("sirano"), tamsayi("secim")};
constexpr Parametre p_HizliSiparisAra[] = {tamsayi("carino"), metin("kodlar")};
constexpr Parametre p_KargolarVer[] = {tamsayi("gn")};
constexpr Parametre p_SiparisKaydet[] = {
    oturum("BB"),       tamsayi("_carino"),  tamsayi("_teslim"),   tamsayi("_kargo"),
    metin("_aciklama"), tamsayi("_verenid"), tamsayi("_kargoyeni")};
constexpr Parametre p_SiparisAyrintisi[] = {tamsayi("carino"), tamsayi("idnosu")};
constexpr Parametre p_SiparisAytintisiDip[] = {tamsayi("carino"), tamsayi("siranosu")};
constexpr Parametre p_TumSiparislerVer[] = {tamsayi("carino"), tamsayi("stokno")};
// Shared by BakiyeDuzenle and BakiyeDegistir; BakiyeFiyatDegistir repeats this list and adds fiyat
// and ind at the end.
constexpr Parametre p_Bakiye[] = {
    oturum("k"),     tamsayi("stokno"), tamsayi("sepetsirano"), tamsayi("siparissirano"),
    ondalik("Adet"), ondalik("Bakiye"), metin("barkod")};
constexpr Parametre p_BakiyeFiyatDegistir[] = {
    oturum("k"),     tamsayi("stokno"), tamsayi("sepetsirano"), tamsayi("siparissirano"),
    ondalik("Adet"), ondalik("Bakiye"), metin("barkod"),        ondalik("fiyat"),
    ondalik("ind")};
// In this list carino is a text parameter, unlike the integer carino elsewhere.
constexpr Parametre p_StokAra[] = {metin("kod"), metin("carino"), tamsayi("satici")};
constexpr Parametre p_MobilStokara[] = {metin("kod"), oturum("bilgi"), tamsayi("neresi"),
                                        tamsayi("nekadar")};
constexpr Parametre p_MobilStokNoAra[] = {tamsayi("stokno"), oturum("bilgi")};
// The last argument is a callback, which dbxKodu reports with its own code.
constexpr Parametre p_MobilStokaraGeri[] = {metin("kod"),
                                            oturum("bilgi"),
                                            tamsayi("neresi"),
                                            tamsayi("nekadar"),
                                            {"geri", Tur::GeriCagirma}};
// Six inputs, then two outputs. With a Nesne result, ciktiSayisi is 8-6+1 = 3, and cikti(0)=kalan,
// cikti(1)=toplam, cikti(2)=the TMobilStoklar result.
constexpr Parametre p_MobilStokaraAdimli[] = {metin("kod"),
                                              oturum("bilgi"),
                                              tamsayi("neresi"),
                                              tamsayi("nekadar"),
                                              tamsayi("ilk"),
                                              tamsayi("Adet"),
                                              cikti("kalan", Tur::Mantiksal),
                                              cikti("toplam", Tur::Tamsayi)};
constexpr Parametre p_BuyukResimVer[] = {tamsayi("stokno"), cikti("boy", Tur::Tamsayi)};
constexpr Parametre p_stokno[] = {tamsayi("stokno")};
constexpr Parametre p_BuyukGetir[] = {metin("idsi")};
constexpr Parametre p_OturumAc[] = {metin("idsi"), metin("kullanici"), metin("sifre")};
constexpr Parametre p_FaturaGetir[] = {tamsayi("carino"), tamsayi("idnosu")};
constexpr Parametre p_MobilCariBilgisiGetir[] = {tamsayi("sirano"), metin("_idsi")};
constexpr Parametre p_CariAra[] = {oturum("bil"), metin("aranan")};
constexpr Parametre p_CariSepetVer[] = {oturum("bil"), tamsayi("n")};
constexpr Parametre p_RaporGetir[] = {
    tamsayi("raporno"), tamsayi("bolum"),  tamsayi("idno"),   tamsayi("carino"),
    metin("saticiadi"), ondalik("tarih1"), ondalik("tarih2"), cikti("size", Tur::Tamsayi64)};
// No inputs: KurlariAl's reply holds usd, eur and then its integer result, three entries in all.
constexpr Parametre p_KurlariAl[] = {cikti("usd", Tur::Ondalik), cikti("eur", Tur::Ondalik)};
constexpr Parametre p_AcilisREklamVer[] = {tamsayi("sira")};
// One input and two outputs with a stream result give ciktiSayisi 3: size, adi, then the stream,
// which akisDoner marks to travel as a byte array.
constexpr Parametre p_BelgeIndir[] = {tamsayi("sirano"), cikti("size", Tur::Tamsayi64),
                                      cikti("adi", Tur::Metin)};
// A single field list used by both mail methods, so MailGonserCariNormal stays exactly
// MailGonserCari's parameters followed by konu.
#define DOTEZMAR_MAIL_PARAMETRELERI                                                                \
    metin("idsi"), metin("baslik"), metin("firmaadi"), metin("adres1"), metin("adres2"),           \
        metin("ilce"), metin("sehir"), metin("telefon"), metin("fax"), metin("vd"), metin("vn"),   \
        metin("yetkili"), metin("kullaniciadi"), metin("sifre"), metin("mail"),                    \
        metin("kargoambar")
constexpr Parametre p_MailGonserCari[] = {DOTEZMAR_MAIL_PARAMETRELERI};
constexpr Parametre p_MailGonserCariNormal[] = {DOTEZMAR_MAIL_PARAMETRELERI, metin("konu")};
#undef DOTEZMAR_MAIL_PARAMETRELERI
// An object parameter must name a class to pass parametrelerTutarli; sinif::Herhangi fills that
// slot for a sender of any class.
constexpr Parametre p_DSServerModuleCreate[] = {
    {"Sender", Tur::Nesne, Yon::Girdi, sinif::Herhangi}};
constexpr Parametre p_SifremiUnuttum[] = {metin("idsi"), cikti("mailvarmi", Tur::Tamsayi)};
constexpr Parametre p_CariEkstreVer2[] = {tamsayi("carino"), ondalik("TARIH1"), ondalik("TARIH2")};
constexpr Parametre p_CariEkstreVer2Baslik[] = {tamsayi("carino"), ondalik("tarih1")};
// One input and six integer outputs; with the integer result, the reply's array has 7 entries.
constexpr Parametre p_BalonGetir2[] = {tamsayi("carino"),
                                       cikti("sepet", Tur::Tamsayi),
                                       cikti("yenistok", Tur::Tamsayi),
                                       cikti("kampnayali", Tur::Tamsayi),
                                       cikti("duyuru", Tur::Tamsayi),
                                       cikti("Bakiye", Tur::Tamsayi),
                                       cikti("dosya", Tur::Tamsayi)};
// The session record comes after the two out-parameters here.
constexpr Parametre p_BelgeIndir2[] = {tamsayi("sirano"), cikti("size", Tur::Tamsayi64),
                                       cikti("adi", Tur::Metin), oturum("bilgi")};

using M = MetotNo;
// Passed positionally as istemciCagirir; entries that omit it keep the default true, and the {}
// before it leaves sonucSinifi empty, as a non-object result requires.
constexpr bool cagrilmaz = false;

// Positional fields: no, ad, parametreler, sonuc, then optionally sonucSinifi and istemciCagirir.
// Entries must appear in MetotNo order, because metot() indexes this array directly; the asserts
// below stop the build on a missing, extra, reordered or misspelled entry.
constexpr Metot metotlar[] = {
    {M::StokAraTezmar, "StokAraTezmar", p_StokAraTezmar, Tur::Tablo},
    {M::ResimVer5, "ResimVer5", p_stokno_boy64, Tur::Akis},
    {M::TezmarYenilerVer, "TezmarYenilerVer", p_carino, Tur::Tablo},
    {M::TezmarKampanyaliVer, "TezmarKampanyaliVer", p_cario_satici, Tur::Tablo},
    {M::TezmardeAra, "TezmardeAra", p_TezmardeAra, Tur::Tablo},

    {M::SepetVer, "SepetVer", p_carino, Tur::Tablo},
    {M::SepetEkle, "SepetEkle", p_SepetEkle, Tur::Tamsayi},
    {M::SepetGuncelle, "SepetGuncelle", p_SepetGuncelle, Tur::Tamsayi},
    {M::SepetSatirSil, "SepetSatirSil", p_SepetSatirSil, Tur::Tamsayi},
    {M::SepetHepsiniSil, "SepetHepsiniSil", p_bilgi, Tur::Tamsayi},
    {M::SepetSecimGuncelle, "SepetSecimGuncelle", p_SepetSecimGuncelle, Tur::Yok},
    // This server's own: the codes of a quick-order list, one a line, looked up at once.
    {M::HizliSiparisAra, "HizliSiparisAra", p_HizliSiparisAra, Tur::Tablo},

    {M::TeslimVer, "TeslimVer", yok, Tur::Tablo},
    {M::KargoVer, "KargoVer", yok, Tur::Tablo},
    {M::KargolarVer, "KargolarVer", p_KargolarVer, Tur::Tablo},
    {M::SiparisKaydet, "SiparisKaydet", p_SiparisKaydet, Tur::Mantiksal},

    {M::OncekiSiparisler2, "OncekiSiparisler2", p_carino, Tur::Tablo},
    {M::SiparisAyrintisi, "SiparisAyrintisi", p_SiparisAyrintisi, Tur::Tablo},
    {M::SiparisAytintisiDip, "SiparisAytintisiDip", p_SiparisAytintisiDip, Tur::Nesne,
     sinif::TSiparisDipAyrinti},
    {M::TumSiparislerVer, "TumSiparislerVer", p_TumSiparislerVer, Tur::Tablo},

    {M::BakiyelerVer, "BakiyelerVer", p_carino, Tur::Tablo},
    {M::BakiyeDuzenle, "BakiyeDuzenle", p_Bakiye, Tur::Tamsayi},
    {M::BakiyeDegistir, "BakiyeDegistir", p_Bakiye, Tur::Tamsayi},
    {M::BakiyeFiyatDegistir, "BakiyeFiyatDegistir", p_BakiyeFiyatDegistir, Tur::Tamsayi},

    {M::StokAra, "StokAra", p_StokAra, Tur::Tablo, {}, cagrilmaz},
    {M::StokAraDolvan, "StokAraDolvan", p_kod_bilgi, Tur::Tablo, {}, cagrilmaz},
    {M::Relvos, "Relvos", p_kod_bilgi, Tur::Tablo, {}, cagrilmaz},
    {M::MobilStokara, "MobilStokara", p_MobilStokara, Tur::Nesne, sinif::TMobilStoklar, cagrilmaz},
    {M::MobilStokNoAra, "MobilStokNoAra", p_MobilStokNoAra, Tur::Nesne, sinif::TMobilStok,
     cagrilmaz},
    {M::MobilStokaraGeri, "MobilStokaraGeri", p_MobilStokaraGeri, Tur::Tamsayi, {}, cagrilmaz},
    {M::MobilStokaraAdimli, "MobilStokaraAdimli", p_MobilStokaraAdimli, Tur::Nesne,
     sinif::TMobilStoklar, cagrilmaz},
    {M::DepartmanlariGetir, "DepartmanlariGetir", yok, Tur::Tablo, {}, cagrilmaz},
    {M::YenilerVer, "YenilerVer", p_carino, Tur::Tablo, {}, cagrilmaz},
    {M::YenilerVerMobile, "YenilerVerMobile", p_carino, Tur::Tablo, {}, cagrilmaz},
    {M::KampanyaliVer, "KampanyaliVer", p_cario_satici, Tur::Tablo, {}, cagrilmaz},
    {M::KampanyaliVermMobil, "KampanyaliVermMobil", p_cario_satici, Tur::Tablo, {}, cagrilmaz},
    {M::ResimVer6, "ResimVer6", p_stokno_boy64, Tur::JsonDizi, {}, cagrilmaz},
    {M::BuyukResimVer, "BuyukResimVer", p_BuyukResimVer, Tur::Metin, {}, cagrilmaz},
    {M::KucukResimVer, "KucukResimVer", p_stokno, Tur::Metin, {}, cagrilmaz},
    {M::HttpResimVer, "HttpResimVer", p_stokno, Tur::Akis, {}, cagrilmaz},
    {M::SepetMobilVer, "SepetMobilVer", p_carino, Tur::Nesne, sinif::TMobilSepetler, cagrilmaz},
    {M::MobilSiparisKaydet, "MobilSiparisKaydet", p_idnosu, Tur::Tamsayi, {}, cagrilmaz},
    {M::OncekiSiparisler, "OncekiSiparisler", p_carino, Tur::Tablo, {}, cagrilmaz},
    {M::Oncekiler, "Oncekiler", p_carino, Tur::Tablo, {}, cagrilmaz},

    {M::BuyukGetir, "BuyukGetir", p_BuyukGetir, Tur::Nesne, sinif::TSonucBilgisi},
    // This server's login: checks the password itself and opens a session.
    {M::OturumAc, "OturumAc", p_OturumAc, Tur::Nesne, sinif::TSonucBilgisi},

    {M::CariEkstreVer, "CariEkstreVer", p_carino, Tur::Tablo},
    {M::FaturaGetir, "FaturaGetir", p_FaturaGetir, Tur::Tablo},
    {M::FaturaAltGetir, "FaturaAltGetir", p_idnosu, Tur::Tablo},
    {M::Tahsilat, "Tahsilat", p_idnosu, Tur::Tablo},
    {M::CariDurumVer, "CariDurumVer", p_carino, Tur::Metin},
    {M::MobilCariBilgisiGetir, "MobilCariBilgisiGetir", p_MobilCariBilgisiGetir, Tur::Nesne,
     sinif::TMobilCariBilgisi},

    {M::CariAra, "CariAra", p_CariAra, Tur::Tablo},
    {M::CariSepetVer, "CariSepetVer", p_CariSepetVer, Tur::Tablo},
    {M::SepetSayisi, "SepetSayisi", p_bil, Tur::Tamsayi},
    {M::TusSonuclariVer, "TusSonuclariVer", p_bil, Tur::Nesne, sinif::TTusSonuclari},
    {M::RaporGetir, "RaporGetir", p_RaporGetir, Tur::Akis},

    {M::KayanYaziGetir, "KayanYaziGetir", yok, Tur::Metin},
    {M::BannerResimVer, "BannerResimVer", p_size, Tur::Akis},
    {M::KurlariAl, "KurlariAl", p_KurlariAl, Tur::Tamsayi},
    {M::BalonGetir, "BalonGetir", p_bil, Tur::Tablo},
    {M::AcilisReklamAdet, "AcilisReklamAdet", yok, Tur::Tamsayi},
    {M::AcilisREklamVer, "AcilisREklamVer", p_AcilisREklamVer, Tur::Nesne, sinif::TAcilisEkran},
    {M::AcilisEkranlarVer, "AcilisEkranlarVer", yok, Tur::Nesne, sinif::TAcilisEkranlar},

    {M::DosyaListesi2, "DosyaListesi2", yok, Tur::Tablo},
    {M::BelgeIndir, "BelgeIndir", p_BelgeIndir, Tur::Akis},

    {M::MailGonserCari, "MailGonserCari", p_MailGonserCari, Tur::Tamsayi},
    {M::MailGonserCariNormal, "MailGonserCariNormal", p_MailGonserCariNormal, Tur::Tamsayi},

    {M::DSServerModuleCreate,
     "DSServerModuleCreate",
     p_DSServerModuleCreate,
     Tur::Yok,
     {},
     cagrilmaz},
    {M::EchoString, "EchoString", p_value, Tur::Metin, {}, cagrilmaz},
    {M::ReverseString, "ReverseString", p_value, Tur::Metin, {}, cagrilmaz},
    {M::SifremiUnuttum, "SifremiUnuttum", p_SifremiUnuttum, Tur::Mantiksal, {}, cagrilmaz},
    // Ends the session when the program ends.
    {M::CikisGonder, "CikisGonder", p_bilgi, Tur::Yok},
    // The statement's date range.
    {M::CariEkstreVer2, "CariEkstreVer2", p_CariEkstreVer2, Tur::Tablo},
    {M::CariEkstreVer2Baslik, "CariEkstreVer2Baslik", p_CariEkstreVer2Baslik, Tur::Tablo},
    {M::RaporAlinanSiparisler,
     "RaporAlinanSiparisler",
     p_bilgi_tarihler,
     Tur::Tablo,
     {},
     cagrilmaz},
    {M::RaporEnCokSatilanStoklar,
     "RaporEnCokSatilanStoklar",
     p_bilgi_tarihler,
     Tur::Tablo,
     {},
     cagrilmaz},
    {M::DuyuruVer, "DuyuruVer", yok, Tur::Tablo, {}, cagrilmaz},
    {M::DuyuruVer2, "DuyuruVer2", yok, Tur::Tablo, {}, cagrilmaz},
    {M::BalonGetir2, "BalonGetir2", p_BalonGetir2, Tur::Tamsayi, {}, cagrilmaz},
    {M::AcilisEkranlarVer2, "AcilisEkranlarVer2", yok, Tur::Nesne, sinif::TAcilisEkranlariki,
     cagrilmaz},
    {M::AcilisEkranlariVerData, "AcilisEkranlariVerData", yok, Tur::Tablo, {}, cagrilmaz},
    {M::DosyaListesi, "DosyaListesi", yok, Tur::Tablo, {}, cagrilmaz},
    {M::DosyaIndir, "DosyaIndir", p_size, Tur::Akis, {}, cagrilmaz},
    {M::BelgeIndir2, "BelgeIndir2", p_BelgeIndir2, Tur::Akis, {}, cagrilmaz},
    {M::SarvepaVer, "SarvepaVer", yok, Tur::Akis, {}, cagrilmaz},
};

// MetotNo::Sayi is the enumerator after the last method, so it equals the method count; adding a
// method to the macro without a table row, or the reverse, stops compilation here.
static_assert(std::size(metotlar) == static_cast<std::size_t>(MetotNo::Sayi));

// Stringizes each macro argument, so metotAdlari[i] is the exact spelling of enumerator i.
#define DOTEZMAR_METOT_ADI(ad) #ad,
constexpr std::string_view metotAdlari[] = {DOTEZMAR_METOTLAR(DOTEZMAR_METOT_ADI)};
#undef DOTEZMAR_METOT_ADI

constexpr bool sirasiDogru()
{
    for (std::size_t i = 0; i < std::size(metotlar); ++i) {
        // Entry i must carry MetotNo i and the exact, case-sensitive name from the macro; a row
        // swapped with its neighbour fails on the number, and a typo in ad fails on the name.
        if (static_cast<std::size_t>(metotlar[i].no) != i || metotlar[i].ad != metotAdlari[i])
            return false;
    }
    return true;
}
static_assert(sirasiDogru(), "the method table must follow DOTEZMAR_METOTLAR");

// A stream out-parameter never occurs, and every object parameter names its class.
constexpr bool parametrelerTutarli()
{
    for (const Metot &m : metotlar) {
        for (const Parametre &p : m.parametreler) {
            // The equality is true exactly when kind and class disagree: an object with an empty
            // class gives true==true, and a text parameter with a class gives false==false. Either
            // case, or a Yok parameter, fails the assert.
            if (p.tur == Tur::Yok || (p.tur == Tur::Nesne) == p.sinif.empty())
                return false;
        }
        // The result follows the same rule: a Nesne result needs sonucSinifi, and any other result
        // must leave it empty.
        if ((m.sonuc == Tur::Nesne) == m.sonucSinifi.empty())
            return false;
    }
    return true;
}
static_assert(parametrelerTutarli());

char kucukHarf(char c)
{
    // ASCII-only folding: bytes outside A–Z, including the bytes of non-ASCII characters, pass
    // through unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int Metot::girdiSayisi() const
{
    // Counts by direction, not position, so an input after the outputs, such as BelgeIndir2's
    // bilgi, is still counted.
    return static_cast<int>(std::count_if(parametreler.begin(), parametreler.end(),
                                          [](const Parametre &p) { return p.yon == Yon::Girdi; }));
}

int Metot::ciktiSayisi() const
{
    // Parameters minus inputs leaves the out-parameters; the result adds one unless it is Yok.
    // SepetSecimGuncelle (two inputs, Yok) gives 0, and SiparisKaydet gives 7-7+1 = 1.
    return static_cast<int>(parametreler.size()) - girdiSayisi() + (sonuc == Tur::Yok ? 0 : 1);
}

Parametre Metot::cikti(int i) const
{
    for (const Parametre &p : parametreler) {
        // The postfix decrement makes this return the i-th out-parameter: for i=1, the first
        // output sees 1, moves i to 0, and the second output is returned.
        if (p.yon == Yon::Cikti && i-- == 0)
            return p;
    }
    // Once the out-parameters run out, any larger i, even past ciktiSayisi or with a Yok result,
    // yields this descriptor named "result"; the range is not checked here.
    return {"result", sonuc, Yon::Cikti, sonucSinifi};
}

bool Metot::yalnizAkisDoner() const
{
    // Only the result kind is tested: HttpResimVer (one input, stream result) gives 1 and true,
    // while RaporGetir's size output makes 2 and false.
    return sonuc == Tur::Akis && ciktiSayisi() == 1;
}

bool Metot::akisDoner() const
{
    // Out-parameter kinds are not examined; the stream must be the result, next to at least one
    // out-parameter.
    return sonuc == Tur::Akis && ciktiSayisi() > 1;
}

std::span<const Metot> tumMetotlar()
{
    // Views the static array, so the span stays valid for the life of the program.
    return metotlar;
}

const Metot &metot(MetotNo no)
{
    // Indexes without checking: no must name a method, below MetotNo::Sayi, or this reads past the
    // array.
    return metotlar[static_cast<std::size_t>(no)];
}

const Metot *metotBul(std::string_view ad)
{
    for (const Metot &m : metotlar) {
        // A linear scan in table order. Lengths are compared first, then each character is folded
        // by kucukHarf, so "sepetver" finds SepetVer. The first match wins.
        if (m.ad.size() == ad.size() &&
            std::equal(ad.begin(), ad.end(), m.ad.begin(),
                       [](char a, char b) { return kucukHarf(a) == kucukHarf(b); }))
            return &m;
    }
    // An unknown name gives null rather than a fallback entry.
    return nullptr;
}

int dbxKodu(Tur tur)
{
    // Nesne and JsonDizi share one code, so the code alone cannot tell them apart; a value outside
    // the enum falls through to 0, the same as Yok.
    switch (tur) {
    case Tur::Yok:
        return 0;
    case Tur::Metin:
        return 26;
    case Tur::Tamsayi:
        return 6;
    case Tur::Tamsayi64:
        return 18;
    case Tur::Ondalik:
        return 7;
    case Tur::Mantiksal:
        return 4;
    case Tur::Nesne:
    case Tur::JsonDizi:
        return 37;
    case Tur::Tablo:
        return 23;
    case Tur::Akis:
        return 33;
    case Tur::GeriCagirma:
        return 38;
    }
    return 0;
}

std::string_view turAdi(Tur tur)
{
    // Turkish display names in UTF-8; a value outside the enum gives an empty view.
    switch (tur) {
    case Tur::Yok:
        return "yok";
    case Tur::Metin:
        return "metin";
    case Tur::Tamsayi:
        return "tamsayı";
    case Tur::Tamsayi64:
        return "64 bit tamsayı";
    case Tur::Ondalik:
        return "ondalık";
    case Tur::Mantiksal:
        return "mantıksal";
    case Tur::Nesne:
        return "nesne";
    case Tur::Tablo:
        return "tablo";
    case Tur::Akis:
        return "akış";
    case Tur::JsonDizi:
        return "JSON dizi";
    case Tur::GeriCagirma:
        return "geri çağırma";
    }
    return {};
}
