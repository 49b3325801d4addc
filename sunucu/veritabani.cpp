/*
 * Wraps database access: VtKomutu reads column values and finds columns by name, and Veritabani
 * caches prepared statements by their SQL text and runs transactions that nested calls join.
 * kaliciIslem and topluYukle wrap a transaction with temporary settings that are restored on both
 * success and failure. VtHavuzu limits how many connections are open and lends them out as Odunc
 * objects, which return them when destroyed. The vt* helpers convert a VtDeger variant to one
 * plain type.
 */
#include "sunucu/veritabani.h"

#include <set>

#include "sunucu/vtsuruculeri.h"

VtDeger VtKomutu::deger(int kolon) const
{
    if (bosMu(kolon))
        return {};
    // Any column type other than integer, floating point or binary is read as text.
    switch (kolonTuru(kolon)) {
    case VtTuru::Tamsayi:
        return tamsayi(kolon);
    case VtTuru::Ondalik:
        return ondalik(kolon);
    case VtTuru::Ikili:
        return ikili(kolon);
    default:
        return metin(kolon);
    }
}

int VtKomutu::kolon(std::string_view ad) const
{
    // The name map is built on the first lookup. When a name appears twice, for example ADI at
    // columns 1 and 4, it is marked -1, so looking it up throws instead of picking one.
    if (kolonlar_.empty()) {
        for (int i = 0; i < kolonSayisi(); ++i) {
            const auto [yer, yeni] = kolonlar_.try_emplace(kolonAdi(i).toStdString(), i);
            if (!yeni)
                yer->second = -1;
        }
    }
    const auto bulunan = kolonlar_.find(ad);
    if (bulunan == kolonlar_.end())
        throw VtHatasi("sorguda böyle bir kolon yok: " + std::string(ad));
    if (bulunan->second < 0)
        throw VtHatasi("sorguda bu adda birden çok kolon var: " + std::string(ad));
    return bulunan->second;
}

Veritabani::~Veritabani() = default;

VtKomutu &Veritabani::komut(std::string_view sql)
{
    // The same SQL text always returns the same cached statement. Callers using it share its
    // state, and the reference stays valid while the cache holds it.
    auto bulunan = komutlar_.find(std::string(sql));
    if (bulunan != komutlar_.end())
        return *bulunan->second;
    auto yeni = hazirla(sql);
    VtKomutu &k = *yeni;
    komutlar_.emplace(std::string(sql), std::move(yeni));
    return k;
}

void Veritabani::okumalariBitir() noexcept
{
    for (auto &[sql, k] : komutlar_)
        k->sifirla();
}

void Veritabani::islem(const std::function<void()> &govde)
{
    // Nested calls join the outer transaction.
    if (islemDerinligi_ > 0) {
        // The depth is restored before rethrowing, so the outer islemdeCalistir sees depth 1,
        // rolls back and undoes the whole transaction.
        ++islemDerinligi_;
        try {
            govde();
        } catch (...) {
            --islemDerinligi_;
            throw;
        }
        --islemDerinligi_;
        return;
    }
    islemdeCalistir({}, govde);
}

void Veritabani::okumaIslemi(const std::function<void()> &govde)
{
    // A read transaction is refused inside any other transaction. On SQLite it begins deferred; on
    // any other dialect it begins as a read-only repeatable-read transaction.
    if (islemde())
        throw VtHatasi("okuma işlemi başka bir işlemin içinde başlatılamaz");
    islemdeCalistir(lehce() == VtLehce::Sqlite ? "BEGIN DEFERRED"
                                               : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
                    govde);
}

// Begins with baslat, or the store's own write transaction when empty.
void Veritabani::islemdeCalistir(std::string_view baslat, const std::function<void()> &govde)
{
    // A read left open would keep SQLite on a snapshot it cannot write on;
    // one left inside the body (a RETURNING statement) would stop the commit.
    okumalariBitir();
    if (baslat.empty())
        islemBaslat();
    else
        yurut(baslat);
    // The depth is set only after BEGIN succeeds, so calls to islem made by govde join this
    // transaction.
    islemDerinligi_ = 1;
    try {
        govde();
        okumalariBitir();
        yurut("COMMIT");
        islemDerinligi_ = 0;
    } catch (...) {
        // The depth is cleared first, and a failed ROLLBACK is ignored so that the body's own
        // exception is the one rethrown.
        islemDerinligi_ = 0;
        okumalariBitir();
        try {
            yurut("ROLLBACK");
        } catch (const VtHatasi &) {
            // A broken connection has no transaction left to roll back.
        }
        throw;
    }
}

void kaliciIslem(Veritabani &vt, const std::function<void()> &govde)
{
    if (vt.lehce() != VtLehce::Sqlite || vt.islemde())
        return vt.islem(govde);
    const std::string onceki =
        "PRAGMA synchronous=" + std::to_string(vtTamsayi(vt.tekDeger("PRAGMA synchronous")));
    vt.yurut("PRAGMA synchronous=FULL");
    const auto geriAl = [&] {
        try {
            vt.yurut(onceki);
        } catch (const VtHatasi &) {
            // A broken connection is dropped by the pool anyway.
        }
    };
    try {
        vt.islem(govde);
    } catch (...) {
        geriAl();
        throw;
    }
    geriAl();
}

void Veritabani::topluYukle(const std::function<void()> &govde)
{
    if (islemde())
        throw VtHatasi("toplu yükleme başka bir işlemin içinde başlatılamaz");
    try {
        topluYuklemeAyari(true);
        islem([&] {
            // Secondary indexes are dropped before the load and, after it, recreated by name only
            // if the load did not make them itself. All of this happens in one transaction.
            const std::vector<VtIndeks> indeksler = ikincilIndeksler();
            for (const VtIndeks &i : indeksler)
                yurut("DROP " + i.tur + " " + i.ad);
            govde();
            // Made again unless the load made it itself.
            std::set<std::string> var;
            for (const VtIndeks &i : ikincilIndeksler())
                var.insert(i.ad);
            for (const VtIndeks &i : indeksler) {
                if (!var.count(i.ad))
                    yurut(i.tanim);
            }
        });
    } catch (...) {
        try {
            topluYuklemeAyari(false);
        } catch (const VtHatasi &) {
            // The load's own error is the one to report.
        }
        throw;
    }
    topluYuklemeAyari(false);
}

bool postgresAdresiMi(const QString &adres)
{
    return adres.startsWith(QLatin1String("postgresql://")) ||
        adres.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<Veritabani> veritabaniAc(const QString &adres)
{
    if (adres.isEmpty())
        throw VtHatasi("veritabanı adresi boş");
    return postgresAdresiMi(adres) ? postgresAc(adres) : sqliteAc(adres);
}

// A limit below 1 is raised to 1.
VtHavuzu::VtHavuzu(QString adres, int enFazla)
    : adres_(std::move(adres))
    , enFazla_(enFazla < 1 ? 1 : enFazla)
{
}

VtHavuzu::~VtHavuzu() = default;

VtHavuzu::Odunc::Odunc(VtHavuzu &havuz, std::unique_ptr<Veritabani> vt)
    : havuz_(&havuz)
    , vt_(std::move(vt))
{
}

VtHavuzu::Odunc::~Odunc()
{
    if (vt_)
        havuz_->geriVer(std::move(vt_));
}

VtHavuzu::Odunc VtHavuzu::al()
{
    std::unique_lock kilit(kilit_);
    // acik_ counts both idle and lent connections. A caller waits until an idle connection exists
    // or the limit leaves room for a new one.
    bekleyen_.wait(kilit, [this] { return !bosta_.empty() || acik_ < enFazla_; });
    if (!bosta_.empty()) {
        auto vt = std::move(bosta_.back());
        bosta_.pop_back();
        return Odunc(*this, std::move(vt));
    }
    ++acik_;
    // The new connection is opened outside the lock. If opening fails, the slot is released and
    // one waiter is woken.
    kilit.unlock();
    try {
        return Odunc(*this, veritabaniAc(adres_));
    } catch (...) {
        kilit.lock();
        --acik_;
        bekleyen_.notify_one();
        throw;
    }
}

void VtHavuzu::geriVer(std::unique_ptr<Veritabani> vt)
{
    vt->okumalariBitir();
    std::lock_guard kilit(kilit_);
    // A broken connection, or one still inside a transaction, is discarded and its slot freed
    // instead of being reused.
    if (vt->saglam() && !vt->islemde())
        bosta_.push_back(std::move(vt));
    else
        --acik_;
    bekleyen_.notify_one();
}

// A double is truncated toward zero, so 2.9 gives 2. Text is parsed with toLongLong, and
// unparsable text, binary data and null all give 0.
qint64 vtTamsayi(const VtDeger &d)
{
    if (const auto *i = std::get_if<qint64>(&d))
        return *i;
    if (const auto *o = std::get_if<double>(&d))
        return static_cast<qint64>(*o);
    if (const auto *m = std::get_if<QString>(&d))
        return m->toLongLong();
    return 0;
}

double vtOndalik(const VtDeger &d)
{
    if (const auto *o = std::get_if<double>(&d))
        return *o;
    if (const auto *i = std::get_if<qint64>(&d))
        return static_cast<double>(*i);
    if (const auto *m = std::get_if<QString>(&d))
        return m->toDouble();
    return 0;
}

QString vtMetin(const VtDeger &d)
{
    // A double is written with 15 significant digits and binary data is read as UTF-8; null gives
    // an empty string.
    if (const auto *m = std::get_if<QString>(&d))
        return *m;
    if (const auto *i = std::get_if<qint64>(&d))
        return QString::number(*i);
    if (const auto *o = std::get_if<double>(&d))
        return QString::number(*o, 'g', 15);
    if (const auto *b = std::get_if<QByteArray>(&d))
        return QString::fromUtf8(*b);
    return {};
}
