#pragma once

#include <variant>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// A PDF document on A4 pages, written with cairo and pango: headings,
// paragraphs and tables, laid out top to bottom in the order they are added,
// with "Sayfa 1 / 3" at the foot of every page. Text is Unicode (Turkish
// letters and all) in DejaVu Sans, embedded, and stays searchable. A
// paragraph breaks between its lines; a table breaks between its rows and
// repeats its header row at the top of every page it continues on.
//
//     PdfBelgesi b(u"Cari Ekstre"_s);
//     b.baslik(u"Cari Ekstre: 120.01.0009"_s);
//     b.paragraf(u"15.06.2024 tarihine kadar"_s);
//     b.tablo({{u"TARİH"_s, 1}, {u"AÇIKLAMA"_s, 3}, {u"TUTAR"_s, 1, PdfBelgesi::Hiza::Sag}},
//             satirlar);
//     const QByteArray pdf = b.pdf();
class PdfBelgesi
{
public:
    enum class Hiza
    {
        Sol,
        Orta,
        Sag
    };
    struct Kolon
    {
        QString baslik;
        double pay = 1; // share of the width, against the other columns' shares
        Hiza hiza = Hiza::Sol;
    };

    // ad: the title in the document's properties. tarih: its creation time;
    // the same content and time give the same file, byte for byte.
    explicit PdfBelgesi(QString ad, QDateTime tarih = QDateTime::currentDateTime());

    void baslik(const QString &metin);
    void paragraf(const QString &metin);
    // A cell per column in each row; missing cells stay empty, extra ones
    // are left out. Cells wrap within their column.
    void tablo(std::vector<Kolon> kolonlar, std::vector<QStringList> satirlar);

    // The whole file. Throws std::runtime_error when cairo fails.
    QByteArray pdf() const;

private:
    struct Metin
    {
        QString metin;
        bool baslik;
    };
    struct Tablo
    {
        std::vector<Kolon> kolonlar;
        std::vector<QStringList> satirlar;
    };

    QString ad_;
    QDateTime tarih_;
    std::vector<std::variant<Metin, Tablo>> parcalar_;
};

// Frees what the font libraries keep for the whole run (the fontconfig and pango caches), so that
// a leak check at the end of a program sees only real leaks. For the end of a run: no document
// may be in the making, and the next one loads the fonts again.
void yaziOnbellekleriniBosalt();
