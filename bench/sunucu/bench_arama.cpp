// The stock search's server time on a large demo catalogue, three ways side
// by side on the same mixed queries (codes, code prefixes, barcodes, OEM
// numbers, description words and word prefixes):
//   bellek   the catalogue copy in memory (what the server answers from)
//   depo     the store's own index tables (what it answered from before)
//   fts5     an SQLite FTS5 index over the folded descriptions, the code keys
//            in the store's B-tree, the same rows fetched as the store does
// Each time is the search and its JSON reply. Prints the median and the 95th
// percentile by size of the answer, the copy's reading time and memory, and
// whether every answer of the copy is the store's, byte for byte.
//
//   bench_arama --veritabani FILE [--tekrar N]
//
// FILE is a demo database (dotezmar-sunucu demo-veri --stok 1000000); the
// FTS5 index is made next to it once (FILE-fts5.sqlite) and kept.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <unordered_set>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include "ortak/metin.h"
#include "remote/jsonyazici.h"
#include "remote/tablojson.h"
#include "sunucu/katalog.h"
#include "sunucu/katalogbellegi.h"
#include "sunucu/sema.h"

using namespace Qt::StringLiterals;
using Saat = std::chrono::steady_clock;

namespace {

double ms(Saat::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double yuzdelik(std::vector<double> v, double oran)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(oran * double(v.size())))];
}

double rssMb()
{
    long sayfa = 0, yerlesik = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &sayfa, &yerlesik) != 2)
            yerlesik = 0;
        std::fclose(f);
    }
    return double(yerlesik) * 4096 / (1 << 20);
}

double islemciSn()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The FTS5 index: the folded words of every description (rowid: the stock
// number), prefix queries answered from its own term index.
void fts5Kur(Veritabani &vt, const QString &dosya)
{
    const bool vardi = QFileInfo::exists(dosya);
    vt.yurut("ATTACH '" + dosya.toStdString() + "' AS fts");
    if (vardi)
        return;
    std::fprintf(stderr, "FTS5 dizini yapılıyor: %s\n", qPrintable(dosya));
    const auto bas = Saat::now();
    vt.islem([&] {
        vt.yurut("CREATE VIRTUAL TABLE fts.adlar USING fts5(kelimeler, content='', "
                 "detail=none, prefix='2 3')");
        VtKomutu &s = vt.sorgula("SELECT stokno, adi FROM stoklar ORDER BY stokno");
        std::vector<std::pair<qint64, QString>> satirlar;
        while (s.sonraki())
            satirlar.emplace_back(s.tamsayi(0), aramaKelimeleri(s.metin(1)).join(u' '));
        for (const auto &[no, kelimeler] : satirlar)
            vt.degistir("INSERT INTO fts.adlar (rowid, kelimeler) VALUES (?, ?)", no, kelimeler);
        vt.yurut("INSERT INTO fts.adlar (adlar) VALUES ('optimize')");
    });
    std::fprintf(stderr, "FTS5 dizini: %.1f s\n", ms(Saat::now() - bas) / 1000);
}

// The store's search with FTS5 choosing the description matches: the same
// groups, order and cap, the same row reads.
std::string fts5Ara(Veritabani &vt, const QString &metin, int carino)
{
    const AramaIstegi istek = aramaIstegi(metin);
    JsonYazici y;
    if (!istek.aranir) {
        tabloYaz(y, bosStokTablosu());
        return y.al();
    }
    std::vector<SeciliSatir> secilen;
    std::unordered_set<qint64> alinan;
    // By stock number, each with its first code key in key order (the words have none).
    const auto ekle = [&](int grup, VtKomutu &k) {
        std::vector<SeciliSatir> stoklar;
        while (k.sonraki())
            stoklar.push_back({grup, k.tamsayi(0), grup < 2 ? k.metin(1) : QString()});
        std::stable_sort(stoklar.begin(), stoklar.end(),
                         [](const SeciliSatir &a, const SeciliSatir &b) { return a.no < b.no; });
        for (SeciliSatir &s : stoklar) {
            if (qsizetype(secilen.size()) >= stokAramaSiniri)
                break;
            if (alinan.insert(s.no).second)
                secilen.push_back(std::move(s));
        }
        k.sifirla();
    };
    ekle(0,
         vt.sorgula("SELECT stokno, anahtar FROM stok_anahtarlari WHERE anahtar = ?",
                    istek.anahtar));
    ekle(1,
         vt.sorgula("SELECT stokno, anahtar FROM stok_anahtarlari WHERE anahtar > ? AND anahtar < ?"
                    " ORDER BY anahtar, stokno LIMIT ?",
                    istek.anahtar, istek.anahtar + QChar(0xFFFF), qint64(anahtarOnekSiniri)));
    if (!istek.kelimeler.isEmpty() && qsizetype(secilen.size()) < stokAramaSiniri) {
        QStringList ifade;
        for (const QString &k : istek.kelimeler)
            ifade << u'"' + k + u"\"*"_s;
        ekle(2,
             vt.sorgula("SELECT rowid FROM fts.adlar WHERE adlar MATCH ? ORDER BY rowid",
                        ifade.join(u" AND "_s)));
    }
    tabloYaz(y, stokSatirlari(vt, secilen, carino, false));
    return y.al();
}

// Search texts of every kind from the catalogue, and the wide ones a dealer types.
QStringList aramaMetinleri(Veritabani &vt)
{
    QStringList m = {u"FR-1001"_s,
                     u"FREN BALATASI ON TAKIM CLIO"_s,
                     u"BALATASI RENAULT"_s,
                     u"FREN BALATASI"_s,
                     u"FILTRESI"_s,
                     u"AMORTISOR"_s,
                     u"ON"_s,
                     u"8691"_s};
    QRandomGenerator r(20261213);
    const auto kes = [&](const QString &s) {
        return s.left(int(3 + r.bounded(std::max<qsizetype>(1, s.size() - 2))));
    };
    VtKomutu &s = vt.sorgula("SELECT finishkod, ureticikodu, oemno, adi FROM stoklar"
                             " WHERE stokno % 9973 = 0 ORDER BY stokno");
    while (s.sonraki()) {
        const QString kod = s.metin(0), adi = s.metin(3);
        const QStringList kelimeler = adi.split(u' ', Qt::SkipEmptyParts);
        m << QString(kod).replace(u'-', u' ') << kes(kodAnahtari(kod)) << s.metin(2)
          << kelimeler.first() << kelimeler.mid(0, 2).join(u' ') << adi
          << kes(kelimeler.first()) + u' ' + kes(kelimeler.last());
    }
    VtKomutu &b = vt.sorgula("SELECT barkod FROM barkodlar WHERE stokno % 19997 = 0");
    while (b.sonraki())
        m << b.metin(0) << b.metin(0).left(8);
    m.removeDuplicates();
    return m;
}

const char *sinifi(std::size_t satir)
{
    if (satir == 0)
        return "0 rows";
    if (satir <= 100)
        return "1-100";
    if (satir <= 1000)
        return "101-1,000";
    if (satir < std::size_t(stokAramaSiniri))
        return "1,001-9,999";
    return "10,000 (cap)";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication uygulama(argc, argv);
    QCommandLineParser p;
    p.addOptions({{u"veritabani"_s, u"demo database (SQLite)"_s, u"DOSYA"_s},
                  {u"tekrar"_s, u"runs per query"_s, u"N"_s, u"3"_s},
                  {u"yalniz-bellek"_s, u"the copy in memory alone (for profiling)"_s}});
    p.process(uygulama);
    const QString dosya = p.value(u"veritabani"_s);
    if (dosya.isEmpty() || !QFileInfo::exists(dosya))
        qFatal("--veritabani: a demo database is needed");
    const int tekrar = std::max(1, p.value(u"tekrar"_s).toInt());
    const bool yalnizBellek = p.isSet(u"yalniz-bellek"_s);

    auto vt = veritabaniAc(dosya);
    semayiGuncelle(*vt);
    if (katalogDiziniEksik(*vt))
        katalogDiziniKur(*vt);

    // The copy: reading time, its own count of bytes, and the process's growth.
    const double rssOnce = rssMb();
    const double islemciOnce = islemciSn();
    const auto bas = Saat::now();
    std::unique_ptr<const KatalogGoruntusu> goruntu = KatalogGoruntusu::oku(*vt);
    const double okuma = ms(Saat::now() - bas) / 1000;
    std::printf("catalogue copy: %zu items read in %.1f s (%.1f s CPU), %.0f MB in its arrays, "
                "process %.0f -> %.0f MB\n",
                goruntu->kalemSayisi(), okuma, islemciSn() - islemciOnce,
                double(goruntu->bellek()) / (1 << 20), rssOnce, rssMb());
    std::fflush(stdout);

    fts5Kur(*vt, dosya + u"-fts5.sqlite"_s);
    const int carino = int(vtTamsayi(
        vt->tekDeger("SELECT carino FROM kullanicilar WHERE adi = 'BAYI0'"))); // the demo dealer
    const QStringList metinler = aramaMetinleri(*vt);

    struct Olcum
    {
        std::vector<double> bellek, depo, fts5;
        int sorgu = 0;
    };
    std::map<std::string, Olcum> siniflar;
    int farkli = 0, fts5Farkli = 0;
    for (const QString &metin : metinler) {
        const std::size_t satir = goruntu->sec(aramaIstegi(metin)).size();
        Olcum &o = siniflar[sinifi(satir)];
        ++o.sorgu;
        std::string b, d, f;
        for (int i = 0; i < tekrar; ++i) {
            auto t = Saat::now();
            b = goruntu->stokAra(*vt, metin, carino, false);
            o.bellek.push_back(ms(Saat::now() - t));
            if (yalnizBellek)
                continue;
            t = Saat::now();
            JsonYazici y;
            tabloYaz(y, stokAra(*vt, metin, carino, false));
            d = y.al();
            o.depo.push_back(ms(Saat::now() - t));
            t = Saat::now();
            f = fts5Ara(*vt, metin, carino);
            o.fts5.push_back(ms(Saat::now() - t));
        }
        if (yalnizBellek)
            continue;
        if (b != d) {
            ++farkli;
            std::printf("DIFFERENT from the store: '%s'\n", qPrintable(metin));
        }
        fts5Farkli += f != d;
    }

    std::printf("\n%zu queries, %d runs each; server time of a search with its JSON reply, "
                "ms\n\n",
                std::size_t(metinler.size()), tekrar);
    std::printf("%-14s %7s | %8s %8s | %8s %8s | %8s %8s | %9s %9s\n", "rows", "queries", "mem p50",
                "mem p95", "store p50", "p95", "fts5 p50", "p95", "store/mem", "fts5/mem");
    for (const char *ad : {"0 rows", "1-100", "101-1,000", "1,001-9,999", "10,000 (cap)"}) {
        const auto bulunan = siniflar.find(ad);
        if (bulunan == siniflar.end())
            continue;
        const Olcum &o = bulunan->second;
        const double b95 = yuzdelik(o.bellek, 0.95);
        std::printf("%-14s %7d | %8.2f %8.2f | %8.2f %8.2f | %8.2f %8.2f | %8.0fx %8.0fx\n", ad,
                    o.sorgu, yuzdelik(o.bellek, 0.5), b95, yuzdelik(o.depo, 0.5),
                    yuzdelik(o.depo, 0.95), yuzdelik(o.fts5, 0.5), yuzdelik(o.fts5, 0.95),
                    yuzdelik(o.depo, 0.95) / b95, yuzdelik(o.fts5, 0.95) / b95);
    }
    std::printf("\nanswers different from the store's: memory %d, fts5 %d (of %zu)\n", farkli,
                fts5Farkli, std::size_t(metinler.size()));
    return farkli == 0 ? 0 : 1;
}
