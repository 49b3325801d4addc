/*
 * Builds a BellekTablo one value at a time: the constructors declare the columns, and each value
 * call appends to the current column and goes through ilerle. ilerle throws std::logic_error when
 * the append fails and otherwise moves kolon_ on, wrapping to 0 after the last column. bitir
 * accepts the table only when kolon_ is back at 0, which means every row is complete.
 */
#include "sunucu/tabloyapici.h"

#include <stdexcept>

TabloYapici::TabloYapici(std::initializer_list<std::pair<QString, DbxTipi>> kolonlar)
    : TabloYapici(QList<std::pair<QString, DbxTipi>>(kolonlar))
{
}

TabloYapici::TabloYapici(const QList<std::pair<QString, DbxTipi>> &kolonlar)
{
    QList<KolonTanimi> tanimlar;
    for (const auto &[ad, tip] : kolonlar) {
        KolonTanimi k;
        k.ad = ad;
        k.tip = tip;
        // Text columns are declared with size 255 and every other storage kind with 0.
        k.boyut = depolamaTuru(tip) == Depolama::Metin ? 255 : 0;
        tanimlar.append(k);
    }
    if (!tablo_.yenidenTanimla(tanimlar))
        throw std::logic_error("table columns must have unique, non-empty names");
}

void TabloYapici::ilerle(bool eklendi)
{
    if (!eklendi)
        throw std::logic_error("a value does not fit its table column");
    // With two columns, a value in column 1 sets kolon_ to (1 + 1) % 2 = 0, so the next value
    // starts a new row.
    kolon_ = (kolon_ + 1) % tablo_.kolonSayisi();
}

TabloYapici &TabloYapici::tamsayi(qint64 deger)
{
    ilerle(tablo_.ekleTamsayi(kolon_, deger));
    return *this;
}

TabloYapici &TabloYapici::ondalik(double deger)
{
    ilerle(tablo_.ekleOndalik(kolon_, deger));
    return *this;
}

TabloYapici &TabloYapici::metin(QStringView deger)
{
    ilerle(tablo_.ekleMetin(kolon_, deger));
    return *this;
}

TabloYapici &TabloYapici::zaman(const QDateTime &deger)
{
    // An invalid QDateTime is stored as a null in that column, so the row stays aligned.
    if (!deger.isValid())
        return bos();
    ilerle(tablo_.ekleZaman(kolon_, deger.date(), deger.time()));
    return *this;
}

TabloYapici &TabloYapici::bos()
{
    tablo_.ekleBos(kolon_);
    ilerle(true);
    return *this;
}

BellekTablo TabloYapici::bitir()
{
    if (kolon_ != 0 || !tablo_.doldurmayiBitir())
        throw std::logic_error("a table row was left half-written");
    return std::move(tablo_);
}
