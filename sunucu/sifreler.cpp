/*
 * Wraps libsodium for password hashes and session tokens. Every entry point first calls
 * sodyumHazirla, which initialises the library once. Making and checking a hash each hold a
 * HesapIzni permit, which caps how many run at once. Tokens are 32 random bytes shown as hex, and
 * belirtecOzeti hashes a token with SHA-256 into hex.
 */
#include "sunucu/sifreler.h"

#include <algorithm>
#include <array>
#include <semaphore>
#include <sodium.h>
#include <stdexcept>
#include <thread>

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace {

void sodyumHazirla()
{
    // A function-local static is initialised once, even under concurrent calls. A failed init is
    // remembered, so every later call throws as well.
    static const bool hazir = sodium_init() >= 0;
    if (!hazir)
        throw std::runtime_error("libsodium başlatılamadı");
}

std::string onaltilik(const unsigned char *veri, size_t boy)
{
    // sodium_bin2hex writes a terminating NUL, so it needs 2·boy+1 bytes; pop_back removes that
    // NUL, so 32 bytes give 64 characters.
    std::string metin(boy * 2 + 1, '\0');
    sodium_bin2hex(metin.data(), metin.size(), veri, boy);
    metin.pop_back();
    return metin;
}

// Making or checking a hash holds its memory (64 MiB at the login cost) while
// it runs: no more of them at once than there are cores.
class HesapIzni
{
public:
    // The permit is released in the destructor, so it is returned even when the hashing call
    // throws.
    HesapIzni() { izin().acquire(); }
    ~HesapIzni() { izin().release(); }
    HesapIzni(const HesapIzni &) = delete;
    HesapIzni &operator=(const HesapIzni &) = delete;

private:
    static std::counting_semaphore<> &izin()
    {
        // hardware_concurrency may report 0 when the count is unknown; max keeps at least one
        // permit.
        static std::counting_semaphore<> s(
            static_cast<std::ptrdiff_t>(std::max(1U, std::thread::hardware_concurrency())));
        return s;
    }
};

} // namespace

QString sifreOzeti(const QString &sifre, SifreMaliyeti maliyet)
{
    sodyumHazirla();
    const QByteArray duz = sifre.toUtf8();
    const bool giris = maliyet == SifreMaliyeti::Giris;
    std::array<char, crypto_pwhash_STRBYTES> ozet {};
    const HesapIzni izin;
    // Tanitim passes opslimit 1 and a memlimit of 1<<20 bytes (1 MiB). The resulting string
    // records these, so sifreDogru needs no cost argument.
    if (crypto_pwhash_str(ozet.data(), duz.constData(), static_cast<unsigned long long>(duz.size()),
                          giris ? crypto_pwhash_OPSLIMIT_INTERACTIVE : 1,
                          giris ? crypto_pwhash_MEMLIMIT_INTERACTIVE : 1U << 20) != 0)
        throw std::runtime_error("şifre özeti için bellek yetmedi");
    return QString::fromLatin1(ozet.data());
}

bool sifreDogru(const QString &ozet, const QString &sifre)
{
    // Values that are not in hash form are refused before any permit is taken.
    if (!sifreOzetiMi(ozet))
        return false;
    sodyumHazirla();
    const QByteArray o = ozet.toLatin1();
    const QByteArray duz = sifre.toUtf8();
    const HesapIzni izin;
    return crypto_pwhash_str_verify(o.constData(), duz.constData(),
                                    static_cast<unsigned long long>(duz.size())) == 0;
}

bool sifreOzetiMi(const QString &deger)
{
    // crypto_pwhash_str's output and its terminating NUL fit in crypto_pwhash_STRBYTES, so a value
    // that long or longer cannot be one.
    return deger.startsWith(u"$argon2id$"_s) && deger.size() < crypto_pwhash_STRBYTES;
}

std::string yeniBelirtec()
{
    sodyumHazirla();
    std::array<unsigned char, 32> rastgele {};
    randombytes_buf(rastgele.data(), rastgele.size());
    return onaltilik(rastgele.data(), rastgele.size());
}

QString belirtecOzeti(const std::string &belirtec)
{
    sodyumHazirla();
    std::array<unsigned char, crypto_hash_sha256_BYTES> ozet {};
    crypto_hash_sha256(ozet.data(), reinterpret_cast<const unsigned char *>(belirtec.data()),
                       belirtec.size());
    return QString::fromLatin1(onaltilik(ozet.data(), ozet.size()));
}
