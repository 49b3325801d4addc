#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QDate>

class Veritabani;

// The demo accounts' statements: a year of movements per account, with the documents behind
// them. Part of the demo generator (demoVeriUret), inside its bulk load.

// What an order delivered, to be invoiced.
struct DemoFaturalik
{
    struct Satir
    {
        int stokno = 0;
        double miktar = 0;
        double birimFiyat = 0; // lira, without VAT
        double indirim = 0; // percentage
        double kdv = 0; // percentage
    };
    int siparisNo = 0;
    int carino = 0;
    int gunOnce = 0; // days before the demo's day
    std::vector<Satir> satirlar;
};

struct DemoCarisi
{
    int carino = 0;
    int saticiNo = 0;
    bool demo = false; // one of the fixed demo logins' accounts: a fuller year
};

// Writes the movements (cari_hareketler), invoices with their lines (faturalar,
// fatura_satirlari) and collection and payment documents (tahsilatlar) of the accounts: an
// opening balance a year back, an invoice for every delivery (some in euros or dollars), return
// invoices, collections in cash, by card, cheque and transfer (some in foreign currency),
// payments and exchange-difference notes. Invoice totals are the sums of their lines and every
// movement's amount is its document's total. Deterministic from tohum and bugun; the sales
// representatives must be written already.
void demoEkstreleriUret(Veritabani &vt, std::uint64_t tohum, QDate bugun,
                        std::span<const DemoCarisi> cariler,
                        std::span<const DemoFaturalik> faturaliklar);
