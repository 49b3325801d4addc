#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Pictures of the opening advertisements and announcements travel as text: every byte of the
// image file as two hexadecimal digits, in file order.

// The bytes of a picture text, read two digits at a time from the start (either case); a single
// digit left at the end is a byte of its own, so "ABC" gives AB 0C. No value when a character is
// not a hexadecimal digit: such a text holds no picture.
std::optional<QByteArray> ResimMetniniCoz(QStringView metin);

// The picture text of the bytes: two upper-case digits per byte.
QString ResimMetni(QByteArrayView baytlar);
