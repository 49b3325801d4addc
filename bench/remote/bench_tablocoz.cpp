// Decoding a large table reply: a 100,000-row, 35-column stock list as the
// server sends it (non-ASCII escaped as \uXXXX, dates as strings), read into
// a BellekTablo, against simdjson's own parse of the same bytes in the same
// run: with a parser whose memory is already in use (the best case) and with
// a new parser (what a reply of this size gets), and the decode both ways.
// Prints the medians, their ratios, and the page faults per run: on a machine
// where touching new memory is slow they, not the parsing, set the pace.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <simdjson.h>
#include <string>
#include <sys/resource.h>

#include "remote/cagri.h"
#include "remote/jsonic.h"
#include "remote/jsonyazici.h"
#include "remote/tablojson.h"

using namespace Qt::StringLiterals;

namespace {

// Rows in the generated reply; the decode benchmarks check the last decoded table against this
// count.
constexpr int satirSayisi = 100000;

// Column names are ASCII, so a Latin-1 conversion is enough; boyut stays 0 for non-text columns.
KolonTanimi kolon(const char *ad, DbxTipi tip, int boyut = 0)
{
    KolonTanimi k;
    k.ad = QString::fromLatin1(ad);
    k.tip = tip;
    k.boyut = boyut;
    return k;
}

// A stock list like the one the catalogue search returns.
std::string stokCevabi()
{
    // The fill loop below appends values with k++ in exactly this order, so the two lists must be
    // kept in step.
    const QList<KolonTanimi> kolonlar = {
        kolon("STOK_STOKNO", DbxTipi::Int32),
        kolon("KOD", DbxTipi::WideString, 30),
        kolon("ADI", DbxTipi::WideString, 80),
        kolon("BARKOD", DbxTipi::WideString, 20),
        kolon("OEMNO", DbxTipi::WideString, 60),
        kolon("URETICIKOD", DbxTipi::WideString, 30),
        kolon("MARKA", DbxTipi::WideString, 30),
        kolon("MODEL", DbxTipi::WideString, 40),
        kolon("ANAGRUP", DbxTipi::WideString, 30),
        kolon("ALTGRUP", DbxTipi::WideString, 30),
        kolon("DEPARTMAN", DbxTipi::WideString, 30),
        kolon("BIRIM", DbxTipi::WideString, 10),
        kolon("RENK", DbxTipi::WideString, 20),
        kolon("BEDEN", DbxTipi::WideString, 10),
        kolon("OZELKOD", DbxTipi::WideString, 20),
        kolon("PKOD", DbxTipi::WideString, 20),
        kolon("DPKOD", DbxTipi::WideString, 20),
        kolon("KUR", DbxTipi::WideString, 5),
        kolon("LISTEFIYATI", DbxTipi::Double),
        kolon("NETFIYAT", DbxTipi::Double),
        kolon("KDV", DbxTipi::Double),
        kolon("ISK1", DbxTipi::Double),
        kolon("ISK2", DbxTipi::Double),
        kolon("ISK3", DbxTipi::Double),
        kolon("ISK4", DbxTipi::Double),
        kolon("KDVLIFIYAT", DbxTipi::Double),
        kolon("KALAN", DbxTipi::Double),
        kolon("KAMPANYALIFIYAT", DbxTipi::Double),
        kolon("VERILENSIPARIS", DbxTipi::Double),
        kolon("ALINANSIPARIS", DbxTipi::Double),
        kolon("DURUM", DbxTipi::Int32),
        kolon("YENI", DbxTipi::Int32),
        kolon("KAMPANYALI", DbxTipi::Int32),
        kolon("RESIMVAR", DbxTipi::Int32),
        kolon("GUNCELLEME", DbxTipi::DateTime),
    };
    static const QStringList markalar = {u"BOSCH"_s,     u"VALEO"_s, u"MANN-FILTER"_s,
                                         u"SACHS"_s,     u"FEBİ"_s,  u"DELPHI"_s,
                                         u"LEMFÖRDER"_s, u"TRW"_s,   u"MAHLE"_s};
    static const QStringList parcalar = {u"Fren Balatası Ön"_s,   u"Yağ Filtresi"_s,
                                         u"Amortisör Arka Sağ"_s, u"Debriyaj Seti"_s,
                                         u"Rot Başı Sol"_s,       u"Buji Takımı"_s,
                                         u"Hava Filtresi"_s,      u"Triger Kayışı Seti"_s,
                                         u"Salıncak Burcu"_s,     u"Far Ampulü H7 12V 55W"_s};
    static const QStringList modeller = {u"FIAT DOBLO 1.3 MJET 2010-"_s,
                                         u"RENAULT CLIO IV 1.5 DCI"_s, u"FORD FOCUS III 1.6 TDCİ"_s,
                                         u"VW PASSAT B7 2.0 TDI"_s, u"TOYOTA COROLLA 1.33 VVT-İ"_s};
    static const QStringList gruplar = {u"FREN SİSTEMİ"_s, u"FİLTRE"_s,   u"SÜSPANSİYON"_s,
                                        u"MOTOR"_s,        u"ELEKTRİK"_s, u"ŞANZIMAN"_s};

    BellekTablo t;
    t.yenidenTanimla(kolonlar);
    t.satirAyir(satirSayisi);
    // Fixed seed, so every run parses and decodes the same bytes.
    std::mt19937 r(20240301);
    auto sec = [&](const QStringList &l) { return l[int(r() % l.size())]; };
    // Prices from 1.00 to 5000.99.
    auto fiyat = [&] { return double(r() % 500000) / 100.0 + 1; };
    // Every row appends one value to each of the 35 columns in declaration order; k reaches 35 at
    // the end of a row.
    for (int i = 0; i < satirSayisi; ++i) {
        int k = 0;
        t.ekleTamsayi(k++, 100000 + i);
        t.ekleMetin(k++, u"%1-%2/%3"_s.arg(r() % 900 + 100).arg(r() % 90000 + 10000).arg(r() % 9));
        t.ekleMetin(k++, QString(sec(parcalar) + u' ' + sec(markalar)));
        // Ten digits, zero-padded, after the 869 prefix; 42 becomes "8690000000042".
        t.ekleMetin(k++, u"869%1"_s.arg(qulonglong(r() % 1000000000), 10, 10, QChar(u'0')));
        t.ekleMetin(k++, u"%1 %2, %3"_s.arg(r() % 99999999).arg(r() % 999999).arg(r() % 99999));
        t.ekleMetin(k++, u"0 986 %1 %2"_s.arg(r() % 999).arg(r() % 999));
        t.ekleMetin(k++, sec(markalar));
        t.ekleMetin(k++, sec(modeller));
        t.ekleMetin(k++, sec(gruplar));
        t.ekleMetin(k++, sec(gruplar));
        t.ekleMetin(k++, u"YEDEK PARÇA"_s);
        t.ekleMetin(k++, u"ADET"_s);
        // Colour is filled in about one row in four and empty otherwise; size is always empty.
        t.ekleMetin(k++, r() % 4 ? QString() : u"SİYAH"_s);
        t.ekleMetin(k++, QString());
        t.ekleMetin(k++, u"Ö%1"_s.arg(r() % 50));
        t.ekleMetin(k++, u"P%1"_s.arg(r() % 1000));
        t.ekleMetin(k++, u"D%1"_s.arg(r() % 1000));
        // About two rows in three are TL.
        t.ekleMetin(k++, r() % 3 ? u"TL"_s : u"EURO"_s);
        const double liste = fiyat();
        t.ekleOndalik(k++, liste);
        t.ekleOndalik(k++, liste * 0.65);
        t.ekleOndalik(k++, 20);
        t.ekleOndalik(k++, 25);
        t.ekleOndalik(k++, 10);
        t.ekleOndalik(k++, r() % 2 ? 5 : 0);
        t.ekleOndalik(k++, 0);
        t.ekleOndalik(k++, liste * 0.65 * 1.2);
        t.ekleOndalik(k++, double(r() % 300));
        // A campaign price is set in about one row in ten and is 0 otherwise.
        t.ekleOndalik(k++, r() % 10 ? 0 : liste * 0.5);
        t.ekleOndalik(k++, double(r() % 20));
        t.ekleOndalik(k++, double(r() % 20));
        t.ekleTamsayi(k++, r() % 6);
        t.ekleTamsayi(k++, r() % 10 == 0);
        t.ekleTamsayi(k++, r() % 10 == 0);
        t.ekleTamsayi(k++, r() % 2);
        // Times carry milliseconds, so the written date strings include a fractional part.
        t.ekleZaman(k++, QDate(2023, 1, 1).addDays(r() % 600),
                    QTime(int(r() % 24), int(r() % 60), int(r() % 60), int(r() % 1000)));
    }
    t.doldurmayiBitir();
    // The reply has the shape {"result": [table]}; the decode in KullanilanAyristiriciylaCozme
    // reads it back as the first element of that array.
    JsonYazici y(64 << 20);
    y.nesneBasla().anahtar("result").diziBasla();
    tabloYaz(y, t);
    y.diziBitir().nesneBitir();
    return y.al();
}

// Built once on first call and kept; main calls it before any benchmark, so generating the reply
// is never timed.
const std::string &cevap()
{
    static const std::string c = stokCevabi();
    return c;
}

// The reply as the client holds it: padding after the text, nothing copied.
const simdjson::padded_string &dolgulu()
{
    // Made once from the cached reply on first use and shared by all benchmarks.
    static const simdjson::padded_string d(cevap());
    return d;
}

// Page faults (new memory touched) per run, as a counter.
class SayfaSayaci
{
public:
    // Starts counting at construction, so faults from anything done before it, such as a warm-up
    // parse, are left out.
    explicit SayfaSayaci(benchmark::State &durum)
        : durum_(durum)
        , bas_(simdi())
    {
    }
    ~SayfaSayaci()
    {
        // Set in the destructor, after the loop ends, as the fault count divided by the iteration
        // count.
        durum_.counters["sayfa"] =
            benchmark::Counter(double(simdi() - bas_), benchmark::Counter::kAvgIterations);
    }

private:
    static long simdi()
    {
        rusage r {};
        getrusage(RUSAGE_SELF, &r);
        // Minor faults are the ones taken on first touch of new pages.
        return r.ru_minflt;
    }
    benchmark::State &durum_;
    long bas_;
};

void HamAyristirma(benchmark::State &durum)
{
    // One parse before the counter starts sizes the parser's buffers, so the timed loop only
    // reuses them.
    simdjson::dom::parser ayristirici;
    simdjson::dom::element kok;
    if (ayristirici.parse(dolgulu()).get(kok) != simdjson::SUCCESS)
        durum.SkipWithError("parse failed");
    SayfaSayaci sayac(durum);
    for (auto _ : durum) {
        if (ayristirici.parse(dolgulu()).get(kok) != simdjson::SUCCESS)
            durum.SkipWithError("parse failed");
        benchmark::DoNotOptimize(kok);
    }
    durum.SetBytesProcessed(int64_t(durum.iterations()) * int64_t(cevap().size()));
}

// A parser built inside each iteration, so its allocation and first touch of memory are timed and
// show in the fault count.
void YeniAyristiriciylaAyristirma(benchmark::State &durum)
{
    SayfaSayaci sayac(durum);
    for (auto _ : durum) {
        simdjson::dom::parser ayristirici;
        simdjson::dom::element kok;
        if (ayristirici.parse(dolgulu()).get(kok) != simdjson::SUCCESS)
            durum.SkipWithError("parse failed");
        benchmark::DoNotOptimize(kok);
    }
    durum.SetBytesProcessed(int64_t(durum.iterations()) * int64_t(cevap().size()));
}

// Before each run, with `yeniBellek`, the column blocks the last table let go
// of are given back, so that the table gets new memory as a first load does;
// without it they are reused, as a list loaded again gets them.
void bellekHazirla(benchmark::State &durum, bool yeniBellek)
{
    // Without yeniBellek nothing is done and the timer keeps running.
    if (!yeniBellek)
        return;
    // Timing is paused so giving the blocks back is not part of the measured decode.
    durum.PauseTiming();
    BellekTablo::bloklariBirak();
    durum.ResumeTiming();
}

// The reply decoded as the client decodes it: this size gets a new parser.
void TabloyaCozme(benchmark::State &durum, bool yeniBellek)
{
    const Metot &m = metot(MetotNo::StokAraTezmar);
    qsizetype satir = 0;
    SayfaSayaci sayac(durum);
    for (auto _ : durum) {
        bellekHazirla(durum, yeniBellek);
        std::vector<Deger> c = jsonic::dolguluCevapOku(m, dolgulu());
        // Only the row count of the last iteration is kept and checked after the loop.
        satir = std::get<BellekTablo>(c[0]).satirSayisi();
        benchmark::DoNotOptimize(c);
    }
    if (satir != satirSayisi)
        durum.SkipWithError("wrong row count");
    durum.SetBytesProcessed(int64_t(durum.iterations()) * int64_t(cevap().size()));
}

// The same decode through a parser whose memory is in use: the footing of
// HamAyristirma, and what a reply under the reuse limit gets.
void KullanilanAyristiriciylaCozme(benchmark::State &durum, bool yeniBellek)
{
    // Created once outside the loop, so each iteration reuses its buffers.
    simdjson::ondemand::parser ayristirici;
    const auto coz = [&] {
        // Iterates the padded bytes, takes the result array and decodes its first element; an
        // empty array returns an empty table, which fails the row check.
        simdjson::ondemand::document belge = jsonic::al(ayristirici.iterate(dolgulu()), "cevap");
        simdjson::ondemand::array sonuc = jsonic::al(belge["result"].get_array(), "sonuç");
        for (auto deger : sonuc)
            return jsonic::tabloOku(jsonic::al(std::move(deger), "sonuç"));
        return BellekTablo();
    };
    // A warm-up decode before the counter starts, so the parser's memory is already in use when
    // timing begins.
    coz();
    qsizetype satir = 0;
    SayfaSayaci sayac(durum);
    for (auto _ : durum) {
        bellekHazirla(durum, yeniBellek);
        BellekTablo t = coz();
        satir = t.satirSayisi();
        benchmark::DoNotOptimize(t);
    }
    if (satir != satirSayisi)
        durum.SkipWithError("wrong row count");
    durum.SetBytesProcessed(int64_t(durum.iterations()) * int64_t(cevap().size()));
}

// Seven repetitions with only aggregates reported; the reporter below reads the median aggregate
// of each.
BENCHMARK(HamAyristirma)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(YeniAyristiriciylaAyristirma)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
// The capture name becomes part of the run name, which must match the keys in the reporter's table
// below.
BENCHMARK_CAPTURE(TabloyaCozme, yeni_bellek, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(TabloyaCozme, tekrar_bellek, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(KullanilanAyristiriciylaCozme, yeni_bellek, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(KullanilanAyristiriciylaCozme, tekrar_bellek, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Prints the medians and their ratios after the usual report.
class OranRaporu final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &kosular) override
    {
        for (const Run &k : kosular) {
            // Keyed by run name; the adjusted real time is in the benchmark's unit, milliseconds
            // here.
            if (k.aggregate_name == "median")
                medyanlar_[k.run_name.function_name] = k.GetAdjustedRealTime();
        }
        // The usual console report is still printed.
        ConsoleReporter::ReportRuns(kosular);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // operator[] on a missing name inserts 0, which the check below uses to skip the ratio
        // lines.
        const double ham = medyanlar_["HamAyristirma"];
        const double yeni = medyanlar_["YeniAyristiriciylaAyristirma"];
        std::printf("\nreply: %.1f MB, %d rows x 35 columns (medians)\n",
                    double(cevap().size()) / 1e6, satirSayisi);
        std::printf("simdjson parse, parser in use:            %7.1f ms\n", ham);
        std::printf("simdjson parse, new parser:               %7.1f ms\n", yeni);
        std::printf("decode into BellekTablo                      median  / parse in use"
                    "  / new parse\n");
        // Each key pairs a registered run name with the label printed for it.
        const struct
        {
            const char *ad;
            const char *metin;
        } satirlar[] = {
            {"TabloyaCozme/yeni_bellek", "new parser, new table memory"},
            {"TabloyaCozme/tekrar_bellek", "new parser, table memory reused"},
            {"KullanilanAyristiriciylaCozme/yeni_bellek", "parser in use, new table memory"},
            {"KullanilanAyristiriciylaCozme/tekrar_bellek", "parser in use, memory reused"},
        };
        for (const auto &s : satirlar) {
            // A decode run that did not report gives 0.0 ms here.
            const double coz = medyanlar_[s.ad];
            // Ratios are printed only when both parse medians exist, avoiding a division by zero.
            if (ham > 0 && yeni > 0)
                std::printf("  %-40s %7.1f ms %8.2fx %10.2fx\n", s.metin, coz, coz / ham,
                            coz / yeni);
        }
        std::printf("target: the client's decode (new parser, new table memory) within 3x of "
                    "the parse in use\n");
    }

private:
    std::map<std::string, double> medyanlar_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // simdjson chooses its implementation at run time, so it is printed to tell which kernel the
    // numbers come from.
    std::printf("simdjson implementation: %s\n",
                simdjson::get_active_implementation()->name().c_str());
    // Builds the reply before any benchmark starts, keeping its generation out of every
    // measurement.
    cevap();
    OranRaporu rapor;
    // The custom reporter collects the medians while printing and adds the ratio table at the end.
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();
    return 0;
}
