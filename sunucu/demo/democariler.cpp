/*
 * Fills a demo store with sample basket lines and orders for the active customer accounts of each
 * salesperson. A seed, together with per-choice keys, picks the account, stock item, quantity and
 * time, so the same seed and data give the same rows. Only what is missing is added: one basket
 * line per salesperson when none of his accounts has one, and one order for each status 2 to 7
 * that he lacks. New keys continue from the current maxima of their tables.
 */
#include "sunucu/demo/democariler.h"

#include <vector>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// A number from 0 to n - 1 picked by the seed and two keys (splitmix64).
qint64 secim(std::uint64_t tohum, std::uint64_t a, std::uint64_t b, qint64 n)
{
    std::uint64_t x = tohum ^ (a * 0x9E3779B97F4A7C15ull) ^ (b << 32);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The result is always in 0..n-1, for example 0..4 for n = 5. An n of zero or less gives 0
    // instead of dividing by zero.
    return n > 0 ? static_cast<qint64>(x % static_cast<std::uint64_t>(n)) : 0;
}

qint64 sayi(Veritabani &vt, std::string_view sql)
{
    // Runs a query whose single value is read as an integer.
    return vtTamsayi(vt.tekDeger(sql));
}

struct Cari
{
    qint64 carino, kullanici;
    double indirim;
};

struct Kalem
{
    qint64 stokno;
    QString barkod, adi;
    double fiyat, kdv;
};

} // namespace

void temsilciCarileriniTamamla(Veritabani &vt, std::uint64_t tohum, QDate bugun)
{
    const qint64 stokSayisi = sayi(vt, "SELECT COUNT(*) FROM stoklar");
    const qint64 kargoFirmasi =
        sayi(vt, "SELECT COALESCE(MIN(sirano), 0) FROM kargo_firmalari WHERE kargo_turu = 1");
    // Without stock there is nothing to pick, and every order needs a cargo firm of type 1, so
    // nothing is added.
    if (stokSayisi == 0 || kargoFirmasi == 0)
        return;
    // Each counter is raised before its insert, so new rows follow the existing ones.
    qint64 idno = sayi(vt, "SELECT COALESCE(MAX(idno), 0) FROM siparisler");
    qint64 satirNo = sayi(vt, "SELECT COALESCE(MAX(sirano), 0) FROM siparis_satirlari");
    qint64 sepetNo = sayi(vt, "SELECT COALESCE(MAX(sirano), 0) FROM sepet");

    std::vector<qint64> saticilar;
    for (VtKomutu &k = vt.sorgula("SELECT satici_no FROM saticilar ORDER BY satici_no");
         k.sonraki();)
        saticilar.push_back(k.tamsayi(0));

    const auto kalem = [&](std::uint64_t a, std::uint64_t b) {
        // OFFSET picks the stock item at the chosen position in stokno order. Its barcode is the
        // smallest one on record, or empty.
        VtKomutu &k = vt.sorgula(
            "SELECT s.stokno, COALESCE((SELECT MIN(barkod) FROM barkodlar b WHERE b.stokno = "
            "s.stokno), '') AS barkod, s.adi, s.fiyat, s.kdv FROM stoklar s ORDER BY s.stokno "
            "LIMIT 1 OFFSET ?",
            secim(tohum, a, b, stokSayisi));
        k.sonraki();
        Kalem sonuc {k.tamsayi("stokno"), k.metin("barkod"), k.metin("adi"), k.ondalik("fiyat"),
                     k.ondalik("kdv")};
        k.sifirla();
        return sonuc;
    };
    const auto zaman = [&](qint64 gunOnce, std::uint64_t a) -> QString {
        // The hour is 9 + 0..8, that is 09 to 17, and the minute is 0..59, both zero-padded. The
        // date is gunOnce days before bugun.
        return bugun.addDays(-gunOnce).toString(u"yyyy-MM-dd"_s) +
            u" %1:%2:00"_s.arg(9 + secim(tohum, a, 7, 9), 2, 10, QChar(u'0'))
                .arg(secim(tohum, a, 8, 60), 2, 10, QChar(u'0'));
    };

    for (const qint64 satici : saticilar) {
        // His accounts that have a user to have placed an order or a basket line.
        std::vector<Cari> cariler;
        // Only active accounts with a user of a type other than 1 or 2 take part, and the user
        // with the smallest sirano stands for each account.
        for (VtKomutu &k = vt.sorgula(
                 "SELECT c.carino, MIN(k.sirano) AS kullanici, c.indirim FROM cariler c"
                 " JOIN kullanicilar k ON k.carino = c.carino"
                 " WHERE c.satici_no = ? AND c.aktif = 1 AND k.musteri_tipi NOT IN (1, 2)"
                 " GROUP BY c.carino, c.indirim ORDER BY c.carino",
                 satici);
             k.sonraki();)
            cariler.push_back({k.tamsayi("carino"), k.tamsayi("kullanici"), k.ondalik("indirim")});
        if (cariler.empty())
            continue;

        for (int durum = 1; durum <= 7; ++durum) {
            // The key is unique per salesperson and status: salesperson 5 with status 3 gives 83.
            // The second key of secim separates the choices made for it.
            const std::uint64_t anahtar = std::uint64_t(satici) * 16 + std::uint64_t(durum);
            const Cari &c = cariler[static_cast<size_t>(
                secim(tohum, anahtar, 1, static_cast<qint64>(cariler.size())))];
            // Status 1 adds a basket line instead of an order.
            if (durum == 1) {
                if (sayi(vt,
                         "SELECT COUNT(*) FROM sepet s JOIN cariler c ON c.carino = s.carino"
                         " WHERE c.satici_no = " +
                             std::to_string(satici)) > 0)
                    continue;
                const Kalem k = kalem(anahtar, 2);
                vt.degistir("INSERT INTO sepet (sirano, carino, stokno, barkod, stokadi, miktar,"
                            " birimfiyat, indirimorani1, kdv, verenid, tarih, sec)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                            ++sepetNo, c.carino, k.stokno, k.barkod, k.adi,
                            double(1 + secim(tohum, anahtar, 3, 5)), k.fiyat, c.indirim, k.kdv,
                            c.kullanici, zaman(secim(tohum, anahtar, 4, 3), anahtar));
                continue;
            }
            // Statuses that already have an order for this salesperson are skipped, so a rerun
            // adds nothing twice.
            if (vtTamsayi(vt.tekDeger("SELECT COUNT(*) FROM siparisler o JOIN cariler c ON "
                                      "c.carino = o.carino WHERE c.satici_no = ? AND o.durum = ?",
                                      satici, qint64(durum))) > 0)
                continue;
            // Fresh states are recent, the later ones older.
            const qint64 gunOnce =
                durum <= 4 ? secim(tohum, anahtar, 5, 5) : 7 + secim(tohum, anahtar, 5, 30);
            vt.degistir("INSERT INTO siparisler (idno, carino, verenid, tarih, teslim_no,"
                        " kargo_turu, kargo_firma, durum) VALUES (?, ?, ?, ?, 1, 1, ?, ?)",
                        ++idno, c.carino, c.kullanici, zaman(gunOnce, anahtar), kargoFirmasi,
                        qint64(durum));
            // Each order gets 1 to 3 lines with quantities 1 to 6.
            for (qint64 i = 0, n = 1 + secim(tohum, anahtar, 6, 3); i < n; ++i) {
                const Kalem k = kalem(anahtar, 10 + std::uint64_t(i));
                const double miktar = double(1 + secim(tohum, anahtar, 20 + std::uint64_t(i), 6));
                // Status 7 lines are fully delivered (remaining 0); every other status has nothing
                // delivered.
                const double teslim = durum == 7 ? miktar : 0;
                vt.degistir("INSERT INTO siparis_satirlari (sirano, idno, stokno, barkod,"
                            " stokadi, miktar, teslimedilen, kalan, birimfiyat, ilkfiyat,"
                            " indirimorani1, kdv, verenid)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            ++satirNo, idno, k.stokno, k.barkod, k.adi, miktar, teslim,
                            miktar - teslim, k.fiyat, k.fiyat, c.indirim, k.kdv, c.kullanici);
            }
        }
    }
}
