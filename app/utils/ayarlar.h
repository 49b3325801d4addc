#pragma once

#include <memory>
#include <optional>

#include <QString>

// The remembered login, "ayar.ini" in the program's folder: section "kullanici" with the keys
// "isim", "sifre" and "hatırla" ("1"/"0"). The key "hatırla" is written as it stands, in UTF-8,
// so any INI reader finds it.
//
// Where the desktop runs a secret store (SifreKasasi), the password is kept there and "sifre"
// stays empty in the file; otherwise it is in the file as before, which is then readable by its
// owner only. A password a file already holds is read from it either way.
struct KullaniciAyarlari
{
    QString isim;
    QString sifre;
    bool hatirla = true;

    bool operator==(const KullaniciAyarlari &) const = default;
};

// The desktop's store of secrets, holding one password per key.
class SifreKasasi
{
public:
    virtual ~SifreKasasi() = default;
    // False when the store would not keep it.
    virtual bool yaz(const QString &anahtar, const QString &sifre) = 0;
    // None when the store has none (or cannot be read).
    virtual std::optional<QString> oku(const QString &anahtar) = 0;
    virtual void sil(const QString &anahtar) = 0;
};

// The Secret Service or KWallet through QtKeychain, when one runs on the session bus; null
// otherwise (no bus, no such service: a server, a test machine).
std::shared_ptr<SifreKasasi> MasaustuSifreKasasi();

// The store the settings use: MasaustuSifreKasasi() until another is put in place (null: none,
// the password goes to the file). Returns the previous one.
std::shared_ptr<SifreKasasi> SifreKasasiKur(std::shared_ptr<SifreKasasi> kasa);

// UygulamaKlasoru() + "/ayar.ini".
QString AyarDosyasi();

// A missing or unreadable file, section or key gives the defaults (empty, empty, true). A
// "hatırla" value that is not a whole number also gives true; any other number but 0 is true.
// An empty "sifre" is looked up in the secret store.
KullaniciAyarlari KullaniciAyarlariniOku(const QString &dosya = AyarDosyasi());

// Writes the three keys, keeping every other section, key and comment of the file; the
// password goes to the secret store when it takes it, else to the file. The new file replaces
// the old one whole (never half-written). False, with the reason in hata, when it cannot be
// written or a value holds a line break; the file is then left as it was.
bool KullaniciAyarlariniYaz(const KullaniciAyarlari &ayarlar, const QString &dosya = AyarDosyasi(),
                            QString *hata = nullptr);
