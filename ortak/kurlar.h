#pragma once

// The exchange rates a cost in foreign currency is converted with: 1.0 until the start-up
// content has fetched the day's rates.
struct Kurlar
{
    double usd = 1.0;
    double eur = 1.0;

    bool operator==(const Kurlar &) const = default;
};
