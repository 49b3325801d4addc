/*
 * Builds the catalogue's search index and answers stock searches from it with an account's prices.
 * katalogDiziniKur fills stok_anahtarlari with each item's code keys and stok_kelimeleri with its
 * description words, then builds their indexes. aramaSec picks stock numbers in three groups
 * (exact code key, code prefix, all description words), and stokSatirlari reads their rows, OEM
 * numbers and barcodes 500 numbers at a time and sorts them. It prices each row with hesapFiyati
 * and writes its values in the column order stokYapici declares. kalemBilgisi prices one basket
 * line the same way from a single query.
 */
#include "sunucu/katalog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ortak/bicim.h"
#include "sunucu/dagitici.h"
#include "sunucu/fiyatlistesi.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

// Upper bound of a prefix range: every text that begins with onek sorts
// below it (keys and words are compared byte by byte).
QString onekSonu(const QString &onek)
{
    // Example: the onek "0986" gives the range ["0986", "0986" + U+FFFF), so "09864" falls inside
    // because '4' sorts below U+FFFF.
    return onek + QChar(0xFFFF);
}

// The search words worth a range scan: one-letter words only when there is
// nothing longer (a lone "0" of "0 986 494 104" would match half the
// catalogue), at most six, the longest first.
QStringList taranacakKelimeler(QStringList kelimeler)
{
    // For "0 986 494 104" the words are "0", "986", "494", "104": a longer word exists, so "0" is
    // dropped. For "a b c" nothing is longer, so all three stay.
    const bool uzunVar = std::any_of(kelimeler.cbegin(), kelimeler.cend(),
                                     [](const QString &k) { return k.size() > 1; });
    if (uzunVar)
        kelimeler.removeIf([](const QString &k) { return k.size() < 2; });
    // tumKelimeler intersects starting from the first word, and a longer prefix usually matches
    // fewer rows. stable_sort keeps the text's order among words of equal length.
    std::stable_sort(kelimeler.begin(), kelimeler.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // Words past the sixth are the shortest ones; dropping them means they no longer narrow the
    // result.
    if (kelimeler.size() > 6)
        kelimeler.resize(6);
    return kelimeler;
}

// The numbers a query yields in its first column, sorted, each once.
std::vector<qint64> siraliNumaralar(VtKomutu &k)
{
    std::vector<qint64> numaralar;
    while (k.sonraki())
        numaralar.push_back(k.tamsayi(0));
    // std::set_intersection in tumKelimeler needs sorted input. One item can also yield a number
    // several times, for example when "FREN" and "FRENLER" both begin with the prefix.
    std::sort(numaralar.begin(), numaralar.end());
    numaralar.erase(std::unique(numaralar.begin(), numaralar.end()), numaralar.end());
    return numaralar;
}

// The rows with every word: the lists intersected here, which is several
// times faster than a compound INTERSECT in the store.
std::vector<qint64> tumKelimeler(Veritabani &vt, std::string_view kelimeSorgusu,
                                 const QStringList &kelimeler)
{
    std::vector<qint64> kesisim;
    // The first word's list is the starting set, and each later word can only shrink it. An empty
    // word list gives an empty result.
    for (qsizetype i = 0; i < kelimeler.size(); ++i) {
        std::vector<qint64> eslesen =
            siraliNumaralar(vt.sorgula(kelimeSorgusu, kelimeler[i], onekSonu(kelimeler[i])));
        if (i == 0) {
            kesisim = std::move(eslesen);
        } else {
            std::vector<qint64> ortak;
            std::set_intersection(kesisim.begin(), kesisim.end(), eslesen.begin(), eslesen.end(),
                                  std::back_inserter(ortak));
            kesisim = std::move(ortak);
        }
        // An empty intersection cannot grow again, so the remaining words' range scans are
        // skipped.
        if (kesisim.empty())
            break;
    }
    return kesisim;
}

} // namespace

// --- the index ---

void katalogDiziniKur(Veritabani &vt)
{
    // Building the indexes sorts millions of keys: SQLite sorts in its page
    // cache, 256 MiB here instead of its 2 MiB, for this connection's build.
    const bool sqlite = vt.lehce() == VtLehce::Sqlite;
    // A negative cache_size counts KiB: -262144 KiB is the 256 MiB.
    if (sqlite)
        vt.yurut("PRAGMA cache_size = -262144");
    vt.islem([&] {
        // Loaded without its indexes, which are built once at the end.
        vt.yurut("DROP INDEX IF EXISTS stok_anahtarlari_anahtar;"
                 "DROP INDEX IF EXISTS stok_kelimeleri_kelime;"
                 "DELETE FROM stok_anahtarlari;"
                 "DELETE FROM stok_kelimeleri;");

        // Codes: the item's own, then its OEM numbers and barcodes, merged by
        // stock number. (The queries run before the bulk writer starts: a
        // PostgreSQL connection takes no query while it copies.)
        {
            VtKomutu &stok = vt.sorgula(
                "SELECT stokno, finishkod, ureticikodu, oemno FROM stoklar ORDER BY stokno");
            VtKomutu &oem =
                vt.sorgula("SELECT stokno, oemno FROM stok_oemleri ORDER BY stokno, sira");
            VtKomutu &barkod =
                vt.sorgula("SELECT stokno, barkod FROM barkodlar ORDER BY stokno, barkodno");
            auto yazici = vt.topluYazici("stok_anahtarlari", {"anahtar", "stokno"});
            // Whether each cursor stands on a row. The OEM and barcode cursors run ahead
            // independently and are advanced only by the merge below.
            bool oemVar = oem.sonraki();
            bool barkodVar = barkod.sonraki();
            QStringList anahtarlar;
            // Keys are kept once per item: "0986-494-104" as product code and "0986 494 104" as
            // OEM number give one entry. A code without letters or digits yields an empty key and
            // is not written.
            const auto ekle = [&anahtarlar](const QString &kod) {
                const QString a = kodAnahtari(kod);
                if (!a.isEmpty() && !anahtarlar.contains(a))
                    anahtarlar.append(a);
            };
            while (stok.sonraki()) {
                const qint64 no = stok.tamsayi(0);
                anahtarlar.clear();
                // Columns 1 to 3 are finishkod, ureticikodu and oemno.
                for (int k = 1; k <= 3; ++k)
                    ekle(stok.metin(k));
                // Skips OEM rows whose stock number has no row in stoklar, since both cursors are
                // ordered by stokno.
                while (oemVar && oem.tamsayi(0) < no)
                    oemVar = oem.sonraki();
                for (; oemVar && oem.tamsayi(0) == no; oemVar = oem.sonraki())
                    ekle(oem.metin(1));
                while (barkodVar && barkod.tamsayi(0) < no)
                    barkodVar = barkod.sonraki();
                for (; barkodVar && barkod.tamsayi(0) == no; barkodVar = barkod.sonraki())
                    ekle(barkod.metin(1));
                for (const QString &a : std::as_const(anahtarlar))
                    yazici->ekle({a, no});
            }
            // The remaining rows belong to stock numbers past the last item. They are read to
            // their end so each query finishes.
            while (oemVar)
                oemVar = oem.sonraki();
            while (barkodVar)
                barkodVar = barkod.sonraki();
            yazici->bitir();
        }
        // Description words.
        {
            VtKomutu &stok = vt.sorgula("SELECT stokno, adi FROM stoklar ORDER BY stokno");
            auto yazici = vt.topluYazici("stok_kelimeleri", {"kelime", "stokno"});
            while (stok.sonraki()) {
                const qint64 no = stok.tamsayi(0);
                // Each word aramaKelimeleri gives for the description becomes one (word, stock
                // number) entry.
                for (const QString &k : aramaKelimeleri(stok.metin(1)))
                    yazici->ekle({k, no});
            }
            yazici->bitir();
        }
        // Both indexes carry stokno after the key, so equality lookups and range scans can read
        // the stock numbers in key order from the index.
        vt.yurut("CREATE INDEX stok_anahtarlari_anahtar ON stok_anahtarlari(anahtar, stokno);"
                 "CREATE INDEX stok_kelimeleri_kelime ON stok_kelimeleri(kelime, stokno);");
        // A load without the triggers (Veritabani::topluYukle) is noticed here.
        vt.yurut("UPDATE katalog_surumu SET surum = surum + 1");
    });
    // Restores SQLite's default of 2000 KiB after the transaction.
    if (sqlite)
        vt.yurut("PRAGMA cache_size = -2000");
    // The planners learn the new sizes (PostgreSQL's statistics, SQLite's sqlite_stat1).
    vt.yurut("ANALYZE stok_anahtarlari; ANALYZE stok_kelimeleri");
    // The price list's index is rebuilt outside this transaction, after the catalogue's.
    fiyatListesiDiziniKur(vt);
}

bool katalogDiziniEksik(Veritabani &vt)
{
    // One row is enough to show a table is not empty. An empty catalogue with an empty index
    // counts as complete.
    const bool katalogVar =
        !std::holds_alternative<std::monostate>(vt.tekDeger("SELECT stokno FROM stoklar LIMIT 1"));
    const bool dizinVar = !std::holds_alternative<std::monostate>(
        vt.tekDeger("SELECT stokno FROM stok_kelimeleri LIMIT 1"));
    return (katalogVar && !dizinVar) || fiyatListesiDiziniEksik(vt);
}

qint64 katalogSurumu(Veritabani &vt)
{
    // Reads the single version row.
    return vtTamsayi(vt.tekDeger("SELECT surum FROM katalog_surumu"));
}

AramaIstegi aramaIstegi(const QString &metin)
{
    AramaIstegi istek;
    const QString aranan = metin.trimmed();
    istek.anahtar = kodAnahtari(aranan);
    // Example: "ab" is too short; "---" is long enough but its key is empty. Either way aranir is
    // false and no words are taken.
    istek.aranir = aranan.size() >= stokAramaEnAzHarf && !istek.anahtar.isEmpty();
    if (istek.aranir)
        istek.kelimeler = taranacakKelimeler(aramaKelimeleri(aranan));
    return istek;
}

// --- search ---

namespace {

// The columns of a stock row, in the order they travel, and what a list adds.
TabloYapici stokYapici(StokSatiriEki ek = StokSatiriEki::Yok)
{
    // Stock rows travel in this order. stokSatirlari writes each row's values in exactly the same
    // sequence, so a column added here needs its write there.
    QList<std::pair<QString, DbxTipi>> kolonlar {
        {u"STOK_STOKNO"_s, DbxTipi::Int32},
        {u"BARKOD"_s, DbxTipi::WideString},
        {u"FINISHKOD"_s, DbxTipi::WideString},
        {u"OEM1"_s, DbxTipi::WideString},
        {u"OEM2"_s, DbxTipi::WideString},
        {u"OEM3"_s, DbxTipi::WideString},
        {u"OEM4"_s, DbxTipi::WideString},
        {u"ADI"_s, DbxTipi::WideString},
        {u"URETICIKODU"_s, DbxTipi::WideString},
        {u"BARKOD_BARKODNO"_s, DbxTipi::Int32},
        {u"DIGERADI"_s, DbxTipi::WideString},
        {u"DPKOD"_s, DbxTipi::WideString},
        {u"PKOD"_s, DbxTipi::WideString},
        {u"OEMNO"_s, DbxTipi::WideString},
        {u"BIRIM"_s, DbxTipi::WideString},
        {u"MARKA"_s, DbxTipi::WideString},
        {u"MODEL"_s, DbxTipi::WideString},
        {u"ANAGRUP"_s, DbxTipi::WideString},
        {u"OZELKOD"_s, DbxTipi::WideString},
        {u"KALAN"_s, DbxTipi::Double},
        {u"KDV"_s, DbxTipi::Int32},
        {u"ALINANSIPARIS"_s, DbxTipi::Double},
        {u"VERILENSIPARIS"_s, DbxTipi::Double},
        {u"LISTEFIYATI"_s, DbxTipi::Double},
        {u"MALIYET"_s, DbxTipi::WideString},
        {u"FIYAT"_s, DbxTipi::Double},
        {u"Y"_s, DbxTipi::Int32},
        {u"K"_s, DbxTipi::Int32},
        {u"INDIRIM"_s, DbxTipi::Double},
        {u"NETFIYAT"_s, DbxTipi::Double},
        {u"KDVDAHIL"_s, DbxTipi::Double},
        {u"DURUM"_s, DbxTipi::Int32},
        {u"ESLESENKOD"_s, DbxTipi::WideString},
    };
    if (ek == StokSatiriEki::EskiFiyat)
        kolonlar.append({u"ESKIFIYAT"_s, DbxTipi::Double});
    return TabloYapici(kolonlar);
}

// Stock numbers come from the index in three groups; the rows of the chosen
// ones are read this many at a time.
constexpr int satirParcasi = 500;

// The lists of one piece of items (satirParcasi stock numbers; a short piece
// is filled up with 0, which no item has). Each part of a row is read by one
// seek per item: the item, its OEM numbers, its barcodes.
std::string parcaSorgusu(std::string sql)
{
    // The number of placeholders is fixed at satirParcasi, so one statement text serves every
    // piece. For example, 1201 numbers make three pieces, and the last one carries 201 numbers and
    // 299 zeros.
    sql += " IN (?";
    for (int i = 1; i < satirParcasi; ++i)
        sql += ",?";
    return sql + ")";
}

const std::string &stokSatirlariSorgusu()
{
    // Built once. The first two parameters are the staff flag, so the open order sums are computed
    // only for staff. The third is the account for the brand discount join, and the piece's
    // numbers follow. stokSatirlari passes them in that order.
    static const std::string sql = parcaSorgusu(
        "SELECT s.stokno, s.finishkod, s.adi, s.ureticikodu, s.digeradi, s.dpkod, s.pkod, s.oemno,"
        " s.birim, s.marka, s.model, s.anagrup, s.ozelkod, s.kalan, s.kdv,"
        " CASE WHEN ? = 1 THEN (SELECT SUM(kalan) FROM siparis_satirlari"
        "                       WHERE stokno = s.stokno AND kalan > 0) END AS alinan,"
        " CASE WHEN ? = 1 THEN (SELECT SUM(miktar - gelen) FROM tedarikci_siparisleri"
        "                       WHERE stokno = s.stokno AND miktar > gelen) END AS verilen,"
        " s.fiyat, s.maliyet, s.maliyet_doviz, s.yeni, s.kampanya, s.kampanya_fiyati,"
        " ci.oran AS marka_indirimi, s.durum, s.eski_fiyat"
        " FROM stoklar s"
        " LEFT JOIN cari_indirimleri ci ON ci.carino = ? AND ci.uretici = s.uretici"
        " WHERE s.aktif = 1 AND s.stokno");
    return sql;
}

const std::string &oemSorgusu()
{
    // Only OEM numbers 1 to 4 are fetched, matching the columns OEM1 to OEM4.
    static const std::string sql =
        parcaSorgusu("SELECT stokno, sira, oemno FROM stok_oemleri WHERE sira <= 4 AND stokno");
    return sql;
}

const std::string &barkodSorgusu()
{
    static const std::string sql =
        parcaSorgusu("SELECT stokno, barkodno, barkod FROM barkodlar WHERE stokno");
    return sql;
}

// Where the fields of the stock row query stand, found by name once.
struct StokKolonlari
{
    // Positions are looked up by name, so the stored row vectors can be read without relying on
    // the SELECT's column order.
    explicit StokKolonlari(const VtKomutu &k)
        : stokno(k.kolon("stokno"))
        , finishkod(k.kolon("finishkod"))
        , adi(k.kolon("adi"))
        , ureticikodu(k.kolon("ureticikodu"))
        , kalan(k.kolon("kalan"))
        , kdv(k.kolon("kdv"))
        , alinan(k.kolon("alinan"))
        , verilen(k.kolon("verilen"))
        , fiyat(k.kolon("fiyat"))
        , maliyet(k.kolon("maliyet"))
        , maliyetDoviz(k.kolon("maliyet_doviz"))
        , yeni(k.kolon("yeni"))
        , kampanya(k.kolon("kampanya"))
        , kampanyaFiyati(k.kolon("kampanya_fiyati"))
        , markaIndirimi(k.kolon("marka_indirimi"))
        , durum(k.kolon("durum"))
        , eskiFiyat(k.kolon("eski_fiyat"))
    {
        // The same order as DIGERADI .. OZELKOD in stokYapici.
        const char *adlar[] = {"digeradi", "dpkod", "pkod",    "oemno",  "birim",
                               "marka",    "model", "anagrup", "ozelkod"};
        for (std::size_t i = 0; i < std::size(adlar); ++i)
            metinler[i] = k.kolon(adlar[i]);
    }
    int stokno, finishkod, adi, ureticikodu, kalan, kdv, alinan, verilen, fiyat, maliyet,
        maliyetDoviz, yeni, kampanya, kampanyaFiyati, markaIndirimi, durum, eskiFiyat;
    int metinler[9]; // DIGERADI .. OZELKOD, in the order they travel
};

} // namespace

std::vector<qint64> kodAnahtariEslesmeleri(Veritabani &vt, const QString &anahtar)
{
    // stok_anahtarlari has no active flag, so inactive items match too. Numbers are sorted and
    // each appears once.
    return siraliNumaralar(
        vt.sorgula("SELECT stokno FROM stok_anahtarlari WHERE anahtar = ?", anahtar));
}

BellekTablo bosStokTablosu()
{
    return stokYapici().bitir();
}

CariIndirimleri cariIndirimleri(Veritabani &vt, int carino)
{
    CariIndirimleri c;
    const VtDeger indirim =
        vt.tekDeger("SELECT indirim FROM cariler WHERE carino = ?", qint64(carino));
    // No row means the account does not exist; this is told apart from a NULL discount by the
    // monostate check.
    if (std::holds_alternative<std::monostate>(indirim))
        throw MetotHatasi(u"%1 numaralı cari bulunamadı"_s.arg(carino));
    c.genel = vtOndalik(indirim);
    VtKomutu &k =
        vt.sorgula("SELECT uretici, oran FROM cari_indirimleri WHERE carino = ?", qint64(carino));
    while (k.sonraki())
        c.markalar.emplace(k.metin(0), k.ondalik(1));
    return c;
}

AcikSiparisler acikSiparisler(Veritabani &vt, const std::vector<qint64> &stoknolar)
{
    static const std::string alinanSql =
        parcaSorgusu("SELECT stokno, SUM(kalan) FROM siparis_satirlari WHERE kalan > 0 AND stokno");
    static const std::string verilenSql =
        parcaSorgusu("SELECT stokno, SUM(miktar - gelen) FROM tedarikci_siparisleri"
                     " WHERE miktar > gelen AND stokno");
    AcikSiparisler a;
    // Padding with 0 adds no results, since no item has stock number 0.
    for (std::size_t bas = 0; bas < stoknolar.size(); bas += satirParcasi) {
        std::vector<VtDeger> parca;
        for (std::size_t i = bas; i < bas + satirParcasi; ++i)
            parca.emplace_back(i < stoknolar.size() ? stoknolar[i] : qint64(0));
        // Both queries take the same piece. An item with nothing open produces no group, so it
        // stays out of the map.
        for (const auto &[sql, hedef] :
             {std::pair(&alinanSql, &a.alinan), std::pair(&verilenSql, &a.verilen)}) {
            VtKomutu &k = vt.komut(*sql + " GROUP BY stokno");
            k.calistir(parca);
            while (k.sonraki())
                hedef->emplace(k.tamsayi(0), k.ondalik(1));
        }
    }
    return a;
}

std::vector<SeciliSatir> aramaSec(Veritabani &vt, const AramaDizini &dizin, const QString &metin)
{
    const QString aranan = metin.trimmed();
    const QString anahtar = kodAnahtari(aranan);
    std::vector<SeciliSatir> secilen;
    // There is no length check here; stokAra applies stokAramaEnAzHarf before calling.
    if (anahtar.isEmpty())
        return secilen;
    std::unordered_set<qint64> alinan;
    // The first insertion of a number wins, so a row keeps its earliest group. Once
    // stokAramaSiniri rows are chosen, everything after is ignored.
    const auto ekle = [&](SeciliSatir satir) {
        if (qsizetype(secilen.size()) >= stokAramaSiniri)
            return;
        if (alinan.insert(satir.no).second)
            secilen.push_back(std::move(satir));
    };
    // A code's rows by number, each with its first key in key order.
    const auto kodlular = [&](int grup, VtKomutu &k) {
        std::vector<SeciliSatir> satirlar;
        while (k.sonraki())
            satirlar.push_back({grup, k.tamsayi(0), k.metin(1)});
        std::stable_sort(satirlar.begin(), satirlar.end(),
                         [](const SeciliSatir &a, const SeciliSatir &b) { return a.no < b.no; });
        for (SeciliSatir &s : satirlar)
            ekle(std::move(s));
    };
    kodlular(0, vt.sorgula(dizin.anahtar, anahtar));
    // "anahtar > ?" leaves out the exact key already taken in group 0. The scan reads at most
    // anahtarOnekSiniri entries, 40 000, in key order.
    kodlular(1,
             vt.sorgula(dizin.anahtarOneki, anahtar, onekSonu(anahtar), qint64(anahtarOnekSiniri)));
    const QStringList kelimeler = taranacakKelimeler(aramaKelimeleri(aranan));
    // The word scans are skipped once the code groups have filled the cap.
    if (!kelimeler.isEmpty() && qsizetype(secilen.size()) < stokAramaSiniri) {
        // Description matches carry no key because no code brought them.
        for (const qint64 no : tumKelimeler(vt, dizin.kelimeOneki, kelimeler))
            ekle({2, no, {}});
    }
    return secilen;
}

BellekTablo stokAra(Veritabani &vt, const QString &metin, int carino, bool personel)
{
    // A short text returns the bare columns without any query, not even the account check.
    if (metin.trimmed().size() < stokAramaEnAzHarf)
        return stokYapici().bitir();
    static constexpr AramaDizini katalogDizini {
        "SELECT stokno, anahtar FROM stok_anahtarlari WHERE anahtar = ?",
        "SELECT stokno, anahtar FROM stok_anahtarlari WHERE anahtar > ? AND anahtar < ?"
        " ORDER BY anahtar, stokno LIMIT ?",
        "SELECT stokno FROM stok_kelimeleri WHERE kelime >= ? AND kelime < ?",
    };
    return stokSatirlari(vt, aramaSec(vt, katalogDizini, metin), carino, personel);
}

BellekTablo stokSatirlari(Veritabani &vt, const std::vector<SeciliSatir> &secilen, int carino,
                          bool personel, StokSatiriEki ek)
{
    // The account is checked before the empty case, so an unknown account throws even when nothing
    // was chosen.
    const VtDeger cariIndirimi =
        vt.tekDeger("SELECT indirim FROM cariler WHERE carino = ?", qint64(carino));
    if (std::holds_alternative<std::monostate>(cariIndirimi))
        throw MetotHatasi(u"%1 numaralı cari bulunamadı"_s.arg(carino));
    const double genelIndirim = vtOndalik(cariIndirimi);

    if (secilen.empty())
        return stokYapici(ek).bitir();

    // Their rows, a piece at a time.
    std::unordered_map<qint64, const SeciliSatir *> secimi;
    // These pointers point into secilen, which outlives this call's use of them.
    for (const SeciliSatir &s : secilen)
        secimi.emplace(s.no, &s);
    struct Satir
    {
        const SeciliSatir *secim;
        std::vector<VtDeger> degerler;
        QString oemler[4];
        qint64 barkodNo = 0;
        QString barkod;
    };
    std::vector<Satir> satirlar;
    satirlar.reserve(secilen.size());
    // Lets each piece's OEM and barcode rows find their item's row. Inactive items return no stock
    // row, so their OEM and barcode rows find nothing and are skipped.
    std::unordered_map<qint64, std::size_t> sirasi; // stock number -> satirlar
    for (std::size_t bas = 0; bas < secilen.size(); bas += satirParcasi) {
        std::vector<VtDeger> parca;
        for (std::size_t i = bas; i < bas + satirParcasi; ++i)
            parca.emplace_back(i < secilen.size() ? secilen[i].no : qint64(0));
        // The order must match the placeholders of stokSatirlariSorgusu: staff flag twice,
        // account, then the piece.
        std::vector<VtDeger> parametreler {qint64(personel ? 1 : 0), qint64(personel ? 1 : 0),
                                           qint64(carino)};
        parametreler.insert(parametreler.end(), parca.begin(), parca.end());
        VtKomutu &k = vt.komut(stokSatirlariSorgusu());
        k.calistir(parametreler);
        const int stokno = k.kolon("stokno");
        while (k.sonraki()) {
            const qint64 no = k.tamsayi(stokno);
            Satir satir {secimi.at(no), {}, {}, 0, {}};
            satir.degerler.reserve(static_cast<std::size_t>(k.kolonSayisi()));
            for (int kolon = 0; kolon < k.kolonSayisi(); ++kolon)
                satir.degerler.push_back(k.deger(kolon));
            sirasi.emplace(no, satirlar.size());
            satirlar.push_back(std::move(satir));
        }
        VtKomutu &oem = vt.komut(oemSorgusu());
        oem.calistir(parca);
        while (oem.sonraki()) {
            const auto s = sirasi.find(oem.tamsayi(0));
            const qint64 sira = oem.tamsayi(1);
            // sira runs from 1 to 4 and lands in oemler[0..3].
            if (s != sirasi.end() && sira >= 1 && sira <= 4)
                satirlar[s->second].oemler[sira - 1] = oem.metin(2);
        }
        // The item's own barcode is its first.
        VtKomutu &barkod = vt.komut(barkodSorgusu());
        barkod.calistir(parca);
        while (barkod.sonraki()) {
            const auto s = sirasi.find(barkod.tamsayi(0));
            if (s == sirasi.end())
                continue;
            Satir &satir = satirlar[s->second];
            const qint64 no = barkod.tamsayi(1);
            // Barcode rows come unordered, so the lowest barkodno seen so far is kept.
            if (satir.barkodNo == 0 || no < satir.barkodNo) {
                satir.barkodNo = no;
                satir.barkod = barkod.metin(2);
            }
        }
    }
    // Groups in order, each in the order of its codes.
    const StokKolonlari kol(vt.komut(stokSatirlariSorgusu()));
    // Reading in pieces loses any order, so rows are ordered here. Example: in group 1, product
    // codes "A10" and "A2" sort as "A10" before "A2", since this is a plain string comparison;
    // equal codes go by stock number.
    std::sort(satirlar.begin(), satirlar.end(), [&kol](const Satir &a, const Satir &b) {
        if (a.secim->grup != b.secim->grup)
            return a.secim->grup < b.secim->grup;
        const QString &ka = std::get<QString>(a.degerler[kol.finishkod]),
                      &kb = std::get<QString>(b.degerler[kol.finishkod]);
        if (ka != kb)
            return ka < kb;
        return vtTamsayi(a.degerler[kol.stokno]) < vtTamsayi(b.degerler[kol.stokno]);
    });

    TabloYapici t = stokYapici(ek);
    for (const Satir &satir : satirlar) {
        const std::vector<VtDeger> &d = satir.degerler;
        const auto sayi = [&d](int kolon) { return vtOndalik(d[kolon]); };
        const auto yazi = [&d](int kolon) { return vtMetin(d[kolon]); };
        const int kampanya = static_cast<int>(vtTamsayi(d[kol.kampanya]));
        const double kdv = sayi(kol.kdv);
        // A row from the brand join means the account has a rate for this brand, and that rate
        // replaces its general discount.
        const bool markaIndirimi = !std::holds_alternative<std::monostate>(d[kol.markaIndirimi]);
        const HesapFiyati f =
            hesapFiyati(sayi(kol.fiyat), sayi(kol.kampanyaFiyati), kampanya,
                        markaIndirimi ? sayi(kol.markaIndirimi) : genelIndirim, kdv);
        // The writes follow stokYapici's column order one by one.
        t.tamsayi(vtTamsayi(d[kol.stokno])).metin(satir.barkod).metin(yazi(kol.finishkod));
        for (const QString &o : satir.oemler)
            t.metin(o);
        t.metin(yazi(kol.adi)).metin(yazi(kol.ureticikodu)).tamsayi(satir.barkodNo);
        for (const int kolon : kol.metinler)
            t.metin(yazi(kolon));
        // KALAN travels as 0 to dealers.
        t.ondalik(personel ? sayi(kol.kalan) : 0.0);
        t.tamsayi(std::lround(kdv));
        t.ondalik(sayi(kol.alinan)).ondalik(sayi(kol.verilen));
        // LISTEFIYATI is the stored list price. FIYAT below is the price actually used, which is
        // the campaign price when one applies.
        t.ondalik(sayi(kol.fiyat));
        // The cost includes VAT and is written in its currency, as the
        // editor converts it ("12.50 $"); dealers never see it.
        t.metin(personel
                    ? QString::number(sayi(kol.maliyet), 'f', 2) + u' ' + yazi(kol.maliyetDoviz)
                    : QString());
        t.ondalik(f.fiyat);
        t.tamsayi(vtTamsayi(d[kol.yeni])).tamsayi(kampanya);
        t.ondalik(f.indirim).ondalik(f.net).ondalik(f.kdvDahil);
        t.tamsayi(vtTamsayi(d[kol.durum]));
        // The code that brought the row, unless it is the item's own code.
        const QString &eslesen = satir.secim->anahtar;
        // Example: an item found by an OEM key shows that key, while one found by its own product
        // code shows an empty ESLESENKOD. Description matches always have an empty key here.
        t.metin(eslesen == kodAnahtari(yazi(kol.finishkod)) ? QString() : eslesen);
        if (ek == StokSatiriEki::EskiFiyat)
            t.ondalik(sayi(kol.eskiFiyat));
    }
    return t.bitir();
}

HesapFiyati hesapFiyati(double listeFiyati, double kampanyaFiyati, int kampanya,
                        double indirimOrani, double kdv)
{
    HesapFiyati f;
    // Example: a list price of 100, a discount of 10 and 20 VAT give net 90 and 108 with VAT. With
    // campaign 1 and a campaign price of 80, the result is 80 without discount and 96 with VAT. A
    // campaign whose price is 0 keeps the list price but still takes no discount.
    f.fiyat = kampanya > 0 && kampanyaFiyati > 0 ? kampanyaFiyati : listeFiyati;
    f.indirim = kampanya > 0 ? 0.0 : indirimOrani;
    // The discount amount is rounded before it is subtracted: 19.99 at 12.5 gives 2.49875, which
    // becomes 2.50, so net is 17.49.
    f.net = IkiHaneyeYuvarla(f.fiyat - IkiHaneyeYuvarla(f.fiyat * f.indirim / 100));
    f.kdvDahil = IkiHaneyeYuvarla(f.net * (1 + kdv / 100));
    return f;
}

std::optional<KalemBilgisi> kalemBilgisi(Veritabani &vt, int carino, int stokno)
{
    // Joining cariler makes an unknown account return no row. COALESCE picks the brand rate over
    // the general discount, as stokSatirlari does. The barcode is the one with the lowest
    // barkodno.
    VtKomutu &k = vt.sorgula(
        "SELECT (SELECT barkod FROM barkodlar WHERE stokno = s.stokno ORDER BY barkodno LIMIT 1),"
        " s.adi, s.kdv, s.kampanya, s.fiyat, s.kampanya_fiyati, COALESCE(ci.oran, c.indirim),"
        " s.finishkod, s.marka, s.durum"
        " FROM stoklar s JOIN cariler c ON c.carino = ?"
        " LEFT JOIN cari_indirimleri ci ON ci.carino = c.carino AND ci.uretici = s.uretici"
        " WHERE s.stokno = ? AND s.aktif = 1",
        qint64(carino), qint64(stokno));
    std::optional<KalemBilgisi> kalem;
    if (k.sonraki()) {
        kalem.emplace();
        kalem->barkod = k.metin(0);
        kalem->adi = k.metin(1);
        kalem->kdv = k.ondalik(2);
        kalem->kampanya = static_cast<int>(k.tamsayi(3));
        kalem->fiyat =
            hesapFiyati(k.ondalik(4), k.ondalik(5), kalem->kampanya, k.ondalik(6), kalem->kdv);
        kalem->kod = k.metin(7);
        kalem->marka = k.metin(8);
        kalem->durum = static_cast<int>(k.tamsayi(9));
    }
    return kalem;
}

QByteArray stokResmi(Veritabani &vt, int stokno)
{
    VtKomutu &k =
        vt.sorgula("SELECT r.veri FROM stoklar s JOIN resimler r ON r.resim_no = s.resim_no "
                   "WHERE s.stokno = ?",
                   qint64(stokno));
    // Empty both for a missing item and for one without a picture row.
    QByteArray resim = k.sonraki() ? k.ikili(0) : QByteArray();
    return resim;
}
