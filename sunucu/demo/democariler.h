#pragma once

#include <cstdint>

#include <QDate>

#include "sunucu/veritabani.h"

// The staff's customer selection in the demo: every sales representative serves a set of
// accounts, and among them there is always one with a filled basket and one with an order in
// each state (received, approved, seen, partly prepared, prepared, shipped). Where the generated
// orders leave a state empty for a representative, one of his accounts gets a small order in
// it (or a basket). Deterministic from the seed; run once the catalogue, accounts, baskets and
// orders are in.
void temsilciCarileriniTamamla(Veritabani &vt, std::uint64_t tohum, QDate bugun);
