/*
 * Converts between BellekTablo and its JSON form: an object whose "table" key holds one descriptor
 * array per column, and whose other keys, one per column name, hold that column's values in row
 * order. Writing derives each descriptor's size and precision from the column type and writes
 * values by storage kind, with times as text. Reading uses simdjson's on-demand parser.
 * TabloOkuyucu takes the descriptors first, going back over the object when values came before
 * them. It then fills each column, first by an in-place pass that writes common value forms
 * straight into the table's storage (text decoded by metinCoz), then value by value through the
 * ekle functions, which accept looser forms. The date and time text forms are shared by both
 * directions.
 */
#include "remote/tablojson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "remote/jsonic.h"
#include "remote/jsonyazici.h"

using namespace Qt::StringLiterals;
namespace od = simdjson::ondemand;

namespace {

// Day counts are measured from this day, so 1.5 means one day later at 12:00.
const QDate gunSifir(1899, 12, 30); // day 0 of the day-count dates

// --- Writing ---

struct Boyut
{
    int boyut;
    int hassasiyet;
};

// These are the size and precision values written into a descriptor. A text column reports one
// more than its character count as its size: a WideString of boyut 20 gives 21 and 20. A type
// outside the switch gives 0 and 0.
Boyut tanimBoyutu(const KolonTanimi &k)
{
    switch (k.tip) {
    case DbxTipi::Int8:
    case DbxTipi::UInt8:
        return {1, 1};
    case DbxTipi::Boolean:
    case DbxTipi::Int16:
    case DbxTipi::UInt16:
        return {2, 2};
    case DbxTipi::Int32:
    case DbxTipi::UInt32:
    case DbxTipi::Single:
    case DbxTipi::Date:
    case DbxTipi::Time:
        return {4, 4};
    case DbxTipi::Int64:
    case DbxTipi::Double:
        return {8, 8};
    case DbxTipi::Bcd:
    case DbxTipi::Currency:
        return {8, 18};
    case DbxTipi::DateTime:
    case DbxTipi::TimeStamp:
        return {16, 16};
    case DbxTipi::AnsiString:
    case DbxTipi::WideString:
    case DbxTipi::CharArray:
        return {k.boyut + 1, k.boyut};
    case DbxTipi::Blob:
    case DbxTipi::Bytes:
    case DbxTipi::BinaryBlob:
        return {k.boyut, k.boyut};
    }
    return {0, 0};
}

// Writes n as at least `en` digits.
char *rakamlar(char *p, int n, int en)
{
    char tampon[12];
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, n);
    for (auto eksik = en - (son - tampon); eksik > 0; --eksik)
        *p++ = '0';
    for (const char *q = tampon; q < son; ++q)
        *p++ = *q;
    return p;
}

// Date writes "yyyy-mm-dd", Time writes "hh:nn:ss", and the other types write "yyyy-mm-dd
// hh:nn:ss.F". The milliseconds are not padded, so 5 ms is written ".5", which saatOku reads back
// as 5 ms. Nothing is terminated; the length is returned.
std::size_t zamanYaz(char *tampon, DbxTipi tip, const QDateTime &zaman)
{
    char *p = tampon;
    const QDate t = zaman.date();
    const QTime s = zaman.time();
    if (tip != DbxTipi::Time) {
        p = rakamlar(p, t.year(), 4);
        *p++ = '-';
        p = rakamlar(p, t.month(), 2);
        *p++ = '-';
        p = rakamlar(p, t.day(), 2);
        if (tip == DbxTipi::Date)
            return static_cast<std::size_t>(p - tampon);
        *p++ = ' ';
    }
    p = rakamlar(p, s.hour(), 2);
    *p++ = ':';
    p = rakamlar(p, s.minute(), 2);
    *p++ = ':';
    p = rakamlar(p, s.second(), 2);
    if (tip != DbxTipi::Time) {
        *p++ = '.';
        p = rakamlar(p, s.msec(), 1);
    }
    return static_cast<std::size_t>(p - tampon);
}

// Writes one JSON array per column, one value per row. A cell marked empty is written as null
// whatever the column's storage kind.
void degerleriYaz(JsonYazici &y, const BellekTablo &t, int k)
{
    const KolonTanimi &tanim = t.kolon(k);
    const Depolama depolama = depolamaTuru(tanim.tip);
    y.diziBasla();
    for (qsizetype r = 0; r < t.satirSayisi(); ++r) {
        if (t.bosMu(r, k)) {
            y.bos();
            continue;
        }
        switch (depolama) {
        case Depolama::Tamsayi32:
        case Depolama::Tamsayi64:
            y.tamsayi(t.tamsayi(r, k));
            break;
        case Depolama::Ondalik:
            y.ondalik(t.sayi(r, k));
            break;
        case Depolama::Mantiksal:
            y.mantiksal(t.mantiksal(r, k));
            break;
        case Depolama::Metin:
            y.metin(t.metinGorunumu(r, k));
            break;
        case Depolama::Zaman: {
            // The date text is digits and separators only and needs no escaping, so it is quoted
            // by hand and passed to ham. The buffer holds the quotes and the longest form.
            char tampon[40];
            tampon[0] = '"';
            const std::size_t n = zamanYaz(tampon + 1, tanim.tip, t.zaman(r, k));
            tampon[n + 1] = '"';
            y.ham(std::string_view(tampon, n + 2));
            break;
        }
        case Depolama::Ikili: {
            const QByteArray veri = t.ikili(r, k);
            y.baytlar(std::string_view(veri.constData(), static_cast<std::size_t>(veri.size())));
            break;
        }
        }
    }
    y.diziBitir();
}

// --- Reading ---

std::optional<int> sayiOku(std::string_view &m, int basamak)
{
    if (m.size() < static_cast<std::size_t>(basamak))
        return std::nullopt;
    int n = 0;
    for (int i = 0; i < basamak; ++i) {
        if (m[i] < '0' || m[i] > '9')
            return std::nullopt;
        n = n * 10 + (m[i] - '0');
    }
    m.remove_prefix(static_cast<std::size_t>(basamak));
    return n;
}

// Consumes c only when it is the next character; reports whether it was.
bool karakter(std::string_view &m, char c)
{
    if (m.empty() || m.front() != c)
        return false;
    m.remove_prefix(1);
    return true;
}

// "hh:nn[:ss][.F]"; the rest must be used up.
std::optional<QTime> saatOku(std::string_view m)
{
    const auto saat = sayiOku(m, 2);
    if (!saat || !karakter(m, ':'))
        return std::nullopt;
    const auto dakika = sayiOku(m, 2);
    if (!dakika)
        return std::nullopt;
    int saniye = 0;
    if (karakter(m, ':')) {
        const auto s = sayiOku(m, 2);
        if (!s)
            return std::nullopt;
        saniye = *s;
    }
    int milisaniye = 0;
    if (karakter(m, '.')) {
        // Milliseconds as written ("5" is 5 ms); longer fractions are cut to ms.
        std::size_t n = 0;
        while (n < m.size() && m[n] >= '0' && m[n] <= '9')
            ++n;
        if (n == 0 || n != m.size())
            return std::nullopt;
        // Only the first three fraction digits are used: ".1234" gives 123 ms. The digits were
        // checked above, so the dereference cannot fail.
        std::string_view ms = m.substr(0, n <= 3 ? n : 3);
        milisaniye = *sayiOku(ms, static_cast<int>(ms.size()));
        m = {};
    }
    if (!m.empty())
        return std::nullopt;
    const QTime t(*saat, *dakika, saniye, milisaniye);
    return t.isValid() ? std::optional(t) : std::nullopt;
}

// The whole part counts days from day 0, and the absolute value of the fraction is the time of
// day. So -1.25 is one day before day 0, at 06:00. The time is rounded to the millisecond and
// capped at 23:59:59.999, so a fraction just under 1 stays on the same day.
QDateTime gunSayisindanZaman(double gun)
{
    const double tam = std::trunc(gun);
    const auto ms = static_cast<qint64>(std::llround(std::abs(gun - tam) * 86400000.0));
    return QDateTime(gunSifir.addDays(static_cast<qint64>(tam)), QTime(0, 0), Qt::UTC)
        .addMSecs(std::min<qint64>(ms, 86399999));
}

// The value of four hex digits, or -1.
int onaltilik(const unsigned char *p)
{
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = p[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            d = (c | 0x20) - 'a' + 10;
        else
            return -1;
        n = n * 16 + d;
    }
    return n;
}

// Decodes a JSON string, from just after its opening quote, into UTF-16 at
// `yazi`; returns the end of what it wrote, or null for a bad escape or byte
// sequence (as simdjson rejects them: a surrogate escape must be a high one
// followed by a low one). Plain ASCII is widened 16 bytes at a time, so it
// may read up to 15 bytes past the closing quote (the JSON's padding) and
// store up to 15 characters past the end it returns.
char16_t *metinCoz(const char *kaynak, char16_t *yazi)
{
    const auto *p = reinterpret_cast<const unsigned char *>(kaynak);
    for (;;) {
#ifdef __SSE2__
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Lanes equal to a quote or a backslash become 0xff. ORing in v itself adds the high bit
        // of every byte of 0x80 or above, so the movemask flags all three kinds of byte that stop
        // plain copying.
        const __m128i ozel = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                          v); // the high bit: not ASCII
        const __m128i sifir = _mm_setzero_si128();
        // All 16 widened characters are stored before the position of the special byte is known.
        // This is why up to 15 characters may be written past the returned end.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(yazi), _mm_unpacklo_epi8(v, sifir));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(yazi + 8), _mm_unpackhi_epi8(v, sifir));
        const auto maske = static_cast<unsigned>(_mm_movemask_epi8(ozel));
        if (maske == 0) {
            p += 16;
            yazi += 16;
            continue;
        }
        // Only the plain bytes before the first flagged one are kept. The flagged byte is handled
        // below.
        const int n = __builtin_ctz(maske);
        p += n;
        yazi += n;
#else
        while (*p != '"' && *p != '\\' && *p < 0x80)
            *yazi++ = *p++;
#endif
        const unsigned char c = *p;
        if (c == '"')
            return yazi;
        if (c == '\\') {
            int kod = 0;
            switch (p[1]) {
            case '"':
            case '\\':
            case '/':
                kod = p[1];
                break;
            case 'b':
                kod = '\b';
                break;
            case 'f':
                kod = '\f';
                break;
            case 'n':
                kod = '\n';
                break;
            case 'r':
                kod = '\r';
                break;
            case 't':
                kod = '\t';
                break;
            case 'u':
                kod = onaltilik(p + 2);
                if (kod < 0 || (kod >= 0xdc00 && kod <= 0xdfff))
                    return nullptr;
                if (kod >= 0xd800 && kod <= 0xdbff) {
                    const int dusuk = p[6] == '\\' && p[7] == 'u' ? onaltilik(p + 8) : -1;
                    if (dusuk < 0xdc00 || dusuk > 0xdfff)
                        return nullptr;
                    *yazi++ = static_cast<char16_t>(kod);
                    kod = dusuk;
                    p += 6;
                }
                p += 4;
                break;
            default:
                return nullptr;
            }
            *yazi++ = static_cast<char16_t>(kod);
            p += 2;
            continue;
        }
        // A multi-byte UTF-8 sequence (the document was validated as a whole,
        // but a broken one is still refused rather than read past).
        const auto devam = [&](int i) { return (p[i] & 0xc0) == 0x80; };
        char32_t kod;
        if (c >= 0xc2 && c <= 0xdf && devam(1)) {
            kod = (char32_t(c & 0x1f) << 6) | (p[1] & 0x3f);
            p += 2;
        } else if (c >= 0xe0 && c <= 0xef && devam(1) && devam(2)) {
            kod = (char32_t(c & 0x0f) << 12) | (char32_t(p[1] & 0x3f) << 6) | (p[2] & 0x3f);
            p += 3;
        } else if (c >= 0xf0 && c <= 0xf4 && devam(1) && devam(2) && devam(3)) {
            kod = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3f) << 12) |
                (char32_t(p[2] & 0x3f) << 6) | (p[3] & 0x3f);
            p += 4;
        } else {
            return nullptr;
        }
        // Code points above U+FFFF become a surrogate pair: U+1F600 gives 0x1F600 - 0x10000 =
        // 0xF600, then 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
        if (kod >= 0x10000) {
            *yazi++ = static_cast<char16_t>(0xd800 + ((kod - 0x10000) >> 10));
            *yazi++ = static_cast<char16_t>(0xdc00 + ((kod - 0x10000) & 0x3ff));
        } else {
            *yazi++ = static_cast<char16_t>(kod);
        }
    }
}

// Used once per table: oku moves tablo_ out, and the flags below do not reset.
class TabloOkuyucu
{
public:
    // When "table" comes first, a single pass reads everything. Values that come before it are
    // skipped and counted. After the descriptors, a second pass from the start reads those values
    // and stops at "table", because the values after it were read in the first pass. A second
    // "table" key or a missing one is an error, as is a table whose columns end with different row
    // counts.
    BellekTablo oku(od::value deger)
    {
        od::object nesne = jsonic::al(deger.get_object(), "tablo");
        bool onceGelenVar = false;
        for (auto alanSonucu : nesne) {
            od::field alan = jsonic::al(std::move(alanSonucu), "tablo");
            const std::string_view anahtar = jsonic::al(alan.unescaped_key(), "tablo anahtarı");
            if (anahtar == "table") {
                if (tanimli_)
                    jsonic::cevapHatasi(u"Tabloda iki kolon tanımı var"_s);
                tanimlariOku(alan.value());
            } else if (tanimli_) {
                kolonuOku(anahtar, alan.value());
            } else {
                onceGelenVar = true;
            }
        }
        if (!tanimli_)
            jsonic::cevapHatasi(u"Tablonun kolon tanımı yok"_s);
        if (onceGelenVar) {
            // Some values came before the descriptors: read those now.
            jsonic::al(nesne.reset(), "tablo");
            for (auto alanSonucu : nesne) {
                od::field alan = jsonic::al(std::move(alanSonucu), "tablo");
                const std::string_view anahtar = jsonic::al(alan.unescaped_key(), "tablo anahtarı");
                if (anahtar == "table")
                    break;
                kolonuOku(anahtar, alan.value());
            }
        }
        if (!tablo_.doldurmayiBitir())
            jsonic::cevapHatasi(u"Tablonun kolonlarında farklı sayıda değer var"_s);
        return std::move(tablo_);
    }

private:
    // Each descriptor is read positionally: the name, then integers at positions 1 to 6, which
    // must each fit in an int. Anything after position 6 is ignored. With fewer than two items
    // there is no type, so position 1 is always set when it is dereferenced. Names are kept as
    // unescaped UTF-8 in ad_ to match the value keys.
    void tanimlariOku(od::value deger)
    {
        QList<KolonTanimi> kolonlar;
        for (auto tanimSonucu : jsonic::al(deger.get_array(), "kolon tanımları")) {
            od::array tanim = jsonic::al(tanimSonucu.get_array(), "kolon tanımı");
            // name, type, ordinal, subtype, scale, size, precision, ...
            std::optional<int> sayilar[7];
            int sira = 0;
            for (auto ogeSonucu : tanim) {
                od::value oge = jsonic::al(std::move(ogeSonucu), "kolon tanımı");
                if (sira == 0) {
                    ad_.emplace_back(jsonic::al(oge.get_string(), "kolon adı"));
                } else if (sira < 7) {
                    std::int64_t n = 0;
                    if (oge.get_int64().get(n) != simdjson::SUCCESS ||
                        n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                        jsonic::cevapHatasi(u"Kolon tanımında geçersiz sayı"_s);
                    sayilar[sira] = static_cast<int>(n);
                }
                ++sira; // the rest describe parameters, not columns
            }
            if (sira < 2)
                jsonic::cevapHatasi(u"Kolon tanımı eksik"_s);
            KolonTanimi kolon;
            kolon.ad = jsonic::metin(ad_.back());
            const int kod = *sayilar[1];
            const std::optional<DbxTipi> tip = dbxTipiBul(kod);
            if (!tip) {
                jsonic::cevapHatasi(
                    u"%1 kolonunun tipi desteklenmiyor (%2)"_s.arg(kolon.ad).arg(kod));
            }
            kolon.tip = *tip;
            // Text columns take position 6 as their size and binary columns take position 5. This
            // inverts kolonTanimiYaz: a text column written with 21 and 20 reads back as boyut 20.
            // Negative values become 0.
            kolon.altTip = sayilar[3].value_or(0);
            // Only text and binary columns have a size of their own: for text
            // the precision counts characters, for binary data the size bytes.
            if (depolamaTuru(*tip) == Depolama::Metin)
                kolon.boyut = std::max(0, sayilar[6].value_or(0));
            else if (depolamaTuru(*tip) == Depolama::Ikili)
                kolon.boyut = std::max(0, sayilar[5].value_or(0));
            kolonlar.append(std::move(kolon));
        }
        if (!tablo_.yenidenTanimla(std::move(kolonlar)))
            jsonic::cevapHatasi(u"Tablonun kolon adları boş ya da tekrarlı"_s);
        okundu_.assign(ad_.size(), false);
        tanimli_ = true;
    }

    // The search starts just after the previous match and wraps around. With columns A, B, C in
    // order, B is found at the first comparison once A has matched. With no columns the loop does
    // not run and -1 is returned, with no modulo by zero.
    int kolonBul(std::string_view ad)
    {
        // Value arrays normally follow the descriptors' order.
        const std::size_t n = ad_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = (sonraki_ + i) % n;
            if (ad_[k] == ad) {
                sonraki_ = k + 1;
                return static_cast<int>(k);
            }
        }
        return -1;
    }

    void kolonuOku(std::string_view ad, od::value deger)
    {
        const int k = kolonBul(ad);
        if (k < 0)
            return; // a key that names no column carries nothing for us
        // okundu_ also catches a key that appears both before and after "table" once the second
        // pass reaches it.
        if (okundu_[static_cast<std::size_t>(k)])
            jsonic::cevapHatasi(u"%1 kolonunun değerleri iki kez geldi"_s.arg(jsonic::metin(ad)));
        okundu_[static_cast<std::size_t>(k)] = true;
        od::array dizi;
        if (deger.get_array().get(dizi) != simdjson::SUCCESS)
            jsonic::cevapHatasi(u"%1 kolonunun değerleri bir dizi değil"_s.arg(jsonic::metin(ad)));
        // Only the first column read sets the reservation. Later columns may hold more or fewer
        // values; more grow the storage in yerindeOku, and any mismatch is reported by
        // doldurmayiBitir.
        if (!ayrildi_) {
            // The first column tells how many rows to make room for.
            satirSayisi_ =
                static_cast<qsizetype>(jsonic::al(dizi.count_elements(), "kolon değerleri"));
            tablo_.satirAyir(satirSayisi_);
            ayrildi_ = true;
        }
        qsizetype karakter = 0;
        if (depolamaTuru(tablo_.kolon(k).tip) == Depolama::Metin) {
            // A text never has more characters than its JSON form has bytes;
            // the rest is room for the 16-character stores of the copy.
            const std::string_view ham = jsonic::al(dizi.raw_json(), "kolon değerleri");
            // The extra 32 characters cover metinCoz's stores of up to 15 characters past the end
            // of the last value. reset is needed because raw_json consumes the array.
            karakter = static_cast<qsizetype>(ham.size()) + 32;
            jsonic::al(dizi.reset(), "kolon değerleri");
        }
        od::array_iterator it = jsonic::al(dizi.begin(), "kolon değerleri");
        const od::array_iterator son = jsonic::al(dizi.end(), "kolon değerleri");
        // The fallback loop continues from the same iterator and row, so the rows stay in order
        // across the two passes.
        qsizetype satir = yerindeOku(k, it, son, karakter);
        // What the in-place pass left (a value of another form, or a column
        // that cannot be written in place) goes value by value.
        for (; it != son; ++it)
            ekle(k, jsonic::al(*it, "değer"), satir++);
    }

    // Appends one value of any form to column k.
    void ekle(int k, od::value d, qsizetype satir)
    {
        switch (depolamaTuru(tablo_.kolon(k).tip)) {
        case Depolama::Tamsayi32:
        case Depolama::Tamsayi64:
            tamsayiEkle(k, d, satir);
            break;
        case Depolama::Ondalik:
            ondalikEkle(k, d, satir);
            break;
        case Depolama::Mantiksal:
            mantiksalEkle(k, d, satir);
            break;
        case Depolama::Metin:
            metinEkle(k, d, satir);
            break;
        case Depolama::Zaman:
            zamanEkle(k, d, satir);
            break;
        case Depolama::Ikili:
            ikiliEkle(k, d, satir);
            break;
        }
    }

    // Writes the column's values straight into its storage for as long as
    // they take the common forms (a number of the column's kind, a string,
    // true/false, null); stops at the first that does not, leaving `it` on
    // it. Returns how many values were written.
    qsizetype yerindeOku(int k, od::array_iterator &it, const od::array_iterator &son,
                         qsizetype karakter)
    {
        qsizetype yazilan = 0;
        qsizetype yazilanKarakter = 0;
        // At least 16 slots are asked for, even when the first column was shorter or empty.
        qsizetype oda = std::max<qsizetype>(satirSayisi_, 16);
        BellekTablo::KolonYazimi y = tablo_.yazimBasla(k, oda, karakter);
        // With no pointer set, the column cannot be written in place (time and binary columns, for
        // example), so every value goes through ekle.
        if (!y.tamsayi32 && !y.tamsayi64 && !y.ondalik && !y.mantiksal && !y.karakterler)
            return 0;
        qsizetype i = 0; // index within y
        char16_t *yazi = y.karakterler;
        const auto bitir = [&] {
            const qsizetype n = y.karakterler ? yazi - y.karakterler : 0;
            tablo_.yazimBitir(k, i, n);
            yazilan += i;
            yazilanKarakter += n;
        };
        for (; it != son; ++it, ++i) {
            od::value d = jsonic::al(*it, "değer");
            // The room grows by the count already written, which doubles it: 16, then 16 more for
            // 32 in all, then 32 more for 64.
            if (i == oda) {
                // More values than the first column had: room for as many
                // again (the characters still to come fit in what is left).
                bitir();
                oda = yazilan;
                y = tablo_.yazimBasla(k, oda, karakter - yazilanKarakter);
                i = 0;
                yazi = y.karakterler;
                if (!y.tamsayi32 && !y.tamsayi64 && !y.ondalik && !y.mantiksal && !y.karakterler)
                    return yazilan;
            }
            bool tamam = false;
            if (y.karakterler) {
                od::raw_json_string ham;
                // A string column records each value as an offset from karakterBasi and a length
                // in characters. A value that is not a string gets {0, 0} and then counts as a
                // null or stops the pass.
                if (d.get_raw_json_string().get(ham) == simdjson::SUCCESS) {
                    char16_t *bitis = metinCoz(ham.raw(), yazi);
                    if (!bitis)
                        uymaz(k, yazilan + i);
                    y.parcalar[i] = {static_cast<quint32>(y.karakterBasi + (yazi - y.karakterler)),
                                     static_cast<quint32>(bitis - yazi)};
                    yazi = bitis;
                    continue;
                }
                y.parcalar[i] = {0, 0};
            } else if (y.ondalik) {
                tamam = d.get_double().get(y.ondalik[i]) == simdjson::SUCCESS;
            } else if (y.mantiksal) {
                bool b = false;
                tamam = d.get_bool().get(b) == simdjson::SUCCESS;
                y.mantiksal[i] = b ? 1 : 0;
            } else {
                std::int64_t n = 0;
                // A whole number outside the column's range stops the read with an error rather
                // than falling back to ekle.
                tamam = d.get_int64().get(n) == simdjson::SUCCESS;
                // A whole number the column cannot hold (it has been read).
                if (tamam && (n < y.enKucuk || n > y.enBuyuk))
                    uymaz(k, yazilan + i);
                if (y.tamsayi32)
                    y.tamsayi32[i] = static_cast<qint32>(n);
                else
                    y.tamsayi64[i] = n;
            }
            if (tamam)
                continue;
            bool bos = false;
            // Any other form, such as a number in a text column or a string in a number column,
            // stops the pass on that value. It is not counted in i, so ekle appends it as the next
            // row.
            if (d.is_null().get(bos) != simdjson::SUCCESS || !bos)
                break;
            // A null holds zero (the integer and Boolean ones are written).
            if (y.ondalik)
                y.ondalik[i] = 0;
            tablo_.bosIsaretle(k, i);
        }
        // Commits i values and the characters written to the table, including those from earlier
        // rooms through yazilan.
        bitir();
        return yazilan;
    }

    // Row numbers in the message start at 1.
    [[noreturn]] void uymaz(int k, qsizetype satir)
    {
        jsonic::cevapHatasi(
            u"%1 kolonunun %2. satırındaki değer kolonun tipine uymuyor"_s.arg(tablo_.kolon(k).ad)
                .arg(satir + 1));
    }

    // A null, or else the value does not fit the column.
    void bosYaDaUymaz(int k, od::value &d, qsizetype satir)
    {
        bool bos = false;
        if (d.is_null().get(bos) != simdjson::SUCCESS || !bos)
            uymaz(k, satir);
        tablo_.ekleBos(k);
    }

    // Forms are tried in order: integer, then fraction (ekleOndalik decides whether it fits), then
    // Boolean as 1 or 0, then null.
    void tamsayiEkle(int k, od::value d, qsizetype satir)
    {
        std::int64_t tam = 0;
        double ondalik = 0;
        bool mantik = false;
        if (d.get_int64().get(tam) == simdjson::SUCCESS) {
            if (!tablo_.ekleTamsayi(k, tam))
                uymaz(k, satir);
        } else if (d.get_double().get(ondalik) == simdjson::SUCCESS) {
            // A whole number written as a fraction ("2.0") still fits.
            if (!tablo_.ekleOndalik(k, ondalik))
                uymaz(k, satir);
        } else if (d.get_bool().get(mantik) == simdjson::SUCCESS) {
            tablo_.ekleTamsayi(k, mantik ? 1 : 0);
        } else {
            bosYaDaUymaz(k, d, satir);
        }
    }

    // Only a number or null is accepted, so a Boolean in a decimal column is an error.
    void ondalikEkle(int k, od::value d, qsizetype satir)
    {
        double sayi = 0;
        if (d.get_double().get(sayi) == simdjson::SUCCESS)
            tablo_.ekleOndalik(k, sayi);
        else
            bosYaDaUymaz(k, d, satir);
    }

    // A number counts as true when it is not zero: 0.0 gives false and 2 gives true.
    void mantiksalEkle(int k, od::value d, qsizetype satir)
    {
        bool mantik = false;
        double sayi = 0;
        if (d.get_bool().get(mantik) == simdjson::SUCCESS)
            tablo_.ekleMantiksal(k, mantik);
        else if (d.get_double().get(sayi) == simdjson::SUCCESS)
            tablo_.ekleMantiksal(k, sayi != 0);
        else
            bosYaDaUymaz(k, d, satir);
    }

    void metinEkle(int k, od::value d, qsizetype satir)
    {
        std::string_view m;
        if (d.get_string().get(m) != simdjson::SUCCESS) {
            const od::json_type tur = jsonic::al(d.type(), "değer");
            if (tur != od::json_type::number && tur != od::json_type::boolean) {
                bosYaDaUymaz(k, d, satir);
                return;
            }
            // A number in a text column keeps its written form.
            m = d.raw_json_token();
            while (!m.empty() &&
                   (m.back() == ' ' || m.back() == '\n' || m.back() == '\r' || m.back() == '\t' ||
                    m.back() == ',' || m.back() == ']'))
                m.remove_suffix(1);
        }
        if (!tablo_.ekleMetinUtf8(k, QByteArrayView(m.data(), static_cast<qsizetype>(m.size()))))
            uymaz(k, satir);
    }

    // A string must parse with tabloZamaniOku, and a number is a day count. An unparsable string,
    // a day count out of bounds, or a value ekleZaman refuses is an error.
    void zamanEkle(int k, od::value d, qsizetype satir)
    {
        std::string_view m;
        double gun = 0;
        bool tamam = false;
        if (d.get_string().get(m) == simdjson::SUCCESS) {
            if (const auto z = tabloZamaniOku(m))
                tamam = tablo_.ekleZaman(k, z->date(), z->time());
        } else if (d.get_double().get(gun) == simdjson::SUCCESS) {
            // A day count, as objects carry dates.
            if (std::abs(gun) < 3e6) {
                const QDateTime z = gunSayisindanZaman(gun);
                tamam = tablo_.ekleZaman(k, z.date(), z.time());
            }
        } else {
            bosYaDaUymaz(k, d, satir);
            return;
        }
        if (!tamam)
            uymaz(k, satir);
    }

    void ikiliEkle(int k, od::value d, qsizetype satir)
    {
        od::array dizi;
        std::string_view m;
        // Each array item must be a whole number from 0 to 255. An empty array gives an empty
        // value, not an empty cell. A string is stored as its unescaped UTF-8 bytes.
        if (d.get_array().get(dizi) == simdjson::SUCCESS) {
            QByteArray veri;
            for (auto b : dizi) {
                std::int64_t n = -1;
                if (b.get_int64().get(n) != simdjson::SUCCESS || n < 0 || n > 255)
                    uymaz(k, satir);
                veri.append(static_cast<char>(n));
            }
            tablo_.ekleIkili(k, veri);
        } else if (d.get_string().get(m) == simdjson::SUCCESS) {
            // Some servers send a memo as text.
            tablo_.ekleIkili(k, QByteArray(m.data(), static_cast<qsizetype>(m.size())));
        } else {
            bosYaDaUymaz(k, d, satir);
        }
    }

    BellekTablo tablo_;
    bool tanimli_ = false;
    bool ayrildi_ = false;
    std::vector<std::string> ad_; // column names as UTF-8, to match the value keys
    std::vector<bool> okundu_;
    std::size_t sonraki_ = 0;
    qsizetype satirSayisi_ = 0; // values in the first column read
};

} // namespace

// Writes 13 items per column. The reader uses only the first seven. The ordinal is the column's
// index, and the scale is always written as 0.
void kolonTanimiYaz(JsonYazici &y, const KolonTanimi &k, int sira)
{
    const Boyut b = tanimBoyutu(k);
    y.diziBasla()
        .metin(k.ad)
        .tamsayi(static_cast<int>(k.tip))
        .tamsayi(sira)
        .tamsayi(k.altTip)
        .tamsayi(0)
        .tamsayi(b.boyut)
        .tamsayi(b.hassasiyet)
        .tamsayi(0)
        .mantiksal(true)
        .mantiksal(false)
        .tamsayi(0)
        .mantiksal(false)
        .mantiksal(false)
        .diziBitir();
}

void tabloYaz(JsonYazici &y, const BellekTablo &t, BosTabloBicimi bosBicim)
{
    y.nesneBasla().anahtar("table").diziBasla();
    // A table with no rows is written with an empty descriptor array and no value keys unless
    // Kolonlu is asked for.
    const bool kolonlu = t.satirSayisi() > 0 || bosBicim == BosTabloBicimi::Kolonlu;
    if (kolonlu) {
        for (int k = 0; k < t.kolonSayisi(); ++k)
            kolonTanimiYaz(y, t.kolon(k), k);
    }
    y.diziBitir();
    if (kolonlu) {
        for (int k = 0; k < t.kolonSayisi(); ++k) {
            y.anahtar(t.kolon(k).ad);
            degerleriYaz(y, t, k);
        }
    }
    y.nesneBitir();
}

BellekTablo tabloOku(std::string_view json)
{
    // The caller's view has no padding, so the text is copied into a padded string. Each call uses
    // its own parser.
    const simdjson::padded_string dolgulu(json);
    od::parser ayristirici;
    od::document belge = jsonic::al(ayristirici.iterate(dolgulu), "tablo");
    return jsonic::tabloOku(jsonic::al(belge.get_value(), "tablo"));
}

// The same text as the table's JSON values. Latin-1 is enough because zamanYaz writes only digits
// and separators.
QString tabloZamanMetni(DbxTipi tip, const QDateTime &zaman)
{
    char tampon[40];
    const std::size_t n = zamanYaz(tampon, tip, zaman);
    return QString::fromLatin1(tampon, static_cast<qsizetype>(n));
}

// Leading and trailing spaces are ignored. A ':' as the third character means a time alone, dated
// day 0. Otherwise the text is "yyyy-mm-dd", optionally followed by ".F" (midnight with
// milliseconds, as zamanYaz writes it), or by a space or 'T' and a time in saatOku's form.
std::optional<QDateTime> tabloZamaniOku(std::string_view m)
{
    while (!m.empty() && m.front() == ' ')
        m.remove_prefix(1);
    while (!m.empty() && m.back() == ' ')
        m.remove_suffix(1);
    // A time alone.
    if (m.size() >= 3 && m[2] == ':') {
        const auto saat = saatOku(m);
        return saat ? std::optional(QDateTime(gunSifir, *saat, Qt::UTC)) : std::nullopt;
    }
    const auto yil = sayiOku(m, 4);
    if (!yil || !karakter(m, '-'))
        return std::nullopt;
    const auto ay = sayiOku(m, 2);
    if (!ay || !karakter(m, '-'))
        return std::nullopt;
    const auto gun = sayiOku(m, 2);
    if (!gun)
        return std::nullopt;
    const QDate tarih(*yil, *ay, *gun);
    if (!tarih.isValid())
        return std::nullopt;
    QTime saat(0, 0);
    if (!m.empty()) {
        if (m.front() == '.') {
            // Midnight written as the date and its milliseconds.
            const auto t = saatOku(std::string("00:00:00") += m);
            if (!t)
                return std::nullopt;
            saat = *t;
        } else if (m.front() == ' ' || m.front() == 'T') {
            const auto t = saatOku(m.substr(1));
            if (!t)
                return std::nullopt;
            saat = *t;
        } else {
            return std::nullopt;
        }
    }
    return QDateTime(tarih, saat, Qt::UTC);
}

namespace jsonic {

// Each call gets a fresh reader, because a TabloOkuyucu serves only one table.
BellekTablo tabloOku(od::value deger)
{
    return TabloOkuyucu().oku(deger);
}

} // namespace jsonic
