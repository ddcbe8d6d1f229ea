// What the enhanced and the older metafile players read the same way: colours, pen and
// hatch styles, and the pattern fills of PatBlt.
#pragma once

#include "platform/gdi/metafile_dc.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <uemf.h>

namespace tarvok::metafile {

inline QColor Colour(const U_COLORREF& c)
{
    return QColor(c.Red, c.Green, c.Blue);
}

inline Qt::PenStyle PenStyle(uint32_t style)
{
    switch (style & U_PS_STYLE_MASK) {
    case U_PS_DASH: return Qt::DashLine;
    case U_PS_DOT: case U_PS_ALTERNATE: return Qt::DotLine;
    case U_PS_DASHDOT: return Qt::DashDotLine;
    case U_PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case U_PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

inline Qt::BrushStyle HatchStyle(uint32_t hatch)
{
    switch (hatch) {
    case U_HS_HORIZONTAL: return Qt::HorPattern;
    case U_HS_VERTICAL: return Qt::VerPattern;
    case U_HS_FDIAGONAL: return Qt::FDiagPattern;
    case U_HS_BDIAGONAL: return Qt::BDiagPattern;
    case U_HS_CROSS: return Qt::CrossPattern;
    case U_HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Only the pattern copy and the black and white fills draw; other raster operations are
// skipped.
inline void PatBlt(TMetafileDc& dc, const QRectF& target, uint32_t rop)
{
    if (rop == U_PATCOPY) {
        QPainterPath p;
        p.addRect(target.normalized());
        dc.Figure(p, true, false);
    } else if (rop == U_BLACKNESS || rop == U_WHITENESS) {
        dc.FillRect(target, rop == U_BLACKNESS ? Qt::black : Qt::white);
    }
}

} // namespace tarvok::metafile
