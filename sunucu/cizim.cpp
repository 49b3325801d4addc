/*
 * Lays out text in DejaVu Sans for a cairo context and measures a layout's height in the surface's
 * units.
 */
#include "sunucu/cizim.h"

PangoDuzen yaziDuzeni(cairo_t *cr, const QString &metin, double boyut, bool kalin, double genislik,
                      PangoAlignment hiza)
{
    PangoDuzen duzen(pango_cairo_create_layout(cr));
    PangoFontDescription *yazi = pango_font_description_new();
    pango_font_description_set_family(yazi, "DejaVu Sans");
    pango_font_description_set_weight(yazi, kalin ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(yazi, boyut * PANGO_SCALE);
    pango_layout_set_font_description(duzen.get(), yazi);
    // Freed right after use, since pango keeps its own copy of the font description in the layout.
    pango_font_description_free(yazi);
    // With no positive width the text is not wrapped, and the alignment is left unset.
    if (genislik > 0) {
        pango_layout_set_width(duzen.get(), static_cast<int>(genislik * PANGO_SCALE));
        pango_layout_set_wrap(duzen.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(duzen.get(), hiza);
    }
    const QByteArray utf8 = metin.toUtf8();
    // The byte length is passed explicitly, so the text needs no terminator.
    pango_layout_set_text(duzen.get(), utf8.constData(), static_cast<int>(utf8.size()));
    return duzen;
}

double yaziYuksekligi(PangoLayout *duzen)
{
    int en = 0, boy = 0;
    pango_layout_get_size(duzen, &en, &boy);
    // Pango sizes are in PANGO_SCALE units and are converted back to surface units.
    return boy / double(PANGO_SCALE);
}
