#pragma once

#include <QByteArray>

// Bytes that differ from block to block (xorshift), so that a block sent twice, lost or out of
// order shows in a comparison.
inline QByteArray ornekBaytlar(qsizetype boyut, int tohum = 1)
{
    QByteArray b(boyut, Qt::Uninitialized);
    quint32 x = 2463534242u + quint32(tohum);
    for (qsizetype i = 0; i < boyut; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b[i] = char(x);
    }
    return b;
}
