#pragma once

#include "widgets/izgara/izgarakolonu.h"

// How the statement and the document windows draw their grids: rows and headers 40 pixels high,
// filter buttons in the headers, incremental search, a footer, the order screens' colours.
IzgaraAyarlari EvrakIzgarasiAyarlari();
