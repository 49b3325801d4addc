#pragma once

// The tabs of the main window, in their order.
enum class Sekme : int
{
    StokListesi, // sstoklistesi
    Sepet, // ssepet
    Onceki, // sonceki
    CariEkstre, // sccariekstre
    Yeniler, // syeniler
    Kampanyali, // skampanyali
    Duyurular, // sTabSheetduyuru
    Bakiyeler, // sTabbakiyeler
    OrjinalFiyatlar, // sTabSheet2
    Dosyalar, // tabdosyalar
    SanalPos, // sanalkart
};
inline constexpr int SekmeSayisi = 11;

// The busy signs of the search strip, one per background loader.
enum class Mesgul : int
{
    StokArama,
    Yeniler,
    Kampanya,
    Duyurular,
    CariEkstre,
    Onceki,
    Dosyalar,
    OrjinalFiyatlar,
    SanalPos,
};
inline constexpr int MesgulSayisi = 9;

// The entries of the header's menu that a screen acts on.
enum class MenuOgesi : int
{
    MailGonder, // "Mail Gönder"
    WebAdresi, // the distributor's web address
    HizliSiparis, // "Hızlı Sipariş"
};

// The product lists a basket line can be opened from.
enum class UrunListesi
{
    Stok, // stok, the stock list
    Yeniler, // YENILER, the new products
    Kampanya, // kampstok, the campaign products
};
