/*
 * Turns the selected symbols into an ordered, numbered run and writes the result back into the
 * drawing. The list taken from the selection holds ids and positions, not shape pointers, and all
 * later steps work on it. Around a centre, the angle keys must be set before the sort, which only
 * compares them; the designations must come after the sort, because they follow each entry's place
 * in the list. The write looks every shape up again by its id.
 */
#include "app/panels/numbers_order.h"

#include "app/panels/numbers_format.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvok {

namespace {

const QString kSymbolKey = QStringLiteral("Symbol");

// Sorts by the first value (rising, or falling for reversed), puts values less than one
// unit from the previous into one band, and orders each band by the second value rising,
// then by the selection.
template <typename First, typename Second>
void SortInBands(TRefSymbolList& symbols, bool reversed, First first, Second second)
{
    // The bands below compare neighbours, so the symbols must already stand in order of the first
    // value.
    std::stable_sort(symbols.begin(), symbols.end(), [&](const RefSymbol& a, const RefSymbol& b) {
        const double fa = first(a), fb = first(b);
        if (fa != fb)
            return reversed ? fa > fb : fa < fb;
        return a.SelectionNo < b.SelectionNo;
    });
    std::vector<int> band(symbols.size(), 0);
    // Each value is measured against its neighbour, not against the start of the band, so a band
    // may grow wider than one unit: 10, 10.6, 11.2 and 13 give bands 0, 0, 0 and 1. The absolute
    // difference lets the same test serve falling order.
    for (size_t i = 1; i < symbols.size(); ++i)
        band[i] = band[i - 1] + (std::abs(first(symbols[i]) - first(symbols[i - 1])) < 1 ? 0 : 1);
    std::vector<size_t> order(symbols.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted instead of the symbols, because band numbers belong to positions and
    // would no longer match once symbols moved.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (band[a] != band[b])
            return band[a] < band[b];
        const double sa = second(symbols[a]), sb = second(symbols[b]);
        if (sa != sb)
            return sa < sb;
        return symbols[a].SelectionNo < symbols[b].SelectionNo;
    });
    TRefSymbolList sorted;
    sorted.reserve(symbols.size());
    for (size_t i : order)
        sorted.push_back(std::move(symbols[i]));
    symbols = std::move(sorted);
}

} // namespace

TNumberingList ListSymbolsForNumbering(const TMyCAD& cad, bool withoutInfo)
{
    TNumberingList list;
    TMyPoint boxMin{0, 0}, boxMax{0, 0};
    bool first = true;
    const std::vector<TMyShape*> selection = cad.GetSelectedShapes();
    for (size_t i = 0; i < selection.size(); ++i) {
        const TMyShape* s = selection[i];
        if (!s || s->ClassName() != QLatin1String("TMyCombine"))
            continue;
        const TMyPoint lo = ShapeMinPoint(*s);
        const TMyPoint hi = ShapeMaxPoint(*s);
        // The first symbol sets the box outright; growing it from the initial 0, 0 would drag the
        // origin into the box.
        if (first) {
            list.FirstSymbolId = s->ShapeId;
            boxMin = lo;
            boxMax = hi;
            first = false;
        }
        boxMin = {std::min(boxMin.X, lo.X), std::min(boxMin.Y, lo.Y)};
        boxMax = {std::max(boxMax.X, hi.X), std::max(boxMax.Y, hi.Y)};
        // Placed after the box and first-symbol steps, so FirstSymbolId may name a symbol that
        // Symbols does not hold.
        if (s->Info().isEmpty() && !withoutInfo && s->UserData().GetCount() > 0)
            continue;
        const TMyPoint centre = ShapeCentre(*s);
        RefSymbol ref;
        ref.ShapeId = s->ShapeId;
        // The index counts the whole selection, other shapes included, so the numbers may have
        // gaps; only their order matters.
        ref.SelectionNo = int32_t(i);
        ref.X = centre.X;
        ref.Y = centre.Y;
        list.Symbols.push_back(ref);
    }
    list.BoxCentre = {boxMin.X + (boxMax.X - boxMin.X) / 2, boxMin.Y + (boxMax.Y - boxMin.Y) / 2};
    return list;
}

void SetAngleKeys(TRefSymbolList& symbols, TMyPoint centre, float startAngle)
{
    for (RefSymbol& r : symbols) {
        // With a start angle of 45, a symbol at -45 gives -90 and becomes 270, while one at 45
        // gets 0 and leads. One added turn is enough as long as the start angle also lies in -180
        // to 180.
        float key = AngleAroundCentre(centre.X, centre.Y, float(r.X), float(r.Y)) - startAngle;
        if (key < 0)
            key += 360;
        r.AngleKey = key;
    }
}

void SortForNumbering(TRefSymbolList& symbols, int method, int direction)
{
    const bool reversed = direction == 1;
    const auto x = [](const RefSymbol& r) { return r.X; };
    const auto y = [](const RefSymbol& r) { return r.Y; };
    switch (method) {
    case 0:
        SortInBands(symbols, reversed, y, x);
        return;
    case 1:
        SortInBands(symbols, reversed, x, y);
        return;
    case 3:
        // Angles rise counter-clockwise on the screen. Keys 0, 90 and 200 run 0, 200, 90 clockwise
        // and 0, 90, 200 the other way; plain falling order would put the first symbol last.
        std::stable_sort(symbols.begin(), symbols.end(), [reversed](const RefSymbol& a, const RefSymbol& b) {
            if (a.AngleKey != b.AngleKey) {
                if (reversed)
                    return a.AngleKey < b.AngleKey;
                // Clockwise: the first symbol (angle 0) leads, the rest follow by falling angle.
                if (a.AngleKey == 0 || b.AngleKey == 0)
                    return a.AngleKey == 0;
                return a.AngleKey > b.AngleKey;
            }
            return a.SelectionNo < b.SelectionNo;
        });
        return;
    default:
        std::stable_sort(symbols.begin(), symbols.end(), [reversed](const RefSymbol& a, const RefSymbol& b) {
            return reversed ? a.SelectionNo > b.SelectionNo : a.SelectionNo < b.SelectionNo;
        });
        return;
    }
}

void AssignDesignations(TRefSymbolList& symbols, const QString& prefix, int start, int step, const QString& suffix,
                        int places)
{
    // Widened to 64 bits before multiplying, so a large step cannot overflow. Start 10, step 5 and
    // three places give 010, 015, 020.
    for (size_t k = 0; k < symbols.size(); ++k)
        symbols[k].Text = FormatDesignation(prefix, int64_t(start) + int64_t(step) * int64_t(k), suffix, places);
}

int WriteDesignations(TMyCAD& cad, const TRefSymbolList& symbols)
{
    // Collected ahead of the edits because the undo step takes its shapes when it is opened; if
    // none is left, no step is opened.
    std::vector<TMyShape*> shapes;
    for (const RefSymbol& r : symbols)
        if (TMyShape* s = cad.GetShapeByID(r.ShapeId))
            shapes.push_back(s);
    if (shapes.empty())
        return 0;
    TUndoStep step(cad, TUndoAction::Change, shapes, TUndoKeeps::Texts);
    int written = 0;
    for (const RefSymbol& r : symbols) {
        TMyShape* s = cad.GetShapeByID(r.ShapeId);
        if (!s)
            continue;
        // The key and the information text are set together so that they stay equal; the parameter
        // panel's write-back keeps the same rule.
        s->UserData().DeleteRecordByKey(kSymbolKey);
        s->UserData().AddKeyandValue(kSymbolKey, r.Text);
        s->SetInfo(r.Text);
        ++written;
    }
    step.Commit();
    cad.RepaintShapes(shapes);
    return written;
}

} // namespace tarvok
