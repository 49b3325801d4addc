// What an order's commit costs when it must outlive a power failure: the
// rows one order writes (the order and three lines, the basket lines they
// came from deleted) in a transaction as the server usually commits
// (SQLite synchronous=NORMAL, nothing waits for the disk) and as an order
// commits (kaliciIslem: the write-ahead log is on disk before it returns).
// The file is written where TMPDIR points (the build machine's disk unless
// told otherwise): a file system in memory would make the difference vanish.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "sunucu/sema.h"
#include "sunucu/veritabani.h"
#include "tests/catalog/katalogfiksturu.h"

using namespace Qt::StringLiterals;

namespace {

void birSiparis(Veritabani &vt)
{
    for (int stokno = 1; stokno <= 3; ++stokno) {
        vt.degistir("INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih, sec) "
                    "VALUES (1, ?, 2, 100, 1, '2024-01-01 10:00:00', 1)",
                    qint64(stokno));
    }
    const qint64 idno = vtTamsayi(
        vt.tekDeger("INSERT INTO siparisler (carino, verenid, tarih, teslim_no, kargo_turu,"
                    " kargo_firma, durum, verenin_notu) VALUES (1, 1, '2024-01-01 10:00:00', 2, 2,"
                    " 3, 2, '') RETURNING idno"));
    for (int stokno = 1; stokno <= 3; ++stokno) {
        vt.degistir("INSERT INTO siparis_satirlari (idno, stokno, miktar, kalan, birimfiyat,"
                    " ilkfiyat, verenid) VALUES (?, ?, 2, 2, 100, 100, 1)",
                    idno, qint64(stokno));
    }
    vt.degistir("DELETE FROM sepet WHERE carino = 1");
}

void siparisYaz(benchmark::State &durum, bool kalici)
{
    QTemporaryDir dizin;
    auto vt = veritabaniAc(dizin.filePath(u"kalicilik.sqlite"_s));
    katalogKur(*vt);
    for (auto _ : durum) {
        if (kalici)
            kaliciIslem(*vt, [&] { birSiparis(*vt); });
        else
            vt->islem([&] { birSiparis(*vt); });
    }
}

void BM_SiparisOlagan(benchmark::State &durum)
{
    siparisYaz(durum, false);
}
void BM_SiparisKalici(benchmark::State &durum)
{
    siparisYaz(durum, true);
}

} // namespace

BENCHMARK(BM_SiparisOlagan)->Unit(benchmark::kMicrosecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_SiparisKalici)->Unit(benchmark::kMicrosecond)->MinTime(2)->UseRealTime();
BENCHMARK_MAIN();
