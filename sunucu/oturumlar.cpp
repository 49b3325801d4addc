/*
 * Opens, checks and ends login sessions kept in the oturumlar table, and limits failed logins with
 * counts kept in giris_denemeleri. oturumAc first asks beklemesi about two counters, one keyed by
 * computer and one by client address, and refuses while either must wait. Only after that does it
 * compare the stored hash, and on a mismatch hataSay counts a failure on both keys. A successful
 * login by an active user stores a hash of a new random token; oturumArayani finds the session by
 * that hash and moves its last-use time forward, and oturumuKapat deletes it. All times are
 * written as UTC text in one fixed format, so the SQL compares them as strings.
 */
#include "sunucu/oturumlar.h"

#include <algorithm>

#include <QDateTime>
#include <QTimeZone>

#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/sifreler.h"

using namespace Qt::StringLiterals;

namespace {

// Times of sessions and attempts are kept in UTC.
const QString zamanBicimi = u"yyyy-MM-dd hh:mm:ss"_s;

QDateTime simdi()
{
    return QDateTime::currentDateTimeUtc();
}

// Converts to UTC before formatting, so texts made from any zone compare in time order as plain
// strings.
QString zamanMetni(const QDateTime &an)
{
    return an.toUTC().toString(zamanBicimi);
}

// Only the first 19 characters, the length of zamanBicimi, are parsed; the result is marked UTC
// because the stored text carries no zone.
QDateTime zamanOku(const QString &metin)
{
    QDateTime an = QDateTime::fromString(metin.left(19), zamanBicimi);
    an.setTimeZone(QTimeZone::utc());
    return an;
}

// A session is marked used at most once a minute: one write per minute, not per call.
constexpr qint64 kullanimAraligi = 60;
// The first wait after the free attempts, doubled after every further failure, and the longest.
constexpr qint64 ilkBekleme = 30;
constexpr qint64 enUzunBekleme = 15 * 60;

// One failure counter: its key in giris_denemeleri, and how many failures it allows before the
// waits begin.
struct Sayac
{
    QString anahtar;
    int serbest;
};

// Seconds the key still has to wait before its next attempt; 0 when it may try now.
qint64 beklemesi(Veritabani &vt, const Sayac &s, const QDateTime &an)
{
    // No row means no recorded failure, and the wait stays 0.
    VtKomutu &k =
        vt.sorgula("SELECT hatali, son_hata FROM giris_denemeleri WHERE anahtar = ?", s.anahtar);
    qint64 kalan = 0;
    if (k.sonraki()) {
        const qint64 hatali = k.tamsayi(0);
        const QDateTime son = zamanOku(k.metin(1));
        const qint64 gecen = son.secsTo(an);
        const qint64 pencere =
            std::chrono::duration_cast<std::chrono::seconds>(girisDenemesiPenceresi).count();
        // Waits apply only while the last failure is inside the window. With serbest 5, hatali 7
        // and 10 s since the last failure: 30 << 2 = 120 s, minus 10 leaves 110 s. The shift is
        // capped at 20 so the doubling cannot overflow before min clamps it to 900 s.
        if (hatali >= s.serbest && gecen < pencere) {
            const qint64 bekleme =
                std::min(enUzunBekleme, ilkBekleme << std::min<qint64>(hatali - s.serbest, 20));
            kalan = std::max<qint64>(0, bekleme - gecen);
        }
    }
    return kalan;
}

void hataSay(Veritabani &vt, const Sayac &s, const QDateTime &an)
{
    // The upsert restarts the count at 1 when the previous failure is older than the window's
    // start, and otherwise adds one; the text comparison works because both sides are in
    // zamanBicimi.
    const QString pencereBasi = zamanMetni(an.addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(girisDenemesiPenceresi).count()));
    vt.degistir("INSERT INTO giris_denemeleri (anahtar, hatali, son_hata) VALUES (?, 1, ?) "
                "ON CONFLICT (anahtar) DO UPDATE SET son_hata = excluded.son_hata, hatali = "
                "CASE WHEN giris_denemeleri.son_hata < ? THEN 1 "
                "ELSE giris_denemeleri.hatali + 1 END",
                s.anahtar, zamanMetni(an), pencereBasi);
}

// Minutes are rounded up: 61 s shows as "2 dakika", 59 s as "59 saniye".
QString sureMetni(qint64 saniye)
{
    if (saniye < 60)
        return u"%1 saniye"_s.arg(saniye);
    return u"%1 dakika"_s.arg((saniye + 59) / 60);
}

// The stored credentials of the computer's user.
struct KayitliGiris
{
    int kullaniciNo = 0;
    QString adi;
    QString ozet;
};

// Empty when the computer is not registered or has no matching user row.
std::optional<KayitliGiris> kayitliGiris(Veritabani &vt, const QString &bilgisayarId)
{
    VtKomutu &k = vt.sorgula("SELECT k.sirano, k.adi, k.sifre FROM bilgisayarlar b "
                             "JOIN kullanicilar k ON k.sirano = b.kullanici_no "
                             "WHERE b.bilgisayar_id = ?",
                             bilgisayarId);
    std::optional<KayitliGiris> g;
    if (k.sonraki())
        g = KayitliGiris {static_cast<int>(k.tamsayi(0)), k.metin(1), k.metin(2)};
    return g;
}

// What the check of a name that matches no user costs as much time as a real one.
const QString &sahteOzet()
{
    // Computed on first use and kept for the life of the process.
    static const QString ozet = sifreOzeti(u"-"_s);
    return ozet;
}

} // namespace

GirisYaniti oturumAc(Veritabani &vt, const GirisIstegi &istek, std::chrono::minutes oturumSuresi)
{
    const QDateTime an = simdi();
    const QString adres = QString::fromStdString(istek.adres);
    const Sayac sayaclar[] = {
        {u"bilgisayar:"_s + istek.bilgisayarId, bilgisayarBasinaSerbestDeneme},
        {u"adres:"_s + adres, adresBasinaSerbestDeneme},
    };
    // The longer of the two waits decides; a refused attempt adds no failure to either count.
    qint64 bekleme = 0;
    for (const Sayac &s : sayaclar)
        bekleme = std::max(bekleme, beklemesi(vt, s, an));
    if (bekleme > 0) {
        qWarning("giriş geri çevrildi (çok fazla hatalı deneme): bilgisayar %s, adres %s, "
                 "%lld sn beklemeli",
                 qUtf8Printable(istek.bilgisayarId), istek.adres.c_str(), bekleme);
        throw MetotHatasi(u"Çok fazla hatalı giriş denemesi yapıldı. Lütfen %1 sonra tekrar "
                          "deneyiniz."_s.arg(sureMetni(bekleme)));
    }

    GirisYaniti yanit;
    const TSonucBilgisi kayit = oturumKaydi(vt, istek.bilgisayarId);
    // An unregistered computer gets no stored credentials, so it always takes the failure path
    // below.
    const std::optional<KayitliGiris> kayitli =
        kayit.Varmi() ? kayitliGiris(vt, istek.bilgisayarId) : std::nullopt;
    // The hash is checked whether or not the name matches: a wrong name takes as long as a
    // wrong password.
    const bool sifreTutar = sifreDogru(kayitli ? kayitli->ozet : sahteOzet(), istek.sifre);
    // Any mismatch counts against both the computer and the address.
    if (!kayitli || !sifreTutar || kayitli->adi != istek.kullanici) {
        for (const Sayac &s : sayaclar)
            hataSay(vt, s, an);
        qWarning("hatalı giriş: bilgisayar %s, adres %s, kullanıcı adı %s%s",
                 qUtf8Printable(istek.bilgisayarId), istek.adres.c_str(),
                 qUtf8Printable(istek.kullanici), kayit.Varmi() ? "" : " (kayıtsız bilgisayar)");
        // For a registered computer the reply is built from scratch, so only existence, version
        // and the computer's id leave the server.
        if (!kayit.Varmi()) {
            yanit.kayit = kayit;
        } else {
            yanit.kayit.setVarmi(true);
            yanit.kayit.setVersion(kayit.Version());
            yanit.kayit.setBILGISAYARID(istek.bilgisayarId);
        }
        return yanit;
    }

    yanit.kayit = kayit;
    // Only the computer's count is cleared; the address's count stays until it falls out of the
    // window.
    vt.degistir("DELETE FROM giris_denemeleri WHERE anahtar = ?", sayaclar[0].anahtar);
    // An inactive user gets the record but no token.
    if (kayit.AKTIF() != 1)
        return yanit;

    yanit.belirtec = yeniBelirtec();
    const qint64 sure = std::chrono::duration_cast<std::chrono::seconds>(oturumSuresi).count();
    // The purges and the insert run in one islem call. kayitli is set here, because every case
    // without it returned on the failure path.
    vt.islem([&] {
        // Ended sessions and forgotten counts go when a session begins.
        vt.degistir("DELETE FROM oturumlar WHERE son_kullanim < ?", zamanMetni(an.addSecs(-sure)));
        vt.degistir("DELETE FROM giris_denemeleri WHERE son_hata < ?",
                    zamanMetni(an.addSecs(
                        -std::chrono::duration_cast<std::chrono::seconds>(girisDenemesiPenceresi)
                             .count())));
        // Only belirtecOzeti of the token is stored; the opening and last-use times both start at
        // an.
        vt.degistir("INSERT INTO oturumlar (ozet, kullanici_no, bilgisayar_id, adres, acilis, "
                    "son_kullanim) VALUES (?, ?, ?, ?, ?, ?)",
                    belirtecOzeti(yanit.belirtec), qint64(kayitli->kullaniciNo), istek.bilgisayarId,
                    adres, zamanMetni(an), zamanMetni(an));
    });
    return yanit;
}

std::optional<Arayan> oturumArayani(Veritabani &vt, const std::string &belirtec,
                                    std::chrono::minutes oturumSuresi)
{
    // An empty token matches nothing and costs no query.
    if (belirtec.empty())
        return std::nullopt;
    // The session's computer must still be registered for its user.
    static const std::string sql = "SELECT " + std::string(arayanKolonlari) +
        ", o.bilgisayar_id, o.son_kullanim FROM oturumlar o"
        " JOIN kullanicilar k ON k.sirano = o.kullanici_no"
        " JOIN cariler c ON c.carino = k.carino"
        " JOIN bilgisayarlar b ON b.bilgisayar_id = o.bilgisayar_id"
        " AND b.kullanici_no = o.kullanici_no"
        " WHERE o.ozet = ? AND o.son_kullanim >= ? AND k.aktif = 1 AND c.aktif = 1";
    const QDateTime an = simdi();
    const QString ozet = belirtecOzeti(belirtec);
    // Sessions last used before an minus oturumSuresi are filtered out by the query itself,
    // together with inactive users and companies, so no separate expiry step is needed.
    VtKomutu &k =
        vt.sorgula(sql, ozet,
                   zamanMetni(an.addSecs(
                       -std::chrono::duration_cast<std::chrono::seconds>(oturumSuresi).count())));
    std::optional<Arayan> a;
    bool isaretle = false;
    if (k.sonraki()) {
        a = arayanOku(k);
        // Columns 6 and 7 come after the arayanKolonlari columns, which arayanOku reads first.
        a->bilgisayarId = k.metin(6);
        // The last-use time is rewritten only when at least kullanimAraligi seconds have passed
        // since the stored one.
        isaretle = zamanOku(k.metin(7)).secsTo(an) >= kullanimAraligi;
    }
    if (isaretle)
        vt.degistir("UPDATE oturumlar SET son_kullanim = ? WHERE ozet = ?", zamanMetni(an), ozet);
    return a;
}

// True only when a row with the token's hash was deleted; an empty token returns false without
// touching the store.
bool oturumuKapat(Veritabani &vt, const std::string &belirtec)
{
    return !belirtec.empty() &&
        vt.degistir("DELETE FROM oturumlar WHERE ozet = ?", belirtecOzeti(belirtec)) > 0;
}
