/*
 * Builds and searches the price list's search index. fiyatListesiDiziniKur fills two side tables,
 * one row per code key and one per description word, each pointing back to a list row by sirano,
 * and fiyatListesiDiziniEksik tells whether that build is still owed. fiyatListesiAra hands the
 * text to the shared aramaSec with three queries on those tables, then fetches the chosen rows in
 * fixed-size batches and orders them by match group and code.
 */
#include "sunucu/fiyatlistesi.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "ortak/bicim.h"
#include "ortak/metin.h"
#include "sunucu/katalog.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

void fiyatListesiDiziniKur(Veritabani &vt)
{
    vt.islem([&] {
        // The indexes are dropped and the tables emptied before the bulk writes, so the writers do
        // not update the indexes row by row; the indexes are created again once all rows are in.
        vt.yurut("DROP INDEX IF EXISTS fiyat_listesi_anahtarlari_anahtar;"
                 "DROP INDEX IF EXISTS fiyat_listesi_kelimeleri_kelime;"
                 "DELETE FROM fiyat_listesi_anahtarlari;"
                 "DELETE FROM fiyat_listesi_kelimeleri;");
        // The rows are read before the writers start (a PostgreSQL connection takes no query
        // while it copies).
        VtKomutu &liste = vt.sorgula("SELECT sirano, kod, aciklama FROM fiyat_listesi");
        auto anahtarlar = vt.topluYazici("fiyat_listesi_anahtarlari", {"anahtar", "sirano"});
        auto kelimeler = vt.topluYazici("fiyat_listesi_kelimeleri", {"kelime", "sirano"});
        while (liste.sonraki()) {
            const qint64 no = liste.tamsayi(0);
            const QString anahtar = kodAnahtari(liste.metin(1));
            // A code that yields an empty key gets no key row, but its row can still be found by
            // its description words.
            if (!anahtar.isEmpty())
                anahtarlar->ekle({anahtar, no});
            for (const QString &k : aramaKelimeleri(liste.metin(2)))
                kelimeler->ekle({k, no});
        }
        anahtarlar->bitir();
        kelimeler->bitir();
        vt.yurut("CREATE INDEX fiyat_listesi_anahtarlari_anahtar"
                 " ON fiyat_listesi_anahtarlari(anahtar, sirano);"
                 "CREATE INDEX fiyat_listesi_kelimeleri_kelime"
                 " ON fiyat_listesi_kelimeleri(kelime, sirano);");
    });
    // Runs after the transaction has ended, so the statistics describe the rebuilt tables.
    vt.yurut("ANALYZE fiyat_listesi_anahtarlari; ANALYZE fiyat_listesi_kelimeleri");
}

bool fiyatListesiDiziniEksik(Veritabani &vt)
{
    // tekDeger gives monostate when the query returns no row; for the index, only the word table
    // is consulted.
    const bool listeVar = !std::holds_alternative<std::monostate>(
        vt.tekDeger("SELECT sirano FROM fiyat_listesi LIMIT 1"));
    const bool dizinVar = !std::holds_alternative<std::monostate>(
        vt.tekDeger("SELECT sirano FROM fiyat_listesi_kelimeleri LIMIT 1"));
    return listeVar && !dizinVar;
}

BellekTablo fiyatListesiAra(Veritabani &vt, const QString &metin)
{
    static constexpr AramaDizini dizin {
        "SELECT sirano, anahtar FROM fiyat_listesi_anahtarlari WHERE anahtar = ?",
        "SELECT sirano, anahtar FROM fiyat_listesi_anahtarlari WHERE anahtar > ? AND anahtar < ?"
        " ORDER BY anahtar, sirano LIMIT ?",
        "SELECT sirano FROM fiyat_listesi_kelimeleri WHERE kelime >= ? AND kelime < ?",
    };
    const std::vector<SeciliSatir> secilen = aramaSec(vt, dizin, metin);

    // Read 200 at a time (a short piece is filled up with 0, which no row has).
    constexpr size_t parca = 200;
    // One statement text with exactly parca placeholders, built once, so every batch binds the
    // same number of values.
    static const std::string sorgu = [] {
        std::string sql = "SELECT sirano, kod, aciklama, fiyat, kdv FROM fiyat_listesi"
                          " WHERE sirano IN (?";
        for (size_t i = 1; i < parca; ++i)
            sql += ",?";
        return sql + ")";
    }();
    std::unordered_map<qint64, int> grubu;
    for (const SeciliSatir &s : secilen)
        grubu.emplace(s.no, s.grup);
    struct Satir
    {
        int grup;
        QString kod, aciklama;
        double fiyat, kdv;
    };
    std::vector<Satir> satirlar;
    satirlar.reserve(secilen.size());
    for (size_t bas = 0; bas < secilen.size(); bas += parca) {
        std::vector<VtDeger> numaralar;
        // Example: 450 selected rows give three batches of 200, 200 and 50 numbers, and the last
        // batch is padded with 150 zeros.
        for (size_t i = bas; i < bas + parca; ++i)
            numaralar.emplace_back(i < secilen.size() ? secilen[i].no : qint64(0));
        VtKomutu &k = vt.komut(sorgu);
        k.calistir(numaralar);
        while (k.sonraki()) {
            // grubu maps each fetched sirano back to the match group that aramaSec gave it,
            // because the IN query returns rows in no set order.
            satirlar.push_back(
                {grubu.at(k.tamsayi(0)), k.metin(1), k.metin(2), k.ondalik(3), k.ondalik(4)});
        }
    }
    // Stable, so rows with the same group and code keep the order in which they were read.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Satir &a, const Satir &b) {
        return a.grup != b.grup ? a.grup < b.grup : a.kod < b.kod;
    });

    TabloYapici t({{u"KOD"_s, DbxTipi::WideString},
                   {u"ACIKLAMA"_s, DbxTipi::WideString},
                   {u"KDVHARIC"_s, DbxTipi::Double},
                   {u"KDVDAHIL"_s, DbxTipi::Double}});
    for (const Satir &s : satirlar) {
        t.metin(s.kod).metin(s.aciklama).ondalik(s.fiyat);
        // KDVDAHIL is derived, not stored: fiyat 100 with kdv 20 gives 100 × 1.2 = 120, rounded by
        // IkiHaneyeYuvarla.
        t.ondalik(IkiHaneyeYuvarla(s.fiyat * (1 + s.kdv / 100)));
    }
    return t.bitir();
}
