#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How texts are folded for searching, once for the whole system: the search box types with it,
// the server indexes the catalogue and reads search texts with it, the demo data writes its keys
// with it. A search text and the index therefore always agree.

// Upper case with the Turkish letters folded to plain Latin (Ç→C, Ğ→G, İ/ı/i→I, Ö→O, Ş→S, Ü→U,
// and the circumflexed vowels), without the locale: i becomes I, never İ.
QChar aramaHarfi(QChar c);
QString aramaKatla(QStringView metin);
// The code key of a text: folded, letters and digits only, so that "0 986 494 104",
// "0986-494-104" and "0986.494/104" have one key.
QString kodAnahtari(QStringView metin);
// The folded words of a text (runs of letters and digits), each once, in order.
QStringList aramaKelimeleri(QStringView metin);
