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

template<class T> std::size_t boyut(const std::vector<T> &v)
{
    return v.capacity() * sizeof(T);
}

void tamsayiYaz(std::string &hedef, qint64 deger)
{
    char tampon[24];
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger);
    hedef.append(tampon, son);
}

std::string_view utf8(const QByteArray &b)
{
    return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
}

// Sets of items as bitmaps, one per search word; reused by a thread's searches.
struct Bitler
{
    std::vector<std::uint64_t> kelimeler;
    void sifirla(std::size_t n) { kelimeler.assign(n / 64 + 1, 0); }
    void koy(std::uint32_t i) { kelimeler[i / 64] |= std::uint64_t(1) << (i % 64); }
    bool var(std::uint32_t i) const { return kelimeler[i / 64] >> (i % 64) & 1; }
};

} // namespace

// --- the arrays ---

std::uint32_t KatalogGoruntusu::Metinler::ekle(std::string_view metin)
{
    if (havuz.size() + metin.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("katalog metinleri 4 GB sınırını aşıyor");
    havuz.append(metin);
    bas.push_back(static_cast<std::uint32_t>(havuz.size()));
    return static_cast<std::uint32_t>(sayi() - 1);
}

std::size_t KatalogGoruntusu::Metinler::bellek() const
{
    return havuz.capacity() + boyut(bas);
}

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
    std::size_t b = boyut(stokno_) + boyut(barkodNo_) + boyut(kalan_) + boyut(kdv_) +
        boyut(fiyat_) + boyut(maliyet_) + boyut(kampanyaFiyati_) + boyut(yeni_) + boyut(kampanya_) +
        boyut(durum_) + boyut(aktif_) + boyut(sira_) + boyut(uretici_) +
        maliyetDoviz_.degerler.bellek() + boyut(maliyetDoviz_.no) + anahtarlar_.bellek() +
        kelimeler_.bellek();
    for (const MetinKolonu &k : metinler_)
        b += k.degerler.bellek() + boyut(k.no);
    return b;
}

// --- reading the catalogue ---

class KatalogGoruntusu::Yapici
{
public:
    Yapici(KatalogGoruntusu &g, const std::atomic<bool> *dur)
        : g_(g)
        , dur_(dur)
    {
        // Columns whose values repeat keep each distinct value once.
        for (const Metin m :
             {mAdi, mDigerAdi, mDpKod, mPKod, mBirim, mMarka, mModel, mAnaGrup, mOzelKod})
            tekrarlar_[m] = true;
        for (MetinKolonu &k : g_.metinler_)
            k.degerler.ekle("\"\"");
        g_.maliyetDoviz_.degerler.ekle("\"\"");
    }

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
        std::uint64_t onek; // the first 8 bytes, big-endian: most comparisons end here
        std::uint32_t yer;
        std::uint32_t kalem;
        std::uint16_t uzunluk;
        KodKaynagi kaynak;
    };

    std::string_view anahtarMetni(const Anahtar &a) const
    {
        return std::string_view(anahtarHavuzu_).substr(a.yer, a.uzunluk);
    }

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

    // A value of a text column; with bilinen, each distinct value is kept once.
    void metinEkle(MetinKolonu &k, std::unordered_map<std::string, std::uint32_t> *bilinen,
                   const QString &metin)
    {
        if (metin.isEmpty()) {
            k.no.push_back(0);
            return;
        }
        tampon_.clear();
        JsonYazici::kacisliEkle(tampon_, metin);
        if (!bilinen) {
            k.no.push_back(k.degerler.ekle(tampon_));
            return;
        }
        const auto [yer, yeni] = bilinen->try_emplace(tampon_, 0);
        if (yeni)
            yer->second = k.degerler.ekle(tampon_);
        k.no.push_back(yer->second);
    }

    void metinEkle(Metin m, const QString &metin)
    {
        metinEkle(g_.metinler_[m], tekrarlar_[m] ? &bilinen_[m] : nullptr, metin);
    }

    void anahtarEkle(std::uint32_t kalem, const QString &kod, KodKaynagi kaynak)
    {
        const QString a = kodAnahtari(kod);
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
        bool oemVar = oem.sonraki();
        bool barkodVar = barkod.sonraki();
        QString oemler[4];
        while (s.sonraki()) {
            const auto kalem = static_cast<std::uint32_t>(g_.stokno_.size());
            if (dur_ && kalem % 4096 == 0 && dur_->load())
                throw KatalogOkumasiKesildi();
            const qint64 no = s.tamsayi(0);
            g_.stokno_.push_back(no);
            const QString kod = s.metin(1);
            kodlar_.push_back(kod);
            metinEkle(mKod, kod);
            const QString ureticiKodu = s.metin(2), oemNo = s.metin(3), adi = s.metin(4);
            metinEkle(mUreticiKodu, ureticiKodu);
            metinEkle(mOemNo, oemNo);
            metinEkle(mAdi, adi);
            kelimeleriEkle(kalem, adi);
            const std::pair<Metin, int> digerleri[] = {{mDigerAdi, 5}, {mDpKod, 6},   {mPKod, 7},
                                                       {mBirim, 8},    {mMarka, 9},   {mModel, 10},
                                                       {mAnaGrup, 11}, {mOzelKod, 12}};
            for (const auto &[m, k] : digerleri)
                metinEkle(m, s.metin(k));
            g_.kalan_.push_back(s.ondalik(13));
            g_.kdv_.push_back(s.ondalik(14));
            g_.fiyat_.push_back(s.ondalik(15));
            g_.maliyet_.push_back(s.ondalik(16));
            metinEkle(g_.maliyetDoviz_, &dovizler_, s.metin(17));
            g_.yeni_.push_back(static_cast<qint32>(s.tamsayi(18)));
            g_.kampanya_.push_back(static_cast<qint32>(s.tamsayi(19)));
            g_.kampanyaFiyati_.push_back(s.ondalik(20));
            const auto uretici =
                g_.ureticiNo_
                    .try_emplace(s.metin(21), static_cast<std::uint32_t>(g_.ureticiNo_.size()))
                    .first;
            g_.uretici_.push_back(uretici->second);
            g_.durum_.push_back(static_cast<qint32>(s.tamsayi(22)));
            g_.aktif_.push_back(s.tamsayi(23) == 1);

            kalemAnahtarlari_.clear();
            anahtarEkle(kalem, kod, KodKaynagi::Kod);
            anahtarEkle(kalem, ureticiKodu, KodKaynagi::UreticiKodu);
            anahtarEkle(kalem, oemNo, KodKaynagi::OemNo);
            for (QString &o : oemler)
                o.clear();
            while (oemVar && oem.tamsayi(0) < no)
                oemVar = oem.sonraki();
            for (; oemVar && oem.tamsayi(0) == no; oemVar = oem.sonraki()) {
                const QString o = oem.metin(2);
                const qint64 sira = oem.tamsayi(1);
                if (sira >= 1 && sira <= 4)
                    oemler[sira - 1] = o;
                anahtarEkle(kalem, o, KodKaynagi::Oem);
            }
            for (int i = 0; i < 4; ++i)
                metinEkle(Metin(mOem1 + i), oemler[i]);
            // The item's own barcode is its first.
            while (barkodVar && barkod.tamsayi(0) < no)
                barkodVar = barkod.sonraki();
            qint64 barkodNo = 0;
            QString ilkBarkod;
            for (; barkodVar && barkod.tamsayi(0) == no; barkodVar = barkod.sonraki()) {
                const QString b = barkod.metin(2);
                if (barkodNo == 0) {
                    barkodNo = barkod.tamsayi(1);
                    ilkBarkod = b;
                }
                anahtarEkle(kalem, b, KodKaynagi::Barkod);
            }
            metinEkle(mBarkod, ilkBarkod);
            g_.barkodNo_.push_back(barkodNo);
        }
        while (oemVar)
            oemVar = oem.sonraki();
        while (barkodVar)
            barkodVar = barkod.sonraki();
        for (auto &b : bilinen_)
            b = {};
        dovizler_ = {};
    }

    void kelimeleriEkle(std::uint32_t kalem, const QString &adi)
    {
        // Descriptions repeat: the words of one are found once.
        const std::uint32_t adiNo = g_.metinler_[mAdi].no.back();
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
        std::vector<std::uint32_t> kalemler(g_.stokno_.size());
        for (std::uint32_t i = 0; i < kalemler.size(); ++i)
            kalemler[i] = i;
        std::sort(kalemler.begin(), kalemler.end(), [this](std::uint32_t a, std::uint32_t b) {
            if (kodlar_[a] != kodlar_[b])
                return kodlar_[a] < kodlar_[b];
            return g_.stokno_[a] < g_.stokno_[b];
        });
        g_.sira_.resize(kalemler.size());
        for (std::uint32_t s = 0; s < kalemler.size(); ++s)
            g_.sira_[kalemler[s]] = s;
        kodlar_ = {};
    }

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
            d.ilk.push_back(static_cast<std::uint32_t>(d.kalemler.size()));
        }
    }

    KatalogGoruntusu &g_;
    const std::atomic<bool> *dur_;
    bool tekrarlar_[metinSayisi] = {};
    std::unordered_map<std::string, std::uint32_t> bilinen_[metinSayisi], dovizler_;
    std::string tampon_;
    std::vector<QString> kodlar_; // FINISHKOD by item, for the order
    QStringList kalemAnahtarlari_; // the keys of the item being read
    std::vector<Anahtar> anahtarlar_;
    std::string anahtarHavuzu_;
    std::unordered_map<std::string, std::uint32_t> kelimeNo_;
    std::vector<std::vector<std::uint32_t>> kelimeKalemleri_; // by word, ascending
    std::vector<std::vector<std::uint32_t>> adKelimeleri_; // by description, its words
};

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
    thread_local Bitler bitlerler[6];
    std::vector<Kume> kumeler;
    for (const QString &k : kelimeler) {
        const QByteArray b = k.toUtf8();
        const auto [ilk, son] = kelimeler_.onekAraligi(utf8(b));
        if (ilk == son)
            return;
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
        k.bitler->sifirla(stokno_.size());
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
            if (hepsinde(kalemler[e]) && !her(kalemler[e]))
                return;
        }
        return;
    }
    const std::vector<std::uint64_t> &kelime = onde.bitler->kelimeler;
    for (std::size_t w = 0; w < kelime.size(); ++w) {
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
    thread_local Bitler alindi;
    alindi.sifirla(stokno_.size());
    const auto ekle = [&](std::uint32_t kalem, std::uint8_t grup, KodKaynagi kaynak) {
        if (secilen.size() >= std::size_t(stokAramaSiniri))
            return false;
        if (!alindi.var(kalem)) {
            alindi.koy(kalem);
            secilen.push_back({kalem, grup, kaynak});
        }
        return true;
    };

    const QByteArray anahtarUtf8 = istek.anahtar.toUtf8();
    const std::string_view anahtar = utf8(anahtarUtf8);
    const Dizin &d = anahtarlar_;
    const auto [ilk, son] = d.onekAraligi(anahtar);
    std::size_t onekBasi = ilk;
    if (ilk < son && d.anahtarlar[ilk] == anahtar) {
        for (std::size_t e = d.ilk[ilk]; e < d.ilk[ilk + 1]; ++e)
            ekle(d.kalemler[e], 0, d.kaynaklar[e]);
        ++onekBasi;
    }
    // The first entries of the prefix in key order, by stock number.
    std::vector<std::pair<std::uint32_t, KodKaynagi>> onekler;
    for (std::size_t e = d.ilk[onekBasi];
         e < d.ilk[son] && onekler.size() < std::size_t(anahtarOnekSiniri); ++e)
        onekler.emplace_back(d.kalemler[e], d.kaynaklar[e]);
    std::stable_sort(onekler.begin(), onekler.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[kalem, kaynak] : onekler) {
        if (!ekle(kalem, 1, kaynak))
            break;
    }
    if (!istek.kelimeler.isEmpty() && secilen.size() < std::size_t(stokAramaSiniri))
        kelimeEslesmeleri(istek.kelimeler, [&](std::uint32_t kalem) {
            return ekle(kalem, 2, KodKaynagi::Aciklama);
        });

    std::erase_if(secilen, [this](const SecilenStok &s) { return !aktif_[s.kalem]; });
    std::sort(secilen.begin(), secilen.end(), [this](const SecilenStok &a, const SecilenStok &b) {
        return a.grup != b.grup ? a.grup < b.grup : sira_[a.kalem] < sira_[b.kalem];
    });
    return secilen;
}

// --- the reply ---

std::string KatalogGoruntusu::stokAra(Veritabani &vt, const QString &metin, int carino,
                                      bool personel) const
{
    std::string json;
    const AramaIstegi istek = aramaIstegi(metin);
    if (!istek.aranir) {
        secilenleriYaz(json, {}, {}, personel, nullptr);
        return json;
    }
    const CariIndirimleri indirimler = cariIndirimleri(vt, carino);
    const std::vector<SecilenStok> satirlar = sec(istek);
    std::optional<AcikSiparisler> acik;
    if (personel && !satirlar.empty()) {
        std::vector<qint64> stoknolar;
        stoknolar.reserve(satirlar.size());
        for (const SecilenStok &s : satirlar)
            stoknolar.push_back(stokno_[s.kalem]);
        acik = acikSiparisler(vt, stoknolar);
    }
    secilenleriYaz(json, satirlar, indirimler, personel, acik ? &*acik : nullptr);
    return json;
}

void KatalogGoruntusu::secilenleriYaz(std::string &hedef, std::span<const SecilenStok> satirlar,
                                      const CariIndirimleri &indirimler, bool personel,
                                      const AcikSiparisler *acik) const
{
    // The account's prices, row by row.
    std::vector<double> markaOrani(ureticiNo_.size(), std::nan(""));
    for (const auto &[uretici, oran] : indirimler.markalar) {
        if (const auto u = ureticiNo_.find(uretici); u != ureticiNo_.end())
            markaOrani[u->second] = oran;
    }
    std::vector<HesapFiyati> fiyatlar;
    fiyatlar.reserve(satirlar.size());
    for (const SecilenStok &s : satirlar) {
        const std::uint32_t k = s.kalem;
        const double marka = markaOrani[uretici_[k]];
        fiyatlar.push_back(hesapFiyati(fiyat_[k], kampanyaFiyati_[k], kampanya_[k],
                                       std::isnan(marka) ? indirimler.genel : marka, kdv_[k]));
    }
    const auto acikMiktar = [](const std::unordered_map<qint64, double> *m, qint64 stokno) {
        if (!m)
            return 0.0;
        const auto b = m->find(stokno);
        return b == m->end() ? 0.0 : b->second;
    };

    hedef.reserve(tanimlar_.size() + 64 + satirlar.size() * 480);
    hedef += tanimlar_;
    int kolon = 0;
    const auto yaz = [&](auto &&deger) {
        hedef += kolonBasi_[std::size_t(kolon++)];
        for (std::size_t r = 0; r < satirlar.size(); ++r) {
            if (r)
                hedef += ',';
            deger(r, satirlar[r].kalem);
        }
        hedef += ']';
    };
    const auto tamsayi = [&](const auto &dizi) {
        yaz([&](std::size_t, std::uint32_t k) { tamsayiYaz(hedef, dizi[k]); });
    };
    const auto metin = [&](Metin m) {
        yaz([&](std::size_t, std::uint32_t k) { hedef += metinler_[m](k); });
    };
    const auto ondalik = [&](auto &&deger) {
        yaz([&](std::size_t r, std::uint32_t k) { JsonYazici::ondalikEkle(hedef, deger(r, k)); });
    };

    tamsayi(stokno_);
    for (const Metin m : {mBarkod, mKod, Metin(mOem1), Metin(mOem1 + 1), Metin(mOem1 + 2),
                          Metin(mOem1 + 3), mAdi, mUreticiKodu})
        metin(m);
    tamsayi(barkodNo_);
    for (const Metin m :
         {mDigerAdi, mDpKod, mPKod, mOemNo, mBirim, mMarka, mModel, mAnaGrup, mOzelKod})
        metin(m);
    ondalik([&](std::size_t, std::uint32_t k) { return personel ? kalan_[k] : 0.0; });
    yaz([&](std::size_t, std::uint32_t k) { tamsayiYaz(hedef, std::lround(kdv_[k])); });
    ondalik([&](std::size_t, std::uint32_t k) {
        return acikMiktar(acik ? &acik->alinan : nullptr, stokno_[k]);
    });
    ondalik([&](std::size_t, std::uint32_t k) {
        return acikMiktar(acik ? &acik->verilen : nullptr, stokno_[k]);
    });
    ondalik([&](std::size_t, std::uint32_t k) { return fiyat_[k]; });
    // The cost includes VAT and is written in its currency ("12.50 $");
    // dealers never see it.
    yaz([&](std::size_t, std::uint32_t k) {
        if (!personel) {
            hedef += "\"\"";
            return;
        }
        hedef += '"';
        hedef += QString::number(maliyet_[k], 'f', 2).toLatin1().constData();
        hedef += ' ';
        hedef += maliyetDoviz_(k).substr(1);
    });
    ondalik([&](std::size_t r, std::uint32_t) { return fiyatlar[r].fiyat; });
    tamsayi(yeni_);
    tamsayi(kampanya_);
    ondalik([&](std::size_t r, std::uint32_t) { return fiyatlar[r].indirim; });
    ondalik([&](std::size_t r, std::uint32_t) { return fiyatlar[r].net; });
    ondalik([&](std::size_t r, std::uint32_t) { return fiyatlar[r].kdvDahil; });
    tamsayi(durum_);
    hedef += '}';
}

// --- the server's copy ---

KatalogBellegi::KatalogBellegi(QString adres, std::chrono::milliseconds yoklama)
    : adres_(std::move(adres))
    , yoklama_(yoklama)
    , izleyici_([this] { izle(); })
{
}

KatalogBellegi::~KatalogBellegi()
{
    {
        std::lock_guard kilit(kilit_);
        dur_ = true;
    }
    uyandir_.notify_all();
    izleyici_.join();
}

void KatalogBellegi::izle()
{
    std::unique_ptr<Veritabani> vt;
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
                goruntu_.store(yeni);
                qInfo("katalog belleğe alındı: %zu kalem, sürüm %lld, %.0f MB, %.1f sn",
                      yeni->kalemSayisi(), static_cast<long long>(yeni->surum()),
                      double(yeni->bellek()) / (1 << 20),
                      std::chrono::duration<double>(Saat::now() - bas).count());
            }
            oncekiSurum = surum;
        } catch (const KatalogOkumasiKesildi &) {
            return;
        } catch (const std::exception &h) {
            // The copy in use stays; the next look tries again.
            qWarning("katalog belleğe alınamadı: %s", h.what());
            vt.reset();
        }
        std::unique_lock kilit(kilit_);
        uyandir_.wait_for(kilit, yoklama_, [this] { return dur_.load(); });
    }
}
