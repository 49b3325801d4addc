#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// The demo data's random numbers: a small generator of our own (splitmix64), because the
// standard distributions differ between libraries and the same seed must give the same data
// everywhere.
class Rastgele
{
public:
    explicit Rastgele(std::uint64_t tohum)
        : durum_(tohum)
    {
    }
    std::uint64_t sonraki();
    // An integer in [enAz, enCok].
    int aralik(int enAz, int enCok);
    // A fraction in [0, 1).
    double kesir();
    bool olasilik(double p) { return kesir() < p; }
    template<class T, size_t N> const T &sec(const T (&dizi)[N]) { return dizi[sonraki() % N]; }
    template<class T> const T &sec(const std::vector<T> &dizi)
    {
        return dizi[sonraki() % dizi.size()];
    }
    // n decimal digits.
    QString rakamlar(int n);

private:
    std::uint64_t durum_;
};

// A seed made from two numbers (the data's seed and a part's own number).
std::uint64_t karistir(std::uint64_t a, std::uint64_t b);
