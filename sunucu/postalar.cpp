/*
 * Takes request and mail forms from clients into an outbox table, giden_postalar, and sends them
 * later by SMTP. postaKaydet checks each form against the outbox's limits inside a transaction,
 * replaces any password with its hash, stores the mail body and the form as JSON, and wakes every
 * PostaGonderici. Each sender, on its own thread or when called directly, picks the due unsent
 * rows and claims one attempt per row with a conditional update. It then builds the MIME text with
 * postaMesaji and hands it to smtpGonder, which uses libcurl. Failed rows keep their error and
 * wait twice as long before each next attempt, while istekler and istekKaydet let an administrator
 * list stored forms and apply one as a computer registration.
 */
#include "sunucu/postalar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/sifreler.h"

using namespace Qt::StringLiterals;

namespace {

// The fields of a form: parameter name, mail label, member.
struct AlanTanimi
{
    // ad is the JSON key and the name used in error messages, etiket is the label in the mail
    // body, and uye points at the QString member, so one loop handles every field.
    const char16_t *ad;
    const char16_t *etiket;
    QString IstekFormu::*uye;
};

// This order sets the order of lines in the mail body and of the checks in istekHatasi, so the
// first bad field in this order is the one reported.
constexpr std::array<AlanTanimi, 16> alanlar {{
    {u"idsi", u"Bilgisayar ID", &IstekFormu::idsi},
    {u"baslik", u"Konu", &IstekFormu::baslik},
    {u"firmaadi", u"Firma Adı", &IstekFormu::firmaadi},
    {u"adres1", u"Adres", &IstekFormu::adres1},
    {u"adres2", u"Adres2", &IstekFormu::adres2},
    {u"ilce", u"İlçe", &IstekFormu::ilce},
    {u"sehir", u"Şehir", &IstekFormu::sehir},
    {u"telefon", u"Telefon", &IstekFormu::telefon},
    {u"fax", u"Fax", &IstekFormu::fax},
    {u"vd", u"Vergi Dairesi", &IstekFormu::vd},
    {u"vn", u"Vergi No", &IstekFormu::vn},
    {u"yetkili", u"Yetkili", &IstekFormu::yetkili},
    {u"kullaniciadi", u"Kullanıcı Adı", &IstekFormu::kullaniciadi},
    {u"sifre", u"Şifre", &IstekFormu::sifre},
    {u"mail", u"Mail", &IstekFormu::mail},
    {u"kargoambar", u"Kargo Ambar", &IstekFormu::kargoambar},
}};

constexpr qsizetype alanSiniri = 250; // characters of one field
constexpr qsizetype mesajSiniri = 20000; // characters of the mail form's message

// Local time, not UTC, in a fixed format that sorts as text; every tarih and sonraki_deneme in
// this file is written and compared in it. A negative sonra gives a past time, as in the one-hour
// look-back.
QString simdi(std::chrono::seconds sonra = {})
{
    return QDateTime::currentDateTime().addSecs(sonra.count()).toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// A plain address the relay and a mail reader take as it is: no display
// name, no comments, nothing that could end a header line.
bool duzAdresMi(const QString &adres)
{
    // Allows no spaces, angle brackets, quotes or line breaks; 254 characters is the longest
    // address accepted.
    static const QRegularExpression desen(
        u"^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$"_s);
    return adres.size() <= 254 && desen.match(adres).hasMatch();
}

std::string base64Satirlari(const QByteArray &veri)
{
    // Splits the base64 text into lines of 76 characters, each ended by CRLF: 100 bytes give 136
    // characters, written as one 76-character line and one 60-character line.
    const QByteArray b64 = veri.toBase64();
    std::string sonuc;
    // The reservation counts two bytes of CRLF per full line, plus two more for the last line.
    sonuc.reserve(static_cast<size_t>(b64.size() + b64.size() / 76 * 2 + 2));
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        sonuc.append(b64.constData() + i,
                     static_cast<size_t>(std::min<qsizetype>(76, b64.size() - i)));
        sonuc += "\r\n";
    }
    return sonuc;
}

// "=?UTF-8?B?...?=" words of at most 75 characters, split on whole
// characters, folded onto continuation lines.
std::string kodluBaslik(const QString &metin)
{
    // Only printable ASCII of at most 900 characters passes unencoded; an empty text comes back
    // empty.
    bool ascii = true;
    for (QChar c : metin)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii && metin.size() <= 900)
        return metin.toStdString();
    std::string sonuc;
    QString parca;
    const auto bosalt = [&] {
        if (parca.isEmpty())
            return;
        if (!sonuc.empty())
            sonuc += "\r\n ";
        // With at most 45 bytes per part, each word is 10 + 60 + 2 = 72 characters, and each word
        // after the first starts on a folded "\r\n " line.
        sonuc += "=?UTF-8?B?" + parca.toUtf8().toBase64().toStdString() + "?=";
        parca.clear();
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        // A surrogate pair is taken as one character, so an encoded word never splits it.
        QString harf = metin.mid(i, metin.at(i).isHighSurrogate() ? 2 : 1);
        if (harf.size() == 2)
            ++i;
        // 45 bytes of UTF-8 make 60 characters of base64: the word stays under 75.
        if ((parca + harf).toUtf8().size() > 45)
            bosalt();
        parca += harf;
    }
    bosalt();
    return sonuc;
}

std::string adresBasligi(const QStringList &adresler)
{
    std::string sonuc;
    for (const QString &a : adresler) {
        if (!sonuc.empty())
            sonuc += ", ";
        sonuc += a.toStdString();
    }
    return sonuc;
}

QString alanAdi(const AlanTanimi &t)
{
    return QString::fromUtf16(t.ad);
}

} // namespace

// --- The form ---

QJsonObject IstekFormu::json() const
{
    // The password field is always written empty; only sifreOzeti, set when the form is stored,
    // carries the password.
    QJsonObject nesne;
    for (const AlanTanimi &t : alanlar)
        nesne.insert(alanAdi(t), t.uye == &IstekFormu::sifre ? QString() : this->*t.uye);
    // Only the mail form has konu, and its presence is what tells the two kinds of form apart when
    // they are read back.
    if (konu)
        nesne.insert(u"konu"_s, *konu);
    if (!sifreOzeti.isEmpty())
        nesne.insert(u"sifre_ozeti"_s, sifreOzeti);
    if (!oturumKullanicisi.isEmpty())
        nesne.insert(u"oturum"_s, oturumKullanicisi);
    return nesne;
}

IstekFormu IstekFormu::jsondan(const QJsonObject &nesne)
{
    IstekFormu form;
    for (const AlanTanimi &t : alanlar)
        form.*t.uye = nesne.value(alanAdi(t)).toString();
    // Tested with contains, so an empty message still marks a mail form.
    if (nesne.contains(u"konu"_s))
        form.konu = nesne.value(u"konu"_s).toString();
    form.sifreOzeti = nesne.value(u"sifre_ozeti"_s).toString();
    form.oturumKullanicisi = nesne.value(u"oturum"_s).toString();
    return form;
}

// Returns the first problem found, in Turkish, or nothing when the form may be stored.
std::optional<QString> istekHatasi(const IstekFormu &form)
{
    for (const AlanTanimi &t : alanlar) {
        const QString &deger = form.*t.uye;
        // The length is checked first, then control characters; a line break is refused, so each
        // value stays on its own line of the mail body.
        if (deger.size() > alanSiniri)
            return u"'%1' en çok %2 karakter olabilir"_s.arg(alanAdi(t)).arg(alanSiniri);
        for (QChar c : deger) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return u"'%1' satır sonu ya da denetim karakteri içeremez"_s.arg(alanAdi(t));
        }
    }
    if (form.konu) {
        if (form.konu->size() > mesajSiniri)
            return u"'konu' en çok %1 karakter olabilir"_s.arg(mesajSiniri);
        for (QChar c : *form.konu) {
            // The message may hold line breaks and tabs, but no other control character.
            if ((c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t') ||
                c.unicode() == 0x7f)
                return u"'konu' denetim karakteri içeremez"_s;
        }
    }
    // Required as the client's forms require them before they send: the
    // computer and the kind or subject always, the company's details on a
    // request form.
    static constexpr std::array<QString IstekFormu::*, 9> istekFormunda {
        &IstekFormu::firmaadi,     &IstekFormu::adres1,  &IstekFormu::ilce,
        &IstekFormu::sehir,        &IstekFormu::telefon, &IstekFormu::yetkili,
        &IstekFormu::kullaniciadi, &IstekFormu::sifre,   &IstekFormu::mail};
    for (const AlanTanimi &t : alanlar) {
        // idsi and baslik are always required; the nine company fields are required only when
        // there is no konu. A value of only spaces counts as empty.
        const bool gerekli = t.uye == &IstekFormu::idsi || t.uye == &IstekFormu::baslik ||
            (!form.konu &&
             std::find(istekFormunda.begin(), istekFormunda.end(), t.uye) != istekFormunda.end());
        if (gerekli && (form.*t.uye).trimmed().isEmpty())
            return u"'%1' boş olamaz"_s.arg(alanAdi(t));
    }
    if (form.konu && form.konu->trimmed().isEmpty())
        return u"'konu' boş olamaz"_s;
    return std::nullopt;
}

QString postaGovdesi(const IstekFormu &form)
{
    // The subject line and a blank line, then one "label: value" line per field.
    QString govde = form.baslik + u"\n\n"_s;
    for (const AlanTanimi &t : alanlar) {
        // The mail form's message carries no password line.
        if (t.uye == &IstekFormu::baslik || (form.konu && t.uye == &IstekFormu::sifre))
            continue;
        // The password itself never goes into the mail. Its line shows a note when a password or
        // hash exists and stays empty otherwise.
        const bool sifreVar = !form.sifre.isEmpty() || !form.sifreOzeti.isEmpty();
        const QString deger = t.uye != &IstekFormu::sifre ? form.*t.uye
            : sifreVar ? u"(istendi; 'yonet istek-kaydet' ile uygulanır)"_s
                       : QString();
        govde += QString::fromUtf16(t.etiket) + u": "_s + deger + u'\n';
    }
    if (!form.oturumKullanicisi.isEmpty())
        govde += u"Oturum: "_s + form.oturumKullanicisi + u'\n';
    if (form.konu) {
        QString mesaj = *form.konu;
        // Line ends become LF here; postaMesaji turns every one into CRLF when it builds the
        // message.
        mesaj.replace(u"\r\n"_s, u"\n"_s);
        govde += u"\nMesaj:\n"_s + mesaj + u'\n';
    }
    return govde;
}

// --- The outbox ---

namespace {

// Requests per client address in the last hour. Kept in memory: servers
// behind a balancer count each their own, and a restart forgets.
class AdresSayaci
{
public:
    // Counts one more request from adres: false when it has had its share.
    bool al(const std::string &adres)
    {
        // steady_clock, so changes to the wall clock neither shorten nor stretch the hour.
        const auto simdi = std::chrono::steady_clock::now();
        std::lock_guard kilit(kilit_);
        // Above 10000 addresses the whole map is swept, and addresses with no request in the last
        // hour are dropped; this keeps the map's size in check.
        if (zamanlar_.size() > 10000) {
            for (auto i = zamanlar_.begin(); i != zamanlar_.end();)
                i = eskileriAt(i->second, simdi) ? zamanlar_.erase(i) : std::next(i);
        }
        std::vector<std::chrono::steady_clock::time_point> &z = zamanlar_[adres];
        eskileriAt(z, simdi);
        // An address with istekAdresBasinaSaatte requests in the past hour is refused, and the
        // refusal itself is not recorded.
        if (z.size() >= size_t(istekAdresBasinaSaatte))
            return false;
        z.push_back(simdi);
        return true;
    }

private:
    // Drops what is older than an hour; true when nothing is left.
    static bool eskileriAt(std::vector<std::chrono::steady_clock::time_point> &z,
                           std::chrono::steady_clock::time_point simdi)
    {
        // Times are appended in order, so the old ones form a prefix that ends at the first recent
        // one.
        z.erase(z.begin(), std::find_if(z.begin(), z.end(), [&](auto t) {
                    return simdi - t < std::chrono::hours(1);
                }));
        return z.empty();
    }

    std::mutex kilit_;
    std::unordered_map<std::string, std::vector<std::chrono::steady_clock::time_point>> zamanlar_;
};

template<class... Degerler> qint64 sayi(Veritabani &vt, std::string_view sql, Degerler &&...d)
{
    return vtTamsayi(vt.tekDeger(sql, std::forward<Degerler>(d)...));
}

// Refuses the form when the outbox has taken its share (MetotHatasi).
void kutuSinirlariniDenetle(Veritabani &vt, const IstekFormu &form, const std::string &adres)
{
    // Compared as text against tarih, which simdi writes in the same format.
    const QString birSaatOnce = simdi(-std::chrono::hours(1));
    const auto dolu = [](const char *neden) {
        std::fprintf(stderr, "istek kutusu: %s; yeni istekler geri çevriliyor\n", neden);
        return MetotHatasi(u"Şu anda istek alınamıyor, lütfen daha sonra tekrar deneyin."_s);
    };
    // The checks run in order: the whole outbox, the last hour across all computers, the last hour
    // for this computer, then this address in memory. The first two give the client only a generic
    // refusal, while the reason goes to stderr.
    if (sayi(vt, "SELECT COUNT(*) FROM giden_postalar") >= istekKutusuEnCok)
        throw dolu("dolu ('yonet istekler' ile bakıp eskilerini silin)");
    if (sayi(vt, "SELECT COUNT(*) FROM giden_postalar WHERE tarih >= ?", birSaatOnce) >=
        istekSaatte)
        throw dolu("son bir saatte çok fazla istek geldi");
    if (sayi(vt, "SELECT COUNT(*) FROM giden_postalar WHERE bilgisayar_id = ? AND tarih >= ?",
             form.idsi, birSaatOnce) >= istekBilgisayarBasinaSaatte)
        throw MetotHatasi(u"Bu bilgisayardan son bir saatte çok fazla istek gönderildi, lütfen "
                          "daha sonra tekrar deneyin."_s);
    // A function-local static, so there is one counter per process, shared by all calls, with its
    // own mutex. An empty address is not counted.
    static AdresSayaci adresler;
    if (!adres.empty() && !adresler.al(adres))
        throw MetotHatasi(u"Bu adresten son bir saatte çok fazla istek gönderildi, lütfen daha "
                          "sonra tekrar deneyin."_s);
}

} // namespace

qint64 postaKaydet(Veritabani &vt, IstekFormu form, const std::string &adres)
{
    qint64 no = 0;
    vt.islem([&] {
        // Runs inside the transaction; a MetotHatasi thrown here leaves islem before anything is
        // inserted.
        kutuSinirlariniDenetle(vt, form, adres);
        // The password is hashed only for a form the outbox takes.
        if (!form.sifre.isEmpty()) {
            // The plain password is dropped before the form becomes JSON or a mail body, so
            // neither holds it.
            form.sifreOzeti = sifreOzeti(form.sifre);
            form.sifre.clear();
        }
        const QString alanJsonu =
            QString::fromUtf8(QJsonDocument(form.json()).toJson(QJsonDocument::Compact));
        VtKomutu &k =
            vt.sorgula("INSERT INTO giden_postalar (tarih, bilgisayar_id, konu, govde, alanlar) "
                       "VALUES (?, ?, ?, ?, ?) RETURNING sirano",
                       simdi(), form.idsi, form.baslik, postaGovdesi(form), alanJsonu);
        // no stays 0 if RETURNING yields no row.
        if (k.sonraki())
            no = k.tamsayi(0);
    });
    // Called after islem has returned, so a woken sender can find the new row.
    PostaGonderici::uyandir();
    return no;
}

std::vector<IstekOzeti> istekler(Veritabani &vt, int enCok)
{
    std::vector<IstekOzeti> liste;
    // An enCok below 0 asks for no rows. The newest rows are fetched and then reversed so the list
    // runs oldest first. An empty bilgisayar_id never joins a registration, and kayitliKullanici
    // is then empty.
    VtKomutu &k = vt.sorgula(
        "SELECT p.sirano, p.tarih, p.alanlar, p.gonderildi, p.deneme, p.son_hata, k.adi "
        "FROM giden_postalar p "
        "LEFT JOIN bilgisayarlar b ON b.bilgisayar_id = p.bilgisayar_id AND p.bilgisayar_id <> '' "
        "LEFT JOIN kullanicilar k ON k.sirano = b.kullanici_no "
        "ORDER BY p.sirano DESC LIMIT ?",
        qint64(std::max(enCok, 0)));
    while (k.sonraki()) {
        IstekOzeti o;
        o.no = k.tamsayi(0);
        o.tarih = k.metin(1);
        o.form = IstekFormu::jsondan(QJsonDocument::fromJson(k.metin(2).toUtf8()).object());
        // A NULL gonderildi, meaning not yet sent, becomes an empty string.
        o.gonderildi = k.bosMu(3) ? QString() : k.metin(3);
        o.deneme = static_cast<int>(k.tamsayi(4));
        o.sonHata = k.metin(5);
        o.kayitliKullanici = k.bosMu(6) ? QString() : k.metin(6);
        liste.push_back(std::move(o));
    }
    std::reverse(liste.begin(), liste.end());
    return liste;
}

IstekKaydi istekKaydet(Veritabani &vt, qint64 no, const QString &kullanici)
{
    QString bilgisayarId;
    IstekFormu form;
    {
        // The row is read in its own block, before the transaction below runs other statements.
        VtKomutu &k =
            vt.sorgula("SELECT bilgisayar_id, alanlar FROM giden_postalar WHERE sirano = ?", no);
        if (!k.sonraki())
            throw VtHatasi("böyle bir istek yok: " + std::to_string(no));
        bilgisayarId = k.metin(0);
        form = IstekFormu::jsondan(QJsonDocument::fromJson(k.metin(1).toUtf8()).object());
    }
    if (bilgisayarId.trimmed().isEmpty())
        throw VtHatasi("istekte bilgisayar kimliği yok: " + std::to_string(no));
    // The login form types in capitals, so the user asked for is looked up
    // the way it will be typed.
    const QString kime = kullanici.isEmpty() ? form.kullaniciadi.trimmed().toUpper() : kullanici;
    if (kime.isEmpty())
        throw VtHatasi("istekte kullanıcı adı yok: kullanıcıyı komutta belirtin");
    // sifreDegisti is true only when the stored form carried a password hash; bilgisayarKaydet
    // fills in onceki.
    IstekKaydi kayit {kime, std::nullopt, !form.sifreOzeti.isEmpty()};
    // The registration and the password change run in one islem call.
    vt.islem([&] {
        kayit.onceki = bilgisayarKaydet(vt, kime, bilgisayarId, u"istek %1"_s.arg(no));
        if (kayit.sifreDegisti)
            sifreOzetiAyarla(vt, kime, form.sifreOzeti);
    });
    return kayit;
}

// --- Sending ---

std::optional<QString> PostaAyarlari::hata() const
{
    // A disabled configuration is never an error.
    if (!etkin())
        return std::nullopt;
    const QUrl adres(sunucu, QUrl::StrictMode);
    // Parsed in StrictMode; the scheme must be smtp or smtps, and a host must be given.
    if (!adres.isValid() || (adres.scheme() != u"smtp" && adres.scheme() != u"smtps") ||
        adres.host().isEmpty())
        return u"posta sunucusu smtp://makine:port ya da smtps://makine:port biçiminde olmalı"_s;
    if (!duzAdresMi(gonderen))
        return u"gönderen adresi geçerli bir e-posta adresi olmalı"_s;
    if (alicilar.isEmpty())
        return u"en az bir alıcı adresi gerekli"_s;
    for (const QString &a : alicilar) {
        if (!duzAdresMi(a))
            return u"geçersiz alıcı adresi: %1"_s.arg(a);
    }
    if (enCokDeneme < 1)
        return u"deneme sayısı en az 1 olmalı"_s;
    return std::nullopt;
}

std::string postaMesaji(const PostaAyarlari &ayarlar, const GidenPosta &posta)
{
    // thread_local, so concurrent senders never share one generator; it is seeded once per thread.
    thread_local std::mt19937_64 uretec {std::random_device {}()};
    // The domain is everything after the first '@'; hata() requires a plain sender address, so the
    // sender has one.
    const QString alan = ayarlar.gonderen.mid(ayarlar.gonderen.indexOf(u'@') + 1);
    // "Tue, 05 Mar 2024 14:03:07 +0300": English names, the zone as an offset.
    const QDateTime an = QDateTime::currentDateTime();
    // An offset of 180 minutes gives "+0300", and one of -210 minutes gives "-0330".
    const int fark = an.offsetFromUtc() / 60;
    // QLocale::c() gives English day and month names whatever the server's locale.
    const QString tarihBasligi = QLocale::c().toString(an, u"ddd, dd MMM yyyy hh:mm:ss "_s) +
        QString::asprintf("%c%02d%02d", fark < 0 ? '-' : '+', std::abs(fark) / 60,
                          std::abs(fark) % 60);

    std::string m;
    m += "Date: " + tarihBasligi.toStdString() + "\r\n";
    m += "From: " + ayarlar.gonderen.toStdString() + "\r\n";
    m += "To: " + adresBasligi(ayarlar.alicilar) + "\r\n";
    // The reply address is the form's own mail field, added only when it is a plain address.
    if (duzAdresMi(posta.yanitAdresi))
        m += "Reply-To: " + posta.yanitAdresi.toStdString() + "\r\n";
    m += "Subject: " + kodluBaslik(posta.konu) + "\r\n";
    // Combines the outbox number with a random 64-bit value, under the sender's domain.
    m += "Message-ID: <dotezmar." + std::to_string(posta.no) + "." + std::to_string(uretec()) +
        "@" + alan.toStdString() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    QString govde = posta.govde;
    // CRLF becomes LF first, so the next replace cannot turn an existing CRLF into CR CR LF.
    govde.replace(u"\r\n"_s, u"\n"_s);
    govde.replace(u'\n', u"\r\n"_s);
    m += base64Satirlari(govde.toUtf8());
    return m;
}

namespace {

// The message being uploaded, and how many of its bytes libcurl has already taken.
struct Okuyucu
{
    const std::string *mesaj;
    size_t yer = 0;
};

size_t mesajOku(char *hedef, size_t boyut, size_t adet, void *veri)
{
    auto *o = static_cast<Okuyucu *>(veri);
    // Copies at most boyut * adet bytes from where the last call stopped; returning 0 at the end
    // tells libcurl the message is done.
    const size_t n = std::min(boyut * adet, o->mesaj->size() - o->yer);
    std::copy_n(o->mesaj->data() + o->yer, n, hedef);
    o->yer += n;
    return n;
}

} // namespace

void smtpGonder(const PostaAyarlari &ayarlar, const std::string &mesaj)
{
    static std::once_flag bir;
    // libcurl's global setup runs once per process, from whichever thread calls first.
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> kol(curl_easy_init(), curl_easy_cleanup);
    if (!kol)
        throw std::runtime_error("libcurl başlatılamadı");
    curl_slist *alicilar = nullptr;
    for (const QString &a : ayarlar.alicilar)
        alicilar = curl_slist_append(alicilar, ('<' + a.toStdString() + '>').c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> aliciListesi(alicilar,
                                                                             curl_slist_free_all);

    const std::string adres = ayarlar.sunucu.toStdString();
    const std::string gonderen = '<' + ayarlar.gonderen.toStdString() + '>';
    const std::string kullanici = ayarlar.kullanici.toStdString();
    const std::string sifre = ayarlar.sifre.toStdString();
    // The recipient list, okuyucu and hataMetni are locals that libcurl uses through pointers
    // until curl_easy_perform returns.
    Okuyucu okuyucu {&mesaj};
    char hataMetni[CURL_ERROR_SIZE] = {};

    CURL *c = kol.get();
    curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
    // Only smtp and smtps URLs are accepted.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, gonderen.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, alicilar);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, mesajOku);
    curl_easy_setopt(c, CURLOPT_READDATA, &okuyucu);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // NOSIGNAL keeps libcurl's timeouts from using signals, which matters on sender threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(ayarlar.baglantiSuresi));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(ayarlar.aktarimSuresi));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataMetni);
    if (!kullanici.empty()) {
        // A password never crosses the network in clear: STARTTLS or smtps.
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, sifre.c_str());
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    } else {
        // Without a login, STARTTLS is used when the server offers it, and the mail still goes
        // when the server does not.
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    }
    const CURLcode sonuc = curl_easy_perform(c);
    // libcurl's detailed text is used when there is one, and the generic text of the code
    // otherwise.
    if (sonuc != CURLE_OK)
        throw std::runtime_error(hataMetni[0] ? hataMetni : curl_easy_strerror(sonuc));
}

// --- The sender ---

namespace {

// Every live PostaGonderici, so the static uyandir can reach them all; guarded by
// gondericilerKilidi.
std::mutex gondericilerKilidi;
std::set<PostaGonderici *> gondericiler;

// Attempt 1 waits 60 s, attempt 2 waits 120 s, and so on. The shift stops at 9, giving 30720 s, so
// from the tenth attempt on the cap of 21600 s applies; a deneme of 0 or less counts as 1.
std::chrono::seconds bekleme(int deneme)
{
    // 1, 2, 4, ... minutes, at most 6 hours.
    const int us = std::clamp(deneme - 1, 0, 9);
    return std::min(std::chrono::seconds(60L << us), std::chrono::seconds(6 * 3600));
}

} // namespace

PostaGonderici::PostaGonderici(PostaAyarlari ayarlar, VtHavuzu &havuz, bool arkaPlanda)
    : ayarlar_(std::move(ayarlar))
    , havuz_(havuz)
{
    {
        std::lock_guard kilit(gondericilerKilidi);
        // Registered before the thread starts, so any uyandir from this point on reaches it.
        gondericiler.insert(this);
    }
    if (arkaPlanda)
        is_ = std::thread([this] { calis(); });
}

PostaGonderici::~PostaGonderici()
{
    {
        std::lock_guard kilit(gondericilerKilidi);
        // Unregistered first, so uyandir stops touching this object before it shuts down.
        gondericiler.erase(this);
    }
    {
        std::lock_guard kilit(kilit_);
        // dur_ is set under kilit_, so calis cannot miss it between checking the predicate and
        // waiting.
        dur_ = true;
    }
    kosul_.notify_all();
    // Joining waits for the current mail to finish; bekleyenleriGonder checks dur_ between mails.
    if (is_.joinable())
        is_.join();
}

void PostaGonderici::uyandir()
{
    std::lock_guard kilit(gondericilerKilidi);
    for (PostaGonderici *g : gondericiler) {
        {
            std::lock_guard k(g->kilit_);
            // The flag is set under the sender's own lock before notifying, so a wake that arrives
            // while calis is sending is seen by the wait predicate instead of being lost. Locks
            // are taken in the order gondericilerKilidi, then kilit_.
            g->uyandirildi_ = true;
        }
        g->kosul_.notify_all();
    }
}

void PostaGonderici::calis()
{
    std::unique_lock kilit(kilit_);
    while (!dur_) {
        // Cleared before the pass, so any wake during the pass makes the wait return at once for
        // another pass.
        uyandirildi_ = false;
        kilit.unlock();
        try {
            // Runs without kilit_, so uyandir and the destructor are not blocked while mail is
            // being sent.
            bekleyenleriGonder();
        } catch (const std::exception &e) {
            // The error is logged and the loop goes on; the next pass comes after a wake or after
            // 30 s.
            std::fprintf(stderr, "posta gönderici: %s\n", e.what());
        }
        kilit.lock();
        kosul_.wait_for(kilit, std::chrono::seconds(30), [this] { return dur_ || uyandirildi_; });
    }
}

int PostaGonderici::bekleyenleriGonder()
{
    if (!ayarlar_.etkin())
        return 0;
    VtHavuzu::Odunc vt = havuz_.al();
    struct Aday
    {
        GidenPosta posta;
        qint64 deneme = 0;
    };
    std::vector<Aday> adaylar;
    {
        // Up to 50 due rows, oldest first: unsent, with attempts left, and either never tried or
        // past their next-try time.
        VtKomutu &k = vt->sorgula(
            "SELECT sirano, tarih, konu, govde, alanlar, deneme FROM giden_postalar "
            "WHERE gonderildi IS NULL AND deneme < ? "
            "AND (sonraki_deneme IS NULL OR sonraki_deneme <= ?) ORDER BY sirano LIMIT 50",
            qint64(ayarlar_.enCokDeneme), simdi());
        while (k.sonraki()) {
            Aday a;
            a.posta.no = k.tamsayi(0);
            a.posta.tarih = k.metin(1);
            a.posta.konu = k.metin(2);
            a.posta.govde = k.metin(3);
            // Reply-To comes from the mail field of the stored form.
            a.posta.yanitAdresi =
                IstekFormu::jsondan(QJsonDocument::fromJson(k.metin(4).toUtf8()).object())
                    .mail.trimmed();
            a.deneme = k.tamsayi(5);
            adaylar.push_back(std::move(a));
        }
    }

    int giden = 0;
    // The candidates are all collected, and the query finished, before any update runs.
    for (const Aday &a : adaylar) {
        {
            std::lock_guard kilit(kilit_);
            // Stops between mails when the destructor asks.
            if (dur_)
                break;
        }
        // Claim this attempt: another sender on the same store that got here
        // first changed deneme, and this one leaves the mail alone.
        const qint64 alinan =
            vt->degistir("UPDATE giden_postalar SET deneme = deneme + 1, sonraki_deneme = ? "
                         "WHERE sirano = ? AND deneme = ? AND gonderildi IS NULL",
                         simdi(bekleme(static_cast<int>(a.deneme) + 1)), a.posta.no, a.deneme);
        // One changed row means this sender won the attempt. deneme rises and the next try time is
        // set before sending, so a failed send needs no further scheduling; for example, a row at
        // deneme 0 is claimed with sonraki_deneme one minute ahead.
        if (alinan != 1)
            continue;
        try {
            smtpGonder(ayarlar_, postaMesaji(ayarlar_, a.posta));
            vt->degistir("UPDATE giden_postalar SET gonderildi = ?, son_hata = '' WHERE sirano = ?",
                         simdi(), a.posta.no);
            ++giden;
        } catch (const std::runtime_error &e) {
            // Only a std::runtime_error is recorded on the row, and the attempt still counts; once
            // deneme reaches enCokDeneme the row is no longer picked. Other exceptions leave this
            // method and are logged by calis.
            vt->degistir("UPDATE giden_postalar SET son_hata = ? WHERE sirano = ?",
                         QString::fromUtf8(e.what()), a.posta.no);
        }
    }
    // The number of mails the server accepted in this pass.
    return giden;
}
