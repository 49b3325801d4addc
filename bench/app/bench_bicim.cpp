// The cost of one money cell ("#,###,##0.00") against Qt's own fixed-point formatting (which
// groups but rounds half to even on the decimal text), and of two-decimal rounding.
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include <QLocale>

#include "ortak/bicim.h"

namespace {

std::vector<double> fiyatlar()
{
    // The fixed seed gives every benchmark the same 4096 prices. A lognormal of 4 and 2 has its
    // median near e^4 ≈ 55 and spreads over many orders of magnitude, so the grouped lengths vary.
    std::mt19937_64 uretec(42);
    std::lognormal_distribution<double> dagilim(4.0, 2.0);
    std::vector<double> d(4096);
    for (double &x : d)
        x = dagilim(uretec);
    return d;
}

// One shared locale keeps its construction out of the timed loops.
const QLocale turkce(QLocale::Turkish, QLocale::Turkey);

void ParaBicimiIle(benchmark::State &durum)
{
    const auto d = fiyatlar();
    const SayiBicimi bicim(ParaBicimi);
    std::size_t i = 0;
    // The index wraps modulo 4096 over the same prices, and DoNotOptimize keeps each result from
    // being discarded.
    for (auto _ : durum)
        benchmark::DoNotOptimize(bicim.uygula(d[i++ % d.size()], turkce));
    // Counting one item per iteration makes the reported rate cells per second.
    durum.SetItemsProcessed(durum.iterations());
}
BENCHMARK(ParaBicimiIle);

void QLocaleIle(benchmark::State &durum)
{
    const auto d = fiyatlar();
    std::size_t i = 0;
    for (auto _ : durum)
        benchmark::DoNotOptimize(turkce.toString(d[i++ % d.size()], 'f', 2));
    durum.SetItemsProcessed(durum.iterations());
}
BENCHMARK(QLocaleIle);

void GenelBicim(benchmark::State &durum)
{
    const auto d = fiyatlar();
    // A default-constructed SayiBicimi on the same inputs, set against the money pattern.
    const SayiBicimi bicim;
    std::size_t i = 0;
    for (auto _ : durum)
        benchmark::DoNotOptimize(bicim.uygula(d[i++ % d.size()], turkce));
    durum.SetItemsProcessed(durum.iterations());
}
BENCHMARK(GenelBicim);

void IkiHaneyeYuvarlama(benchmark::State &durum)
{
    const auto d = fiyatlar();
    std::size_t i = 0;
    for (auto _ : durum)
        benchmark::DoNotOptimize(IkiHaneyeYuvarla(d[i++ % d.size()]));
    durum.SetItemsProcessed(durum.iterations());
}
BENCHMARK(IkiHaneyeYuvarlama);

} // namespace

BENCHMARK_MAIN();
