/*
 * Fills an empty database with demo data that depends only on the seed and the settings: catalogue
 * items, accounts, representatives, users, baskets, orders with their lines and deliveries,
 * statements, documents and announcements. Each item is made by kalemUret from the seed and its
 * stock number alone, so any step can make it again instead of keeping the whole catalogue.
 * Everything else draws from the one generator r_ inside Uretec, so its values depend on the order
 * and number of draws that come before. Uretec::uret runs the steps in a fixed order: cariler
 * fills the account and user lists that sepetler and siparisler read. demoVeriUret checks the
 * settings and the database, then runs the whole load inside topluYukle.
 */
#include "sunucu/demo/demoveri.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <set>

#include <QBuffer>
#include <QTime>

#include "ortak/bicim.h"
#include "sunucu/demo/democariler.h"
#include "sunucu/demo/demoekstre.h"
#include "sunucu/demo/demoicerik.h"
#include "sunucu/demo/demorastgele.h"
#include "sunucu/demo/demovitrin.h"
#include "sunucu/hesaplar.h"
#include "sunucu/hizmetler.h"
#include "sunucu/katalog.h"
#include "sunucu/pdfbelgesi.h"
#include "sunucu/sifreler.h"

using namespace Qt::StringLiterals;

namespace {

// Rounds to two decimals by scaling by 100: 12.3456 becomes 1234.56, rounds to 1235, and gives
// 12.35.
double yuvarla2(double d)
{
    return std::round(d * 100.0) / 100.0;
}

// --- fictional catalogue content ---

struct AltGrup
{
    const char16_t *ad;
    // Picture kind, 0 to parcaResmiTurSayisi - 1; an item's resim_no is this plus one, matching
    // the rows 1..8 that resimler writes, and kinds 3 and 7 make the unit TAKIM instead of ADET.
    int resim;
    // kalemUret picks one of the three at random; an empty one leaves the name with no suffix.
    const char16_t *ekler[3];
};
struct AnaGrup
{
    const char16_t *ad;
    // Two letters that start both finishkod and ozelkod.
    const char16_t *kod;
    const char16_t *departman;
    std::vector<AltGrup> altlar;
};

// Built once on first use. Items pick entries by index through the generator, so reordering,
// adding or removing an entry changes every item made from the same seed.
const std::vector<AnaGrup> &gruplar()
{
    static const std::vector<AnaGrup> g = {
        {u"FREN SİSTEMİ",
         u"FR",
         u"MEKANİK",
         {{u"FREN DİSKİ", 0, {u"ÖN HAVALI", u"ARKA", u"ÖN 280MM"}},
          {u"FREN BALATASI", 3, {u"ÖN TAKIM", u"ARKA TAKIM", u"ÖN FİŞLİ"}},
          {u"FREN KALİPERİ", 0, {u"ÖN SOL", u"ÖN SAĞ", u"ARKA SOL"}}}},
        {u"FİLTRE",
         u"FL",
         u"BAKIM",
         {{u"YAĞ FİLTRESİ", 1, {u"", u"KARTUŞ", u"UZUN"}},
          {u"HAVA FİLTRESİ", 1, {u"", u"YUVARLAK", u"PANEL"}},
          {u"POLEN FİLTRESİ", 1, {u"", u"KARBONLU", u""}},
          {u"YAKIT FİLTRESİ", 1, {u"DİZEL", u"BENZİNLİ", u""}}}},
        {u"ATEŞLEME",
         u"AT",
         u"ELEKTRİK",
         {{u"BUJİ", 2, {u"İRİDYUM", u"PLATİN", u"NİKEL"}},
          {u"ATEŞLEME BOBİNİ", 2, {u"", u"KALEM TİP", u""}}}},
        {u"SÜSPANSİYON",
         u"SS",
         u"MEKANİK",
         {{u"AMORTİSÖR", 4, {u"ÖN GAZLI", u"ARKA GAZLI", u"ÖN YAĞLI"}},
          {u"ROTİL", 4, {u"ALT SOL", u"ALT SAĞ", u""}},
          {u"SALINCAK", 4, {u"ÖN SOL", u"ÖN SAĞ", u"KOMPLE"}}}},
        {u"MOTOR",
         u"MT",
         u"MEKANİK",
         {{u"TRİGER SETİ", 6, {u"", u"DEVİRDAİMLİ", u""}},
          {u"V KAYIŞI", 6, {u"6PK", u"5PK", u"4PK"}},
          {u"SU POMPASI", 6, {u"", u"CONTALI", u""}}}},
        {u"AYDINLATMA",
         u"AY",
         u"ELEKTRİK",
         {{u"FAR AMPULÜ", 5, {u"H7 12V 55W", u"H4 12V 60/55W", u"H1 12V 55W"}},
          {u"STOP LAMBASI", 5, {u"SOL", u"SAĞ", u"ÜÇÜNCÜ"}}}},
        {u"KAROSER",
         u"KR",
         u"AKSESUAR",
         {{u"SİLECEK SÜPÜRGESİ", 7, {u"600MM", u"450MM", u"ARKA"}},
          {u"AYNA CAMI", 7, {u"SOL ISITMALI", u"SAĞ ISITMALI", u"SOL"}}}},
    };
    return g;
}

struct AracMarkasi
{
    const char16_t *ad;
    std::vector<const char16_t *> modeller;
    // Selects the case of oemNumarasi; values 0 to 5 have their own layout and any other value
    // takes the default one.
    int oemBicimi;
};
const std::vector<AracMarkasi> &araclar()
{
    static const std::vector<AracMarkasi> a = {
        {u"RENAULT", {u"CLIO III", u"MEGANE II", u"FLUENCE", u"KANGOO"}, 0},
        {u"FIAT", {u"DOBLO", u"LINEA", u"EGEA", u"PALIO"}, 1},
        {u"FORD", {u"FOCUS II", u"FIESTA", u"TRANSIT CONNECT", u"MONDEO"}, 2},
        {u"VOLKSWAGEN", {u"GOLF VI", u"PASSAT B6", u"POLO", u"CADDY"}, 3},
        {u"TOYOTA", {u"COROLLA", u"YARIS", u"AURIS"}, 4},
        {u"HYUNDAI", {u"ACCENT ERA", u"I20", u"GETZ"}, 4},
        {u"OPEL", {u"ASTRA H", u"CORSA D", u"VECTRA C"}, 5},
        {u"PEUGEOT", {u"301", u"PARTNER", u"206"}, 6},
        {u"DACIA", {u"DUSTER", u"LOGAN", u"SANDERO"}, 0},
    };
    return a;
}

// Part brands (fictional) with the way each writes its own codes.
struct Uretici
{
    const char16_t *ad;
    // Selects the case of ureticiKodu; 0 to 2 have their own layout, anything else gives eight
    // plain digits.
    int kodBicimi;
};
const Uretici ureticiler[] = {
    {u"DORUK", 0},    {u"ANKA", 1},      {u"ÇELİKPARÇA", 2}, {u"MAVİFREN", 1},  {u"ODAK", 3},
    {u"TEKNOSER", 0}, {u"YILDIZOTO", 2}, {u"KARTALPRO", 3},  {u"EGEFİLTRE", 1}, {u"SÜRAT", 2}};

// Digits in groups joined by one separator: "7701 208 265", "51712-1C000".
QString gruplu(Rastgele &r, std::initializer_list<int> uzunluklar, QChar ayirici)
{
    // The separator goes only between groups, never before the first, and a null separator joins
    // them with nothing: {2, 2, 3, 3} with '-' gives "12-34-567-890".
    QString s;
    for (const int n : uzunluklar) {
        if (!s.isEmpty() && !ayirici.isNull())
            s += ayirici;
        s += r.rakamlar(n);
    }
    return s;
}

QChar rastgeleAyirici(Rastgele &r)
{
    // The final 0 becomes a null QChar, so one pick in four makes gruplu write the digits with no
    // separator at all.
    const char16_t ayiricilar[] = {u' ', u'-', u'.', 0};
    return QChar(r.sec(ayiricilar));
}

// Draws the separator before the digits, since gruplu's arguments are evaluated before its body
// runs.
QString oemNumarasi(Rastgele &r, int bicim)
{
    switch (bicim) {
    case 0:
        return gruplu(r, {2, 2, 3, 3}, rastgeleAyirici(r));
    case 1:
        return r.rakamlar(8);
    case 2:
        return gruplu(r, {1, 3, 3}, rastgeleAyirici(r));
    // Digit, one of ten letters (aralik(0, 9) covers every index of the string's letters), digit,
    // then two groups of three digits, with " A" appended on half the draws.
    case 3: {
        const char16_t harfler[] = u"ABCDEFGHJK";
        return r.rakamlar(1) + QChar(harfler[r.aralik(0, 9)]) + r.rakamlar(1) + u' ' +
            r.rakamlar(3) + u' ' + r.rakamlar(3) + (r.olasilik(0.5) ? u" A"_s : QString());
    }
    case 4:
        return r.rakamlar(5) + u'-' + r.rakamlar(5);
    case 5:
        return gruplu(r, {2, 3, 3}, rastgeleAyirici(r));
    default:
        return r.rakamlar(4) + u'.' + r.rakamlar(2);
    }
}

// Case 1, for example, gives "12.3456-7890.1": two, four, four and one digits with fixed
// separators.
QString ureticiKodu(Rastgele &r, int bicim)
{
    switch (bicim) {
    case 0:
        return gruplu(r, {1, 3, 3, 3}, u' ');
    case 1:
        return r.rakamlar(2) + u'.' + r.rakamlar(4) + u'-' + r.rakamlar(4) + u'.' + r.rakamlar(1);
    case 2:
        return u"DF-"_s + r.rakamlar(4);
    default:
        return r.rakamlar(8);
    }
}

// Everything about one catalogue item, made from the seed and its number
// alone, so that each table's pass can make it again.
struct Kalem
{
    // Every field is filled by kalemUret; the table writers and the basket, order and document
    // steps read it.
    int stokno = 0;
    QString finishkod, adi, digeradi, ureticikodu, uretici, oemno, dpkod, pkod, ozelkod, birim;
    QString marka, model, anagrup, altgrup, departman, doviz, maliyetDoviz;
    // kdv is the VAT rate in percent; fiyat is always in TL, while listeFiyati and maliyet are in
    // the currency named by doviz.
    double kdv = 18, listeFiyati = 0, fiyat = 0, maliyet = 0, kalan = 0;
    double kampanyaFiyati = 0, eskiFiyat = 0;
    // durum is the stock status 0 to 5; kampanya is 0 for none or a campaign number 1 to 3;
    // resimNo 0 means no picture and is written as NULL.
    int durum = 0, yeni = 0, kampanya = 0, resimNo = 0;
    QStringList oemler;
    QStringList barkodlar;
};

// TL per unit of foreign currency: they turn the TL price into a foreign list price, and sabitler
// builds the daily rate table around them.
constexpr double usdKuru = 32.45;
constexpr double eurKuru = 35.12;

// Seeding from karistir(tohum, stokno) makes the item the same in every pass. The draws happen in
// a fixed order, so adding, removing or moving any draw here changes every field that follows it
// for every item.
Kalem kalemUret(std::uint64_t tohum, int stokno)
{
    Rastgele r(karistir(tohum, static_cast<std::uint64_t>(stokno)));
    Kalem k;
    k.stokno = stokno;
    const AnaGrup &ana = r.sec(gruplar());
    const AltGrup &alt = r.sec(ana.altlar);
    const AracMarkasi &arac = r.sec(araclar());
    const Uretici &ur = r.sec(ureticiler);
    k.anagrup = QString::fromUtf16(ana.ad);
    k.altgrup = QString::fromUtf16(alt.ad);
    k.departman = QString::fromUtf16(ana.departman);
    k.marka = QString::fromUtf16(arac.ad);
    k.model = QString::fromUtf16(r.sec(arac.modeller));
    k.uretici = QString::fromUtf16(ur.ad);
    const QString ek = QString::fromUtf16(alt.ekler[r.aralik(0, 2)]);
    // For example "FREN DİSKİ ÖN HAVALI RENAULT CLIO III", or without a suffix "YAĞ FİLTRESİ FIAT
    // DOBLO".
    k.adi = QString(k.altgrup + (ek.isEmpty() ? QString() : u' ' + ek) + u' ' + k.marka + u' ' +
                    k.model);
    k.digeradi = k.uretici + u' ' + k.altgrup;
    // Our own code, written the several ways the catalogue grew up with.
    const QString no = QString::number(10000 + stokno);
    switch (r.aralik(0, 3)) {
    case 0:
        k.finishkod = QString::fromUtf16(ana.kod) + u'-' + no;
        break;
    case 1:
        k.finishkod = QString::fromUtf16(ana.kod) + u'.' + no;
        break;
    case 2:
        k.finishkod = QString::fromUtf16(ana.kod) + u' ' + no;
        break;
    default:
        k.finishkod = QString::fromUtf16(ana.kod) + no + u"/A"_s;
    }
    k.ureticikodu = ureticiKodu(r, ur.kodBicimi);
    k.oemno = oemNumarasi(r, arac.oemBicimi);
    // One to four further OEM numbers, each in the layout of a vehicle brand drawn anew, not
    // necessarily the item's own.
    const int oemSayisi = r.aralik(1, 4);
    for (int i = 0; i < oemSayisi; ++i)
        k.oemler << oemNumarasi(r, r.sec(araclar()).oemBicimi);
    k.dpkod = u"D"_s + r.rakamlar(5);
    k.pkod = u"P"_s + r.rakamlar(4);
    k.ozelkod = QString::fromUtf16(ana.kod) + QString::number(r.aralik(1, 9));
    k.birim = alt.resim == 3 || alt.resim == 7 ? u"TAKIM"_s : u"ADET"_s;
    const int kdvler[] = {18, 18, 18, 18, 8, 20};
    k.kdv = r.sec(kdvler);

    // Log-uniform between 40 and 12000 TL, so cheap parts are as common per order of magnitude as
    // dear ones: a draw of 0.5 gives the square root of 40 × 12000, about 692.82.
    k.fiyat = yuvarla2(std::exp(std::log(40.0) + r.kesir() * (std::log(12000.0) - std::log(40.0))));
    const int dovizSecimi = r.aralik(0, 9);
    // Draws 0 to 5 give TL (six in ten), 6 to 8 give EUR (three in ten), 9 gives USD (one in ten).
    k.doviz = dovizSecimi < 6 ? u"TL"_s : dovizSecimi < 9 ? u"EUR"_s : u"USD"_s;
    // A TL item keeps its price; otherwise the TL price is divided by the rate: 692.82 TL in EUR
    // is 692.82 / 35.12 ≈ 19.73.
    k.listeFiyati =
        k.doviz == u"TL" ? k.fiyat : yuvarla2(k.fiyat / (k.doviz == u"EUR" ? eurKuru : usdKuru));
    k.maliyetDoviz = k.doviz == u"TL" ? u"TL"_s : k.doviz == u"EUR" ? u"€"_s : u"$"_s;
    // Cost is 55 to 70 percent of the list price, times 1.18, in the list price's currency.
    k.maliyet = yuvarla2(k.listeFiyati * (0.55 + 0.15 * r.kesir()) * 1.18);

    // Stock status: the first six items carry one status each, so every
    // status is there whatever the size.
    const int durumlar[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 3, 3, 4, 5, 5};
    // Stock numbers 1 to 6 give statuses 0 to 5; later items draw from the table, where 11 of 20
    // entries are status 1.
    k.durum = stokno <= 6 ? stokno - 1 : r.sec(durumlar);
    // Only status 1 has a remaining quantity, 1 to 400; every other status has none.
    k.kalan = k.durum == 1 ? r.aralik(1, 400) : 0;
    // Every 97th item is new whatever the draw, so even a small catalogue has some; other items
    // have a 2 percent chance.
    k.yeni = r.olasilik(0.02) || stokno % 97 == 0 ? 1 : 0;
    // Every 89th item is on campaign whatever the draw; a campaign keeps the normal price as the
    // old price and sells at 70 to 90 percent of it.
    if (r.olasilik(0.03) || stokno % 89 == 0) {
        k.kampanya = r.aralik(1, 3);
        k.eskiFiyat = k.fiyat;
        k.kampanyaFiyati = yuvarla2(k.fiyat * (0.7 + 0.2 * r.kesir()));
    }
    // Seven items in ten get their subgroup's picture; the rest have none.
    k.resimNo = r.olasilik(0.7) ? alt.resim + 1 : 0;

    // "8691" and the stock number padded to eight digits make twelve digits: stock number 42 gives
    // "869100000042", whose check digit is 2, so the barcode is 8691000000422.
    k.barkodlar << ean13(u"8691"_s + QString::number(stokno).rightJustified(8, u'0'));
    // One item in ten has a second barcode, "405" and the stock number padded to nine digits.
    if (r.olasilik(0.1))
        k.barkodlar << ean13(u"405"_s + QString::number(stokno).rightJustified(9, u'0'));
    return k;
}

// Hands the items 1..n to isle in order. They are made in batches on a
// second thread while isle writes the batch before; an item depends on the
// seed and its number alone, so the thread changes nothing in what is made.
template<class Isle> void kalemleriSiraylaUret(std::uint64_t tohum, int n, Isle &&isle)
{
    // Items per batch; the second thread never runs more than one batch ahead.
    constexpr int parca = 4096;
    // A batch starting at bas stops at n, so the last batch may be short.
    const auto uret = [tohum, n](int bas) {
        std::vector<Kalem> kalemler;
        kalemler.reserve(parca);
        for (int s = bas; s < bas + parca && s <= n; ++s)
            kalemler.push_back(kalemUret(tohum, s));
        return kalemler;
    };
    // The first batch is started before the loop so that the loop always has one to wait for.
    std::future<std::vector<Kalem>> sonraki = std::async(std::launch::async, uret, 1);
    for (int bas = 1; bas <= n; bas += parca) {
        // Waits for the batch started earlier; the next one is started before isle runs, so making
        // and writing overlap.
        const std::vector<Kalem> bu = sonraki.get();
        // No batch is started past n: with n = 5000 batches start at 1 and 4097, and at 4097 the
        // next start 8193 is beyond n, so the loop ends after writing it.
        if (bas + parca <= n)
            sonraki = std::async(std::launch::async, uret, bas + parca);
        for (const Kalem &k : bu)
            isle(k);
    }
}

// --- accounts and people ---

const char16_t *const soyadlar[] = {
    u"YILMAZ", u"KAYA",    u"DEMİR",  u"ŞAHİN",  u"ÇELİK", u"YILDIZ",  u"YILDIRIM", u"ÖZTÜRK",
    u"AYDIN",  u"ÖZDEMİR", u"ARSLAN", u"DOĞAN",  u"KILIÇ", u"ASLAN",   u"ÇETİN",    u"KARA",
    u"KOÇ",    u"KURT",    u"ÖZKAN",  u"ŞİMŞEK", u"POLAT", u"ERDOĞAN", u"GÜNEŞ",    u"AKSOY"};
const char16_t *const adlar[] = {u"AHMET", u"MEHMET",  u"MUSTAFA", u"AYŞE",   u"FATMA", u"EMİNE",
                                 u"ALİ",   u"HÜSEYİN", u"HASAN",   u"ZEYNEP", u"ELİF",  u"MURAT",
                                 u"ÖMER",  u"SELİN",   u"CAN",     u"BURAK",  u"DERYA", u"SERKAN"};
struct Sehir
{
    const char16_t *il;
    const char16_t *ilceler[3];
    const char16_t *alan;
};
const Sehir sehirler[] = {
    {u"İSTANBUL", {u"İKİTELLİ", u"BAYRAMPAŞA", u"KARTAL"}, u"212"},
    {u"ANKARA", {u"OSTİM", u"SİTELER", u"ETİMESGUT"}, u"312"},
    {u"İZMİR", {u"BORNOVA", u"GAZİEMİR", u"KARŞIYAKA"}, u"232"},
    {u"BURSA", {u"NİLÜFER", u"OSMANGAZİ", u"YILDIRIM"}, u"224"},
    {u"KONYA", {u"KARATAY", u"SELÇUKLU", u"MERAM"}, u"332"},
    {u"ADANA", {u"SEYHAN", u"YÜREĞİR", u"ÇUKUROVA"}, u"322"},
    {u"KAYSERİ", {u"MELİKGAZİ", u"KOCASİNAN", u"TALAS"}, u"352"},
    {u"SAMSUN", {u"İLKADIM", u"ATAKUM", u"CANİK"}, u"362"},
};
const char16_t *const firmaEkleri[] = {u"OTO YEDEK PARÇA LTD. ŞTİ.", u"OTOMOTİV SAN. TİC. A.Ş.",
                                       u"OTO SANAYİ", u"YEDEK PARÇA TİC. LTD. ŞTİ.", u"OTO MARKET"};

} // namespace

// The last two entries share the home account's code 100.00.001, so their users belong to account
// 1; musteriTipi 1 and 2 mark representatives in cariler.
std::span<const DemoHesabi> demoHesaplari()
{
    static const DemoHesabi hesaplar[] = {
        {u"DEMO-BAYI-0"_s, u"BAYI0"_s, u"DEMO0"_s, 0, u"120.34.0001"_s, u"bayi, tip 0"_s},
        {u"DEMO-BAYI-3"_s, u"BAYI3"_s, u"DEMO3"_s, 3, u"120.06.0002"_s, u"bayi, tip 3"_s},
        {u"DEMO-BAYI-4"_s, u"BAYI4"_s, u"DEMO4"_s, 4, u"120.35.0003"_s,
         u"bayi, tip 4 (kampanya sekmesi yok)"_s},
        {u"DEMO-BDM"_s, u"BDM"_s, u"DEMOBDM"_s, 0, u"BDM.34.001"_s,
         u"BDM hesabı: personel görünümü, maliyet fiyatı"_s},
        {u"DEMO-TEMSILCI-1"_s, u"TEMSILCI1"_s, u"DEMO1"_s, 1, u"100.00.001"_s,
         u"satış temsilcisi, tip 1"_s},
        {u"DEMO-TEMSILCI-2"_s, u"TEMSILCI2"_s, u"DEMO2"_s, 2, u"100.00.001"_s,
         u"satış temsilcisi, tip 2 (fiyat değiştirir)"_s},
    };
    return hesaplar;
}

// Expects twelve digits; weights alternate 1 and 3 from the first digit, and the appended digit
// brings the sum to a multiple of 10. For "869100000042" the weighted sum is 48, so the check
// digit is (10 - 8) % 10 = 2.
QString ean13(const QString &ilkOnIkiHane)
{
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += (ilkOnIkiHane[i].unicode() - u'0') * (i % 2 ? 3 : 1);
    return ilkOnIkiHane + QChar(u'0' + static_cast<char16_t>((10 - toplam % 10) % 10));
}

// Rejects anything but thirteen decimal digits, then recomputes the check digit from the first
// twelve and compares the whole.
bool ean13Gecerli(const QString &barkod)
{
    if (barkod.size() != 13)
        return false;
    for (const QChar c : barkod) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return ean13(barkod.left(12)) == barkod;
}

namespace {

// Holds what the steps share: the one generator r_, the account list and the user lists. r_ is
// seeded from the seed mixed with a fixed number, so its stream differs from every item's stream.
class Uretec
{
public:
    Uretec(Veritabani &vt, const DemoAyarlari &a,
           const std::function<void(const QString &)> &ilerleme)
        : vt_(vt)
        , a_(a)
        , r_(karistir(a.tohum, 0xD0E2))
        , ilerleme_(ilerleme)
    {
    }

    // The order is required: sabitler writes the order statuses and cargo rows the orders refer
    // to, cariler fills the lists that sepetler and siparisler read, and siparisler builds the
    // invoice lines that go into the statements.
    void uret()
    {
        adim(u"sabit tablolar"_s);
        sabitler();
        adim(u"resimler"_s);
        resimler();
        adim(u"katalog (%1 kalem)"_s.arg(a_.stokSayisi));
        katalog();
        adim(u"cariler, temsilciler, kullanıcılar"_s);
        cariler();
        adim(u"sepetler"_s);
        sepetler();
        adim(u"siparişler, teslimatlar, faturalar, tahsilatlar"_s);
        siparisler();
        adim(u"temsilcilerin carileri"_s);
        temsilciCarileriniTamamla(vt_, a_.tohum, a_.bugun);
        adim(u"belgeler, duyurular, haber satırı, afiş"_s);
        icerik();
        // The search index, in the same load: its rows are written as fast
        // as the catalogue's, and the database is never without it.
        adim(u"katalog arama dizini"_s);
        katalogDiziniKur(vt_);
        vt_.kimlikSayaclariniDuzelt();
        // The indexes are made once the rows are in, then the whole is
        // committed.
        adim(u"dizinler ve kayıt"_s);
    }

private:
    // The progress callback is optional; an empty function is not called.
    void adim(const QString &ad)
    {
        if (ilerleme_)
            ilerleme_(ad);
    }

    // Writes rows into one table through the fast path.
    class Tablo
    {
    public:
        // Each row passed later must list its values in the order of kolonlar, and bitir must be
        // called once all rows are in.
        Tablo(Veritabani &vt, const char *ad, std::vector<std::string> kolonlar)
            : yazici_(vt.topluYazici(ad, kolonlar))
        {
        }
        void operator()(std::vector<VtDeger> satir) { yazici_->ekle(satir); }
        void bitir() { yazici_->bitir(); }

    private:
        std::unique_ptr<VtTopluYazici> yazici_;
    };

    // A wall-clock time as the store keeps it. Written out directly: a
    // QDateTime in local time would consult the time zone on every call.
    QString tarih(int gunOnce, int saniye = 0)
    {
        // For example gunOnce 3 and 9 × 3600 seconds give the date three days before bugun at
        // "09:00:00".
        return gun(gunOnce) + u' ' +
            QTime::fromMSecsSinceStartOfDay(saniye * 1000).toString(u"hh:mm:ss"_s);
    }
    // Days are few and written often: each is formatted once.
    QString gun(int gunOnce)
    {
        // try_emplace fills the string only the first time a day is asked for. A negative gunOnce
        // gives a future day: gun(-5) is five days after bugun.
        auto [yer, yeni] = gunMetinleri_.try_emplace(gunOnce);
        if (yeni)
            yer->second = a_.bugun.addDays(-gunOnce).toString(u"yyyy-MM-dd"_s);
        return yer->second;
    }
    // A time of day between 08:00:00 and 18:00:00, as seconds since midnight.
    int mesaiSaniyesi() { return r_.aralik(8 * 3600, 18 * 3600); }

    void sabitler()
    {
        // ON CONFLICT keeps a client version already stored instead of failing or overwriting it.
        vt_.degistir("INSERT INTO ayarlar (ad, deger) VALUES ('istemci_surumu', ?) "
                     "ON CONFLICT (ad) DO NOTHING",
                     QString::number(varsayilanIstemciSurumu));
        // Order statuses are numbered 2 to 7; siparisler uses exactly these numbers.
        const std::pair<int, QString> durumlar[] = {
            {2, u"ALINDI"_s},     {3, u"ONAYLANDI"_s},
            {4, u"GÖRÜLDÜ"_s},    {5, u"PARÇALI HAZIRLANDI"_s},
            {6, u"HAZIRLANDI"_s}, {7, u"SEVK EDİLDİ"_s}};
        for (const auto &[no, ad] : durumlar)
            vt_.degistir("INSERT INTO siparis_durumlari (numara, adi) VALUES (?, ?)", qint64(no),
                         ad);
        const QString teslimler[] = {u"DEPODAN TESLİM"_s, u"KARGO İLE GÖNDERİM"_s,
                                     u"SERVİS ARACI İLE"_s};
        for (int i = 0; i < 3; ++i)
            vt_.degistir("INSERT INTO teslim_secenekleri (numara, adi, sira) VALUES (?, ?, ?)",
                         qint64(i + 1), teslimler[i], qint64(i));
        const QString turler[] = {u"ALICI ÖDEMELİ"_s, u"GÖNDERİCİ ÖDEMELİ"_s, u"ANLAŞMALI KARGO"_s};
        for (int i = 0; i < 3; ++i)
            vt_.degistir("INSERT INTO kargo_turleri (numara, adi, sira) VALUES (?, ?, ?)",
                         qint64(i + 1), turler[i], qint64(i));
        // Two firms per cargo type, inserted in type order; siparisler numbers the firm (kargoTuru
        // - 1) × 2 + 1 or 2, which lands on a firm of that type only while the rows are numbered 1
        // to 6 in this order.
        const std::tuple<int, QString, QString> firmalar[] = {
            {1, u"ANADOLU KARGO"_s, u""_s},
            {1, u"MARMARA EKSPRES"_s, u"Cumartesi teslimat yapılmaz."_s},
            {2, u"ANADOLU KARGO"_s, u""_s},
            {2, u"KARAYOLU NAKLİYAT"_s, u"Desi başına ek ücret alınır."_s},
            {3, u"EGE AMBAR"_s, u"Yalnızca Ege bölgesine gönderim yapar."_s},
            {3, u"ANADOLU KARGO"_s, u"Anlaşmalı fiyat uygulanır."_s},
        };
        for (const auto &[tur, ad, uyari] : firmalar)
            vt_.degistir("INSERT INTO kargo_firmalari (kargo_turu, adi, uyari) VALUES (?, ?, ?)",
                         qint64(tur), ad, uyari);
        // One rate per day for the last 31 days, oldest first: a small daily drift plus a swing of
        // at most ±0.15 that depends on the seed. Scaling by 100 before yuvarla2 and dividing
        // after keeps four decimals: 32.345678 becomes 32.3457.
        for (int g = 30; g >= 0; --g) {
            const double oynama = std::sin((a_.tohum % 7 + g) * 0.7) * 0.15;
            vt_.degistir("INSERT INTO kurlar (tarih, usd, eur) VALUES (?, ?, ?)", gun(g),
                         yuvarla2((usdKuru - g * 0.01 + oynama) * 100) / 100,
                         yuvarla2((eurKuru - g * 0.012 + oynama) * 100) / 100);
        }
    }

    void resimler()
    {
        const QString etiketler[] = {u"FREN DİSKİ"_s, u"FİLTRE"_s, u"BUJİ"_s,  u"BALATA"_s,
                                     u"AMORTİSÖR"_s,  u"AMPUL"_s,  u"KAYIŞ"_s, u"SİLECEK"_s};
        // Picture kinds 0 to 7 are stored as resim_no 1 to 8, the numbers items get from resimNo.
        for (int i = 0; i < parcaResmiTurSayisi; ++i)
            vt_.degistir("INSERT INTO resimler (resim_no, veri) VALUES (?, ?)", qint64(i + 1),
                         parcaResmi(i, etiketler[i]));
    }

    void katalog()
    {
        // One pass: each item is made once and goes into every table it has
        // rows in. The writers take turns on the connection. The search
        // index is built from the stored catalogue at the end, as for any
        // catalogue.
        Tablo stoklar(vt_, "stoklar", {"stokno",        "finishkod",   "adi",
                                       "digeradi",      "ureticikodu", "uretici",
                                       "oemno",         "dpkod",       "pkod",
                                       "ozelkod",       "birim",       "marka",
                                       "model",         "anagrup",     "altgrup",
                                       "departman",     "kdv",         "doviz",
                                       "liste_fiyati",  "fiyat",       "maliyet",
                                       "maliyet_doviz", "kalan",       "durum",
                                       "yeni",          "kampanya",    "kampanya_fiyati",
                                       "eski_fiyat",    "resim_no"});
        Tablo oemler(vt_, "stok_oemleri", {"stokno", "sira", "oemno"});
        Tablo barkodlar(vt_, "barkodlar", {"stokno", "barkod"});
        Tablo tedarik(vt_, "tedarikci_siparisleri",
                      {"stokno", "tarih", "beklenen_tarih", "miktar", "gelen"});
        // The distributor's own price list: original parts by OEM number.
        Tablo fiyatListesi(vt_, "fiyat_listesi", {"kod", "aciklama", "fiyat", "kdv", "anahtar"});

        kalemleriSiraylaUret(a_.tohum, a_.stokSayisi, [&](const Kalem &k) {
            const qint64 s = k.stokno;
            stoklar({s,
                     k.finishkod,
                     k.adi,
                     k.digeradi,
                     k.ureticikodu,
                     k.uretici,
                     k.oemno,
                     k.dpkod,
                     k.pkod,
                     k.ozelkod,
                     k.birim,
                     k.marka,
                     k.model,
                     k.anagrup,
                     k.altgrup,
                     k.departman,
                     k.kdv,
                     k.doviz,
                     k.listeFiyati,
                     k.fiyat,
                     k.maliyet,
                     k.maliyetDoviz,
                     k.kalan,
                     qint64(k.durum),
                     qint64(k.yeni),
                     qint64(k.kampanya),
                     k.kampanyaFiyati,
                     k.eskiFiyat,
                     k.resimNo ? VtDeger(qint64(k.resimNo)) : VtDeger {}});
            for (int i = 0; i < k.oemler.size(); ++i)
                oemler({s, qint64(i + 1), k.oemler[i]});
            for (const QString &b : k.barkodlar)
                barkodlar({s, b});
            // Orders with suppliers: for what is on the way or being
            // procured, and a few others.
            if (k.durum == 3 || k.durum == 5 || r_.olasilik(0.02)) {
                // Quantity 10 to 250 in steps of 5; the order dates from 3 to 40 days ago, the
                // expected date is 2 to 30 days ahead, and three orders in ten have a fifth
                // already received.
                const double miktar = r_.aralik(2, 50) * 5;
                tedarik({s, tarih(r_.aralik(3, 40), mesaiSaniyesi()), gun(-r_.aralik(2, 30)),
                         miktar, r_.olasilik(0.3) ? miktar / 5 : 0.0});
            }
            // Every odd stock number puts its main OEM number into the price list at 1.6 times its
            // TL price.
            if (s % 2 == 1)
                fiyatListesi({k.oemno, QString(k.altgrup + u" ORJİNAL " + k.marka + u' ' + k.model),
                              yuvarla2(k.fiyat * 1.6), k.kdv, kodAnahtari(k.oemno)});
        });
        for (Tablo *t : {&stoklar, &oemler, &barkodlar, &tedarik, &fiyatListesi})
            t->bitir();
    }

    // An account as the later steps need it; carino is one more than its index in cariListesi_.
    struct Cari
    {
        int carino;
        QString kod, adi;
        double indirim;
        int saticiNo;
    };

    void cariler()
    {
        // Representatives.
        saticiSayisi_ = 8;
        // Eight representatives numbered 1 to 8; dealers are assigned one of these numbers.
        for (int i = 1; i <= saticiSayisi_; ++i) {
            const QString ad = QString(QString::fromUtf16(r_.sec(adlar)) + u' ' +
                                       QString::fromUtf16(r_.sec(soyadlar)));
            vt_.degistir(
                "INSERT INTO saticilar (satici_no, adi, telefon, mail) VALUES (?, ?, ?, ?)",
                qint64(i), ad, u"0532 "_s + r_.rakamlar(3) + u' ' + r_.rakamlar(4),
                u"temsilci%1@dorukotomotiv.example"_s.arg(i));
        }

        Tablo t(vt_, "cariler",
                {"carino",  "carikod", "cariadi", "yetkili",        "ozelkod",      "anagrup",
                 "altgrup", "adres1",  "adres2",  "ilce",           "il",           "tel1",
                 "tel2",    "fax1",    "gsm",     "email",          "vergidairesi", "vergino",
                 "kod1",    "indirim", "vade",    "vadekontrolgun", "satici_no"});
        // Numbers the account from the list's size, so accounts must be appended only through this
        // helper and in the order written.
        const auto ekle = [&](const QString &kod, const QString &ad, double indirim, int satici) {
            const int no = static_cast<int>(cariListesi_.size()) + 1;
            const Sehir &sh = r_.sec(sehirler);
            const QString ilce = QString::fromUtf16(sh.ilceler[r_.aralik(0, 2)]);
            const QString alan = QString::fromUtf16(sh.alan);
            const QString yetkili = QString(QString::fromUtf16(r_.sec(adlar)) + u' ' +
                                            QString::fromUtf16(r_.sec(soyadlar)));
            t({qint64(no),
               kod,
               ad,
               yetkili,
               u"B"_s + QString::number(r_.aralik(1, 3)),
               u"BAYİ"_s,
               r_.olasilik(0.5) ? u"A GRUBU"_s : u"B GRUBU"_s,
               u"%1 SANAYİ SİTESİ %2. BLOK NO:%3"_s.arg(ilce)
                   .arg(r_.aralik(1, 20))
                   .arg(r_.aralik(1, 90)),
               r_.olasilik(0.4) ? u"KAT:%1"_s.arg(r_.aralik(1, 3)) : QString(),
               ilce,
               QString::fromUtf16(sh.il),
               u"0%1 %2 %3"_s.arg(alan, r_.rakamlar(3), r_.rakamlar(4)),
               r_.olasilik(0.5) ? u"0%1 %2 %3"_s.arg(alan, r_.rakamlar(3), r_.rakamlar(4))
                                : QString(),
               u"0%1 %2 %3"_s.arg(alan, r_.rakamlar(3), r_.rakamlar(4)),
               u"05%1 %2 %3"_s.arg(r_.rakamlar(2), r_.rakamlar(3), r_.rakamlar(4)),
               u"muhasebe%1@bayi.example"_s.arg(no),
               QString(ilce + u" V.D."),
               r_.rakamlar(10),
               u"K"_s + QString::number(r_.aralik(1, 5)),
               indirim,
               qint64(r_.sec({30, 45, 60, 90})),
               qint64(r_.aralik(0, 10)),
               qint64(satici)});
            cariListesi_.push_back({no, kod, ad, indirim, satici});
            return no;
        };
        // The distributor's home account for its own staff, then the demo
        // accounts, then the dealers.
        std::map<QString, int> demoCari;
        // The home account is always carino 1; the discount, user, basket, order and statement
        // steps all skip it.
        demoCari[u"100.00.001"_s] = ekle(u"100.00.001"_s, u"DORUK OTOMOTİV MERKEZ"_s, 0, 1);
        for (const DemoHesabi &h : demoHesaplari()) {
            // Demo logins sharing an account code get one account, the first made for that code.
            if (demoCari.count(h.carikod))
                continue;
            const QString ad = h.carikod.contains(u"BDM"_s)
                ? u"BÖLGE DEPO MÜDÜRLÜĞÜ İSTANBUL"_s
                : QString(u"DEMO " + QString::fromUtf16(r_.sec(soyadlar)) + u' ' +
                          QString::fromUtf16(r_.sec(firmaEkleri)));
            // The regional account gets no discount; every other demo account gets 12.5 percent.
            demoCari[h.carikod] = ekle(h.carikod, ad, h.carikod.contains(u"BDM"_s) ? 0.0 : 12.5, 1);
        }
        // At least 40 dealers, more for large catalogues: 20000 items give 80.
        const int bayiSayisi = std::max(40, a_.stokSayisi / 250);
        for (int i = 0; i < bayiSayisi; ++i) {
            const Sehir &sh = r_.sec(sehirler);
            Q_UNUSED(sh);
            // A two-digit region 01 to 81 and a four-digit number from 0010 up, so a dealer's code
            // never equals one of the demo codes ending in 0001 to 0003.
            ekle(u"120.%1.%2"_s.arg(r_.aralik(1, 81), 2, 10, QChar(u'0'))
                     .arg(i + 10, 4, 10, QChar(u'0')),
                 QString(QString::fromUtf16(r_.sec(soyadlar)) + u' ' +
                         QString::fromUtf16(r_.sec(firmaEkleri))),
                 r_.sec({0.0, 5.0, 7.5, 10.0, 12.5, 15.0}), r_.aralik(1, saticiSayisi_));
        }
        t.bitir();

        // Discounts per part brand for some accounts.
        Tablo ind(vt_, "cari_indirimleri", {"carino", "uretici", "oran"});
        for (const Cari &c : cariListesi_) {
            // Four accounts in ten, the home account excluded, get brand discounts.
            if (c.carino == 1 || !r_.olasilik(0.4))
                continue;
            std::set<QString> secilen;
            // One to three draws into a set, so a repeated brand counts once and an account may
            // end with fewer brands than drawn.
            for (int i = r_.aralik(1, 3); i > 0; --i)
                secilen.insert(QString::fromUtf16(r_.sec(ureticiler).ad));
            for (const QString &u : secilen)
                ind({qint64(c.carino), u, c.indirim + r_.sec({2.5, 5.0, 7.5})});
        }
        ind.bitir();

        // Users and their computers: the demo logins first.
        Tablo k(vt_, "kullanicilar",
                {"sirano", "adi", "sifre", "mail", "carino", "musteri_tipi", "aktif", "satici_no"});
        Tablo b(vt_, "bilgisayarlar",
                {"bilgisayar_id", "kullanici_no", "kayit_tarihi", "aciklama"});
        int no = 0;
        // Demo logins take user numbers 1 upward in the order of demoHesaplari; the
        // representatives' satici_no is their customer type, 1 or 2.
        for (const DemoHesabi &h : demoHesaplari()) {
            ++no;
            const bool temsilci = h.musteriTipi == 1 || h.musteriTipi == 2;
            k({qint64(no), h.kullanici, sifreOzeti(h.sifre, SifreMaliyeti::Tanitim),
               h.kullanici.toLower() + u"@demo.example", qint64(demoCari[h.carikod]),
               qint64(h.musteriTipi), qint64(1),
               temsilci ? VtDeger(qint64(h.musteriTipi)) : VtDeger {}});
            b({h.bilgisayarId, qint64(no), tarih(200), u"tanıtım hesabı"_s});
            // Only non-representative demo logins become demo dealers; the regional login has type
            // 0 and counts as one.
            if (!temsilci)
                demoKullanicilari_.push_back({no, demoCari[h.carikod]});
            kullanicilar_.push_back({no, demoCari[h.carikod]});
        }
        const char16_t harfler[] = u"ABCDEFGHJKLMNPRSTUVYZ0123456789";
        for (const Cari &c : cariListesi_) {
            // Accounts that already have a demo dealer login get no second user.
            if (c.carino == 1 ||
                std::any_of(demoKullanicilari_.begin(), demoKullanicilari_.end(),
                            [&](const auto &d) { return d.second == c.carino; }))
                continue;
            ++no;
            // Three dealers in five are type 0, the rest type 3 or 4.
            const int tip = r_.sec({0, 0, 0, 3, 4});
            k({qint64(no), u"B%1"_s.arg(c.carino),
               sifreOzeti(u"S"_s + r_.rakamlar(5), SifreMaliyeti::Tanitim),
               u"b%1@bayi.example"_s.arg(c.carino), qint64(c.carino), qint64(tip),
               qint64(r_.olasilik(0.95) ? 1 : 0), VtDeger {}});
            QString id;
            for (int i = 0; i < 12; ++i)
                id += QChar(harfler[r_.aralik(0, 29)]);
            b({id, qint64(no), tarih(r_.aralik(30, 900)), QString()});
            kullanicilar_.push_back({no, c.carino});
        }
        k.bitir();
        b.bitir();
    }

    // Fills a line's price from the item, as a basket would.
    struct Fiyat
    {
        double birim, indirim;
    };
    // A campaign item sells at its campaign price with no account discount; otherwise the TL price
    // with the account's discount: price 100 and discount 12.5 give {100, 12.5}.
    Fiyat fiyatla(const Kalem &k, const Cari &c)
    {
        if (k.kampanya > 0)
            return {k.kampanyaFiyati, 0};
        return {k.fiyat, c.indirim};
    }

    // Every demo dealer has a basket and other users a 15 percent chance; users of the home
    // account are skipped after that draw, so the draw happens for them too.
    void sepetler()
    {
        Tablo t(vt_, "sepet",
                {"carino", "stokno", "barkod", "stokadi", "miktar", "birimfiyat", "indirimorani1",
                 "kdv", "kampanya", "verenid", "tarih", "sec"});
        for (const auto &kc : kullanicilar_) {
            const int kullanici = kc.first, carino = kc.second;
            const bool demo = std::any_of(demoKullanicilari_.begin(), demoKullanicilari_.end(),
                                          [&](const auto &d) { return d.first == kullanici; });
            if (!demo && !r_.olasilik(0.15))
                continue;
            if (carino == 1)
                continue;
            const Cari &c = cariListesi_[static_cast<size_t>(carino - 1)];
            std::set<int> kalemler;
            // Two to six draws into a set, so duplicates collapse and a basket holds each item
            // once, in stock-number order.
            for (int i = r_.aralik(2, 6); i > 0; --i)
                kalemler.insert(r_.aralik(1, a_.stokSayisi));
            bool ilk = true;
            for (const int s : kalemler) {
                const Kalem k = kalemUret(a_.tohum, s);
                const Fiyat f = fiyatla(k, c);
                // One line left out of the order, to show the selection.
                const bool secili = !(demo && ilk && c.kod == u"120.06.0002");
                // kalemUret always gives an item at least one barcode, so first() has one to
                // return.
                t({qint64(carino), qint64(s), k.barkodlar.first(), k.adi, double(r_.aralik(1, 10)),
                   f.birim, f.indirim, k.kdv, qint64(k.kampanya), qint64(kullanici),
                   tarih(r_.aralik(0, 5), mesaiSaniyesi()), qint64(secili ? 1 : 0)});
                ilk = false;
            }
        }
        t.bitir();
    }

    void siparisler()
    {
        Tablo sip(vt_, "siparisler",
                  {"idno", "carino", "verenid", "tarih", "teslim_no", "kargo_turu", "kargo_firma",
                   "durum", "verenin_notu", "alan_notu", "satici_notu"});
        Tablo sat(vt_, "siparis_satirlari",
                  {"sirano", "idno", "stokno", "barkod", "stokadi", "miktar", "teslimedilen",
                   "kalan", "birimfiyat", "ilkfiyat", "indirimorani1", "kdv", "kampanya",
                   "verenid"});
        struct Teslim
        {
            int satir;
            int gunOnce;
            double miktar;
        };
        std::vector<Teslim> teslimler;
        std::vector<DemoFaturalik> faturaliklar;

        const QString notlar[] = {u""_s, u"Acil gönderilmesini rica ederiz."_s,
                                  u"Eksikler sonra gelsin."_s, u"Faturayı şirket adına kesiniz."_s,
                                  u""_s};
        const QString alanNotlari[] = {u""_s, u"Stokta olanlar bugün çıkar."_s,
                                       u"Eksik kalemler tedarikte."_s, u""_s};
        int idno = 0, satirNo = 0;
        // idno and satirNo count up across all orders, and the delivery and invoice rows refer to
        // these numbers.
        const auto siparisYaz = [&](int kullanici, int carino, int gunOnce, int durum) {
            const Cari &c = cariListesi_[static_cast<size_t>(carino - 1)];
            ++idno;
            const int kargoTuru = r_.aralik(1, 3);
            // The representative's note appears on three orders in ten; the note of the one who
            // takes the order only from status 3 on.
            sip({qint64(idno), qint64(carino), qint64(kullanici), tarih(gunOnce, mesaiSaniyesi()),
                 qint64(r_.aralik(1, 3)), qint64(kargoTuru),
                 qint64((kargoTuru - 1) * 2 + r_.aralik(1, 2)), qint64(durum), r_.sec(notlar),
                 durum >= 3 ? r_.sec(alanNotlari) : QString(),
                 r_.olasilik(0.3) ? u"Müşteri ile görüşüldü, vade 60 gün."_s : QString()});
            // The invoice is dated two days after the order, but never later than today.
            DemoFaturalik fat {idno, carino, std::max(0, gunOnce - 2), {}};
            // One to eight lines; the same item can appear on more than one line of an order.
            for (int i = r_.aralik(1, 8); i > 0; --i) {
                const int s = r_.aralik(1, a_.stokSayisi);
                const Kalem k = kalemUret(a_.tohum, s);
                const Fiyat f = fiyatla(k, c);
                const double miktar = r_.aralik(1, 12);
                double teslim = 0, kalan = miktar;
                if (durum == 7) {
                    // Shipped: most lines whole, some partly (an open balance
                    // stays), some balances cancelled.
                    teslim = r_.olasilik(0.75) ? miktar : std::floor(miktar * r_.kesir());
                    kalan = miktar - teslim;
                    if (kalan > 0 && r_.olasilik(0.3))
                        kalan = 0;
                } else if (durum == 5) {
                    // Partly prepared lines deliver half, rounded down, on half the draws: 7
                    // ordered gives 3 delivered and 4 left.
                    teslim = r_.olasilik(0.5) ? std::floor(miktar / 2) : 0;
                    kalan = miktar - teslim;
                }
                ++satirNo;
                sat({qint64(satirNo), qint64(idno), qint64(s), k.barkodlar.first(), k.adi, miktar,
                     teslim, kalan, f.birim, k.fiyat, f.indirim, k.kdv, qint64(k.kampanya),
                     qint64(kullanici)});
                if (teslim > 0) {
                    // Some deliveries of two or more are split: 5 delivered gives 2 one day after
                    // the order and 3 three days after, each date clamped at today.
                    if (teslim >= 2 && r_.olasilik(0.4)) {
                        const double ilk = std::floor(teslim / 2);
                        teslimler.push_back({satirNo, std::max(0, gunOnce - 1), ilk});
                        teslimler.push_back({satirNo, std::max(0, gunOnce - 3), teslim - ilk});
                    } else {
                        teslimler.push_back({satirNo, std::max(0, gunOnce - 1), teslim});
                    }
                    // Invoice lines carry only the delivered quantity, at the price the line was
                    // sold for.
                    fat.satirlar.push_back({s, teslim, f.birim, f.indirim, k.kdv});
                }
            }
            if (!fat.satirlar.empty())
                faturaliklar.push_back(std::move(fat));
        };
        // The demo dealers: every state, recent first.
        for (const auto &[kullanici, carino] : demoKullanicilari_) {
            for (int i = 0; i < 24; ++i) {
                const int durum = 2 + i % 6;
                const int gunOnce = durum <= 4 ? r_.aralik(0, 6) : r_.aralik(7, 360);
                siparisYaz(kullanici, carino, gunOnce, durum);
            }
        }
        // At least 300 orders, or one per 15 items; a draw that hits the home account is skipped,
        // so fewer may be written.
        const int siparisSayisi = std::max(300, a_.stokSayisi / 15);
        for (int i = 0; i < siparisSayisi; ++i) {
            const auto &[kullanici, carino] = r_.sec(kullanicilar_);
            if (carino == 1)
                continue;
            const int gunOnce = r_.aralik(0, 365);
            // Status follows age: under 3 days 2 to 4, under 10 days 4 to 7, older orders are
            // shipped.
            const int durum = gunOnce < 3 ? r_.aralik(2, 4) : gunOnce < 10 ? r_.aralik(4, 7) : 7;
            siparisYaz(kullanici, carino, gunOnce, durum);
        }
        sip.bitir();
        sat.bitir();

        Tablo tes(vt_, "teslimatlar", {"satir", "tarih", "miktar", "irsaliye_no"});
        for (const Teslim &t : teslimler)
            tes({qint64(t.satir), tarih(t.gunOnce, mesaiSaniyesi()), t.miktar,
                 u"IRS"_s + r_.rakamlar(7)});
        tes.bitir();

        // The statements: the deliveries' invoices, collections, payments.
        std::vector<DemoCarisi> ekstreler;
        // Every account but the home one gets a statement, flagged when a demo dealer uses it.
        for (const Cari &c : cariListesi_) {
            const bool demo = std::any_of(demoKullanicilari_.begin(), demoKullanicilari_.end(),
                                          [&](const auto &d) { return d.second == c.carino; });
            if (c.carino != 1) // the distributor's own account has none
                ekstreler.push_back({c.carino, c.saticiNo, demo});
        }
        demoEkstreleriUret(vt_, a_.tohum, a_.bugun, ekstreler, faturaliklar);
    }

    // The product catalogue: the price list as a table over several pages.
    QByteArray katalogPdf(const std::vector<Kalem> &kalemler)
    {
        // Dated at 09:00 on bugun, so the PDF is the same for the same settings.
        PdfBelgesi pdf(u"Ürün Kataloğu"_s, QDateTime(a_.bugun, QTime(9, 0)));
        pdf.baslik(u"DORUK OTOMOTİV ÜRÜN KATALOĞU"_s);
        pdf.paragraf(u"Fiyatlar KDV hariç Türk lirasıdır. Kampanyalı ürünlerde sepetteki fiyat "
                     "geçerlidir; güncel stok durumu için sipariş programına bakınız."_s);
        const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
        std::vector<QStringList> satirlar;
        for (const Kalem &k : kalemler) {
            satirlar.push_back({k.finishkod, k.adi, k.uretici,
                                SayiBicimle(k.fiyat, ParaBicimi, turkce), QString::number(k.kdv)});
        }
        pdf.tablo({{u"KOD"_s, 1.4},
                   {u"AÇIKLAMA"_s, 3.4},
                   {u"MARKA"_s, 1.4},
                   {u"FİYAT (TL)"_s, 1.1, PdfBelgesi::Hiza::Sag},
                   {u"KDV %"_s, 0.8, PdfBelgesi::Hiza::Sag}},
                  std::move(satirlar));
        return pdf.pdf();
    }

    void icerik()
    {
        // Documents of every kind the client knows an icon for.
        std::vector<Kalem> fiyatKalemleri;
        // The first 200 items, or all of a smaller catalogue, remade from the seed; the same rows
        // feed the .xlsx, the .xls and the PDF.
        for (int s = 1; s <= std::min(200, a_.stokSayisi); ++s)
            fiyatKalemleri.push_back(kalemUret(a_.tohum, s));
        const QList<XlsKolon> fiyatKolonlari {{u"KOD"_s, XlsTuru::Metin, {}, 110},
                                              {u"AÇIKLAMA"_s, XlsTuru::Metin, {}, 300},
                                              {u"MARKA"_s, XlsTuru::Metin, {}, 110},
                                              {u"FİYAT (TL)"_s, XlsTuru::Sayi, u"#,##0.00"_s, 90},
                                              {u"KDV %"_s, XlsTuru::Sayi, {}, 50}};
        std::vector<QList<XlsHucre>> fiyatSatirlari;
        for (const Kalem &k : fiyatKalemleri)
            fiyatSatirlari.push_back({k.finishkod, k.adi, k.uretici, k.fiyat, k.kdv});
        struct Belge
        {
            QString aciklama, yol, ad;
            QByteArray icerik;
        };
        const std::vector<Belge> belgeler = {
            {u"2024 Fiyat Listesi"_s, u"belgeler/fiyat-listesi-2024.xlsx"_s,
             u"Fiyat Listesi 2024.xlsx"_s, xlsxBelgesi(fiyatKolonlari, fiyatSatirlari)},
            {u"Ürün Kataloğu"_s, u"belgeler/urun-katalogu.PDF"_s, u"Ürün Kataloğu.pdf"_s,
             katalogPdf(fiyatKalemleri)},
            {u"Kampanya Afişi"_s, u"belgeler/kampanya-afisi.jpg"_s, u"Kampanya Afişi.jpg"_s,
             resimBelgesi(u"BAHAR KAMPANYASI"_s, ResimBicimi::Jpeg)},
            {u"Logo"_s, u"belgeler/logo.png"_s, u"Doruk Logo.png"_s,
             resimBelgesi(u"DORUK OTOMOTİV"_s, ResimBicimi::Png)},
            {u"Depo Yerleşim Planı"_s, u"belgeler/depo-plani.bmp"_s, u"Depo Planı.bmp"_s,
             resimBelgesi(u"DEPO YERLEŞİM PLANI"_s, ResimBicimi::Bmp)},
            {u"Eski Fiyat Listesi (Excel 2003)"_s, u"belgeler/eski-fiyat-listesi.xls"_s,
             u"Eski Fiyat Listesi.xls"_s, xlsBelgesi(fiyatKolonlari, fiyatSatirlari)},
            {u"Bayi Başvuru Formu"_s, u"belgeler/bayi-basvuru-formu.docx"_s,
             u"Bayi Başvuru Formu.docx"_s,
             docxBelgesi(u"Bayi Başvuru Formu"_s,
                         {u"Firma adı:"_s, u"Adres:"_s, u"Vergi dairesi / no:"_s, u"Yetkili:"_s,
                          u"Telefon:"_s})},
            {u"İade Prosedürü"_s, u"belgeler/iade-proseduru.doc"_s, u"İade Prosedürü.doc"_s,
             ornekBelge(u"iade-proseduru.doc"_s)},
            {u"Kurulum Notları"_s, u"belgeler/kurulum-notlari.txt"_s, u"Kurulum Notları.txt"_s,
             u"Sipariş programı kurulum notları\r\n\r\nProgram ilk açılışta bilgisayar kimliğinizi "
             "sunucuya gönderir. Kimliğiniz kayıtlı değilse kayıt formu açılır.\r\n"_s.toUtf8()},
        };
        for (const Belge &b : belgeler) {
            // belgeEkle reads the content from a device, so each byte array is wrapped in a
            // read-only buffer.
            QBuffer icerik;
            icerik.setData(b.icerik);
            icerik.open(QIODevice::ReadOnly);
            belgeEkle(vt_, {b.aciklama, b.ad, b.yol}, icerik);
        }

        demoVitrinIcerigi(vt_, a_.tohum);
        // Two announcements, 3 and 10 days old, both at 09:00.
        vt_.degistir("INSERT INTO duyurular (tarih, baslik, metin) VALUES (?, ?, ?)",
                     tarih(3, 9 * 3600), u"Bayram tatili"_s,
                     u"Bayram süresince depomuz kapalı olacaktır."_s);
        vt_.degistir("INSERT INTO duyurular (tarih, baslik, metin) VALUES (?, ?, ?)",
                     tarih(10, 9 * 3600), u"Yeni kargo anlaşması"_s,
                     u"Anlaşmalı kargo ile gönderimlerde indirim başladı."_s);
    }

    Veritabani &vt_;
    // Held by reference: the Uretec must not outlive the settings and the callback it was given,
    // as in demoVeriUret where it lives for one call.
    const DemoAyarlari &a_;
    Rastgele r_;
    const std::function<void(const QString &)> &ilerleme_;
    int saticiSayisi_ = 0;
    // ekle numbers accounts by this list's size, so the index always matches.
    std::vector<Cari> cariListesi_; // carino - 1
    std::vector<std::pair<int, int>> kullanicilar_; // user, account
    std::vector<std::pair<int, int>> demoKullanicilari_; // demo dealers: user, account
    // Each day's string is made once; negative keys are future days.
    std::map<int, QString> gunMetinleri_; // days ago -> "yyyy-MM-dd"
};

} // namespace

// Refuses a catalogue below demoEnAzStok and any database that already has an account, then runs
// the whole generation as one load through topluYukle.
void demoVeriUret(Veritabani &vt, const DemoAyarlari &ayarlar,
                  const std::function<void(const QString &)> &ilerleme)
{
    if (ayarlar.stokSayisi < demoEnAzStok)
        throw DemoVeriHatasi("en az " + std::to_string(demoEnAzStok) + " kalem gerekir");
    if (vtTamsayi(vt.tekDeger("SELECT COUNT(*) FROM cariler")) > 0)
        throw DemoVeriHatasi(
            "veritabanı boş değil: tanıtım verisi yalnızca boş bir veritabanına yazılır");
    vt.topluYukle([&] { Uretec(vt, ayarlar, ilerleme).uret(); });
}
