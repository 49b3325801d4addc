#pragma once

#include "sunucu/veritabani.h"

// The store's schema, versioned. A new database gets every migration; an
// older one the ones it lacks. A database newer than this server is refused.
// hedef stops at an older version (for testing a later migration on it).
int semaSonSurum();
void semayiGuncelle(Veritabani &vt, int hedef = semaSonSurum());
int semaSurumu(Veritabani &vt);
