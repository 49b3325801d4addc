#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QList>
#include <QString>

class QPushButton;
class QTextDocument;
class QWidget;
class VeriIzgarasi;

// A printable page of what the user sees: a title, the header lines (caption, value), the rows
// the grid shows (after its filter, in its order, its shown columns with their captions and
// alignment) and the totals (caption, value).
struct YazdirilacakBelge
{
    QString baslik;
    QList<std::pair<QString, QString>> bilgiler;
    const VeriIzgarasi *izgara = nullptr;
    QList<std::pair<QString, QString>> toplamlar;
    QString dosyaAdi; // the PDF's name offered in the save dialog, without folder or extension
};

// The page's text and tables, to be laid out on landscape A4 pages: the grid's header row is
// repeated on every page, the pages are numbered at their foot.
std::unique_ptr<QTextDocument> BelgeMetni(const YazdirilacakBelge &belge);

// Writes the document as a PDF file whose text can be searched and copied; the file is written
// whole or not at all. The error's text on failure.
std::optional<QString> PdfYaz(const YazdirilacakBelge &belge, const QString &dosya);

// "Yazdır / PDF": a button with a menu of "Yazdır..." (the print dialog) and
// "PDF Olarak Kaydet..." (a save dialog, then the file). belge is asked when an entry is chosen.
QPushButton *YazdirDugmesi(QWidget *ust, std::function<YazdirilacakBelge()> belge);
