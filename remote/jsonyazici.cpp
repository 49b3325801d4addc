/*
 * Builds JSON text in one std::string by chained calls on JsonYazici, placing commas itself
 * through the flag ilk_. ilk_ is true straight after an opening bracket or a key, so the next
 * value gets no comma, and false after any value or closing bracket, so the next one does. Strings
 * are escaped to pure ASCII either from UTF-16 (kacisliEkle) or from UTF-8 (kacisliEkleUtf8,
 * decoding code points with kodNoktasiOku). Doubles take a cents path for money-like values and
 * otherwise a 15-digit scientific conversion reshaped into plain or E notation. The static helpers
 * write into any string, so callers can use them without a writer object.
 */
#include "remote/jsonyazici.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char onaltilik[] = "0123456789ABCDEF";

// Characters that leave as they are: printable ASCII except '"', '\' and '/'.
constexpr bool duzKarakter(unsigned c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '/';
}

void kacisEkle(std::string &hedef, char16_t c)
{
    switch (c) {
    case '"':
        hedef += "\\\"";
        return;
    case '\\':
        hedef += "\\\\";
        return;
    case '/':
        hedef += "\\/";
        return;
    case '\b':
        hedef += "\\b";
        return;
    case '\f':
        hedef += "\\f";
        return;
    case '\n':
        hedef += "\\n";
        return;
    case '\r':
        hedef += "\\r";
        return;
    case '\t':
        hedef += "\\t";
        return;
    default:
        break;
    }
    // The four nibbles from high to low index the hex digit table; a char16_t never has more than
    // 16 bits, so four digits always suffice.
    const char kacis[6] = {'\\',
                           'u',
                           onaltilik[(c >> 12) & 0xF],
                           onaltilik[(c >> 8) & 0xF],
                           onaltilik[(c >> 4) & 0xF],
                           onaltilik[c & 0xF]};
    hedef.append(kacis, 6);
}

// One code point of UTF-8 text; an invalid sequence gives U+FFFD and moves one byte.
char32_t kodNoktasiOku(const unsigned char *&p, const unsigned char *son)
{
    // p moves past the lead byte before any check, so on every failure path exactly one byte has
    // been consumed. For example, C0 80 yields two U+FFFD: the overlong pair fails the minimum
    // check, then the lone 0x80 is not a valid lead byte.
    const unsigned b0 = *p++;
    // Reads n continuation bytes into kod and advances p past them only on success; a truncated
    // sequence or a non-10xxxxxx byte returns U+FFFD without advancing.
    auto devam = [&](int n, char32_t kod, char32_t enKucuk) -> char32_t {
        if (son - p < n)
            return 0xFFFD;
        for (int i = 0; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0xFFFD;
            kod = (kod << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms (below the smallest value that needs this length), values above
        // U+10FFFF, and UTF-16 surrogate values encoded directly.
        if (kod < enKucuk || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF))
            return 0xFFFD;
        p += n;
        return kod;
    };
    if (b0 < 0x80)
        return b0;
    if ((b0 & 0xE0) == 0xC0)
        return devam(1, b0 & 0x1F, 0x80);
    if ((b0 & 0xF0) == 0xE0)
        return devam(2, b0 & 0x0F, 0x800);
    if ((b0 & 0xF8) == 0xF0)
        return devam(3, b0 & 0x07, 0x10000);
    return 0xFFFD;
}

} // namespace

// The opening brace is a value itself, so oncesi adds a comma if needed; ilk_ is then set so the
// first member gets none.
JsonYazici &JsonYazici::nesneBasla()
{
    oncesi();
    metin_ += '{';
    ilk_ = true;
    return *this;
}

// Closing adds no comma; ilk_ false makes the next sibling value start with one.
JsonYazici &JsonYazici::nesneBitir()
{
    metin_ += '}';
    ilk_ = false;
    return *this;
}

JsonYazici &JsonYazici::diziBasla()
{
    oncesi();
    metin_ += '[';
    ilk_ = true;
    return *this;
}

JsonYazici &JsonYazici::diziBitir()
{
    metin_ += ']';
    ilk_ = false;
    return *this;
}

// A key takes its comma like a value, and ilk_ = true keeps the comma away from the value that
// follows the colon.
JsonYazici &JsonYazici::anahtar(std::string_view utf8)
{
    oncesi();
    kacisliEkleUtf8(metin_, utf8);
    metin_ += ':';
    ilk_ = true;
    return *this;
}

JsonYazici &JsonYazici::anahtar(QStringView ad)
{
    oncesi();
    kacisliEkle(metin_, ad);
    metin_ += ':';
    ilk_ = true;
    return *this;
}

JsonYazici &JsonYazici::metin(QStringView deger)
{
    oncesi();
    kacisliEkle(metin_, deger);
    return *this;
}

JsonYazici &JsonYazici::metinUtf8(std::string_view utf8)
{
    oncesi();
    kacisliEkleUtf8(metin_, utf8);
    return *this;
}

JsonYazici &JsonYazici::tamsayi(std::int64_t deger)
{
    oncesi();
    char tampon[24];
    // 24 bytes hold the longest int64, "-9223372036854775808" (20 characters), so to_chars cannot
    // run out of room.
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger);
    metin_.append(tampon, son);
    return *this;
}

JsonYazici &JsonYazici::ondalik(double deger)
{
    oncesi();
    ondalikEkle(metin_, deger);
    return *this;
}

JsonYazici &JsonYazici::mantiksal(bool deger)
{
    oncesi();
    metin_ += deger ? "true" : "false";
    return *this;
}

JsonYazici &JsonYazici::bos()
{
    oncesi();
    metin_ += "null";
    return *this;
}

JsonYazici &JsonYazici::ham(std::string_view json)
{
    oncesi();
    metin_ += json;
    return *this;
}

// Written as a JSON array of decimal byte values, e.g. bytes 0x01 0xFF give [1,255].
JsonYazici &JsonYazici::baytlar(std::string_view veri)
{
    oncesi();
    metin_ += '[';
    baytSayilariEkle(metin_, veri);
    metin_ += ']';
    return *this;
}

void JsonYazici::baytSayilariEkle(std::string &hedef, std::string_view veri)
{
    // Reserves up to three digits and a comma per byte.
    hedef.reserve(hedef.size() + veri.size() * 4 + 1);
    for (std::size_t i = 0; i < veri.size(); ++i) {
        if (i)
            hedef += ',';
        const unsigned b = static_cast<unsigned char>(veri[i]);
        // Writes only the needed digits without leading zeros: 205 gives '2', 205/10%10 = 0 gives
        // '0', then '5'; 7 gives just '7'.
        if (b >= 100)
            hedef += static_cast<char>('0' + b / 100);
        if (b >= 10)
            hedef += static_cast<char>('0' + b / 10 % 10);
        hedef += static_cast<char>('0' + b % 10);
    }
}

void JsonYazici::kacisliEkle(std::string &hedef, QStringView deger)
{
    // Reserves the text plus two quotes; escapes may still grow the string beyond this.
    hedef.reserve(hedef.size() + static_cast<std::size_t>(deger.size()) + 2);
    hedef += '"';
    const char16_t *p = deger.utf16();
    const char16_t *const son = p + deger.size();
    while (p < son) {
        // Copy a run of plain characters at once.
        const char16_t *bas = p;
        while (p < son && duzKarakter(*p))
            ++p;
        if (p > bas) {
            const std::size_t eski = hedef.size();
            hedef.resize(eski + static_cast<std::size_t>(p - bas));
            char *yer = hedef.data() + eski;
            for (const char16_t *q = bas; q < p; ++q)
                *yer++ = static_cast<char>(*q);
        }
        if (p < son)
            kacisEkle(hedef, *p++);
    }
    hedef += '"';
}

void JsonYazici::kacisliEkleUtf8(std::string &hedef, std::string_view utf8)
{
    hedef.reserve(hedef.size() + utf8.size() + 2);
    hedef += '"';
    // Bytes are read unsigned so that duzKarakter and the lead-byte tests see 0x80 to 0xFF, not
    // negative values.
    auto p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto son = p + utf8.size();
    while (p < son) {
        const unsigned char *bas = p;
        while (p < son && duzKarakter(*p))
            ++p;
        if (p > bas)
            hedef.append(reinterpret_cast<const char *>(bas), static_cast<std::size_t>(p - bas));
        // Stops when the plain run reached the end, so kodNoktasiOku is never called with p ==
        // son.
        if (p == son)
            break;
        const char32_t kod = kodNoktasiOku(p, son);
        if (kod > 0xFFFF) {
            kacisEkle(hedef, static_cast<char16_t>(0xD800 + ((kod - 0x10000) >> 10)));
            kacisEkle(hedef, static_cast<char16_t>(0xDC00 + ((kod - 0x10000) & 0x3FF)));
        } else {
            kacisEkle(hedef, static_cast<char16_t>(kod));
        }
    }
    hedef += '"';
}

// 15 significant digits, trailing zeros dropped; plain notation while the
// value has at most 15 digits before the point and is not below 1E-5,
// otherwise "1.5E-7" / "1E20".
void JsonYazici::ondalikEkle(std::string &hedef, double deger)
{
    // NaN and the infinities become null; zero, including -0.0, is written as "0" without a sign.
    if (!std::isfinite(deger)) {
        hedef += "null";
        return;
    }
    if (deger == 0) {
        hedef += '0';
        return;
    }
    // Money: a value that is exactly the double of a number with at most two
    // decimals and 13 integer digits has that number as its 15 significant
    // digits, written without the general conversion.
    if (std::fabs(deger) < 1e13) {
        // Values under 1e13 are tried as whole cents: 12.5 gives 1250, and 1250 / 100 == 12.5, so
        // the fast path writes "12" and then ".5", dropping the zero cent digit. A value that does
        // not round-trip, such as 0.0001234, falls through to the general conversion.
        const auto yuzde = static_cast<std::int64_t>(std::llround(deger * 100));
        if (static_cast<double>(yuzde) / 100 == deger) {
            std::uint64_t n = static_cast<std::uint64_t>(yuzde < 0 ? -yuzde : yuzde);
            if (yuzde < 0)
                hedef += '-';
            char tampon[24];
            const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, n / 100);
            hedef.append(tampon, son);
            // n is non-negative, so the sign is written once before the integer part; -0.07 gives
            // yuzde -7, n 7, and the text "-0.07".
            if (const unsigned kesir = unsigned(n % 100); kesir != 0) {
                hedef += '.';
                hedef += static_cast<char>('0' + kesir / 10);
                if (kesir % 10 != 0)
                    hedef += static_cast<char>('0' + kesir % 10);
            }
            return;
        }
    }
    char tampon[40];
    // Precision 14 in scientific form gives one digit before the point and 14 after, 15
    // significant digits in all; for 43005.29166666666 that is "4.30052916666667e+04".
    const auto [son, hata] =
        std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::scientific, 14);
    // tampon: [-]d.ddddddddddddddde[+-]XX
    const char *p = tampon;
    if (*p == '-') {
        hedef += '-';
        ++p;
    }
    char rakamlar[16];
    int rakamSayisi = 0;
    for (; p < son && *p != 'e'; ++p) {
        if (*p != '.')
            rakamlar[rakamSayisi++] = *p;
    }
    // Trailing zeros are trimmed but one digit always stays, so 1e20 reduces to the digits "1".
    while (rakamSayisi > 1 && rakamlar[rakamSayisi - 1] == '0')
        --rakamSayisi;
    int us = 0;
    // p rests on 'e'; std::from_chars accepts '-' but not '+', so a leading '+' in the exponent is
    // skipped.
    std::from_chars(p + 1 + (p[1] == '+'), son, us);

    // E notation for exponents of 15 or more or below -5: 1e20 gives "1E20" and 1.5e-7 gives
    // "1.5E-7".
    if (us >= 15 || us < -5) {
        hedef += rakamlar[0];
        if (rakamSayisi > 1) {
            hedef += '.';
            hedef.append(rakamlar + 1, static_cast<std::size_t>(rakamSayisi - 1));
        }
        hedef += 'E';
        char usMetni[8];
        const auto [usSonu, usHata] = std::to_chars(usMetni, usMetni + sizeof usMetni, us);
        hedef.append(usMetni, usSonu);
        return;
    }
    // A negative exponent from -5 to -1 puts -us-1 zeros after "0.": 0.0001234 has digits "1234"
    // and us -4, giving "0.0001234".
    if (us < 0) {
        hedef += "0.";
        hedef.append(static_cast<std::size_t>(-us - 1), '0');
        hedef.append(rakamlar, static_cast<std::size_t>(rakamSayisi));
        return;
    }
    // tamKisim is the number of digits before the point; 43005.2916666667 has us 4, so five
    // digits, a point, then the remaining ten. With fewer digits than tamKisim, such as 1.2345e14,
    // zeros pad the integer: "12345" followed by ten zeros.
    const int tamKisim = us + 1;
    if (rakamSayisi <= tamKisim) {
        hedef.append(rakamlar, static_cast<std::size_t>(rakamSayisi));
        hedef.append(static_cast<std::size_t>(tamKisim - rakamSayisi), '0');
        return;
    }
    hedef.append(rakamlar, static_cast<std::size_t>(tamKisim));
    hedef += '.';
    hedef.append(rakamlar + tamKisim, static_cast<std::size_t>(rakamSayisi - tamKisim));
}
