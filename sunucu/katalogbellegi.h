#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <QString>

#include "sunucu/katalog.h"
#include "sunucu/veritabani.h"

// The catalogue searched in memory. A KatalogGoruntusu is a read-only copy
// of what the stock search needs: the code keys and the description words as
// sorted arrays (a prefix is a binary search), the items' columns in one
// fixed-size record each, every text already in the reply's JSON form, each
// distinct shared text once. A search chooses rows
// exactly as stokAra does in the store, and writes its reply straight from
// them with the account's prices. KatalogBellegi keeps the current copy
// and reads a new one in the background when the catalogue's version moves.

// Which of an item's codes a search's code key matched.
enum class KodKaynagi : std::uint8_t
{
    Kod, // FINISHKOD
    UreticiKodu,
    OemNo, // the item's own OEMNO
    Oem, // one of its OEM numbers (stok_oemleri)
    Barkod,
    Aciklama, // no code: the description's words
};

// One row a search chose: the item, its group (0 exact code, 1 code prefix,
// 2 description), the kind of code that brought it and that code's key
// (KatalogGoruntusu::eslesenAnahtar; yokAnahtar for a description match).
inline constexpr std::uint32_t yokAnahtar = 0xFFFFFFFF;
struct SecilenStok
{
    std::uint32_t kalem;
    std::uint8_t grup;
    KodKaynagi kaynak;
    std::uint32_t anahtar;
};

struct KatalogOkumasiKesildi
{
};

class KatalogGoruntusu
{
public:
    // Reads the catalogue of the store in one consistent view. Gives up
    // (KatalogOkumasiKesildi) soon after *dur becomes true.
    static std::unique_ptr<const KatalogGoruntusu> oku(Veritabani &vt,
                                                       const std::atomic<bool> *dur = nullptr);

    qint64 surum() const { return surum_; }
    std::size_t kalemSayisi() const { return kalemler_.size(); }
    // The bytes its arrays hold.
    std::size_t bellek() const;

    // StokAraTezmar's reply table as JSON, for account carino: what stokAra
    // answers in the store, written as tabloYaz writes it. The store gives
    // the account's discounts and, for staff, the open order quantities.
    std::string stokAra(Veritabani &vt, const QString &metin, int carino, bool personel) const;

    // The rows the search chooses, in reply order (active items only).
    std::vector<SecilenStok> sec(const AramaIstegi &istek) const;
    qint64 stokno(std::uint32_t kalem) const { return kalemler_[kalem].stokno; }
    // A code key of the index (SecilenStok::anahtar): letters and digits, UTF-8.
    std::string_view eslesenAnahtar(std::uint32_t anahtar) const
    {
        return anahtarlar_.anahtarlar[anahtar];
    }

private:
    // Distinct texts, one after another: i is [bas[i], bas[i + 1]).
    struct Metinler
    {
        std::string havuz;
        std::vector<std::uint32_t> bas {0};
        std::size_t sayi() const { return bas.size() - 1; }
        std::string_view operator[](std::size_t i) const
        {
            return std::string_view(havuz).substr(bas[i], bas[i + 1] - bas[i]);
        }
        std::uint32_t ekle(std::string_view metin);
        std::size_t bellek() const;
    };
    // Sorted distinct keys (UTF-8, byte order), each with the items that have
    // it in ascending order: key i's items are kalemler[ilk[i], ilk[i + 1]).
    struct Dizin
    {
        Metinler anahtarlar;
        std::vector<std::uint32_t> ilk {0};
        std::vector<std::uint32_t> kalemler;
        std::vector<KodKaynagi> kaynaklar; // by entry, for the code keys
        // The keys that begin with onek: [first, second).
        std::pair<std::size_t, std::size_t> onekAraligi(std::string_view onek) const;
        std::size_t bellek() const;
    };
    class Yapici;

    void secilenleriYaz(std::string &hedef, std::span<const SecilenStok> satirlar,
                        const CariIndirimleri &indirimler, bool personel,
                        const AcikSiparisler *acik) const;
    // Calls her(kalem) for the items whose description has every word, in
    // ascending order, until it returns false.
    template<class F> void kelimeEslesmeleri(const QStringList &kelimeler, F &&her) const;

    qint64 surum_ = 0;
    std::string tanimlar_; // {"table":[descriptors]
    std::vector<std::string> kolonBasi_; // ,"NAME":[ by column

    // The text columns in reply order: an item's own codes, kept with the
    // item, then the texts items share, each distinct one kept once.
    enum Metin : int
    {
        mBarkod,
        mKod,
        mOem1, // .. OEM4
        mUreticiKodu = mOem1 + 4,
        mOemNo,
        kendiSayisi,
        mAdi = kendiSayisi,
        mDigerAdi,
        mDpKod,
        mPKod,
        mBirim,
        mMarka,
        mModel,
        mAnaGrup,
        mOzelKod,
        metinSayisi
    };
    static constexpr int ortakSayisi = metinSayisi - kendiSayisi;
    // What a reply row reads of an item, in one place: a row touches a few
    // cache lines, not one in each of thirty arrays.
    struct Kalem
    {
        qint64 stokno, barkodNo;
        double kalan, kdv, fiyat, maliyet, kampanyaFiyati;
        qint32 yeni, kampanya, durum;
        std::uint32_t uretici; // the brand, for the account's brand discounts
        std::uint32_t sira; // place in the order of codes (FINISHKOD, stock number)
        std::uint32_t doviz; // the cost's currency, in dovizler_
        std::uint32_t kendiBas; // its own texts, one after another in kendiMetinleri_
        std::uint16_t kendiSon[kendiSayisi]; // where each of them ends, from kendiBas
        std::uint32_t ortak[ortakSayisi]; // its shared texts, in ortakMetinler_
        bool aktif;
    };
    // Column m of an item: a JSON string with its quotes.
    std::string_view metin(const Kalem &k, int m) const;

    std::vector<Kalem> kalemler_; // in stock-number order
    std::string kendiMetinleri_;
    Metinler ortakMetinler_[ortakSayisi], dovizler_;
    std::unordered_map<QString, std::uint32_t> ureticiNo_;

    Dizin anahtarlar_, kelimeler_;
};

// The current catalogue copy of a server. The first is read in the
// background as the server starts; until it is there, searches go to the
// store. Every yoklama the store's catalogue version is read: once it has
// moved and then stayed for one interval, a new copy is read in the
// background and swapped in; a search keeps the copy it started with, and
// none waits; meanwhile searches go to the store. Several servers on one PostgreSQL each notice a
// change.
class KatalogBellegi
{
public:
    explicit KatalogBellegi(QString adres,
                            std::chrono::milliseconds yoklama = std::chrono::seconds(1));
    ~KatalogBellegi();
    KatalogBellegi(const KatalogBellegi &) = delete;
    KatalogBellegi &operator=(const KatalogBellegi &) = delete;

    // Null until the first copy is read.
    std::shared_ptr<const KatalogGoruntusu> goruntu() const { return goruntu_.load(); }
    // The copy if it holds the catalogue the store holds now, else null: a search never shows
    // a catalogue older than the store's (one indexed read of the version).
    std::shared_ptr<const KatalogGoruntusu> guncelGoruntu(Veritabani &vt) const;

private:
    void izle();

    QString adres_;
    std::chrono::milliseconds yoklama_;
    std::atomic<std::shared_ptr<const KatalogGoruntusu>> goruntu_;
    std::mutex kilit_;
    std::condition_variable uyandir_;
    std::atomic<bool> dur_ = false;
    std::thread izleyici_;
};
