#pragma once

#include <functional>

class QUrl;

// Opens an address, a file or a folder with the desktop's default program (the browser, the
// document's viewer, the file manager). Tests put an opener of their own in its place to see what
// would be opened. False when nothing could open it.
bool MasaustundeAc(const QUrl &adres);

using AcmaKancasi = std::function<bool(const QUrl &adres)>;
// Returns the opener that was in place; an empty one puts the desktop's back.
AcmaKancasi AcmaKancasiKur(AcmaKancasi kanca);
