#pragma once

#include <QString>

#include "ortak/bellektablo.h"
#include "sunucu/veritabani.h"

// The distributor's own price list, searched apart from the catalogue but the same way: a text
// finds the rows whose code key is or begins with its key (so "0 986 494 104" and
// "0986-494-104" find the same row), then the rows whose description has a word beginning with
// each of its words.

// Rebuilds the list's search index (code keys and description words) from the stored list; one
// transaction. The catalogue's index build runs it too.
void fiyatListesiDiziniKur(Veritabani &vt);
// True when the list has rows but the index has none.
bool fiyatListesiDiziniEksik(Veritabani &vt);

// The matching rows (KOD, ACIKLAMA, KDVHARIC, KDVDAHIL; the texts as stored), codes that match
// first, at most stokAramaSiniri.
BellekTablo fiyatListesiAra(Veritabani &vt, const QString &metin);
