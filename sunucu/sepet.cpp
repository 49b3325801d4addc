/*
 * Keeps each account's basket in the sepet table and turns its selected lines into an order. The
 * writing calls run inside vt.islem. They first check the line with satirDenetle, then get the
 * item's catalogue data through kalemBilgisi and choose the kept price with satirFiyati, and only
 * then write. sepetVer stores nothing derived: it joins each line with its stock, account, user
 * and up to four OEM numbers, and works out the amounts as it reads. siparisKaydet claims the
 * selected lines by deleting them inside kaliciIslem, checks them again, and writes one siparisler
 * row with one siparis_satirlari row per line.
 */
#include "sunucu/sepet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDateTime>

#include "ortak/bicim.h"
#include "ortak/siparishesabi.h"
#include "sunucu/dagitici.h"
#include "sunucu/katalog.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

// Local time as text in the layout vtZamani parses back; it is what the tarih columns store.
QString simdi()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// left(19) keeps exactly the "yyyy-MM-dd hh:mm:ss" part, so a stored value with fractional seconds
// or a zone suffix still matches the format; text that does not match yields an invalid QDateTime.
QDateTime vtZamani(const QString &metin)
{
    return QDateTime::fromString(metin.left(19), u"yyyy-MM-dd hh:mm:ss"_s);
}

// The query's single value comes back as std::monostate when it finds no row, so any other
// alternative means the row exists.
bool varMi(Veritabani &vt, std::string_view sql, qint64 no)
{
    return !std::holds_alternative<std::monostate>(vt.tekDeger(sql, no));
}

void oranDenetle(const char *metot, const char *ad, double oran)
{
    // isfinite must come first: for NaN both comparisons are false, so NaN would otherwise pass.
    // Bounds are inclusive, so 0 and 100 are accepted.
    if (!std::isfinite(oran) || oran < 0 || oran > 100)
        throw MetotHatasi(u"%1: %2 0 ile 100 arasında olmalı"_s.arg(QLatin1StringView(metot),
                                                                    QLatin1StringView(ad)));
}

// Inclusive range: 0.001 and 1000000 pass, while 0.0009, NaN and infinity fail.
bool miktarUygun(double miktar)
{
    return std::isfinite(miktar) && miktar >= sepetEnAzMiktar && miktar <= sepetEnCokMiktar;
}

// A zero price is allowed; only negative, non-finite or above-limit prices fail.
bool fiyatUygun(double fiyat)
{
    return std::isfinite(fiyat) && fiyat >= 0 && fiyat <= sepetEnCokFiyat;
}

// Marked noreturn so callers can use it as the body of an if. The message prints the minimum with
// three decimals (0.001) and the maximum with none (1000000).
[[noreturn]] void miktarHatasi(QLatin1StringView metot)
{
    throw MetotHatasi(u"%1: miktar en az %2, en çok %3 olmalı"_s.arg(metot)
                          .arg(sepetEnAzMiktar, 0, 'f', 3)
                          .arg(sepetEnCokMiktar, 0, 'f', 0));
}

// What every line call checks before it touches the basket.
void satirDenetle(Veritabani &vt, const char *metot, const SepetSatiri &s)
{
    // The range checks cost no query, so they run before the two existence lookups; a failing
    // check throws inside the caller's transaction before anything is written.
    const QLatin1StringView m(metot);
    if (!miktarUygun(s.miktar))
        miktarHatasi(m);
    if (!fiyatUygun(s.fiyat))
        throw MetotHatasi(
            u"%1: fiyat 0 ile %2 arasında olmalı"_s.arg(m).arg(sepetEnCokFiyat, 0, 'f', 0));
    oranDenetle(metot, "indirim", s.indirim);
    oranDenetle(metot, "kdv", s.kdv);
    // The client's fiyat and indirim are range-checked even when satirFiyati later replaces them
    // with the catalogue's, so a dealer sending a bad price is refused rather than silently
    // repriced.
    if (!varMi(vt, "SELECT carino FROM cariler WHERE carino = ?", s.carino))
        throw MetotHatasi(u"%1: %2 numaralı cari bulunamadı"_s.arg(m).arg(s.carino));
    if (!varMi(vt, "SELECT sirano FROM kullanicilar WHERE sirano = ?", s.verenid))
        throw MetotHatasi(u"%1: %2 numaralı kullanıcı bulunamadı"_s.arg(m).arg(s.verenid));
}

// The price and discount a line keeps: staff set their own, dealers get the
// catalogue's for their account.
std::pair<double, double> satirFiyati(const SepetSatiri &s, const KalemBilgisi &k)
{
    // Only fiyat and indirim follow this choice. The VAT rate written by both callers always comes
    // from the catalogue (kalem->kdv), and s.kdv is only range-checked.
    if (s.kendiFiyati)
        return {s.fiyat, s.indirim};
    return {k.fiyat.fiyat, k.fiyat.indirim};
}

} // namespace

// Each row below makes exactly one builder call per column, in the order the columns are declared
// here. Adding, removing or moving a column means changing both lists together.
BellekTablo sepetVer(Veritabani &vt, int carino)
{
    TabloYapici t({
        {u"SEC"_s, DbxTipi::Int32},
        {u"VERILISTARIHI"_s, DbxTipi::DateTime},
        {u"SIRANO"_s, DbxTipi::Int32},
        {u"SIPARISNO"_s, DbxTipi::Int32},
        {u"CARINO"_s, DbxTipi::Int32},
        {u"TARIH"_s, DbxTipi::Date},
        {u"AKTAR"_s, DbxTipi::Int32},
        {u"STOKNO"_s, DbxTipi::Int32},
        {u"BARKOD"_s, DbxTipi::WideString},
        {u"FINISHKOD"_s, DbxTipi::WideString},
        {u"OEMNO"_s, DbxTipi::WideString},
        {u"STOKADI"_s, DbxTipi::WideString},
        {u"MIKTAR"_s, DbxTipi::Double},
        {u"BIRIMFIYAT"_s, DbxTipi::Double},
        {u"TUTAR"_s, DbxTipi::Double},
        {u"INDIRIMORANI1"_s, DbxTipi::Double},
        {u"INDIRIMORANI2"_s, DbxTipi::Double},
        {u"INDIRIMORANI3"_s, DbxTipi::Double},
        {u"INDIRIMTUTAR"_s, DbxTipi::Double},
        {u"NETBIRIMFIYAT"_s, DbxTipi::Double},
        {u"KDV"_s, DbxTipi::Int32},
        {u"VERGITUTARI"_s, DbxTipi::Double},
        {u"NETTUTAR"_s, DbxTipi::Double},
        {u"KUR"_s, DbxTipi::WideString},
        {u"KURTL"_s, DbxTipi::Double},
        {u"VERENIDNO"_s, DbxTipi::Int32},
        {u"SAAT"_s, DbxTipi::WideString},
        {u"TESLIMID"_s, DbxTipi::Int32},
        {u"KARGOID"_s, DbxTipi::Int32},
        {u"ACIKLAMA"_s, DbxTipi::WideString},
        {u"IDNO"_s, DbxTipi::Int32},
        {u"VERENSIRANO"_s, DbxTipi::Int32},
        {u"VEREN"_s, DbxTipi::WideString},
        {u"CARIKOD"_s, DbxTipi::WideString},
        {u"CARIADI"_s, DbxTipi::WideString},
        {u"OEM1"_s, DbxTipi::WideString},
        {u"OEM2"_s, DbxTipi::WideString},
        {u"OEM3"_s, DbxTipi::WideString},
        {u"OEM4"_s, DbxTipi::WideString},
        {u"STOK_STOKNO"_s, DbxTipi::Int32},
        {u"URETICIKODU"_s, DbxTipi::WideString},
        {u"DIGERADI"_s, DbxTipi::WideString},
        {u"DPKOD"_s, DbxTipi::WideString},
        {u"MARKA"_s, DbxTipi::WideString},
        {u"MODEL"_s, DbxTipi::WideString},
        {u"ANAGRUP"_s, DbxTipi::WideString},
        {u"OZELKOD"_s, DbxTipi::WideString},
        {u"PKOD"_s, DbxTipi::WideString},
        {u"DURUM"_s, DbxTipi::Int32},
        {u"KALAN"_s, DbxTipi::Double},
    });
    // The inner joins drop a line whose stock or account row is missing. Users and the four OEM
    // slots are left joins, matched by sira 1 to 4, and a missing user's name becomes an empty
    // string. Rows come in sirano order.
    VtKomutu &k = vt.sorgula(
        "SELECT p.sec, p.tarih, p.sirano, p.carino, p.aktar, p.stokno, p.barkod, s.finishkod,"
        " s.oemno, p.stokadi, p.miktar, p.birimfiyat, p.indirimorani1, p.indirimorani2,"
        " p.indirimorani3, p.kdv, p.kur, p.kurtl, p.verenid, p.teslimid, p.kargoid,"
        " COALESCE(u.adi, '') AS veren, c.carikod, c.cariadi, o1.oemno AS oem1,"
        " o2.oemno AS oem2, o3.oemno AS oem3, o4.oemno AS oem4,"
        " s.ureticikodu, s.digeradi, s.dpkod, s.marka, s.model, s.anagrup, s.ozelkod, s.pkod,"
        " s.durum, s.kalan"
        " FROM sepet p"
        " JOIN stoklar s ON s.stokno = p.stokno"
        " JOIN cariler c ON c.carino = p.carino"
        " LEFT JOIN kullanicilar u ON u.sirano = p.verenid"
        " LEFT JOIN stok_oemleri o1 ON o1.stokno = p.stokno AND o1.sira = 1"
        " LEFT JOIN stok_oemleri o2 ON o2.stokno = p.stokno AND o2.sira = 2"
        " LEFT JOIN stok_oemleri o3 ON o3.stokno = p.stokno AND o3.sira = 3"
        " LEFT JOIN stok_oemleri o4 ON o4.stokno = p.stokno AND o4.sira = 4"
        " WHERE p.carino = ? ORDER BY p.sirano",
        qint64(carino));
    while (k.sonraki()) {
        // One timestamp feeds three columns: VERILISTARIHI, TARIH and the hh:mm SAAT text.
        const QDateTime tarih = vtZamani(k.metin("tarih"));
        const double miktar = k.ondalik("miktar");
        const double birim = k.ondalik("birimfiyat");
        const double oran = k.ondalik("indirimorani1");
        const double kdv = k.ondalik("kdv");
        // Only indirimorani1 enters the calculation; rates 2 and 3 are passed through as stored.
        // By the formulas in sepet.h, miktar 4, price 12.50, discount 10 and VAT 20 give TUTAR
        // 50.00, INDIRIMTUTAR 5.00, NETTUTAR 45.00, NETBIRIMFIYAT 11.25 and VERGITUTARI 9.00.
        const SatirTutarlari tutarlar = SatirTutarlariniHesapla(miktar, birim, oran, kdv);

        // SIPARISNO is 0 for every basket line, because the line belongs to no order yet.
        t.tamsayi(k.tamsayi("sec")).zaman(tarih).tamsayi(k.tamsayi("sirano")).tamsayi(0);
        t.tamsayi(k.tamsayi("carino")).zaman(tarih).tamsayi(k.tamsayi("aktar"));
        t.tamsayi(k.tamsayi("stokno")).metin(k.metin("barkod")).metin(k.metin("finishkod"));
        t.metin(k.metin("oemno")).metin(k.metin("stokadi"));
        t.ondalik(miktar).ondalik(birim).ondalik(tutarlar.tutar);
        t.ondalik(oran).ondalik(k.ondalik("indirimorani2")).ondalik(k.ondalik("indirimorani3"));
        // The KDV column is Int32, so the rate is rounded with lround: half away from zero, so 8.5
        // becomes 9.
        t.ondalik(tutarlar.indirimTutari).ondalik(tutarlar.netBirimFiyat).tamsayi(std::lround(kdv));
        t.ondalik(tutarlar.vergi)
            .ondalik(tutarlar.netTutar)
            .metin(k.metin("kur"))
            .ondalik(k.ondalik("kurtl"));
        t.tamsayi(k.tamsayi("verenid")).metin(tarih.toString(u"hh:mm"_s));
        // ACIKLAMA is always sent empty for basket lines.
        t.tamsayi(k.tamsayi("teslimid")).tamsayi(k.tamsayi("kargoid")).metin(QString());
        // IDNO and VERENSIRANO repeat sirano and verenid.
        t.tamsayi(k.tamsayi("sirano")).tamsayi(k.tamsayi("verenid"));
        for (const char *kolon : {"veren", "carikod", "cariadi", "oem1", "oem2", "oem3", "oem4"})
            t.metin(k.metin(kolon));
        t.tamsayi(k.tamsayi("stokno"));
        for (const char *kolon :
             {"ureticikodu", "digeradi", "dpkod", "marka", "model", "anagrup", "ozelkod", "pkod"})
            t.metin(k.metin(kolon));
        t.tamsayi(k.tamsayi("durum")).ondalik(k.ondalik("kalan"));
    }
    return t.bitir();
}

// sonuc becomes 1 only as the last step of the transaction; every refusal leaves by an exception
// instead.
int sepetEkle(Veritabani &vt, const SepetSatiri &s)
{
    int sonuc = 0;
    vt.islem([&] {
        satirDenetle(vt, "SepetEkle", s);
        // kalemBilgisi is asked for this account, so the price it returns is the account's. No
        // result means the stock cannot be sold and the call is refused.
        const std::optional<KalemBilgisi> kalem = kalemBilgisi(vt, s.carino, s.stokno);
        if (!kalem)
            throw MetotHatasi(u"SepetEkle: %1 numaralı stok bulunamadı"_s.arg(s.stokno));
        const auto [fiyat, indirim] = satirFiyati(s, *kalem);
        // A line of the same item (added meanwhile from another computer)
        // takes the quantity: one line per item, within the same range.
        const VtDeger onceki =
            vt.tekDeger("SELECT miktar FROM sepet WHERE carino = ? AND stokno = ?",
                        qint64(s.carino), qint64(s.stokno));
        // The sum is checked before the upsert adds it. For example, 999999.5 already in the
        // basket plus 1 gives 1000000.5, which is above the limit, so the call is refused and the
        // stored line is not touched.
        if (!std::holds_alternative<std::monostate>(onceki) &&
            !miktarUygun(vtOndalik(onceki) + s.miktar))
            miktarHatasi(QLatin1StringView("SepetEkle"));
        // ON CONFLICT needs a unique index on (carino, stokno). On conflict only miktar
        // accumulates. Price, discount, VAT, kampanya, verenid and tarih take the new call's
        // values, and the line is selected again (sec = 1).
        vt.degistir("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat,"
                    " indirimorani1, kdv, kampanya, verenid, tarih, sec)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"
                    " ON CONFLICT (carino, stokno) DO UPDATE SET"
                    " miktar = sepet.miktar + excluded.miktar, birimfiyat = excluded.birimfiyat,"
                    " indirimorani1 = excluded.indirimorani1, kdv = excluded.kdv,"
                    " kampanya = excluded.kampanya, verenid = excluded.verenid,"
                    " tarih = excluded.tarih, sec = 1",
                    qint64(s.carino), qint64(s.stokno), kalem->barkod, kalem->adi, s.miktar, fiyat,
                    indirim, kalem->kdv, qint64(kalem->kampanya), qint64(s.verenid), simdi());
        sonuc = 1;
    });
    return sonuc;
}

// The existing line's stock is used, never s.stokno, so an update cannot move a line to another
// item.
int sepetGuncelle(Veritabani &vt, const SepetSatiri &s, int sirano)
{
    int sonuc = 0;
    vt.islem([&] {
        satirDenetle(vt, "SepetGuncelle", s);
        // Filtering by carino as well as sirano makes another account's line look absent, so the
        // call returns 0 for it.
        const VtDeger stokno =
            vt.tekDeger("SELECT stokno FROM sepet WHERE sirano = ? AND carino = ?", qint64(sirano),
                        qint64(s.carino));
        if (std::holds_alternative<std::monostate>(stokno))
            return; // deleted meanwhile: the reload shows it
        const std::optional<KalemBilgisi> kalem =
            kalemBilgisi(vt, s.carino, static_cast<int>(vtTamsayi(stokno)));
        if (!kalem)
            throw MetotHatasi(u"SepetGuncelle: satırın stoku artık satışta değil"_s);
        const auto [fiyat, indirim] = satirFiyati(s, *kalem);
        sonuc =
            vt.degistir("UPDATE sepet SET miktar = ?, birimfiyat = ?, indirimorani1 = ?, kdv = ?,"
                        " verenid = ? WHERE sirano = ? AND carino = ?",
                        s.miktar, fiyat, indirim, kalem->kdv, qint64(s.verenid), qint64(sirano),
                        qint64(s.carino)) > 0
            ? 1
            : 0;
    });
    return sonuc;
}

// Also scoped by carino: a sirano of another account deletes nothing and returns 0.
int sepetSatirSil(Veritabani &vt, int carino, int sirano)
{
    return vt.degistir("DELETE FROM sepet WHERE sirano = ? AND carino = ?", qint64(sirano),
                       qint64(carino)) > 0
        ? 1
        : 0;
}

// Returns the row count narrowed to int. An empty basket gives 0.
int sepetHepsiniSil(Veritabani &vt, int carino)
{
    return static_cast<int>(vt.degistir("DELETE FROM sepet WHERE carino = ?", qint64(carino)));
}

// No account filter: finds the line of any account, and returns nullopt when no row has this
// sirano.
std::optional<int> sepetSatirininCarisi(Veritabani &vt, int sirano)
{
    const VtDeger carino = vt.tekDeger("SELECT carino FROM sepet WHERE sirano = ?", qint64(sirano));
    if (std::holds_alternative<std::monostate>(carino))
        return std::nullopt;
    return static_cast<int>(vtTamsayi(carino));
}

// Any non-zero secim is stored as 1. Nothing is returned, so a line that is missing or belongs to
// another account changes nothing without any sign of it.
void sepetSecimGuncelle(Veritabani &vt, int carino, int sirano, int secim)
{
    vt.degistir("UPDATE sepet SET sec = ? WHERE sirano = ? AND carino = ?",
                qint64(secim != 0 ? 1 : 0), qint64(sirano), qint64(carino));
}

namespace {

// Reads the columns by position, so sql must select the number first and the name second.
BellekTablo numaraliListe(Veritabani &vt, std::string_view sql)
{
    TabloYapici t({{u"NUMARA"_s, DbxTipi::Int32}, {u"ADI"_s, DbxTipi::WideString}});
    VtKomutu &k = vt.sorgula(sql);
    while (k.sonraki())
        t.tamsayi(k.tamsayi(0)).metin(k.metin(1));
    return t.bitir();
}

} // namespace

BellekTablo teslimSecenekleri(Veritabani &vt)
{
    // Ordered by sira, with numara breaking ties.
    return numaraliListe(vt, "SELECT numara, adi FROM teslim_secenekleri ORDER BY sira, numara");
}

BellekTablo kargoTurleri(Veritabani &vt)
{
    return numaraliListe(vt, "SELECT numara, adi FROM kargo_turleri ORDER BY sira, numara");
}

BellekTablo kargoFirmalari(Veritabani &vt, int kargoTuru)
{
    TabloYapici t({{u"SIRANO"_s, DbxTipi::Int32},
                   {u"ADI"_s, DbxTipi::WideString},
                   {u"UYARI"_s, DbxTipi::WideString},
                   {u"KARGOTURU"_s, DbxTipi::Int32}});
    // Only the carriers of the given type, in sirano order; an unknown type gives an empty table.
    VtKomutu &k = vt.sorgula("SELECT sirano, adi, uyari, kargo_turu FROM kargo_firmalari "
                             "WHERE kargo_turu = ? ORDER BY sirano",
                             qint64(kargoTuru));
    while (k.sonraki())
        t.tamsayi(k.tamsayi(0)).metin(k.metin(1)).metin(k.metin(2)).tamsayi(k.tamsayi(3));
    return t.bitir();
}

bool siparisKaydet(Veritabani &vt, const SiparisIstegi &i, int *idno)
{
    // Checked before the transaction opens, so an over-long note never touches the store.
    // QString::size counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts as two.
    if (i.aciklama.size() > siparisNotuEnCok)
        throw MetotHatasi(
            u"SiparisKaydet: açıklama en çok %1 karakter olabilir"_s.arg(siparisNotuEnCok));
    bool kaydedildi = false;
    kaliciIslem(vt, [&] {
        if (!varMi(vt, "SELECT carino FROM cariler WHERE carino = ?", i.carino))
            throw MetotHatasi(u"SiparisKaydet: %1 numaralı cari bulunamadı"_s.arg(i.carino));
        if (!varMi(vt, "SELECT sirano FROM kullanicilar WHERE sirano = ?", i.verenid))
            throw MetotHatasi(u"SiparisKaydet: %1 numaralı kullanıcı bulunamadı"_s.arg(i.verenid));
        if (!varMi(vt, "SELECT numara FROM teslim_secenekleri WHERE numara = ?", i.teslim))
            throw MetotHatasi(u"SiparisKaydet: %1 numaralı teslim seçeneği yok"_s.arg(i.teslim));
        // A carrier that does not exist and one of another shipping type get the same refusal.
        const VtDeger firmaTuru = vt.tekDeger(
            "SELECT kargo_turu FROM kargo_firmalari WHERE sirano = ?", qint64(i.kargoFirma));
        if (std::holds_alternative<std::monostate>(firmaTuru) ||
            vtTamsayi(firmaTuru) != i.kargoTuru)
            throw MetotHatasi(
                u"SiparisKaydet: %1 numaralı kargo firması %2 numaralı kargo türüne ait değil"_s
                    .arg(i.kargoFirma)
                    .arg(i.kargoTuru));

        // Deleting claims the lines: a second call, at once or later, finds
        // none left (on PostgreSQL it waits for the first to commit).
        struct Satir
        {
            // The field order matches the RETURNING column order. The brace initializer below
            // fills the fields by position, indices 0 to 13, so the two must change together.
            qint64 sirano, stokno;
            QString barkod, stokadi;
            double miktar, birim, oran1, oran2, oran3, kdv;
            qint64 kampanya, verenid;
            QString kur;
            double kurtl;
        };
        std::vector<Satir> satirlar;
        // RETURNING hands back the deleted rows in no promised order, which is why they are sorted
        // below.
        VtKomutu &k = vt.sorgula(
            "DELETE FROM sepet WHERE carino = ? AND sec = 1 RETURNING sirano, stokno, barkod,"
            " stokadi, miktar, birimfiyat, indirimorani1, indirimorani2, indirimorani3, kdv,"
            " kampanya, verenid, kur, kurtl",
            qint64(i.carino));
        while (k.sonraki()) {
            satirlar.push_back({k.tamsayi(0), k.tamsayi(1), k.metin(2), k.metin(3), k.ondalik(4),
                                k.ondalik(5), k.ondalik(6), k.ondalik(7), k.ondalik(8),
                                k.ondalik(9), k.tamsayi(10), k.tamsayi(11), k.metin(12),
                                k.ondalik(13)});
        }
        // No selected line means no order row is written, so no empty order is made; kaydedildi
        // stays false.
        if (satirlar.empty())
            return;
        // Lines kept before the ranges were checked do not become an order.
        for (const Satir &s : satirlar) {
            // A throw here undoes the whole transaction, the DELETE included, so the claimed lines
            // go back into the basket for the user to correct.
            if (!miktarUygun(s.miktar) || !fiyatUygun(s.birim))
                throw MetotHatasi(u"SiparisKaydet: sepette miktarı ya da fiyatı geçersiz bir "
                                  "satır var (%1); satırı düzeltin ya da silin"_s.arg(s.stokadi));
        }
        // Sorting by sirano gives the order's lines the same order the lines had in the basket.
        std::sort(satirlar.begin(), satirlar.end(),
                  [](const Satir &a, const Satir &b) { return a.sirano < b.sirano; });

        // RETURNING idno yields the new order's number without a second query.
        const qint64 yeni = vtTamsayi(vt.tekDeger(
            "INSERT INTO siparisler (carino, verenid, tarih, teslim_no, kargo_turu, kargo_firma,"
            " durum, verenin_notu) VALUES (?, ?, ?, ?, ?, ?, 2, ?) RETURNING idno",
            qint64(i.carino), qint64(i.verenid), simdi(), qint64(i.teslim), qint64(i.kargoTuru),
            qint64(i.kargoFirma), i.aciklama));
        for (const Satir &s : satirlar) {
            // A new line starts with nothing delivered, so kalan equals miktar. ilkfiyat keeps the
            // first price, because birimfiyat can later be changed by bakiyeFiyatDegistir.
            vt.degistir("INSERT INTO siparis_satirlari (idno, stokno, barkod, stokadi, miktar,"
                        " teslimedilen, kalan, birimfiyat, ilkfiyat, indirimorani1, indirimorani2,"
                        " indirimorani3, kdv, kampanya, verenid, kur, kurtl)"
                        " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        yeni, s.stokno, s.barkod, s.stokadi, s.miktar, s.miktar, s.birim, s.birim,
                        s.oran1, s.oran2, s.oran3, s.kdv, s.kampanya, s.verenid, s.kur, s.kurtl);
        }
        // idno may be null when the caller does not want the number.
        if (idno)
            *idno = static_cast<int>(yeni);
        kaydedildi = true;
    });
    return kaydedildi;
}
