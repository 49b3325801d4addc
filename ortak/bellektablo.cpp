/*
 * A table held column by column. Each column keeps its values in one typed vector picked from its
 * DBX type (32- or 64-bit integers, doubles, flags, text, time stamps as 64-bit milliseconds,
 * bytes), plus a null-flag vector made only when a null arrives. A column's texts share one UTF-16
 * block addressed by start and length pairs. Rows arrive one value at a time (ekle…) or written in
 * place (yazimBasla, bosIsaretle, yazimBitir), and count only once doldurmayiBitir finds every
 * column the same length. Edits go through duzenle or satirEkle, yaz and kaydet. Resets, saved
 * edits and format changes reach listeners through bildir unless kontrolleriKapat holds them back.
 */
#include "ortak/bellektablo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds in a day. A time stamp is the Julian day times this, plus the milliseconds since
// midnight.
constexpr qint64 gundekiMs = 86'400'000;
// Time-of-day columns carry this date, the zero day of the server's clock.
const QDate saatGunu(1899, 12, 30);

qint64 damga(QDate tarih, QTime saat)
{
    // Example: 2000-01-01 (Julian day 2 451 545) at 12:00 gives 2 451 545 × 86 400 000 + 43 200
    // 000 = 211 813 531 200 000. An invalid time counts as midnight.
    return tarih.toJulianDay() * gundekiMs + (saat.isValid() ? saat.msecsSinceStartOfDay() : 0);
}

QDate damgaTarihi(qint64 d)
{
    // Division truncates toward zero, so a negative stamp with a remainder is stepped one day
    // back: d = -1 gives day -1, not day 0.
    qint64 gun = d / gundekiMs;
    if (d % gundekiMs < 0)
        --gun;
    return QDate::fromJulianDay(gun);
}

QTime damgaSaati(qint64 d)
{
    // Pairs with damgaTarihi: d = -1 leaves -1, which is raised to 86 399 999, that is
    // 23:59:59.999 of day -1.
    qint64 ms = d % gundekiMs;
    if (ms < 0)
        ms += gundekiMs;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

struct Aralik
{
    qint64 en_kucuk;
    qint64 en_buyuk;
};

// The bounds an integer column accepts. Int64 and every non-integer type fall to the full qint64
// range.
Aralik tamsayiAraligi(DbxTipi tip)
{
    switch (tip) {
    case DbxTipi::Int8:
        return {-128, 127};
    case DbxTipi::UInt8:
        return {0, 255};
    case DbxTipi::Int16:
        return {-32768, 32767};
    case DbxTipi::UInt16:
        return {0, 65535};
    case DbxTipi::Int32:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case DbxTipi::UInt32:
        return {0, std::numeric_limits<quint32>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

// A whole number that fits the column, from a double; none otherwise.
std::optional<qint64> tamKismi(double d, Aralik aralik)
{
    // 2^63 itself does not fit; every double below it converts exactly.
    constexpr double sinir = 9223372036854775808.0;
    // Rejects NaN, infinities, fractions and values outside [−2^63, 2^63) before the cast, whose
    // result would otherwise be undefined; then checks the column's range. Example: 3.0 in an Int8
    // column gives 3, while 3.5 and 300.0 give none.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -sinir || d >= sinir)
        return std::nullopt;
    const auto t = static_cast<qint64>(d);
    if (t < aralik.en_kucuk || t > aralik.en_buyuk)
        return std::nullopt;
    return t;
}

// A cell value read from a QVariant: a whole number, or a double.
struct SayiDegeri
{
    // tam chooses which of t and o holds the value.
    bool tam = true;
    qint64 t = 0;
    double o = 0;
    double ondalik() const { return tam ? static_cast<double>(t) : o; }
};

// Bool and every signed or small integer type come back as whole numbers, with true as 1. Unsigned
// longs above qint64's maximum become doubles. A string is trimmed and tried as an integer, then
// as a double in QString's C-locale form: "12" gives whole 12, "12.5" a double, "12,5" none. Any
// other type gives none.
std::optional<SayiDegeri> sayiOku(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return SayiDegeri {true, v.toLongLong(), 0};
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return SayiDegeri {false, 0, static_cast<double>(u)};
        return SayiDegeri {true, static_cast<qint64>(u), 0};
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return SayiDegeri {false, 0, v.toDouble()};
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool tamam = false;
        const qint64 t = s.toLongLong(&tamam);
        if (tamam)
            return SayiDegeri {true, t, 0};
        const double o = s.toDouble(&tamam);
        if (tamam)
            return SayiDegeri {false, 0, o};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A string counts only as true or false in any case, or as "1" or "0"; "2" or "yes" give none.
// Anything else goes through sayiOku, where any non-zero number is true.
std::optional<bool> mantiksalOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true"_s, Qt::CaseInsensitive) == 0 || s == u"1"_s)
            return true;
        if (s.compare(u"false"_s, Qt::CaseInsensitive) == 0 || s == u"0"_s)
            return false;
        return std::nullopt;
    }
    const auto s = sayiOku(v);
    if (!s)
        return std::nullopt;
    return s->tam ? s->t != 0 : s->o != 0;
}

std::optional<qint64> zamanOku(DbxTipi tip, const QVariant &v)
{
    QDate tarih;
    // saat starts at midnight, so a plain date reads as that day at 00:00.
    QTime saat(0, 0);
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime z = v.toDateTime();
        tarih = z.date();
        saat = z.time();
        break;
    }
    case QMetaType::QDate:
        tarih = v.toDate();
        break;
    case QMetaType::QTime:
        tarih = saatGunu;
        saat = v.toTime();
        break;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // Strings are tried as an ISO date-time with milliseconds, then as "yyyy-MM-dd HH:mm:ss",
        // then as an ISO date alone, then as a time alone, which lands on saatGunu. A string that
        // matches none leaves tarih invalid and gives none.
        QDateTime z = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!z.isValid())
            z = QDateTime::fromString(s, u"yyyy-MM-dd HH:mm:ss"_s);
        if (z.isValid()) {
            tarih = z.date();
            saat = z.time();
        } else if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid()) {
            tarih = d;
        } else if (const QTime t = QTime::fromString(s, Qt::ISODateWithMs); t.isValid()) {
            tarih = saatGunu;
            saat = t;
        }
        break;
    }
    default:
        break;
    }
    // A Time column keeps only the time of day: any date read is replaced by saatGunu, so two
    // values with the same time give the same stamp. A Date column drops the time after the
    // validity check.
    if (tip == DbxTipi::Time && saat.isValid())
        tarih = saatGunu;
    if (!tarih.isValid() || !saat.isValid())
        return std::nullopt;
    if (tip == DbxTipi::Date)
        saat = QTime(0, 0);
    return damga(tarih, saat);
}

// The inverse of zamanOku by column type. Date gives a QDate, Time a QTime and the rest a
// QDateTime, each read from the same stamp.
QVariant zamanDegeri(DbxTipi tip, qint64 d)
{
    if (tip == DbxTipi::Date)
        return QVariant(damgaTarihi(d));
    if (tip == DbxTipi::Time)
        return QVariant(damgaSaati(d));
    return QVariant(QDateTime(damgaTarihi(d), damgaSaati(d)));
}

// A value in storage form (as degerDonustur gives it) in the form deger() reads.
QVariant tabloBicimi(DbxTipi tip, const QVariant &v)
{
    // Pending values are held in storage form: Tamsayi32 values as qint64 and Zaman values as
    // stamps. Both are turned back into what deger would give. An invalid (null) value passes
    // through.
    if (!v.isValid())
        return v;
    switch (depolamaTuru(tip)) {
    case Depolama::Tamsayi32:
        return QVariant(v.toInt());
    case Depolama::Zaman:
        return zamanDegeri(tip, v.toLongLong());
    default:
        return v;
    }
}

QString ondalikMetni(double d)
{
    // 15 significant digits with trailing zeros dropped: 0.1 + 0.2 reads "0.3", and 1e20 reads
    // "1e+20".
    return QString::number(d, 'g', 15);
}

} // namespace

// Accepts only the codes listed and casts them straight to DbxTipi. Any other code, including 0,
// gives none.
std::optional<DbxTipi> dbxTipiBul(int kod)
{
    switch (kod) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 18:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 31:
    case 33:
        return static_cast<DbxTipi>(kod);
    default:
        return std::nullopt;
    }
}

// Picks the vector a column uses. The small integer types share 32-bit storage with Int32; UInt32
// needs 64 bits because its top values exceed qint32. A value that matches no case falls through
// to text.
Depolama depolamaTuru(DbxTipi tip)
{
    switch (tip) {
    case DbxTipi::Int8:
    case DbxTipi::UInt8:
    case DbxTipi::Int16:
    case DbxTipi::UInt16:
    case DbxTipi::Int32:
        return Depolama::Tamsayi32;
    case DbxTipi::UInt32:
    case DbxTipi::Int64:
        return Depolama::Tamsayi64;
    case DbxTipi::Double:
    case DbxTipi::Single:
    case DbxTipi::Bcd:
    case DbxTipi::Currency:
        return Depolama::Ondalik;
    case DbxTipi::Boolean:
        return Depolama::Mantiksal;
    case DbxTipi::AnsiString:
    case DbxTipi::WideString:
    case DbxTipi::CharArray:
        return Depolama::Metin;
    case DbxTipi::Date:
    case DbxTipi::Time:
    case DbxTipi::DateTime:
    case DbxTipi::TimeStamp:
        return Depolama::Zaman;
    case DbxTipi::Blob:
    case DbxTipi::Bytes:
    case DbxTipi::BinaryBlob:
        return Depolama::Ikili;
    }
    return Depolama::Metin;
}

namespace {

// Large column blocks are mapped directly: faulting them in page by page
// costs more than filling them, notably on virtual machines, where a
// 100,000-row load otherwise spends most of its time in page faults. Blocks
// from 256 KiB are populated in one call; from 2 MiB they are aligned and
// asked for huge pages, so that one fault brings in 2 MiB (and only what is
// touched is used). Small blocks come from the heap.
constexpr size_t buyukBlok = 256 * 1024;
constexpr size_t devBlok = 2 * 1024 * 1024;

// The length of a large block's mapping.
size_t eslemeBoyu(size_t bayt)
{
    // Example: 300 000 bytes round up to whole 4096-byte pages, 303 104; 3 000 000 bytes round up
    // to whole 2 MiB units, 4 194 304. Allocation and release both use this length, so a pooled
    // block is reused only by a request that rounds to the same length.
    constexpr size_t sayfa = 4096;
    return bayt >= devBlok ? (bayt + devBlok - 1) / devBlok * devBlok
                           : (bayt + sayfa - 1) / sayfa * sayfa;
}

#ifdef __linux__
// Large blocks a table lets go of are kept for the next one of the same
// size: a list loaded again gets columns of the same sizes, and memory whose
// pages are already in place costs nothing to touch again. Only a block of
// exactly the mapping length asked for is handed out, and at most
// depoSiniri bytes are kept (the oldest go first).
constexpr size_t depoSiniri = 64 * 1024 * 1024;

class BlokDeposu
{
public:
    // Searches from the newest block back and takes the first one of exactly this length. Finding
    // none gives null, and the caller maps afresh. std::next(it).base() turns the reverse iterator
    // into the forward one for the same element.
    void *al(size_t boy)
    {
        const std::lock_guard kilit(kilit_);
        for (auto it = bloklar_.rbegin(); it != bloklar_.rend(); ++it) {
            if (it->second == boy) {
                void *p = it->first;
                toplam_ -= boy;
                bloklar_.erase(std::next(it).base());
                return p;
            }
        }
        return nullptr;
    }

    // Blocks larger than depoSiniri are never kept. Otherwise the oldest blocks are evicted until
    // the new one fits. The unmapping happens after the lock is released, so other threads do not
    // wait on munmap.
    void birak(void *p, size_t boy)
    {
        std::vector<std::pair<void *, size_t>> atilan;
        {
            const std::lock_guard kilit(kilit_);
            if (boy > depoSiniri) {
                atilan.emplace_back(p, boy);
            } else {
                while (toplam_ + boy > depoSiniri) {
                    atilan.push_back(bloklar_.front());
                    toplam_ -= bloklar_.front().second;
                    bloklar_.erase(bloklar_.begin());
                }
                bloklar_.emplace_back(p, boy);
                toplam_ += boy;
            }
        }
        for (const auto &[q, n] : atilan)
            munmap(q, n);
    }

    // Empties the pool under the lock and unmaps after it. Blocks still owned by tables are
    // untouched.
    void bosalt()
    {
        std::vector<std::pair<void *, size_t>> atilan;
        {
            const std::lock_guard kilit(kilit_);
            atilan.swap(bloklar_);
            toplam_ = 0;
        }
        for (const auto &[q, n] : atilan)
            munmap(q, n);
    }

private:
    std::mutex kilit_;
    std::vector<std::pair<void *, size_t>> bloklar_;
    size_t toplam_ = 0;
};

// Never destroyed: tables in static storage may give back blocks at exit.
BlokDeposu &depo()
{
    static auto *d = new BlokDeposu;
    return *d;
}
#endif

// Order of choice: a pooled block of the same mapping length; then, from 2 MiB, a fresh aligned
// mapping; from 256 KiB up to 2 MiB, a populated mapping; below that, malloc. SutunAyirici turns a
// null return into bad_alloc, and MetinAlani into a failed append.
void *blokAyir(size_t bayt)
{
#ifdef __linux__
    if (bayt >= buyukBlok) {
        if (void *p = depo().al(eslemeBoyu(bayt)))
            return p;
    }
    if (bayt >= devBlok) {
        // Map a little more and cut it down to a 2 MiB boundary.
        const size_t boy = eslemeBoyu(bayt);
        void *ham = mmap(nullptr, boy + devBlok, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (ham == MAP_FAILED)
            return nullptr;
        const auto adres = reinterpret_cast<uintptr_t>(ham);
        // Example: a mapping that starts 12 KiB past a 2 MiB boundary is rounded up to the next
        // boundary. The 2 MiB − 12 KiB before it and the 12 KiB after hizali + boy are unmapped,
        // which leaves exactly boy bytes. When ham is already aligned, nothing is cut before and
        // the whole extra 2 MiB is cut after.
        const uintptr_t hizali = (adres + devBlok - 1) & ~uintptr_t(devBlok - 1);
        if (hizali > adres)
            munmap(ham, hizali - adres);
        if (const size_t sonrasi = adres + boy + devBlok - (hizali + boy))
            munmap(reinterpret_cast<void *>(hizali + boy), sonrasi);
        void *p = reinterpret_cast<void *>(hizali);
        // Huge pages are only advice; the block works without them.
        madvise(p, boy, MADV_HUGEPAGE);
        return p;
    }
    if (bayt >= buyukBlok) {
        void *p = mmap(nullptr, eslemeBoyu(bayt), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
#endif
    // At least one byte, so a zero-length request still gets a non-null pointer rather than one
    // that allocate would read as failure.
    return std::malloc(std::max<size_t>(bayt, 1));
}

// bayt must be the count the block was allocated with, since it decides whether the block goes
// back to the pool or to free. A null pointer is ignored.
void blokBirak(void *p, size_t bayt)
{
    if (!p)
        return;
#ifdef __linux__
    if (bayt >= buyukBlok) {
        depo().birak(p, eslemeBoyu(bayt));
        return;
    }
#endif
    std::free(p);
}

} // namespace

// Unmaps every pooled block. Without the Linux pool there is nothing to do.
void BellekTablo::bloklariBirak()
{
#ifdef __linux__
    depo().bosalt();
#endif
}

namespace {

// The allocator of the column vectors.
template<typename T> struct SutunAyirici
{
    using value_type = T;
    SutunAyirici() = default;
    // The converting constructor lets std::vector rebind the allocator. It has no state, so every
    // instance compares equal and blocks move freely between vectors.
    template<typename U> SutunAyirici(const SutunAyirici<U> &) { }
    T *allocate(size_t n)
    {
        if (void *p = blokAyir(n * sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, size_t n) { blokBirak(p, n * sizeof(T)); }
    // Room made by resize() is left as it is, not zeroed: a bulk fill writes
    // every value anyway (yazimBasla), and zeroing would touch it twice.
    template<typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template<typename U, typename... A> void construct(U *p, A &&...a)
    {
        ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
    }
    template<typename U> bool operator==(const SutunAyirici<U> &) const { return true; }
};

template<typename T> using Sutun = std::vector<T, SutunAyirici<T>>;

// The characters of one text column, back to back. Grows by doubling and
// never initialises what it is about to overwrite.
class MetinAlani
{
public:
    MetinAlani() = default;
    // Releases with the capacity, the same byte count the block was allocated with. A never-used
    // field holds null, which blokBirak skips.
    ~MetinAlani() { blokBirak(veri_, size_t(kapasite_) * sizeof(char16_t)); }
    // A copy gets only the used characters, through ekle, so its capacity is fresh, at least 256.
    MetinAlani(const MetinAlani &diger) { ekle(diger.veri_, diger.boyut_); }
    MetinAlani(MetinAlani &&diger) noexcept
        : veri_(std::exchange(diger.veri_, nullptr))
        , boyut_(std::exchange(diger.boyut_, 0))
        , kapasite_(std::exchange(diger.kapasite_, 0))
    {
    }
    // Takes its argument by value, so one operator serves both copy and move assignment; the old
    // contents leave with the argument.
    MetinAlani &operator=(MetinAlani diger) noexcept
    {
        std::swap(veri_, diger.veri_);
        std::swap(boyut_, diger.boyut_);
        std::swap(kapasite_, diger.kapasite_);
        return *this;
    }

    qsizetype boyut() const { return boyut_; }
    const char16_t *veri() const { return veri_; }

    // Room for n more characters after the end; null when the column would
    // outgrow the 32-bit positions of its rows.
    char16_t *yer(qsizetype n)
    {
        // Parca holds 32-bit starts and lengths, so the block stops short of 2^32 units rather
        // than letting offsets wrap.
        if (boyut_ + n > std::numeric_limits<quint32>::max())
            return nullptr;
        if (boyut_ + n > kapasite_ || !veri_) {
            // Growth is the largest of the need, double the capacity and 256 units: a full
            // 300-unit field asked for 10 more grows to 600. The !veri_ test allocates even for n
            // = 0, so a first zero-length request does not return null, which callers read as
            // failure.
            const qsizetype yeni = std::max<qsizetype>({boyut_ + n, 2 * kapasite_, 256});
            auto *p = static_cast<char16_t *>(blokAyir(size_t(yeni) * sizeof(char16_t)));
            if (!p)
                return nullptr;
            if (boyut_ > 0)
                std::memcpy(p, veri_, size_t(boyut_) * sizeof(char16_t));
            blokBirak(veri_, size_t(kapasite_) * sizeof(char16_t));
            veri_ = p;
            kapasite_ = yeni;
        }
        return veri_ + boyut_;
    }
    // yer only makes room; buyut counts the characters once the caller has written them.
    void buyut(qsizetype n) { boyut_ += n; }
    bool ekle(const char16_t *s, qsizetype n)
    {
        char16_t *p = yer(n);
        if (!p)
            return false;
        if (n > 0)
            std::memcpy(p, s, size_t(n) * sizeof(char16_t));
        boyut_ += n;
        return true;
    }
    // Only shrinks; the capacity stays.
    void kirp(qsizetype n) { boyut_ = std::min(boyut_, n); }

private:
    char16_t *veri_ = nullptr;
    qsizetype boyut_ = 0;
    qsizetype kapasite_ = 0;
};

} // namespace

// One column: its definition, one vector for its values, and null flags
// (empty until the first null arrives, then one per value).
struct BellekTablo::Kolon
{
    using Parca = MetinParcasi;

    KolonTanimi tanim;
    Depolama depolama = Depolama::Metin;
    // Checked only by the integer storage kinds.
    Aralik aralik {};
    // Counts this column's values. During a fill it can run ahead of the table's satirSayisi_ and
    // differ between columns.
    qsizetype adet = 0;

    // Each column fills only the vectors its depolama uses; the rest stay empty.
    Sutun<qint32> t32;
    Sutun<qint64> t64; // also the time stamps of Zaman
    Sutun<double> ondalik;
    Sutun<std::uint8_t> mantik;
    MetinAlani metinAlani;
    Sutun<Parca> parcalar;
    qsizetype metinCopu = 0; // characters no row points to any more
    std::vector<QByteArray> ikili;
    Sutun<std::uint8_t> bos;

    explicit Kolon(KolonTanimi t)
        : tanim(std::move(t))
        , depolama(depolamaTuru(tanim.tip))
        , aralik(tamsayiAraligi(tanim.tip))
    {
    }

    bool bosMu(qsizetype satir) const { return !bos.empty() && bos[satir]; }

    void degerEklendi()
    {
        // Keeps bos exactly as long as the values whenever bos exists.
        if (!bos.empty())
            bos.push_back(0);
        ++adet;
    }

    // Reserves room in the vector this column uses. Text characters are reserved separately
    // through metinAyir.
    void ayir(qsizetype n)
    {
        switch (depolama) {
        case Depolama::Tamsayi32:
            t32.reserve(n);
            break;
        case Depolama::Tamsayi64:
        case Depolama::Zaman:
            t64.reserve(n);
            break;
        case Depolama::Ondalik:
            ondalik.reserve(n);
            break;
        case Depolama::Mantiksal:
            mantik.reserve(n);
            break;
        case Depolama::Metin:
            parcalar.reserve(n);
            break;
        case Depolama::Ikili:
            ikili.reserve(n);
            break;
        }
    }

    // Appends the zero value of the column's type (the value a null holds).
    void sifirEkle()
    {
        switch (depolama) {
        case Depolama::Tamsayi32:
            t32.push_back(0);
            break;
        case Depolama::Tamsayi64:
        case Depolama::Zaman:
            t64.push_back(0);
            break;
        case Depolama::Ondalik:
            ondalik.push_back(0);
            break;
        case Depolama::Mantiksal:
            mantik.push_back(0);
            break;
        case Depolama::Metin:
            parcalar.push_back({0, 0});
            break;
        case Depolama::Ikili:
            ikili.emplace_back();
            break;
        }
    }

    void bosEkle()
    {
        sifirEkle();
        // The first null back-fills a zero flag for every earlier value: with adet 3, bos becomes
        // 0,0,0, then 1 is appended and adet becomes 4.
        if (bos.empty())
            bos.assign(adet, 0);
        bos.push_back(1);
        ++adet;
    }

    bool metinEkle(QStringView s)
    {
        // The start is taken before appending, since ekle moves boyut. On failure no pair is
        // pushed, and the caller leaves adet alone.
        const qsizetype bas = metinAlani.boyut();
        if (!metinAlani.ekle(s.utf16(), s.size()))
            return false;
        parcalar.push_back({static_cast<quint32>(bas), static_cast<quint32>(s.size())});
        return true;
    }

    bool metinEkleUtf8(QByteArrayView utf8)
    {
        // A UTF-8 text never needs more UTF-16 units than it has bytes.
        const qsizetype bas = metinAlani.boyut();
        // Reserves as many units as bytes; uzunluk records only what decoding produced.
        char16_t *yer = metinAlani.yer(utf8.size());
        if (!yer)
            return false;
        // Most catalogue texts are plain ASCII: widen them directly.
        qsizetype i = 0;
        const auto *bayt = reinterpret_cast<const unsigned char *>(utf8.data());
        // Copies bytes one to one up to the first non-ASCII byte, and the decoder handles the
        // rest. Example: "ABÇ" is 4 bytes; A and B are widened, the two bytes of Ç decode to one
        // unit, and the row's length is 3.
        while (i < utf8.size() && bayt[i] < 0x80) {
            yer[i] = bayt[i];
            ++i;
        }
        qsizetype uzunluk = i;
        if (i < utf8.size()) {
            QStringDecoder cozucu(QStringDecoder::Utf8,
                                  QStringDecoder::Flag::Stateless |
                                      QStringDecoder::Flag::ConvertInitialBom);
            QChar *hedef = reinterpret_cast<QChar *>(yer + i);
            const QChar *son = cozucu.appendToBuffer(hedef, utf8.sliced(i));
            uzunluk = i + (son - hedef);
        }
        metinAlani.buyut(uzunluk);
        parcalar.push_back({static_cast<quint32>(bas), static_cast<quint32>(uzunluk)});
        return true;
    }

    // The view points into the shared block, which moves when yer grows it or metinSikistir
    // rebuilds it. Views must not be kept across appends or edits.
    QStringView metinGorunumu(qsizetype satir) const
    {
        const Parca p = parcalar[satir];
        return QStringView(metinAlani.veri() + p.bas, p.uzunluk);
    }

    // Drops values appended after the first n rows.
    void kirp(qsizetype n)
    {
        if (adet <= n)
            return;
        t32.resize(std::min<size_t>(t32.size(), n));
        t64.resize(std::min<size_t>(t64.size(), n));
        ondalik.resize(std::min<size_t>(ondalik.size(), n));
        mantik.resize(std::min<size_t>(mantik.size(), n));
        ikili.resize(std::min<size_t>(ikili.size(), n));
        if (parcalar.size() > static_cast<size_t>(n)) {
            // Appended texts lie after everything the kept rows point to.
            metinAlani.kirp(parcalar[n].bas);
            parcalar.resize(n);
        }
        if (!bos.empty())
            bos.resize(n);
        adet = n;
    }

    // Assigning empty values releases each vector's storage, so large blocks go back to the pool.
    // The column definition stays.
    void temizle()
    {
        t32 = {};
        t64 = {};
        ondalik = {};
        mantik = {};
        metinAlani = MetinAlani();
        parcalar = {};
        metinCopu = 0;
        ikili = {};
        bos = {};
        adet = 0;
    }

    // Writes a value already converted by degerDonustur (null as invalid).
    void yaz(qsizetype satir, const QVariant &deger)
    {
        if (depolama == Depolama::Metin) {
            // The old text stays in the block as garbage and is counted in metinCopu. A null, or
            // an append that fails, leaves the row as the empty pair {0, 0}.
            metinCopu += parcalar[satir].uzunluk;
            parcalar[satir] = {0, 0};
        }
        if (!deger.isValid()) {
            // The first null created by an edit back-fills flags for all existing rows, as bosEkle
            // does.
            if (bos.empty())
                bos.assign(adet, 0);
            bos[satir] = 1;
            switch (depolama) {
            case Depolama::Tamsayi32:
                t32[satir] = 0;
                break;
            case Depolama::Tamsayi64:
            case Depolama::Zaman:
                t64[satir] = 0;
                break;
            case Depolama::Ondalik:
                ondalik[satir] = 0;
                break;
            case Depolama::Mantiksal:
                mantik[satir] = 0;
                break;
            case Depolama::Metin:
                break;
            case Depolama::Ikili:
                ikili[satir] = QByteArray();
                break;
            }
            return;
        }
        if (!bos.empty())
            bos[satir] = 0;
        switch (depolama) {
        case Depolama::Tamsayi32:
            t32[satir] = static_cast<qint32>(deger.toLongLong());
            break;
        case Depolama::Tamsayi64:
        case Depolama::Zaman:
            t64[satir] = deger.toLongLong();
            break;
        case Depolama::Ondalik:
            ondalik[satir] = deger.toDouble();
            break;
        case Depolama::Mantiksal:
            mantik[satir] = deger.toBool() ? 1 : 0;
            break;
        case Depolama::Metin: {
            const QString metin = deger.toString();
            const QStringView s(metin);
            const qsizetype bas = metinAlani.boyut();
            if (metinAlani.ekle(s.utf16(), s.size()))
                parcalar[satir] = {static_cast<quint32>(bas), static_cast<quint32>(s.size())};
            // Checked after every text write; most writes return at once.
            metinSikistir();
            break;
        }
        case Depolama::Ikili:
            ikili[satir] = deger.toByteArray();
            break;
        }
    }

    // Edits leave old texts behind; rebuild the block once they are the most of it.
    void metinSikistir()
    {
        // Rebuilds only when at least 4096 garbage units make up half the block or more: 5 000 of
        // 10 000 rebuilds, 3 000 of 8 000 does not. Live texts are copied in row order, and each
        // pair gets its new start.
        if (metinCopu < 4096 || metinCopu * 2 < metinAlani.boyut())
            return;
        MetinAlani yeni;
        for (Parca &p : parcalar) {
            const auto bas = static_cast<quint32>(yeni.boyut());
            yeni.ekle(metinAlani.veri() + p.bas, p.uzunluk);
            p.bas = bas;
        }
        metinAlani = std::move(yeni);
        metinCopu = 0;
    }

    // Converts a value to what this column stores (null stays an invalid
    // QVariant); none when it does not fit.
    std::optional<QVariant> degerDonustur(const QVariant &v) const
    {
        // A null QVariant counts as null whatever its type. Examples: "40000" into an Int16 column
        // gives none, 12.0 into an integer column gives 12, anything that converts to QString is
        // accepted as text, and a string into a binary column becomes its UTF-8 bytes.
        if (!v.isValid() || v.isNull())
            return QVariant();
        switch (depolama) {
        case Depolama::Tamsayi32:
        case Depolama::Tamsayi64: {
            const auto s = sayiOku(v);
            if (!s)
                return std::nullopt;
            if (s->tam) {
                if (s->t < aralik.en_kucuk || s->t > aralik.en_buyuk)
                    return std::nullopt;
                return QVariant(s->t);
            }
            const auto t = tamKismi(s->o, aralik);
            return t ? std::optional<QVariant>(QVariant(*t)) : std::nullopt;
        }
        case Depolama::Ondalik: {
            const auto s = sayiOku(v);
            return s ? std::optional<QVariant>(QVariant(s->ondalik())) : std::nullopt;
        }
        case Depolama::Mantiksal: {
            const auto b = mantiksalOku(v);
            return b ? std::optional<QVariant>(QVariant(*b)) : std::nullopt;
        }
        case Depolama::Metin:
            if (!v.canConvert<QString>())
                return std::nullopt;
            return QVariant(v.toString());
        case Depolama::Zaman: {
            const auto d = zamanOku(tanim.tip, v);
            return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
        }
        case Depolama::Ikili:
            if (v.typeId() == QMetaType::QByteArray)
                return v;
            if (v.typeId() == QMetaType::QString)
                return QVariant(v.toString().toUtf8());
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Whether a stored (non-null) cell equals a converted value.
    bool esit(qsizetype satir, const QVariant &aranan) const
    {
        // Compares with a value already converted for this column, so each case reads the QVariant
        // in the type degerDonustur put there. Doubles compare exactly, and texts character by
        // character.
        switch (depolama) {
        case Depolama::Tamsayi32:
            return t32[satir] == aranan.toLongLong();
        case Depolama::Tamsayi64:
        case Depolama::Zaman:
            return t64[satir] == aranan.toLongLong();
        case Depolama::Ondalik:
            return ondalik[satir] == aranan.toDouble();
        case Depolama::Mantiksal:
            return (mantik[satir] != 0) == aranan.toBool();
        case Depolama::Metin:
            return metinGorunumu(satir) == aranan.toString();
        case Depolama::Ikili:
            return ikili[satir] == aranan.toByteArray();
        }
        return false;
    }
};

BellekTablo::BellekTablo() = default;

BellekTablo::~BellekTablo()
{
    // Listeners hear Yokoluyor while the table is still whole, so they can let go of it.
    bildir({TabloDegisikligi::Tur::Yokoluyor});
}

// Copies the columns and the cursor only. Listeners, the edit state and pending values are not
// copied.
BellekTablo::BellekTablo(const BellekTablo &diger)
    : kolonlar_(diger.kolonlar_)
    , satirSayisi_(diger.satirSayisi_)
    , acik_(diger.acik_)
    , gecerli_(diger.gecerli_)
    , sonda_(diger.sonda_)
{
}

BellekTablo::BellekTablo(BellekTablo &&diger) noexcept
{
    verileriAl(std::move(diger));
}

// Builds the copy first, then moves it in and sends Sifirlandi to this table's listeners, which
// stay registered.
BellekTablo &BellekTablo::operator=(const BellekTablo &diger)
{
    if (this != &diger) {
        BellekTablo kopya(diger);
        verileriAl(std::move(kopya));
        sifirlandiBildir();
    }
    return *this;
}

// Both sides are notified; the source is left empty, so its listeners also hear Sifirlandi.
BellekTablo &BellekTablo::operator=(BellekTablo &&diger) noexcept
{
    if (this != &diger) {
        verileriAl(std::move(diger));
        diger.sifirlandiBildir();
        sifirlandiBildir();
    }
    return *this;
}

// Takes the columns, row count, open state and cursor, and leaves the source closed, empty and at
// the end. Both sides drop any edit in progress. Listeners and the control counter stay with their
// own tables.
void BellekTablo::verileriAl(BellekTablo &&diger)
{
    kolonlar_ = std::move(diger.kolonlar_);
    satirSayisi_ = std::exchange(diger.satirSayisi_, 0);
    acik_ = std::exchange(diger.acik_, false);
    gecerli_ = std::exchange(diger.gecerli_, 0);
    sonda_ = std::exchange(diger.sonda_, true);
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
    diger.kolonlar_.clear();
    diger.durum_ = Durum::Gezinme;
    diger.bekleyen_.clear();
}

// --- Structure ---

bool BellekTablo::yenidenTanimla(QList<KolonTanimi> kolonlar)
{
    // Checks every name before changing anything. An empty name, or two names equal apart from
    // case such as "Ad" and "AD", returns false with the old columns and rows intact.
    for (qsizetype i = 0; i < kolonlar.size(); ++i) {
        if (kolonlar[i].ad.isEmpty())
            return false;
        for (qsizetype j = 0; j < i; ++j) {
            if (kolonlar[i].ad.compare(kolonlar[j].ad, Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    kolonlar_.clear();
    kolonlar_.reserve(kolonlar.size());
    for (KolonTanimi &k : kolonlar)
        kolonlar_.emplace_back(std::move(k));
    // A redefined table is open and has no rows.
    satirSayisi_ = 0;
    acik_ = true;
    gecerli_ = 0;
    sonda_ = true;
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
    sifirlandiBildir();
    return true;
}

int BellekTablo::kolonSayisi() const
{
    return static_cast<int>(kolonlar_.size());
}

const KolonTanimi &BellekTablo::kolon(int kolon) const
{
    // An out-of-range index gets this empty definition; the reference stays valid for the
    // program's life.
    static const KolonTanimi yok;
    const Kolon *k = kolonAl(kolon);
    return k ? k->tanim : yok;
}

QList<KolonTanimi> BellekTablo::kolonlar() const
{
    QList<KolonTanimi> sonuc;
    sonuc.reserve(kolonSayisi());
    for (const Kolon &k : kolonlar_)
        sonuc.append(k.tanim);
    return sonuc;
}

// Linear and case-insensitive. Returns -1 when the name is missing, and every reader treats -1 as
// no column.
int BellekTablo::kolonIndeksi(QStringView ad) const
{
    for (int i = 0; i < kolonSayisi(); ++i) {
        if (ad.compare(kolonlar_[i].tanim.ad, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void BellekTablo::bicimAyarla(int kolon, const QString &bicim)
{
    Kolon *k = kolonAl(kolon);
    // An unchanged format sends nothing.
    if (!k || k->tanim.gorunumBicimi == bicim)
        return;
    k->tanim.gorunumBicimi = bicim;
    if (!kontrollerKapali())
        bildir({TabloDegisikligi::Tur::BicimDegisti, -1, kolon});
}

BellekTablo::Kolon *BellekTablo::kolonAl(int kolon)
{
    return kolon >= 0 && kolon < kolonSayisi() ? &kolonlar_[kolon] : nullptr;
}

const BellekTablo::Kolon *BellekTablo::kolonAl(int kolon) const
{
    return kolon >= 0 && kolon < kolonSayisi() ? &kolonlar_[kolon] : nullptr;
}

const BellekTablo::Kolon *BellekTablo::hucre(qsizetype satir, int kolon) const
{
    // Rows are bounded by satirSayisi_, so values appended by a fill that has not finished cannot
    // be read.
    if (satir < 0 || satir >= satirSayisi_)
        return nullptr;
    return kolonAl(kolon);
}

// --- State ---

void BellekTablo::ac()
{
    // Opens without touching the data; a table already open sends nothing.
    if (acik_)
        return;
    acik_ = true;
    sifirlandiBildir();
}

void BellekTablo::kapat()
{
    // kapat and bosalt both drop every row and keep the columns. Only kapat closes the table, and
    // duzenle and satirEkle then refuse it.
    for (Kolon &k : kolonlar_)
        k.temizle();
    satirSayisi_ = 0;
    acik_ = false;
    gecerli_ = 0;
    sonda_ = true;
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
    sifirlandiBildir();
}

void BellekTablo::bosalt()
{
    for (Kolon &k : kolonlar_)
        k.temizle();
    satirSayisi_ = 0;
    gecerli_ = 0;
    sonda_ = true;
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
    sifirlandiBildir();
}

// --- Current row ---

void BellekTablo::ilk()
{
    gecerli_ = 0;
    sonda_ = satirSayisi_ == 0;
}

void BellekTablo::son()
{
    gecerli_ = std::max<qsizetype>(satirSayisi_ - 1, 0);
    sonda_ = satirSayisi_ == 0;
}

// Moving past the last row does not change gecerli_; it only sets sonda_. With 3 rows: son gives
// row 2 with sonda_ false; sonraki then stays on row 2 with sonda_ true; onceki goes to row 1 and
// clears sonda_.
void BellekTablo::sonraki()
{
    if (gecerli_ + 1 < satirSayisi_)
        ++gecerli_;
    else
        sonda_ = true;
}

void BellekTablo::onceki()
{
    if (gecerli_ > 0)
        --gecerli_;
    sonda_ = satirSayisi_ == 0;
}

bool BellekTablo::satiraGit(qsizetype satir)
{
    if (satir < 0 || satir >= satirSayisi_)
        return false;
    gecerli_ = satir;
    sonda_ = false;
    return true;
}

bool BellekTablo::bul(QStringView alan, const QVariant &deger)
{
    // Searches from row 0. Returns false for a missing column, a value the column cannot hold, or
    // no match, and the current row then stays where it was.
    const qsizetype satir = ara(kolonIndeksi(alan), deger);
    return satir >= 0 && satiraGit(satir);
}

qsizetype BellekTablo::ara(int kolon, const QVariant &deger, qsizetype baslangic) const
{
    const Kolon *k = kolonAl(kolon);
    if (!k)
        return -1;
    // The search value is converted as a write would be, so "12" finds 12 in an integer column. An
    // invalid or null value finds the first null cell.
    const auto aranan = k->degerDonustur(deger);
    if (!aranan)
        return -1;
    for (qsizetype s = std::max<qsizetype>(baslangic, 0); s < satirSayisi_; ++s) {
        if (k->bosMu(s) ? !aranan->isValid() : aranan->isValid() && k->esit(s, *aranan))
            return s;
    }
    return -1;
}

// --- Reading ---

bool BellekTablo::bosMu(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    return !k || k->bosMu(satir);
}

QVariant BellekTablo::deger(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return {};
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        return QVariant(static_cast<int>(k->t32[satir]));
    case Depolama::Tamsayi64:
        return QVariant(static_cast<qlonglong>(k->t64[satir]));
    case Depolama::Ondalik:
        return QVariant(k->ondalik[satir]);
    case Depolama::Mantiksal:
        return QVariant(k->mantik[satir] != 0);
    case Depolama::Metin:
        return QVariant(k->metinGorunumu(satir).toString());
    case Depolama::Zaman:
        return zamanDegeri(k->tanim.tip, k->t64[satir]);
    case Depolama::Ikili:
        return QVariant(k->ikili[satir]);
    }
    return {};
}

qint64 BellekTablo::tamsayi(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return 0;
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        return k->t32[satir];
    case Depolama::Tamsayi64:
        return k->t64[satir];
    case Depolama::Ondalik: {
        // Rounded half away from zero: 2.5 gives 3 and −2.5 gives −3. NaN, infinities and
        // magnitudes of 2^63 or more give 0.
        const double d = std::round(k->ondalik[satir]);
        constexpr double sinir = 9223372036854775807.0;
        return std::isfinite(d) && std::abs(d) < sinir ? static_cast<qint64>(d) : 0;
    }
    case Depolama::Mantiksal:
        return k->mantik[satir];
    case Depolama::Metin: {
        // A text cell is parsed as sayiOku parses strings, then rounded the same way. Text that is
        // not a number gives 0.
        const auto s = sayiOku(QVariant(k->metinGorunumu(satir).toString()));
        if (!s)
            return 0;
        if (s->tam)
            return s->t;
        const double d = std::round(s->o);
        constexpr double sinir = 9223372036854775807.0;
        return std::isfinite(d) && std::abs(d) < sinir ? static_cast<qint64>(d) : 0;
    }
    case Depolama::Zaman:
    case Depolama::Ikili:
        return 0;
    }
    return 0;
}

double BellekTablo::sayi(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return 0;
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        return k->t32[satir];
    case Depolama::Tamsayi64:
        return static_cast<double>(k->t64[satir]);
    case Depolama::Ondalik:
        return k->ondalik[satir];
    case Depolama::Mantiksal:
        return k->mantik[satir];
    case Depolama::Metin: {
        const auto s = sayiOku(QVariant(k->metinGorunumu(satir).toString()));
        return s ? s->ondalik() : 0;
    }
    case Depolama::Zaman:
    case Depolama::Ikili:
        return 0;
    }
    return 0;
}

bool BellekTablo::mantiksal(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return false;
    if (k->depolama == Depolama::Mantiksal)
        return k->mantik[satir] != 0;
    // Other kinds read the value through mantiksalOku: the text "yes" gives false, and the number
    // 2 gives true.
    return mantiksalOku(deger(satir, kolon)).value_or(false);
}

QString BellekTablo::metin(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return {};
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        return QString::number(k->t32[satir]);
    case Depolama::Tamsayi64:
        return QString::number(k->t64[satir]);
    case Depolama::Ondalik:
        return ondalikMetni(k->ondalik[satir]);
    case Depolama::Mantiksal:
        // Booleans read "True" and "False".
        return k->mantik[satir] ? u"True"_s : u"False"_s;
    case Depolama::Metin:
        return k->metinGorunumu(satir).toString();
    case Depolama::Zaman: {
        const qint64 d = k->t64[satir];
        const QTime saat = damgaSaati(d);
        if (k->tanim.tip == DbxTipi::Date)
            return damgaTarihi(d).toString(u"yyyy-MM-dd"_s);
        // Milliseconds appear only when non-zero: a DateTime stamp of 2000-01-01 12:00 reads
        // "2000-01-01 12:00:00".
        const QString saatMetni = saat.toString(saat.msec() ? u"HH:mm:ss.zzz"_s : u"HH:mm:ss"_s);
        if (k->tanim.tip == DbxTipi::Time)
            return saatMetni;
        return damgaTarihi(d).toString(u"yyyy-MM-dd"_s) + u' ' + saatMetni;
    }
    case Depolama::Ikili:
        return QString::fromUtf8(k->ikili[satir]);
    }
    return {};
}

QDateTime BellekTablo::zaman(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir) || k->depolama != Depolama::Zaman)
        return {};
    const qint64 d = k->t64[satir];
    return QDateTime(damgaTarihi(d), damgaSaati(d));
}

qint64 BellekTablo::zamanDamgasi(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir) || k->depolama != Depolama::Zaman)
        return 0;
    return k->t64[satir];
}

QByteArray BellekTablo::ikili(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    if (!k || k->bosMu(satir))
        return {};
    if (k->depolama == Depolama::Ikili)
        return k->ikili[satir];
    // A non-binary cell gives the UTF-8 of its text form.
    return metin(satir, kolon).toUtf8();
}

QStringView BellekTablo::metinGorunumu(qsizetype satir, int kolon) const
{
    const Kolon *k = hucre(satir, kolon);
    // Does not check the null flag. Nulls stored by bosEkle or by an edit hold the pair {0, 0} and
    // read as an empty view.
    if (!k || k->depolama != Depolama::Metin)
        return {};
    return k->metinGorunumu(satir);
}

QVariant BellekTablo::alan(QStringView ad) const
{
    const int kolon = kolonIndeksi(ad);
    if (kolon < 0)
        return {};
    // While editing, the last pending value for the column wins. When adding a row with no pending
    // value the field reads null; when editing it reads the current row.
    if (durum_ != Durum::Gezinme) {
        for (auto it = bekleyen_.rbegin(); it != bekleyen_.rend(); ++it) {
            if (it->first != kolon)
                continue;
            return tabloBicimi(kolonlar_[kolon].tanim.tip, it->second);
        }
        if (durum_ == Durum::Ekleme)
            return {};
    }
    return deger(gecerli_, kolon);
}

// --- Editing ---

bool BellekTablo::eklemeBekliyor() const
{
    // A column whose count differs from the table's means a fill is under way, and editing is
    // refused.
    return std::any_of(kolonlar_.begin(), kolonlar_.end(),
                       [this](const Kolon &k) { return k.adet != satirSayisi_; });
}

bool BellekTablo::duzenle()
{
    // Refused on a closed or empty table, during a fill, or while a row is being added. A second
    // call while already editing still returns true.
    if (!acik_ || satirSayisi_ == 0 || durum_ != Durum::Gezinme || eklemeBekliyor())
        return durum_ == Durum::Duzenleme;
    durum_ = Durum::Duzenleme;
    bekleyen_.clear();
    return true;
}

bool BellekTablo::satirEkle()
{
    if (!acik_ || durum_ != Durum::Gezinme || eklemeBekliyor())
        return false;
    durum_ = Durum::Ekleme;
    bekleyen_.clear();
    return true;
}

bool BellekTablo::yaz(int kolon, const QVariant &deger)
{
    const Kolon *k = kolonAl(kolon);
    if (!k || durum_ == Durum::Gezinme)
        return false;
    // The value is converted now, so one the column cannot hold fails at yaz, not at kaydet. The
    // same column may be written twice; kaydet applies the values in order, so the last one
    // stands.
    auto donusmus = k->degerDonustur(deger);
    if (!donusmus)
        return false;
    bekleyen_.emplace_back(kolon, std::move(*donusmus));
    return true;
}

bool BellekTablo::yaz(QStringView alan, const QVariant &deger)
{
    return yaz(kolonIndeksi(alan), deger);
}

bool BellekTablo::kaydet()
{
    if (durum_ == Durum::Gezinme)
        return false;
    TabloDegisikligi degisiklik {TabloDegisikligi::Tur::SatirDegisti, gecerli_};
    if (durum_ == Durum::Ekleme) {
        // A new row starts null in every column and takes the pending values after; it becomes the
        // current row.
        for (Kolon &k : kolonlar_)
            k.bosEkle();
        gecerli_ = satirSayisi_++;
        degisiklik = {TabloDegisikligi::Tur::SatirEklendi, gecerli_};
    }
    for (const auto &[kolon, deger] : bekleyen_)
        kolonlar_[kolon].yaz(gecerli_, deger);
    bekleyen_.clear();
    durum_ = Durum::Gezinme;
    sonda_ = false;
    if (!kontrollerKapali())
        bildir(degisiklik);
    return true;
}

// Nothing needs undoing because nothing was written; a row being added does not exist yet.
void BellekTablo::vazgec()
{
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
}

// --- Bulk fill ---

void BellekTablo::satirAyir(qsizetype satirSayisi)
{
    // Only a reservation; the row count changes at doldurmayiBitir.
    for (Kolon &k : kolonlar_)
        k.ayir(satirSayisi);
}

void BellekTablo::metinAyir(int kolon, qsizetype karakter)
{
    Kolon *k = kolonAl(kolon);
    if (k && k->depolama == Depolama::Metin && karakter > 0)
        k->metinAlani.yer(karakter);
}

void BellekTablo::ekleBos(int kolon)
{
    if (Kolon *k = kolonAl(kolon))
        k->bosEkle();
}

bool BellekTablo::ekleTamsayi(int kolon, qint64 deger)
{
    Kolon *k = kolonAl(kolon);
    if (!k)
        return false;
    switch (k->depolama) {
    case Depolama::Tamsayi32:
    case Depolama::Tamsayi64:
        // An out-of-range value returns false and appends nothing, so 200 into an Int8 column
        // fails. Double columns take the value as a double, and boolean columns take any non-zero
        // value as true.
        if (deger < k->aralik.en_kucuk || deger > k->aralik.en_buyuk)
            return false;
        if (k->depolama == Depolama::Tamsayi32)
            k->t32.push_back(static_cast<qint32>(deger));
        else
            k->t64.push_back(deger);
        break;
    case Depolama::Ondalik:
        k->ondalik.push_back(static_cast<double>(deger));
        break;
    case Depolama::Mantiksal:
        k->mantik.push_back(deger != 0);
        break;
    default:
        return false;
    }
    k->degerEklendi();
    return true;
}

bool BellekTablo::ekleOndalik(int kolon, double deger)
{
    Kolon *k = kolonAl(kolon);
    if (!k)
        return false;
    if (k->depolama == Depolama::Ondalik) {
        k->ondalik.push_back(deger);
        k->degerEklendi();
        return true;
    }
    if (k->depolama == Depolama::Tamsayi32 || k->depolama == Depolama::Tamsayi64) {
        // A double reaches an integer column only when it is whole and in range: 5.0 appends 5,
        // and 5.5 fails.
        const auto t = tamKismi(deger, k->aralik);
        return t && ekleTamsayi(kolon, *t);
    }
    return false;
}

bool BellekTablo::ekleMantiksal(int kolon, bool deger)
{
    Kolon *k = kolonAl(kolon);
    if (!k)
        return false;
    if (k->depolama != Depolama::Mantiksal)
        return false;
    k->mantik.push_back(deger);
    k->degerEklendi();
    return true;
}

bool BellekTablo::ekleMetin(int kolon, QStringView deger)
{
    Kolon *k = kolonAl(kolon);
    if (!k || k->depolama != Depolama::Metin || !k->metinEkle(deger))
        return false;
    k->degerEklendi();
    return true;
}

bool BellekTablo::ekleMetinUtf8(int kolon, QByteArrayView utf8)
{
    Kolon *k = kolonAl(kolon);
    if (!k || k->depolama != Depolama::Metin || !k->metinEkleUtf8(utf8))
        return false;
    k->degerEklendi();
    return true;
}

bool BellekTablo::ekleZaman(int kolon, QDate tarih, QTime saat)
{
    Kolon *k = kolonAl(kolon);
    if (!k || k->depolama != Depolama::Zaman)
        return false;
    // Mirrors zamanOku: a Time column forces saatGunu as the date, and a Date column forces
    // midnight.
    if (k->tanim.tip == DbxTipi::Time)
        tarih = saatGunu;
    else if (k->tanim.tip == DbxTipi::Date)
        saat = QTime(0, 0);
    if (!tarih.isValid() || !saat.isValid())
        return false;
    k->t64.push_back(damga(tarih, saat));
    k->degerEklendi();
    return true;
}

bool BellekTablo::ekleIkili(int kolon, const QByteArray &deger)
{
    Kolon *k = kolonAl(kolon);
    if (!k || k->depolama != Depolama::Ikili)
        return false;
    k->ikili.push_back(deger);
    k->degerEklendi();
    return true;
}

// Opens room for n more values at the column's end and returns pointers to it. The caller fills
// them directly, flags nulls with bosIsaretle and closes with yazimBitir. For text, karakter units
// are reserved, and karakterBasi gives the field's current length, the base that the caller's
// starts count from. Zaman and Ikili get no pointers. The pointers stay valid only until the
// column grows again.
BellekTablo::KolonYazimi BellekTablo::yazimBasla(int kolon, qsizetype n, qsizetype karakter)
{
    KolonYazimi y;
    Kolon *k = kolonAl(kolon);
    if (!k || n < 0)
        return y;
    // The n values are added uninitialised (see SutunAyirici), so each one must be written or cut
    // off by yazimBitir.
    const auto yeni = static_cast<size_t>(k->adet + n);
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        k->t32.resize(yeni);
        y.tamsayi32 = k->t32.data() + k->adet;
        break;
    case Depolama::Tamsayi64:
        k->t64.resize(yeni);
        y.tamsayi64 = k->t64.data() + k->adet;
        break;
    case Depolama::Ondalik:
        k->ondalik.resize(yeni);
        y.ondalik = k->ondalik.data() + k->adet;
        break;
    case Depolama::Mantiksal:
        k->mantik.resize(yeni);
        y.mantiksal = k->mantik.data() + k->adet;
        break;
    case Depolama::Metin: {
        // The character room is taken before parcalar grows, so a failure leaves the column
        // unchanged.
        char16_t *yer = k->metinAlani.yer(std::max<qsizetype>(karakter, 0));
        if (!yer)
            return y;
        k->parcalar.resize(yeni);
        y.parcalar = k->parcalar.data() + k->adet;
        y.karakterler = yer;
        y.karakterBasi = k->metinAlani.boyut();
        break;
    }
    case Depolama::Zaman:
    case Depolama::Ikili:
        break;
    }
    y.enKucuk = k->aralik.en_kucuk;
    y.enBuyuk = k->aralik.en_buyuk;
    return y;
}

void BellekTablo::bosIsaretle(int kolon, qsizetype i)
{
    Kolon *k = kolonAl(kolon);
    if (!k || i < 0)
        return;
    // i counts from the start of the current write: with adet 100 and i 5, row 105 is flagged, and
    // bos grows with zeros to reach it.
    const auto satir = static_cast<size_t>(k->adet + i);
    if (k->bos.size() <= satir)
        k->bos.resize(satir + 1, 0);
    k->bos[satir] = 1;
}

void BellekTablo::yazimBitir(int kolon, qsizetype yazilan, qsizetype karakterYazilan)
{
    Kolon *k = kolonAl(kolon);
    if (!k || yazilan < 0)
        return;
    // Cuts the vector back to what was written, adds the written characters to the text length,
    // pads bos to the new length, and only then advances adet.
    const auto yeni = static_cast<size_t>(k->adet + yazilan);
    switch (k->depolama) {
    case Depolama::Tamsayi32:
        k->t32.resize(yeni);
        break;
    case Depolama::Tamsayi64:
        k->t64.resize(yeni);
        break;
    case Depolama::Ondalik:
        k->ondalik.resize(yeni);
        break;
    case Depolama::Mantiksal:
        k->mantik.resize(yeni);
        break;
    case Depolama::Metin:
        k->parcalar.resize(yeni);
        k->metinAlani.buyut(karakterYazilan);
        break;
    case Depolama::Zaman:
    case Depolama::Ikili:
        return;
    }
    if (!k->bos.empty())
        k->bos.resize(yeni, 0);
    k->adet += yazilan;
}

bool BellekTablo::doldurmayiBitir()
{
    // With no columns, the row count stays as it was.
    const qsizetype n = kolonlar_.empty() ? satirSayisi_ : kolonlar_.front().adet;
    const bool esit = std::all_of(kolonlar_.begin(), kolonlar_.end(),
                                  [n](const Kolon &k) { return k.adet == n; });
    if (!esit) {
        // A mismatch cuts every column back to the rows the table had before the fill: with counts
        // 100, 100 and 99 after a fill from 0, all three go back to 0.
        for (Kolon &k : kolonlar_)
            k.kirp(satirSayisi_);
        return false;
    }
    satirSayisi_ = n;
    acik_ = true;
    durum_ = Durum::Gezinme;
    bekleyen_.clear();
    // A load appends row after row, so the last row is the current one.
    gecerli_ = std::max<qsizetype>(n - 1, 0);
    sonda_ = n == 0;
    sifirlandiBildir();
    return true;
}

// --- Controls and listeners ---

void BellekTablo::kontrolleriKapat()
{
    // Calls nest; each kontrolleriKapat needs its own kontrolleriAc.
    ++kontrolKapali_;
}

void BellekTablo::kontrolleriAc()
{
    if (kontrolKapali_ == 0)
        return;
    // Only the last level sends a single Sifirlandi covering everything changed meanwhile. Extra
    // calls at zero are ignored.
    if (--kontrolKapali_ == 0)
        bildir({TabloDegisikligi::Tur::Sifirlandi});
}

BellekTablo::DinleyiciNo BellekTablo::dinle(Dinleyici dinleyici)
{
    // Returns the number that dinlemeyiBirak takes; an unknown number is ignored there.
    const DinleyiciNo no = sonrakiNo_++;
    dinleyiciler_.push_back({no, std::move(dinleyici)});
    return no;
}

void BellekTablo::dinlemeyiBirak(DinleyiciNo no)
{
    auto it = std::find_if(dinleyiciler_.begin(), dinleyiciler_.end(),
                           [no](const Kayit &k) { return k.no == no; });
    if (it == dinleyiciler_.end())
        return;
    // During a notification the entry is only blanked, so bildir's index loop does not shift.
    if (bildirimDerinligi_ > 0)
        it->dinleyici = nullptr; // removed once the notification ends
    else
        dinleyiciler_.erase(it);
}

void BellekTablo::bildir(const TabloDegisikligi &degisiklik)
{
    ++bildirimDerinligi_;
    // The size is read on every pass, so listeners added during a notification are called in the
    // same pass. Blanked entries are skipped.
    for (size_t i = 0; i < dinleyiciler_.size(); ++i) {
        if (dinleyiciler_[i].dinleyici) {
            // A copy: the listener may add or remove listeners meanwhile.
            const Dinleyici dinleyici = dinleyiciler_[i].dinleyici;
            dinleyici(degisiklik);
        }
    }
    // Blanked entries are removed only when the outermost notification ends, since a listener may
    // start a nested bildir.
    if (--bildirimDerinligi_ == 0) {
        std::erase_if(dinleyiciler_, [](const Kayit &k) { return !k.dinleyici; });
    }
}

void BellekTablo::sifirlandiBildir()
{
    // Held back while controls are off; kontrolleriAc sends it when they come back on.
    if (!kontrollerKapali())
        bildir({TabloDegisikligi::Tur::Sifirlandi});
}
