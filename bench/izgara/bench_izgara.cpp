// Loads a 100,000-row × 35-column stock table the way the wire decoder does
// (column by column through the bulk fill calls, texts as UTF-8), shows it in
// the stock grid and prints: time per cell of the load, time from attaching
// the table to the end of the first paint, sorting, best fit, the Excel
// export, and memory.
// Measures and prints; asserts nothing. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/izgarasuzgeci.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;
using Saat = std::chrono::steady_clock;

namespace {

// Row count shared by the catalogue generator, the loader and the per-cell figures; every column
// gets exactly this many values.
constexpr int satirSayisi = 100'000;

// Joins pieces of text (GCC 12 warns falsely on chains of std::string operator+).
std::string birlestir(std::initializer_list<std::string_view> parcalar)
{
    // Appends each piece in order into one string, so a call with no pieces returns an empty
    // string.
    std::string s;
    for (const std::string_view p : parcalar)
        s += p;
    return s;
}

double ms(Saat::duration d)
{
    // Converts a steady-clock span to fractional milliseconds, so sub-millisecond runs are not
    // rounded away.
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the vector by value so sorting leaves the caller's samples untouched; the vector must not
// be empty.
double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this picks the upper of the two middle values; with 7 runs it is index 3,
    // with 11 index 5, with 5 index 2.
    return v[v.size() / 2];
}

// Current resident set size in KiB, or 0 if the statm file cannot be opened or has fewer than two
// fields.
long rssKb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alanlar = statm.readAll().split(' ');
    // The second statm field is resident pages; multiplying by the page size in KiB gives KiB,
    // e.g. 25,000 pages × 4 = 100,000 KiB.
    return alanlar.size() > 1 ? alanlar[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long enYuksekRssKb()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    // On Linux ru_maxrss is the process-wide peak in KiB, so it includes everything allocated
    // since start, not just the grid.
    return r.ru_maxrss;
}

// One column as the server sends it: name, type and the values of every row.
struct Kolon
{
    // Only one set of value vectors is filled per column: text columns use metinler, all others
    // use sayilar and bos in step.
    const char16_t *ad;
    DbxTipi tip;
    std::vector<std::string> metinler; // UTF-8, as the decoder hands them over
    std::vector<double> sayilar;
    // Null flags, one per entry in sayilar; the loader reads them only for columns stored as
    // Ondalik.
    std::vector<bool> bos;
};

// A catalogue that reads like a spare-parts distributor's: codes, OEM numbers,
// Turkish descriptions, brands, prices with discounts and VAT.
std::vector<Kolon> katalogUret()
{
    // A fixed seed makes every run produce the same catalogue, so timings from different runs
    // compare like with like.
    std::mt19937 rng(20240311);
    // Picks a uniformly random element; the list must be non-empty because the upper bound is size
    // - 1.
    auto sec = [&rng](const std::vector<std::string> &liste) -> const std::string & {
        return liste[std::uniform_int_distribution<size_t>(0, liste.size() - 1)(rng)];
    };
    // Both bounds are inclusive, so sayi(0, 9) yields one of ten digits.
    auto sayi = [&rng](int en, int ek) { return std::uniform_int_distribution<int>(en, ek)(rng); };
    auto rakamlar = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + sayi(0, 9));
        return s;
    };
    // Three capital letters, a dash and five digits, e.g. "QKB-04172".
    auto kod = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += char('A' + sayi(0, 25));
        return birlestir({s, "-", rakamlar(5)});
    };
    const std::vector<std::string> parcalar {
        "Fren balatası", "Fren diski", "Yağ filtresi", "Hava filtresi",    "Polen filtresi",
        "Amortisör",     "Rotil",      "Rot başı",     "Salıncak",         "Debriyaj seti",
        "Triger seti",   "Su pompası", "Buji",         "Ateşleme bobini",  "Şanzıman yağı",
        "Motor yağı",    "Çamurluk",   "Far",          "Stop lambası",     "Silecek süpürgesi",
        "Radyatör",      "Termostat",  "Conta takımı", "Egzoz susturucusu"};
    const std::vector<std::string> yerler {"ön",     "arka",     "sağ", "sol",
                                           "ön sol", "arka sağ", "üst", "alt"};
    const std::vector<std::string> markalar {"BOSCH", "VALEO",     "SACHS",   "MANN",
                                             "FEBI",  "LEMFÖRDER", "TRW",     "NGK",
                                             "GATES", "MAHLE",     "ÇELİKER", "OTOKOÇ"};
    const std::vector<std::string> modeller {
        "DOBLO", "LINEA", "EGEA",   "FOCUS", "FIESTA",  "CLIO",    "MEGANE", "CORSA",
        "ASTRA", "GOLF",  "PASSAT", "POLO",  "TRANSIT", "CONNECT", "ŞAHİN",  "DOĞAN"};
    const std::vector<std::string> gruplar {"FREN SİSTEMİ", "FİLTRE",  "SÜSPANSİYON", "MOTOR",
                                            "ELEKTRİK",     "KAPORTA", "AYDINLATMA",  "SOĞUTMA",
                                            "DEBRİYAJ",     "YAĞLAR"};
    const std::vector<std::string> birimler {"ADET", "TAKIM", "LİTRE", "KUTU"};

    // Builds an empty column; the type defaults to WideString, so only non-text columns pass a
    // type.
    auto metin = [](const char16_t *ad, DbxTipi tip = DbxTipi::WideString) {
        return Kolon {ad, tip, {}, {}, {}};
    };
    // The position in this list is the column index used by yaz and koy below; inserting a column
    // here shifts every later index.
    std::vector<Kolon> k {metin(u"STOK_STOKNO", DbxTipi::Int32),
                          metin(u"BARKOD"),
                          metin(u"FINISHKOD"),
                          metin(u"OEM1"),
                          metin(u"OEM2"),
                          metin(u"OEM3"),
                          metin(u"ADI"),
                          metin(u"OEM4"),
                          metin(u"URETICIKODU"),
                          metin(u"BARKOD_BARKODNO", DbxTipi::Int32),
                          metin(u"DIGERADI"),
                          metin(u"DPKOD"),
                          metin(u"OEMNO"),
                          metin(u"BIRIM"),
                          metin(u"MARKA"),
                          metin(u"MODEL"),
                          metin(u"ANAGRUP"),
                          metin(u"OZELKOD"),
                          metin(u"KALAN", DbxTipi::Double),
                          metin(u"PKOD"),
                          metin(u"KDV", DbxTipi::Int32),
                          metin(u"ALINANSIPARIS", DbxTipi::Double),
                          metin(u"VERILENSIPARIS", DbxTipi::Double),
                          metin(u"LISTEFIYATI", DbxTipi::Double),
                          metin(u"MALIYET"),
                          metin(u"FIYAT", DbxTipi::Double),
                          metin(u"Y", DbxTipi::Int32),
                          metin(u"K", DbxTipi::Int32),
                          metin(u"INDIRIM", DbxTipi::Double),
                          metin(u"NETFIYAT", DbxTipi::Double),
                          metin(u"KDVDAHIL", DbxTipi::Double),
                          metin(u"DURUM", DbxTipi::Int32),
                          metin(u"ESKIFIYAT", DbxTipi::Double),
                          metin(u"GUNCELLEME", DbxTipi::TimeStamp),
                          metin(u"ACIKLAMA")};
    // Reserving for every row up front keeps the generator from reallocating while it appends
    // values one row at a time.
    for (Kolon &kolon : k) {
        kolon.metinler.reserve(satirSayisi);
        kolon.sayilar.reserve(satirSayisi);
        kolon.bos.reserve(satirSayisi);
    }
    // Appends one text value to column i.
    auto yaz = [&k](int i, std::string s) { k[i].metinler.push_back(std::move(s)); };
    // Appends one number and its null flag to column i, keeping sayilar and bos the same length.
    auto koy = [&k](int i, double d, bool bosMu = false) {
        k[i].sayilar.push_back(d);
        k[i].bos.push_back(bosMu);
    };
    // Each row appends exactly one value to each of the 35 columns, so every column ends with
    // satirSayisi entries, which the loader's index loops rely on.
    for (int r = 0; r < satirSayisi; ++r) {
        const std::string marka = sec(markalar);
        const std::string model = sec(modeller);
        // Price in cents turned into currency, from 5.00 to 25,000.00.
        const double fiyat = sayi(500, 2'500'000) / 100.0;
        // Discount is a multiple of 5 from 0 to 40; with a price of 200 and 15 off, net is 200 ×
        // 85 / 100 = 170.
        const double indirim = sayi(0, 8) * 5;
        const double net = fiyat * (100 - indirim) / 100;
        koy(0, 100000 + r);
        yaz(1, birlestir({"869", rakamlar(10)}));
        yaz(2, kod());
        // sayi(0, 2) is zero one time in three, so each of the three OEM columns is empty in about
        // a third of the rows.
        for (int o : {3, 4, 5})
            yaz(o, sayi(0, 2) ? birlestir({rakamlar(3), " ", rakamlar(3), " ", rakamlar(3)}) : "");
        yaz(6, birlestir({sec(parcalar), " ", sec(yerler), " ", marka, " ", model}));
        // Filled only when sayi(0, 4) is zero, so about one row in five has this number.
        yaz(7, sayi(0, 4) ? "" : rakamlar(10));
        yaz(8, kod());
        koy(9, 500000 + r);
        yaz(10, sayi(0, 3) ? "" : birlestir({sec(parcalar), " ", model}));
        yaz(11, birlestir({"D", rakamlar(6)}));
        yaz(12, birlestir({rakamlar(4), ".", rakamlar(2)}));
        yaz(13, sec(birimler));
        yaz(14, marka);
        yaz(15, model);
        yaz(16, sec(gruplar));
        // About half of the rows carry the special code.
        yaz(17, sayi(0, 1) ? "KMP" : "");
        koy(18, sayi(0, 500));
        yaz(19, birlestir({"P", rakamlar(5)}));
        koy(20, 18);
        koy(21, sayi(0, 40));
        koy(22, sayi(0, 40));
        koy(23, fiyat * 1.1);
        yaz(24, birlestir({std::to_string(int(fiyat * 0.7)), ",00 TL"}));
        koy(25, fiyat);
        // Flags stored as 0 or 1: Y is set in about one row in ten, K in about one in fifteen.
        koy(26, sayi(0, 9) == 0);
        koy(27, sayi(0, 14) == 0);
        koy(28, indirim);
        koy(29, net);
        koy(30, net * 1.18);
        koy(31, sayi(0, 5));
        // ESKIFIYAT is null in about half the rows, which exercises the null path of the decimal
        // load.
        koy(32, fiyat * 0.95, sayi(0, 1));
        // The placeholder keeps the vector lengths aligned; the loader never reads it.
        koy(33, 0); // the time stamp is made while loading
        // The note is filled only when sayi(0, 5) is zero, about one row in six.
        yaz(34, sayi(0, 5) ? "" : birlestir({"Orijinal ürün, ", sec(gruplar), " grubunda"}));
    }
    return k;
}

// Mirrors the decoder: declare the columns, reserve the rows, then fill one whole column at a time
// before finishing.
void yukle(BellekTablo &tablo, const std::vector<Kolon> &katalog)
{
    QList<KolonTanimi> tanimlar;
    for (const Kolon &k : katalog) {
        KolonTanimi t;
        t.ad = QString::fromUtf16(k.ad);
        t.tip = k.tip;
        tanimlar.append(t);
    }
    tablo.yenidenTanimla(tanimlar);
    tablo.satirAyir(satirSayisi);
    const QDate gun(2024, 3, 11);
    for (int c = 0; c < int(katalog.size()); ++c) {
        const Kolon &k = katalog[c];
        // The storage kind, not the declared type, picks the fill call; a column whose kind
        // matches no case gets no values here.
        switch (depolamaTuru(k.tip)) {
        case Depolama::Metin:
            for (const std::string &s : k.metinler)
                tablo.ekleMetinUtf8(c, QByteArrayView(s.data(), qsizetype(s.size())));
            break;
        case Depolama::Tamsayi32:
            for (const double d : k.sayilar)
                tablo.ekleTamsayi(c, qint64(d));
            break;
        case Depolama::Ondalik:
            for (int r = 0; r < satirSayisi; ++r) {
                if (k.bos[r])
                    tablo.ekleBos(c);
                else
                    tablo.ekleOndalik(c, k.sayilar[r]);
            }
            break;
        case Depolama::Zaman:
            for (int r = 0; r < satirSayisi; ++r)
                tablo.ekleZaman(c, gun.addDays(-(r % 900)), QTime(8 + r % 10, r % 60));
            break;
        default:
            break;
        }
    }
    // Money formatting is applied only after the fill is finished.
    tablo.doldurmayiBitir();
    ParaBicimiUygula(tablo);
}

QList<IzgaraKolonu> stokKolonlari()
{
    // One solid 24×24 icon per status value 0 to 5, at hues 0, 50, …, 250; Y and K only ever hold
    // 0 or 1, so they use the first two.
    QHash<int, QIcon> durumlar;
    for (int i = 0; i <= 5; ++i) {
        QPixmap p(24, 24);
        p.fill(QColor::fromHsv(i * 50, 200, 220));
        durumlar.insert(i, QIcon(p));
    }
    // Sixteen grid columns, the count named in the export line below; the other table columns stay
    // in memory but are not listed here.
    QList<IzgaraKolonu> k {
        kolon(u"BARKOD"_s, u"Barkod"_s).agirlikla(2).kaydirarak().altta(AltToplam::Sayi),
        kolon(u"FINISHKOD"_s, u"Kod"_s).agirlikla(2).kaydirarak().altta(AltToplam::Sayi),
        kolon(u"OEM1"_s, u"Oem1"_s).gizli().agirlikla(2).altta(AltToplam::Sayi),
        kolon(u"ADI"_s, u"Açıklama"_s).agirlikla(3).kaydirarak(),
        kolon(u"MARKA"_s, u"Marka"_s).agirlikla(2).kaydirarak(),
        kolon(u"MODEL"_s, u"Model"_s).agirlikla(2).kaydirarak(),
        kolon(u"ANAGRUP"_s, u"Ana Grup"_s).agirlikla(2).kaydirarak(),
        kolon(u"OZELKOD"_s, u"Özel Kod"_s).agirlikla(2).kaydirarak(),
        kolon(u"LISTEFIYATI"_s, u"Fiyatı"_s).agirlikla(2).sayi(),
        kolon(u"FIYAT"_s, u"Liste Fiyatı"_s).agirlikla(2).sayi(),
        kolon(u"Y"_s, u"Yeni"_s).ikonlu(durumlar),
        kolon(u"K"_s, u"Kampanyalı"_s).ikonlu(durumlar),
        kolon(u"INDIRIM"_s, u"İndirim Oran"_s).sayi(),
        kolon(u"NETFIYAT"_s, u"Net Fiyatı"_s).agirlikla(2).sayi(),
        kolon(u"KDVDAHIL"_s, u"KDV Dahil Fiyat"_s).agirlikla(2).sayi(),
        kolon(u"DURUM"_s, u"Durum"_s).ikonlu(durumlar),
    };
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed; an explicit QT_QPA_PLATFORM
    // is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    // Set before any table is loaded or sorted, so formatting and the description sort run under
    // Turkish rules.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    const auto uretimBasi = Saat::now();
    const std::vector<Kolon> katalog = katalogUret();
    std::printf("catalogue generated: %d rows x %zu columns in %.0f ms\n", satirSayisi,
                katalog.size(), ms(Saat::now() - uretimBasi));
    // Cell count as a double for the per-cell figures; 350 ms over 3,500,000 cells is 100 ns per
    // cell.
    const double hucreler = double(satirSayisi) * double(katalog.size());

    // --- Load ---
    std::vector<double> yuklemeler;
    // Baseline taken after the catalogue exists, so its memory is not counted as table memory.
    const long rssOnce = rssKb();
    long tabloKb = 0;
    // Each run builds a fresh table that is destroyed at the end of the iteration; the largest
    // growth over the baseline is kept.
    for (int i = 0; i < 7; ++i) {
        BellekTablo tablo;
        const auto bas = Saat::now();
        yukle(tablo, katalog);
        yuklemeler.push_back(ms(Saat::now() - bas));
        // Growth over the baseline, with the table still alive, sampled once per run.
        tabloKb = std::max(tabloKb, rssKb() - rssOnce);
    }
    const double yukleme = ortanca(yuklemeler);
    std::printf("load: median %.1f ms = %.1f ns/cell (min %.1f, max %.1f ms, 7 runs)\n", yukleme,
                yukleme * 1e6 / hucreler, *std::min_element(yuklemeler.begin(), yuklemeler.end()),
                *std::max_element(yuklemeler.begin(), yuklemeler.end()));
    // Bytes per cell are KiB × 1024 over the cell count.
    std::printf("table in memory: about %.1f MB (%.1f bytes/cell)\n", tabloKb / 1024.0,
                tabloKb * 1024.0 / hucreler);

    // --- First paint ---
    BellekTablo stok;
    yukle(stok, katalog);
    VeriIzgarasi izgara;
    IzgaraAyarlari ayar;
    ayar.satirYuksekligi = 40;
    ayar.baslikYuksekligi = 40;
    ayar.yazi = QFont(u"DejaVu Sans"_s);
    ayar.yazi->setPixelSize(12);
    ayar.satirRengi = QColor(224, 232, 241);
    ayar.ikinciSatirRengi = QColor(237, 245, 255);
    ayar.altBilgi = true;
    izgara.ayarlariUygula(ayar);
    izgara.kolonlariAyarla(stokKolonlari());
    izgara.resize(1600, 900);
    izgara.show();
    // The argument is the horizontal scroll bar height plus 10 pixels; the untimed grab that
    // follows paints once before the measured loop.
    izgara.kolonGenislikleriniAyarla(izgara.yatayKaydirmaCubuguYuksekligi() + 10);
    (void)izgara.grab();

    // The clock starts after the detach and the processed events, so each sample covers only
    // attach, end of update and the paint that grab forces.
    std::vector<double> boyamalar;
    for (int i = 0; i < 11; ++i) {
        // As a search does: detach and begin an update, load, attach, end, paint.
        izgara.guncellemeyiBaslat();
        izgara.tabloyuAyir();
        QApplication::processEvents();
        const auto bas = Saat::now();
        izgara.tabloyaBagla(&stok);
        izgara.guncellemeyiBitir();
        const QPixmap resim = izgara.grab();
        boyamalar.push_back(ms(Saat::now() - bas));
        // A failed grab is reported, but its time is still kept in the samples.
        if (resim.isNull())
            std::printf("grab failed\n");
    }
    std::printf("attach to first paint: median %.1f ms (min %.1f, max %.1f, 11 runs)\n",
                ortanca(boyamalar), *std::min_element(boyamalar.begin(), boyamalar.end()),
                *std::max_element(boyamalar.begin(), boyamalar.end()));

    // --- Sorting, filter list, best fit ---
    auto sure = [](auto &&is) {
        // Runs the body five times and returns the median in milliseconds.
        std::vector<double> v;
        for (int i = 0; i < 5; ++i) {
            const auto bas = Saat::now();
            is();
            v.push_back(ms(Saat::now() - bas));
        }
        return ortanca(v);
    };
    IzgaraSuzgeci *suzgec = izgara.suzgec();
    const int adi = izgara.kolonIndeksi(u"ADI");
    const int fiyat = izgara.kolonIndeksi(u"FIYAT");
    // Each timed run sorts and then calls sort(-1), so both calls are in the figure and each run
    // sees the same starting order.
    std::printf("sort 100k rows by price: median %.1f ms\n", sure([&] {
                    suzgec->sort(fiyat, Qt::AscendingOrder);
                    suzgec->sort(-1);
                }));
    std::printf("sort 100k rows by description (Turkish collation): median %.1f ms\n", sure([&] {
                    suzgec->sort(adi, Qt::AscendingOrder);
                    suzgec->sort(-1);
                }));
    // The value list is built and discarded; only the time to build it counts.
    std::printf("filter value list of MARKA: median %.1f ms\n",
                sure([&] { (void)suzgec->degerler(izgara.kolonIndeksi(u"MARKA")); }));
    // Setting and clearing the two-brand filter are timed together, so each run starts unfiltered.
    std::printf("filter on MARKA with footer recount: median %.1f ms\n", sure([&] {
                    izgara.suzgecAyarla(u"MARKA", {u"BOSCH"_s, u"VALEO"_s});
                    izgara.suzgeciTemizle();
                }));
    std::printf("best fit of the shown columns: median %.1f ms\n",
                sure([&] { izgara.enIyiSigdir(); }));

    // The temporary folder and the file are removed when the program exits; all five runs
    // overwrite the same path.
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(u"stok.xls"_s);
    const double aktarma = sure([&] { (void)IzgarayiXlsYaz(izgara, dosya); });
    // The size printed is that of the last write.
    std::printf(
        "Excel export of the 100k rows shown (16 columns, 2 sheets): median %.0f ms, %.1f MB\n",
        aktarma, QFileInfo(dosya).size() / 1048576.0);

    // Peak since start, so it includes the catalogue vectors and the tables of the load runs, not
    // just the grid.
    std::printf("peak memory (whole process, catalogue source included): %.1f MB\n",
                enYuksekRssKb() / 1024.0);
    return 0;
}
