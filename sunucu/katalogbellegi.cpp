/*
 * Keeps an in-memory, read-only copy of the stock catalogue and answers stock searches from it as
 * JSON. KatalogGoruntusu::oku runs a Yapici inside vt.okumaIslemi: it reads the item rows with
 * their OEM numbers and barcodes, assigns shared texts numbers, ranks items by code and builds two
 * sorted prefix indexes, one over code keys and one over description words. sec picks items from
 * those indexes in three groups, and secilenleriYaz turns the picked rows into column-wise JSON.
 * KatalogBellegi's watcher thread polls the catalogue version and swaps in a freshly read copy.
 * guncelGoruntu hands out a copy only while its version still matches the database.
 */
#include "sunucu/katalogbellegi.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include <QDebug>

#include "ortak/metin.h"
#include "remote/jsonyazici.h"
#include "remote/tablojson.h"

using namespace Qt::StringLiterals;
using Saat = std::chrono::steady_clock;

namespace {

// Counts the capacity, not the size, so the figure is the memory the vector has reserved.
template<class T> std::size_t boyut(const std::vector<T> &v)
{
    return v.capacity() * sizeof(T);
}

// Appends the decimal digits of deger. 24 bytes cover any qint64, which needs at most 20
// characters with its sign.
void tamsayiYaz(std::string &hedef, qint64 deger)
{
    char tampon[24];
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger);
    hedef.append(tampon, son);
}

// The view points into b, so callers keep the QByteArray in a named local for as long as the view
// is used.
std::string_view utf8(const QByteArray &b)
{
    return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
}

// How many rows ahead a row's items are fetched into the cache.
constexpr std::size_t onceden = 16;

// Sets of items as bitmaps, one per search word; reused by a thread's searches.
struct Bitler
{
    std::vector<std::uint64_t> kelimeler;
    // Allocates n / 64 + 1 words, so every index from 0 to n fits; for example n = 128 gives 3
    // words.
    void sifirla(std::size_t n) { kelimeler.assign(n / 64 + 1, 0); }
    void koy(std::uint32_t i) { kelimeler[i / 64] |= std::uint64_t(1) << (i % 64); }
    bool var(std::uint32_t i) const { return kelimeler[i / 64] >> (i % 64) & 1; }
};

} // namespace

// --- the arrays ---

std::uint32_t KatalogGoruntusu::Metinler::ekle(std::string_view metin)
{
    // The pool is addressed with 32-bit offsets, so the append is refused before any pool offset
    // could exceed what fits in uint32.
    if (havuz.size() + metin.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("katalog metinleri 4 GB sınırını aşıyor");
    havuz.append(metin);
    // The pool's size after the append is recorded as this text's boundary, and the new text's
    // number is the last index.
    bas.push_back(static_cast<std::uint32_t>(havuz.size()));
    return static_cast<std::uint32_t>(sayi() - 1);
}

std::size_t KatalogGoruntusu::Metinler::bellek() const
{
    return havuz.capacity() + boyut(bas);
}

// Returns a half-open range [alt, a) of key numbers. The first search finds the first key not less
// than onek, and the second advances over the contiguous run of keys that start with it. For
// example, with keys AB, ABC, ABD and B and onek AB, the range is [0, 3). An empty index gives {0,
// 0}.
std::pair<std::size_t, std::size_t>
KatalogGoruntusu::Dizin::onekAraligi(std::string_view onek) const
{
    // Keys are UTF-8, which has no 0xFF byte: those beginning with onek sort
    // from onek up to onek followed by 0xFF.
    const auto anahtar = [this](std::size_t i) { return anahtarlar[i]; };
    std::size_t alt = 0, ust = anahtarlar.sayi();
    std::size_t a = alt, b = ust;
    while (a < b) {
        const std::size_t o = a + (b - a) / 2;
        if (anahtar(o) < onek)
            a = o + 1;
        else
            b = o;
    }
    alt = a;
    // The second search starts at alt and only narrows the upper end, so it never moves back
    // before the first match.
    b = ust;
    while (a < b) {
        const std::size_t o = a + (b - a) / 2;
        if (anahtar(o).starts_with(onek))
            a = o + 1;
        else
            b = o;
    }
    return {alt, a};
}

std::size_t KatalogGoruntusu::Dizin::bellek() const
{
    return anahtarlar.bellek() + boyut(ilk) + boyut(kalemler) + boyut(kaynaklar);
}

std::size_t KatalogGoruntusu::bellek() const
{
    std::size_t b = boyut(kalemler_) + kendiMetinleri_.capacity() + dovizler_.bellek() +
        anahtarlar_.bellek() + kelimeler_.bellek();
    for (const Metinler &m : ortakMetinler_)
        b += m.bellek();
    return b;
}

// Shared texts are looked up by the item's number in that column. Own texts are slices of
// kendiMetinleri_, where kendiSon holds end offsets relative to kendiBas. For example, with
// kendiBas = 100, kendiSon[0] = 5 and kendiSon[1] = 12, text 1 is the 7 bytes starting at 105.
// Texts are kept in JSON form, quotes included.
std::string_view KatalogGoruntusu::metin(const Kalem &k, int m) const
{
    if (m >= kendiSayisi)
        return ortakMetinler_[m - kendiSayisi][k.ortak[m - kendiSayisi]];
    const std::uint32_t bas = k.kendiBas + (m == 0 ? 0u : k.kendiSon[m - 1]);
    return std::string_view(kendiMetinleri_).substr(bas, k.kendiBas + k.kendiSon[m] - bas);
}

// --- reading the catalogue ---

class KatalogGoruntusu::Yapici
{
public:
    Yapici(KatalogGoruntusu &g, const std::atomic<bool> *dur)
        : g_(g)
        , dur_(dur)
    {
        // Number 0 of every shared column is the empty text.
        for (Metinler &m : g_.ortakMetinler_)
            m.ekle("\"\"");
        // The currency texts also reserve number 0 for the empty JSON string.
        g_.dovizler_.ekle("\"\"");
    }

    // Order matters. siraVer needs kodlar_ from kalemleriOku, and each later step frees the
    // temporary state it has consumed.
    void oku(Veritabani &vt)
    {
        g_.surum_ = katalogSurumu(vt);
        tanimlariYaz();
        kalemleriOku(vt);
        siraVer();
        anahtarDizini();
        kelimeDizini();
    }

private:
    // A key of an item before the sort: its bytes in anahtarHavuzu_.
    struct Anahtar
    {
        // Packing the bytes into an integer makes integer comparison follow byte order over the
        // first 8 bytes, zero-padded. For example, "AB" becomes 0x4142000000000000. Ties fall
        // through to the full text comparison.
        std::uint64_t onek; // the first 8 bytes, big-endian: most comparisons end here
        std::uint32_t yer;
        std::uint32_t kalem;
        // Capped at 0xFFFF, so only the first 65535 bytes of a longer key are stored.
        std::uint16_t uzunluk;
        KodKaynagi kaynak;
    };
    using Sozluk = std::unordered_map<std::string, std::uint32_t>;

    std::string_view anahtarMetni(const Anahtar &a) const
    {
        return std::string_view(anahtarHavuzu_).substr(a.yer, a.uzunluk);
    }

    // tanimlar_ ends up as {"table":[...] with the object left open. Each kolonBasi_ entry is
    // ,"name":[, ready for secilenleriYaz to append one column's values and its ] after it.
    void tanimlariYaz()
    {
        const BellekTablo bos = bosStokTablosu();
        JsonYazici y;
        y.nesneBasla().anahtar("table").diziBasla();
        for (int k = 0; k < bos.kolonSayisi(); ++k)
            kolonTanimiYaz(y, bos.kolon(k), k);
        y.diziBitir();
        g_.tanimlar_ = y.al();
        for (int k = 0; k < bos.kolonSayisi(); ++k) {
            std::string bas = ",";
            JsonYazici::kacisliEkle(bas, bos.kolon(k).ad);
            g_.kolonBasi_.push_back(bas + ":[");
        }
    }

    // A text in its JSON form, in tampon_.
    std::string_view json(const QString &metin)
    {
        // The returned view stays valid only until the next call, because tampon_ is reused.
        tampon_.clear();
        JsonYazici::kacisliEkle(tampon_, metin);
        return tampon_;
    }

    // A shared text's number: each distinct one is kept once.
    std::uint32_t ortakMetin(Metinler &metinler, Sozluk &bilinen, const QString &metin)
    {
        // An empty text maps to 0 without a lookup. A text already seen returns its earlier
        // number, so equal descriptions share one number.
        if (metin.isEmpty())
            return 0;
        const auto [yer, yeni] = bilinen.try_emplace(std::string(json(metin)), 0);
        if (yeni)
            yer->second = metinler.ekle(tampon_);
        return yer->second;
    }

    // kendiBas is set only when m is 0, and each call extends the item's slice. Callers must
    // therefore start with m = 0 and go in ascending m, or metin would cut the wrong bytes.
    void kendiMetni(Kalem &k, int m, const QString &metin)
    {
        std::string &havuz = g_.kendiMetinleri_;
        if (m == 0)
            k.kendiBas = static_cast<std::uint32_t>(havuz.size());
        if (metin.isEmpty())
            havuz += "\"\"";
        else
            havuz += json(metin);
        const std::size_t son = havuz.size() - k.kendiBas;
        // kendiSon is 16-bit, so all of an item's own texts together may take at most 65535 bytes.
        if (son > 0xFFFF || havuz.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("katalogda bir kalemin kodları çok uzun");
        k.kendiSon[m] = static_cast<std::uint16_t>(son);
    }

    void anahtarEkle(std::uint32_t kalem, const QString &kod, KodKaynagi kaynak)
    {
        const QString a = kodAnahtari(kod);
        // kalemAnahtarlari_ holds the keys already added for the current item. An item is
        // therefore listed once per key, under the first source that gave it, in the order code,
        // maker code, OEM number, OEM list, barcode.
        if (a.isEmpty() || kalemAnahtarlari_.contains(a))
            return;
        kalemAnahtarlari_.append(a);
        const QByteArray b = a.toUtf8();
        Anahtar g {0, static_cast<std::uint32_t>(anahtarHavuzu_.size()), kalem,
                   static_cast<std::uint16_t>(std::min<qsizetype>(b.size(), 0xFFFF)), kaynak};
        for (qsizetype i = 0; i < 8; ++i)
            g.onek = g.onek << 8 | (i < b.size() ? static_cast<unsigned char>(b[i]) : 0u);
        anahtarHavuzu_.append(b.constData(), g.uzunluk);
        anahtarlar_.push_back(g);
    }

    void kalemleriOku(Veritabani &vt)
    {
        // The queries run side by side, merged by stock number, as
        // katalogDiziniKur reads them: the item's codes, then its OEM numbers
        // and barcodes in order.
        VtKomutu &s = vt.sorgula(
            "SELECT stokno, finishkod, ureticikodu, oemno, adi, digeradi, dpkod, pkod, birim,"
            " marka, model, anagrup, ozelkod, kalan, kdv, fiyat, maliyet, maliyet_doviz, yeni,"
            " kampanya, kampanya_fiyati, uretici, durum, aktif FROM stoklar ORDER BY stokno");
        VtKomutu &oem = vt.sorgula("SELECT stokno, sira, oemno FROM stok_oemleri"
                                   " ORDER BY stokno, sira");
        VtKomutu &barkod = vt.sorgula("SELECT stokno, barkodno, barkod FROM barkodlar"
                                      " ORDER BY stokno, barkodno");
        // A merge join: the side queries are stepped alongside the main one, and rows whose stokno
        // is below the current item's are skipped. This relies on all three being ordered by
        // stokno.
        bool oemVar = oem.sonraki();
        bool barkodVar = barkod.sonraki();
        QString oemler[4];
        while (s.sonraki()) {
            const auto kalem = static_cast<std::uint32_t>(g_.kalemler_.size());
            // The stop flag is checked every 4096 items. Throwing unwinds the whole read, and no
            // copy is produced.
            if (dur_ && kalem % 4096 == 0 && dur_->load())
                throw KatalogOkumasiKesildi();
            Kalem k {};
            k.stokno = s.tamsayi(0);
            const QString kod = s.metin(1), ureticiKodu = s.metin(2), oemNo = s.metin(3),
                          adi = s.metin(4);
            kodlar_.push_back(kod);
            // Columns 4 to 12: ADI .. OZELKOD, in the order of the shared texts.
            for (int m = mAdi; m < metinSayisi; ++m) {
                const int o = m - kendiSayisi;
                k.ortak[o] =
                    ortakMetin(g_.ortakMetinler_[o], bilinen_[o], m == mAdi ? adi : s.metin(4 + o));
            }
            kelimeleriEkle(kalem, k.ortak[mAdi - kendiSayisi], adi);
            k.kalan = s.ondalik(13);
            k.kdv = s.ondalik(14);
            k.fiyat = s.ondalik(15);
            k.maliyet = s.ondalik(16);
            k.doviz = ortakMetin(g_.dovizler_, dovizler_, s.metin(17));
            k.yeni = static_cast<qint32>(s.tamsayi(18));
            k.kampanya = static_cast<qint32>(s.tamsayi(19));
            k.kampanyaFiyati = s.ondalik(20);
            // Makers get dense numbers from 0 in first-seen order. The size is taken before the
            // insert, so a new maker receives the next free number.
            k.uretici =
                g_.ureticiNo_
                    .try_emplace(s.metin(21), static_cast<std::uint32_t>(g_.ureticiNo_.size()))
                    .first->second;
            k.durum = static_cast<qint32>(s.tamsayi(22));
            k.aktif = s.tamsayi(23) == 1;

            kalemAnahtarlari_.clear();
            anahtarEkle(kalem, kod, KodKaynagi::Kod);
            anahtarEkle(kalem, ureticiKodu, KodKaynagi::UreticiKodu);
            anahtarEkle(kalem, oemNo, KodKaynagi::OemNo);
            for (QString &o : oemler)
                o.clear();
            while (oemVar && oem.tamsayi(0) < k.stokno)
                oemVar = oem.sonraki();
            // Only positions 1 to 4 fill the displayed OEM columns, but every OEM row still
            // becomes a search key.
            for (; oemVar && oem.tamsayi(0) == k.stokno; oemVar = oem.sonraki()) {
                const QString o = oem.metin(2);
                const qint64 sira = oem.tamsayi(1);
                if (sira >= 1 && sira <= 4)
                    oemler[sira - 1] = o;
                anahtarEkle(kalem, o, KodKaynagi::Oem);
            }
            // The item's own barcode is its first.
            while (barkodVar && barkod.tamsayi(0) < k.stokno)
                barkodVar = barkod.sonraki();
            QString ilkBarkod;
            for (; barkodVar && barkod.tamsayi(0) == k.stokno; barkodVar = barkod.sonraki()) {
                const QString b = barkod.metin(2);
                // The first barcode row in barkodno order supplies the displayed barcode and its
                // number.
                if (k.barkodNo == 0) {
                    k.barkodNo = barkod.tamsayi(1);
                    ilkBarkod = b;
                }
                anahtarEkle(kalem, b, KodKaynagi::Barkod);
            }
            kendiMetni(k, mBarkod, ilkBarkod);
            kendiMetni(k, mKod, kod);
            for (int i = 0; i < 4; ++i)
                kendiMetni(k, mOem1 + i, oemler[i]);
            kendiMetni(k, mUreticiKodu, ureticiKodu);
            kendiMetni(k, mOemNo, oemNo);
            g_.kalemler_.push_back(k);
        }
        // The side queries are stepped through to their end before the maps used only during
        // reading are released.
        while (oemVar)
            oemVar = oem.sonraki();
        while (barkodVar)
            barkodVar = barkod.sonraki();
        for (Sozluk &b : bilinen_)
            b = {};
        dovizler_ = {};
    }

    // kelimeKalemleri_ lists stay ascending because items arrive in increasing index order.
    void kelimeleriEkle(std::uint32_t kalem, std::uint32_t adiNo, const QString &adi)
    {
        // Descriptions repeat: the words of one are found once.
        if (adiNo >= adKelimeleri_.size()) {
            adKelimeleri_.resize(adiNo + 1);
            for (const QString &k : aramaKelimeleri(adi)) {
                const QByteArray b = k.toUtf8();
                const auto [yer, yeni] =
                    kelimeNo_.try_emplace(std::string(b.constData(), std::size_t(b.size())),
                                          static_cast<std::uint32_t>(kelimeKalemleri_.size()));
                if (yeni)
                    kelimeKalemleri_.emplace_back();
                adKelimeleri_[adiNo].push_back(yer->second);
            }
        }
        for (const std::uint32_t k : adKelimeleri_[adiNo])
            kelimeKalemleri_[k].push_back(kalem);
    }

    // Each item's place in the order of codes, as the search sorts a group.
    void siraVer()
    {
        std::vector<std::uint32_t> kalemler(g_.kalemler_.size());
        for (std::uint32_t i = 0; i < kalemler.size(); ++i)
            kalemler[i] = i;
        std::sort(kalemler.begin(), kalemler.end(), [this](std::uint32_t a, std::uint32_t b) {
            if (const int k = kodlar_[a].compare(kodlar_[b]); k != 0)
                return k < 0;
            return g_.kalemler_[a].stokno < g_.kalemler_[b].stokno;
        });
        for (std::uint32_t s = 0; s < kalemler.size(); ++s)
            g_.kalemler_[kalemler[s]].sira = s;
        kodlar_ = {};
    }

    // Entries are sorted by key, then by item, so each key's items are ascending, as
    // kelimeEslesmeleri's binary searches require.
    void anahtarDizini()
    {
        std::sort(anahtarlar_.begin(), anahtarlar_.end(),
                  [this](const Anahtar &a, const Anahtar &b) {
                      if (a.onek != b.onek)
                          return a.onek < b.onek;
                      const int k = anahtarMetni(a).compare(anahtarMetni(b));
                      return k != 0 ? k < 0 : a.kalem < b.kalem;
                  });
        Dizin &d = g_.anahtarlar_;
        d.kalemler.reserve(anahtarlar_.size());
        d.kaynaklar.reserve(anahtarlar_.size());
        for (std::size_t i = 0; i < anahtarlar_.size(); ++i) {
            const std::string_view a = anahtarMetni(anahtarlar_[i]);
            // A distinct key is appended once. Its entries' running end is pushed into ilk when
            // the next key starts, and after the last entry. Searches read key j's entries as
            // ilk[j] to ilk[j + 1].
            if (i == 0 || a != anahtarMetni(anahtarlar_[i - 1])) {
                if (i > 0)
                    d.ilk.push_back(static_cast<std::uint32_t>(i));
                d.anahtarlar.ekle(a);
            }
            d.kalemler.push_back(anahtarlar_[i].kalem);
            d.kaynaklar.push_back(anahtarlar_[i].kaynak);
        }
        if (!anahtarlar_.empty())
            d.ilk.push_back(static_cast<std::uint32_t>(anahtarlar_.size()));
        anahtarlar_ = {};
        anahtarHavuzu_ = {};
    }

    void kelimeDizini()
    {
        // The views point into kelimeNo_'s keys, which stay alive as a member while they are
        // copied into the index.
        std::vector<std::pair<std::string_view, std::uint32_t>> sirali(kelimeNo_.begin(),
                                                                       kelimeNo_.end());
        std::sort(sirali.begin(), sirali.end());
        Dizin &d = g_.kelimeler_;
        std::size_t toplam = 0;
        for (const auto &l : kelimeKalemleri_)
            toplam += l.size();
        d.kalemler.reserve(toplam);
        for (const auto &[kelime, no] : sirali) {
            d.anahtarlar.ekle(kelime);
            d.kalemler.insert(d.kalemler.end(), kelimeKalemleri_[no].begin(),
                              kelimeKalemleri_[no].end());
            // Same end-offset layout as the code index. Each word's item list is copied whole, in
            // ascending item order.
            d.ilk.push_back(static_cast<std::uint32_t>(d.kalemler.size()));
        }
    }

    KatalogGoruntusu &g_;
    const std::atomic<bool> *dur_;
    Sozluk bilinen_[ortakSayisi], dovizler_;
    std::string tampon_;
    std::vector<QString> kodlar_; // FINISHKOD by item, for the order
    QStringList kalemAnahtarlari_; // the keys of the item being read
    std::vector<Anahtar> anahtarlar_;
    std::string anahtarHavuzu_;
    std::unordered_map<std::string, std::uint32_t> kelimeNo_;
    std::vector<std::vector<std::uint32_t>> kelimeKalemleri_; // by word, ascending
    std::vector<std::vector<std::uint32_t>> adKelimeleri_; // by description, its words
};

// The copy is built completely before it is returned as const. If reading throws, no copy is
// returned.
std::unique_ptr<const KatalogGoruntusu> KatalogGoruntusu::oku(Veritabani &vt,
                                                              const std::atomic<bool> *dur)
{
    std::unique_ptr<KatalogGoruntusu> g(new KatalogGoruntusu);
    vt.okumaIslemi([&] { Yapici(*g, dur).oku(vt); });
    return g;
}

// --- searching ---

template<class F>
void KatalogGoruntusu::kelimeEslesmeleri(const QStringList &kelimeler, F &&her) const
{
    // Each word stands for the items of the words it begins: the lists of a
    // range of keys, each ascending. The word with the fewest entries leads;
    // the others are looked up, in their list when they have one key, else
    // in a bitmap of their items.
    struct Kume
    {
        std::size_t bas, son; // entries in kelimeler_.kalemler
        bool tekAnahtar;
        Bitler *bitler;
    };
    // One reusable bitmap per word slot, per thread. They are reset before use.
    thread_local Bitler bitlerler[6];
    std::vector<Kume> kumeler;
    for (const QString &k : kelimeler) {
        const QByteArray b = k.toUtf8();
        const auto [ilk, son] = kelimeler_.onekAraligi(utf8(b));
        // A word that begins no key means no item can match every word, so her is never called.
        if (ilk == son)
            return;
        // A range of more than one key concatenates several ascending lists, which together are
        // neither ascending nor free of repeats. Such ranges get a bitmap, and only single-key
        // ranges are binary-searched.
        kumeler.push_back({kelimeler_.ilk[ilk], kelimeler_.ilk[son], son - ilk == 1, nullptr});
    }
    std::sort(kumeler.begin(), kumeler.end(),
              [](const Kume &a, const Kume &b) { return a.son - a.bas < b.son - b.bas; });
    const std::uint32_t *const kalemler = kelimeler_.kalemler.data();
    for (std::size_t i = 0; i < kumeler.size(); ++i) {
        Kume &k = kumeler[i];
        if (k.tekAnahtar)
            continue;
        k.bitler = &bitlerler[i];
        // The leading set gets a bitmap too when it spans several keys, so its items are then
        // walked once each and in ascending order.
        k.bitler->sifirla(kalemler_.size());
        for (std::size_t e = k.bas; e < k.son; ++e)
            k.bitler->koy(kalemler[e]);
    }
    std::vector<std::size_t> konum(kumeler.size());
    for (std::size_t i = 0; i < kumeler.size(); ++i)
        konum[i] = kumeler[i].bas;
    const auto hepsinde = [&](std::uint32_t kalem) {
        for (std::size_t i = 1; i < kumeler.size(); ++i) {
            const Kume &k = kumeler[i];
            if (k.bitler) {
                if (!k.bitler->var(kalem))
                    return false;
                continue;
            }
            // Candidates come in ascending order, so each list's cursor only moves forward, and
            // the next lower_bound starts where the last one stopped.
            const std::uint32_t *p = std::lower_bound(kalemler + konum[i], kalemler + k.son, kalem);
            konum[i] = std::size_t(p - kalemler);
            if (p == kalemler + k.son || *p != kalem)
                return false;
        }
        return true;
    };
    const Kume &onde = kumeler.front();
    if (!onde.bitler) {
        for (std::size_t e = onde.bas; e < onde.son; ++e) {
            // her returning false ends the whole search; sec uses this when the cap is reached.
            if (hepsinde(kalemler[e]) && !her(kalemler[e]))
                return;
        }
        return;
    }
    const std::vector<std::uint64_t> &kelime = onde.bitler->kelimeler;
    for (std::size_t w = 0; w < kelime.size(); ++w) {
        // bit &= bit - 1 clears the lowest set bit. For example, in word 2 with bit 5 set, the
        // item is 2 * 64 + 5 = 133.
        for (std::uint64_t bit = kelime[w]; bit != 0; bit &= bit - 1) {
            const auto kalem = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bit));
            if (hepsinde(kalem) && !her(kalem))
                return;
        }
    }
}

std::vector<SecilenStok> KatalogGoruntusu::sec(const AramaIstegi &istek) const
{
    // Chosen as stokAra chooses in the store: exact code keys, code prefixes,
    // descriptions; each item once, in its first group; inactive items count
    // towards the cap and are left out at the end.
    std::vector<SecilenStok> secilen;
    if (!istek.aranir)
        return secilen;
    // Marks items already chosen, so an item stays in the first group that found it.
    thread_local Bitler alindi;
    alindi.sifirla(kalemler_.size());
    const auto ekle = [&](std::uint32_t kalem, std::uint8_t grup, KodKaynagi kaynak,
                          std::uint32_t anahtar) {
        // Returns false only once the cap is reached. An item already chosen still returns true,
        // so the search goes on.
        if (secilen.size() >= std::size_t(stokAramaSiniri))
            return false;
        if (!alindi.var(kalem)) {
            alindi.koy(kalem);
            secilen.push_back({kalem, grup, kaynak, anahtar});
        }
        return true;
    };

    const QByteArray anahtarUtf8 = istek.anahtar.toUtf8();
    const Dizin &d = anahtarlar_;
    const auto [ilk, son] = d.onekAraligi(utf8(anahtarUtf8));
    std::size_t onekBasi = ilk;
    // The range starts at the first key not less than the search key, so an exact match can only
    // be at ilk.
    if (ilk < son && d.anahtarlar[ilk] == utf8(anahtarUtf8)) {
        for (std::size_t e = d.ilk[ilk]; e < d.ilk[ilk + 1]; ++e)
            ekle(d.kalemler[e], 0, d.kaynaklar[e], std::uint32_t(ilk));
        ++onekBasi;
    }
    // The first entries of the prefix in key order, by stock number.
    struct Onek
    {
        std::uint32_t kalem, anahtar;
        KodKaynagi kaynak;
    };
    std::vector<Onek> onekler;
    for (std::size_t a = onekBasi; a < son && onekler.size() < std::size_t(anahtarOnekSiniri);
         ++a) {
        for (std::size_t e = d.ilk[a];
             e < d.ilk[a + 1] && onekler.size() < std::size_t(anahtarOnekSiniri); ++e)
            onekler.push_back({d.kalemler[e], std::uint32_t(a), d.kaynaklar[e]});
    }
    // Item indices follow stokno order, because items were read ordered by stokno. A stable sort
    // keeps key order among one item's entries, so the first key seen for it wins in ekle.
    std::stable_sort(onekler.begin(), onekler.end(),
                     [](const Onek &a, const Onek &b) { return a.kalem < b.kalem; });
    for (const Onek &o : onekler) {
        if (!ekle(o.kalem, 1, o.kaynak, o.anahtar))
            break;
    }
    if (!istek.kelimeler.isEmpty() && secilen.size() < std::size_t(stokAramaSiniri))
        kelimeEslesmeleri(istek.kelimeler, [&](std::uint32_t kalem) {
            return ekle(kalem, 2, KodKaynagi::Aciklama, yokAnahtar);
        });

    // Each item read once (fetched ahead: they are spread over the whole
    // catalogue), then sorted on what was read.
    std::vector<std::pair<std::uint64_t, SecilenStok>> sirali;
    sirali.reserve(secilen.size());
    for (std::size_t i = 0; i < secilen.size(); ++i) {
        if (i + onceden < secilen.size())
            __builtin_prefetch(&kalemler_[secilen[i + onceden].kalem]);
        const Kalem &k = kalemler_[secilen[i].kalem];
        if (k.aktif)
            sirali.emplace_back(std::uint64_t(secilen[i].grup) << 32 | k.sira, secilen[i]);
    }
    std::sort(sirali.begin(), sirali.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    secilen.clear();
    for (const auto &[sira, s] : sirali)
        secilen.push_back(s);
    return secilen;
}

// --- the reply ---

std::string KatalogGoruntusu::stokAra(Veritabani &vt, const QString &metin, int carino,
                                      bool personel) const
{
    // As the store: a short text finds nothing, then the account must exist.
    std::string json;
    // Returns before any database call, writing the empty table.
    if (metin.trimmed().size() < stokAramaEnAzHarf) {
        secilenleriYaz(json, {}, {}, personel, nullptr);
        return json;
    }
    const CariIndirimleri indirimler = cariIndirimleri(vt, carino);
    const AramaIstegi istek = aramaIstegi(metin);
    const std::vector<SecilenStok> satirlar = sec(istek);
    std::optional<AcikSiparisler> acik;
    // Open order quantities are queried only for staff, and only for the stock numbers actually
    // returned.
    if (personel && !satirlar.empty()) {
        std::vector<qint64> stoknolar;
        stoknolar.reserve(satirlar.size());
        for (const SecilenStok &s : satirlar)
            stoknolar.push_back(kalemler_[s.kalem].stokno);
        acik = acikSiparisler(vt, stoknolar);
    }
    secilenleriYaz(json, satirlar, indirimler, personel, acik ? &*acik : nullptr);
    return json;
}

void KatalogGoruntusu::secilenleriYaz(std::string &hedef, std::span<const SecilenStok> satirlar,
                                      const CariIndirimleri &indirimler, bool personel,
                                      const AcikSiparisler *acik) const
{
    // NaN marks a maker without its own rate, so the account's general rate applies. Rates for
    // makers absent from the catalogue are ignored.
    std::vector<double> markaOrani(ureticiNo_.size(), std::nan(""));
    for (const auto &[uretici, oran] : indirimler.markalar) {
        if (const auto u = ureticiNo_.find(uretici); u != ureticiNo_.end())
            markaOrani[u->second] = oran;
    }
    const auto acikMiktar = [acik](bool alinan, qint64 stokno) {
        if (!acik)
            return 0.0;
        const auto &m = alinan ? acik->alinan : acik->verilen;
        const auto b = m.find(stokno);
        return b == m.end() ? 0.0 : b->second;
    };

    // Row by row, each column into its own part (an item is read once, while
    // it is in the cache); the parts are put together at the end.
    // The rows' items and texts are spread over the whole catalogue: they are
    // fetched a few rows ahead, in three steps (the item, then where its
    // texts are, then the shared texts), so that the waits overlap.
    const std::size_t n = satirlar.size();
    const auto kalemi = [&](std::size_t r) -> const Kalem & {
        return kalemler_[satirlar[r].kalem];
    };
    const auto kalemiGetir = [&](std::size_t r) {
        const char *p = reinterpret_cast<const char *>(&kalemi(r));
        // Touches each 64-byte line of the item.
        for (std::size_t b = 0; b < sizeof(Kalem); b += 64)
            __builtin_prefetch(p + b);
    };
    const auto yerleriniGetir = [&](std::size_t r) {
        const Kalem &k = kalemi(r);
        __builtin_prefetch(kendiMetinleri_.data() + k.kendiBas);
        __builtin_prefetch(kendiMetinleri_.data() +
                           std::min<std::size_t>(k.kendiBas + 64, kendiMetinleri_.size()));
        for (int o = 0; o < ortakSayisi; ++o)
            __builtin_prefetch(&ortakMetinler_[o].bas[k.ortak[o]]);
    };
    const auto ortaklariGetir = [&](std::size_t r) {
        const Kalem &k = kalemi(r);
        for (int o = 0; o < ortakSayisi; ++o)
            __builtin_prefetch(ortakMetinler_[o].havuz.data() + ortakMetinler_[o].bas[k.ortak[o]]);
    };
    // This primes the pipeline. Items are fetched 16 rows ahead, their text positions 8 ahead and
    // their shared texts 4 ahead, so each step reads data fetched by an earlier one.
    for (std::size_t r = 0; r < std::min(n, onceden); ++r)
        kalemiGetir(r);
    for (std::size_t r = 0; r < std::min(n, onceden / 2); ++r)
        yerleriniGetir(r);
    for (std::size_t r = 0; r < std::min(n, onceden / 4); ++r)
        ortaklariGetir(r);

    constexpr int kolonSayisi = 33;
    // Kept per thread and reused between calls. The contents are copied into hedef before
    // returning, so the next call can clear them.
    thread_local std::string parca[kolonSayisi];
    for (std::string &p : parca)
        p.clear();
    for (std::size_t r = 0; r < n; ++r) {
        if (r + onceden < n)
            kalemiGetir(r + onceden);
        if (r + onceden / 2 < n)
            yerleriniGetir(r + onceden / 2);
        if (r + onceden / 4 < n)
            ortaklariGetir(r + onceden / 4);
        const Kalem &k = kalemi(r);
        int kolon = 0;
        // Each call moves to the next column and puts a comma before every row but the first. The
        // call order must match the columns in kolonBasi_, and the assert checks the count of 33.
        const auto sonraki = [&]() -> std::string & {
            std::string &p = parca[kolon++];
            if (r)
                p += ',';
            return p;
        };
        const auto metinYaz = [&](int m) { sonraki() += metin(k, m); };
        const double marka = markaOrani[k.uretici];
        const HesapFiyati f = hesapFiyati(k.fiyat, k.kampanyaFiyati, k.kampanya,
                                          std::isnan(marka) ? indirimler.genel : marka, k.kdv);

        tamsayiYaz(sonraki(), k.stokno);
        for (const int m : std::initializer_list<int> {mBarkod, mKod, mOem1, mOem1 + 1, mOem1 + 2,
                                                       mOem1 + 3, mAdi, mUreticiKodu})
            metinYaz(m);
        tamsayiYaz(sonraki(), k.barkodNo);
        for (const int m : std::initializer_list<int> {mDigerAdi, mDpKod, mPKod, mOemNo, mBirim,
                                                       mMarka, mModel, mAnaGrup, mOzelKod})
            metinYaz(m);
        // Stock on hand is shown to staff only; dealers get 0.
        JsonYazici::ondalikEkle(sonraki(), personel ? k.kalan : 0.0);
        tamsayiYaz(sonraki(), std::lround(k.kdv));
        JsonYazici::ondalikEkle(sonraki(), acikMiktar(true, k.stokno));
        JsonYazici::ondalikEkle(sonraki(), acikMiktar(false, k.stokno));
        JsonYazici::ondalikEkle(sonraki(), k.fiyat);
        // The cost includes VAT and is written in its currency ("12.50 $");
        // dealers never see it.
        std::string &maliyet = sonraki();
        if (personel) {
            maliyet += '"';
            maliyet += QString::number(k.maliyet, 'f', 2).toLatin1().constData();
            maliyet += ' ';
            // Currency texts are stored JSON-quoted. Dropping the opening quote leaves the closing
            // one to end the literal, so 12.5 with "$" gives "12.50 $".
            maliyet += dovizler_[k.doviz].substr(1);
        } else {
            maliyet += "\"\"";
        }
        JsonYazici::ondalikEkle(sonraki(), f.fiyat);
        tamsayiYaz(sonraki(), k.yeni);
        tamsayiYaz(sonraki(), k.kampanya);
        JsonYazici::ondalikEkle(sonraki(), f.indirim);
        JsonYazici::ondalikEkle(sonraki(), f.net);
        JsonYazici::ondalikEkle(sonraki(), f.kdvDahil);
        tamsayiYaz(sonraki(), k.durum);
        // The code that brought the row, unless it is the item's own code.
        const SecilenStok &s = satirlar[r];
        std::string &eslesen = sonraki();
        if (s.anahtar == yokAnahtar || s.kaynak == KodKaynagi::Kod)
            eslesen += "\"\"";
        else
            JsonYazici::kacisliEkleUtf8(eslesen, eslesenAnahtar(s.anahtar));
        Q_ASSERT(kolon == kolonSayisi);
    }

    // The 1 covers the closing brace, and each column adds 1 for its ].
    std::size_t boy = tanimlar_.size() + 1;
    for (int k = 0; k < kolonSayisi; ++k)
        boy += kolonBasi_[std::size_t(k)].size() + parca[k].size() + 1;
    hedef.reserve(boy);
    hedef += tanimlar_;
    for (int k = 0; k < kolonSayisi; ++k) {
        hedef += kolonBasi_[std::size_t(k)];
        hedef += parca[k];
        hedef += ']';
    }
    hedef += '}';
}

// --- the server's copy ---

KatalogBellegi::KatalogBellegi(QString adres, std::chrono::milliseconds yoklama)
    : adres_(std::move(adres))
    , yoklama_(yoklama)
    , izleyici_([this] { izle(); })
{
}

// dur_ is set under the lock, so the watcher cannot check it and then start waiting after the
// wakeup has been sent. The same flag also stops a read in progress.
KatalogBellegi::~KatalogBellegi()
{
    {
        std::lock_guard kilit(kilit_);
        dur_ = true;
    }
    uyandir_.notify_all();
    izleyici_.join();
}

std::shared_ptr<const KatalogGoruntusu> KatalogBellegi::guncelGoruntu(Veritabani &vt) const
{
    std::shared_ptr<const KatalogGoruntusu> g = goruntu_.load();
    // A copy whose version differs from the database's is withheld, and callers get nullptr. Each
    // call runs one version query.
    return g && g->surum() == katalogSurumu(vt) ? g : nullptr;
}

void KatalogBellegi::izle()
{
    std::unique_ptr<Veritabani> vt;
    // -1 never matches a real version, so a change is not acted on at the first look that sees it.
    qint64 oncekiSurum = -1; // what the last look saw
    while (!dur_) {
        try {
            if (!vt)
                vt = veritabaniAc(adres_);
            const std::shared_ptr<const KatalogGoruntusu> mevcut = goruntu_.load();
            const qint64 surum = katalogSurumu(*vt);
            // A copy is read once a change has settled: a loader writing row
            // by row is not followed write by write.
            if (!mevcut || (surum != mevcut->surum() && surum == oncekiSurum)) {
                const auto bas = Saat::now();
                std::shared_ptr<const KatalogGoruntusu> yeni = KatalogGoruntusu::oku(*vt, &dur_);
                // Readers holding the old copy keep it until they release it.
                goruntu_.store(yeni);
                qInfo("katalog belleğe alındı: %zu kalem, sürüm %lld, %.0f MB, %.1f sn",
                      yeni->kalemSayisi(), static_cast<long long>(yeni->surum()),
                      double(yeni->bellek()) / (1 << 20),
                      std::chrono::duration<double>(Saat::now() - bas).count());
            }
            // Updated only when the look succeeded. A failed look leaves the previous value in
            // place.
            oncekiSurum = surum;
        } catch (const KatalogOkumasiKesildi &) {
            // Thrown only when dur_ was set during a read, so the thread ends.
            return;
        } catch (const std::exception &h) {
            // The copy in use stays; the next look tries again.
            qWarning("katalog belleğe alınamadı: %s", h.what());
            // The connection is dropped and reopened on the next look.
            vt.reset();
        }
        std::unique_lock kilit(kilit_);
        // Waits one polling interval, but returns at once when the destructor sets dur_.
        uyandir_.wait_for(kilit, yoklama_, [this] { return dur_.load(); });
    }
}
