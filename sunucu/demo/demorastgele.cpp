/*
 * Every result comes from sonraki, which steps the state by a fixed amount and mixes it; karistir
 * seeds a new generator from two numbers and returns its first draw.
 */
#include "sunucu/demo/demorastgele.h"

std::uint64_t Rastgele::sonraki()
{
    std::uint64_t z = (durum_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rastgele::aralik(int enAz, int enCok)
{
    return enAz + static_cast<int>(sonraki() % static_cast<std::uint64_t>(enCok - enAz + 1));
}

double Rastgele::kesir()
{
    // Keeps the top 53 bits and divides by 2^53, giving a value in [0, 1).
    return static_cast<double>(sonraki() >> 11) / 9007199254740992.0;
}

QString Rastgele::rakamlar(int n)
{
    QString s(n, Qt::Uninitialized);
    for (QChar &c : s)
        c = QChar(u'0' + static_cast<char16_t>(sonraki() % 10));
    return s;
}

std::uint64_t karistir(std::uint64_t a, std::uint64_t b)
{
    Rastgele r(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    return r.sonraki();
}
