#pragma once

#include <cstdint>

#include "sunucu/veritabani.h"

// What the demo distributor shows its dealers: the news line with links, the animated banner and
// three opening advertisements, one of each kind of jump (the campaign tab, the new items, a
// stock search). The rates and the new and campaign items come with the catalogue.
void demoVitrinIcerigi(Veritabani &vt, std::uint64_t tohum);
