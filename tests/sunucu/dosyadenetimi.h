#pragma once

#include <optional>

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// Checks a file with an independent tool: icerik is written to a temporary
// file named ad, and "{}" in argumanlar stands for its path. The tool's
// standard output when it exits with 0; nothing otherwise (what it said goes
// to the test's log).
std::optional<QString> aracla(const QString &arac, const QStringList &argumanlar,
                              const QByteArray &icerik,
                              const QString &ad = QStringLiteral("dosya"));

// Skips the test when a tool that scripts/bagimliliklar.sh test installs is missing.
#define ARAC_GEREKLI(arac)                                                                         \
    if (QStandardPaths::findExecutable(QStringLiteral(arac)).isEmpty())                            \
    QSKIP(arac " is not installed (scripts/bagimliliklar.sh test installs it)")
