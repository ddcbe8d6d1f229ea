#include "engine/control/routing/kept_route_symbols.h"

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "engine/control/routing/route_symbols.h"

namespace tarvok {

TKeptRouteSymbols::TKeptRouteSymbols() = default;

TKeptRouteSymbols::~TKeptRouteSymbols() = default;

TMyShape* TKeptRouteSymbols::At(const TShapeHost& ACad, TPoint APoint)
{
    Measure(ACad);
    return m_symbols->At(APoint);
}

bool TKeptRouteSymbols::Measure(const TShapeHost& ACad)
{
    if (!m_symbols)
        m_symbols = std::make_unique<TRouteSymbols>(ACad);
    else if (m_symbols->Unmeasured() || m_symbols->Zoom() != ACad.Zoom())
        m_symbols->Remeasure(ACad);
    else {
        // Symbols appended since the last use are few: measuring them is no measure of the table.
        m_symbols->MeasureAppended(ACad);
        return false;
    }
    return true;
}

void TKeptRouteSymbols::Seed(const TShapeHost& ACad, std::vector<int32_t> ACombineNos)
{
    m_symbols = std::make_unique<TRouteSymbols>(ACad, std::move(ACombineNos));
}

void TKeptRouteSymbols::MarkUnmeasured()
{
    if (m_symbols)
        m_symbols->MarkUnmeasured();
}

void TKeptRouteSymbols::Follow(const TShapeHost& ACad, const std::vector<TMyShape*>& AMoved)
{
    if (!m_symbols)
        return;
    // A moved part moves the bounds of every symbol above it. A symbol met again (from
    // another of its parts) is measured again and found in place: no set of the whole
    // drawing is made for the one wire a link adds.
    for (const TMyShape* s : AMoved)
        for (; s; s = s->HasParentShape() ? ACad.GetShapeByNo(s->ParentShapeNo) : nullptr)
            if (!m_symbols->Update(ACad, *s)) {
                m_symbols.reset();
                return;
            }
}

void TKeptRouteSymbols::Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew,
                                   const std::vector<TMyShape*>& AAdded, const TShapeShift* AShift)
{
    if (!m_symbols)
        return;
    m_symbols->Renumbered(ACad, AOldToNew, AShift);
    m_symbols->Added(ACad, AAdded);
}

void TKeptRouteSymbols::Appended(const TShapeHost& ACad, TMyShape& AShape)
{
    if (m_symbols)
        m_symbols->Appended(ACad, AShape);
}

void TKeptRouteSymbols::Drop() { m_symbols.reset(); }

} // namespace tarvok
