#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types a text key by key, Turkish letters included (keyClicks takes ASCII only).
inline void yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
