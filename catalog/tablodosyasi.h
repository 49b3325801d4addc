#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The rows of a spreadsheet file as texts, cell by cell: a CSV or text file (separated by
// semicolons, tabs or commas, whichever its first line uses; cells may be quoted) or the first
// sheet of an .xlsx workbook. Nothing when the file cannot be read; hata says why.
std::optional<QList<QStringList>> TabloDosyasiOku(const QString &yol, QString *hata = nullptr);

// The rows of a CSV text.
QList<QStringList> CsvOku(const QString &metin);
