/*
 * Converts picture bytes to and from hexadecimal text, two digits per byte, high digit first.
 */
#include "ortak/resimmetni.h"

#include "ortak/onaltilik.h"

namespace {

int rakam(QChar c)
{
    // Only ASCII reaches onaltilikDeger; narrowing a wider unit to char could otherwise make it
    // look like a digit.
    return c.unicode() < 0x80 ? onaltilikDeger(char(c.unicode())) : -1;
}

} // namespace

std::optional<QByteArray> ResimMetniniCoz(QStringView metin)
{
    QByteArray baytlar;
    // Odd lengths round up: five digits give three bytes.
    baytlar.reserve((metin.size() + 1) / 2);
    for (qsizetype i = 0; i < metin.size(); i += 2) {
        int bayt = rakam(metin[i]);
        if (bayt < 0)
            return std::nullopt;
        if (i + 1 < metin.size()) {
            const int ikinci = rakam(metin[i + 1]);
            if (ikinci < 0)
                return std::nullopt;
            bayt = bayt * 16 + ikinci;
        }
        baytlar.append(char(bayt));
    }
    return baytlar;
}

QString ResimMetni(QByteArrayView baytlar)
{
    static constexpr char16_t rakamlar[] = u"0123456789ABCDEF";
    QString metin(baytlar.size() * 2, Qt::Uninitialized);
    QChar *yer = metin.data();
    for (const char c : baytlar) {
        const auto b = static_cast<unsigned char>(c);
        *yer++ = QChar(rakamlar[b >> 4]);
        *yer++ = QChar(rakamlar[b & 0xF]);
    }
    return metin;
}
