#pragma once

#include <cairo.h>
#include <memory>
#include <pango/pangocairo.h>

#include <QString>

// Owners and a text helper for drawing with cairo and pango (PDF documents,
// the demo data's pictures).

struct CairoSilici
{
    void operator()(cairo_t *c) const { cairo_destroy(c); }
    void operator()(cairo_surface_t *y) const { cairo_surface_destroy(y); }
    void operator()(cairo_pattern_t *d) const { cairo_pattern_destroy(d); }
    void operator()(PangoLayout *l) const { g_object_unref(l); }
};
using CairoCizer = std::unique_ptr<cairo_t, CairoSilici>;
using CairoYuzey = std::unique_ptr<cairo_surface_t, CairoSilici>;
using CairoDesen = std::unique_ptr<cairo_pattern_t, CairoSilici>;
using PangoDuzen = std::unique_ptr<PangoLayout, CairoSilici>;

// metin laid out for cr in DejaVu Sans, boyut in the surface's units (points
// on a PDF, pixels on a picture), broken into lines of genislik when that is
// above 0 and aligned within it.
PangoDuzen yaziDuzeni(cairo_t *cr, const QString &metin, double boyut, bool kalin = false,
                      double genislik = 0, PangoAlignment hiza = PANGO_ALIGN_LEFT);
// The laid-out text's height in the surface's units.
double yaziYuksekligi(PangoLayout *duzen);
