/*
 * Walks a drawing's model and adds a text for each fault it meets, carrying on afterwards so that
 * one run shows the others too. A relation is stored in both shapes it joins, so it is tested from
 * both: checkEnd goes from a line to the shape at its end, and the loop over LinkShapesNo goes
 * back. Parent chains, selection and layers follow the shapes, and the store and the kept paint
 * and route data add their own findings to the same list.
 */
#include "engine/control/invariants.h"

#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/routing/kept_route_symbols.h"
#include "engine/control/routing/route_symbols.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_tree.h"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

namespace {
// Tests one end of a line. An attached end has to name a shape in the list and a link point that
// shape has, and the shape has to list the line in return. The last two are tested apart, so one
// end can give two messages.
void checkEnd(const TMyCAD& cad, const TMyLinkLine& line, const char* end, int spNo, int ptId, QStringList& out)
{
    const QString at = QStringLiteral("shape %1: %2 end").arg(line.ShapeNo).arg(QLatin1String(end));
    if (spNo < 0) {
        if (ptId != -1)
            out << at + QStringLiteral(" is free but names link point %1").arg(ptId);
        return;
    }
    const TMyShape* target = cad.GetShapeByNo(spNo);
    if (!target) {
        out << at + QStringLiteral(" names shape %1 outside the list").arg(spNo);
        return;
    }
    // With 4 link points, ids 0 to 3 are in range and 4 is reported.
    if (ptId < 0 || ptId >= target->GetLinkPointsCount())
        out << at + QStringLiteral(" names link point %1 of shape %2, which has %3")
                        .arg(ptId).arg(spNo).arg(target->GetLinkPointsCount());
    if (!ListsShapeNo(target->LinkShapesNo, line.ShapeNo))
        out << at + QStringLiteral(" is on shape %1, which does not list the line").arg(spNo);
}
} // namespace

QStringList CheckInvariants(const TMyCAD& cad)
{
    QStringList out;
    const int n = cad.GetShapesCount();
    std::unordered_set<int> ids;
    for (int i = 0; i < n; ++i) {
        const TMyShape* s = cad.MyShapes()[size_t(i)].get();
        if (!s) {
            out << QStringLiteral("slot %1 is empty").arg(i);
            continue;
        }
        const QString at = QStringLiteral("shape %1").arg(i);
        if (s->ShapeNo != i)
            out << at + QStringLiteral(" carries ShapeNo %1").arg(s->ShapeNo);
        if (s->Owner() != &cad)
            out << at + QStringLiteral(" belongs to another owner");
        // A negative id ends the test before the insert, so it does not enter the set. A repeated
        // id is reported at the later shape, not at the first that carries it.
        if (s->ShapeId < 0 || !ids.insert(s->ShapeId).second)
            out << at + QStringLiteral(" has id %1, negative or used twice").arg(s->ShapeId);

        if (s->ParentShapeNo >= 0) {
            const TMyShape* p = cad.GetShapeByNo(s->ParentShapeNo);
            if (!p || p == s)
                out << at + QStringLiteral(" names parent %1").arg(s->ParentShapeNo);
            else if (!ListsShapeNo(p->ChildShapesNo, i))
                out << at + QStringLiteral(" names parent %1, which does not list it").arg(s->ParentShapeNo);
        } else if (s->ParentShapeNo != -1) {
            out << at + QStringLiteral(" has parent number %1").arg(s->ParentShapeNo);
        }
        std::unordered_set<uint32_t> seen;
        for (uint32_t c : s->ChildShapesNo) {
            const TMyShape* child = cad.GetShapeByNo(int(c));
            // A child listed twice would pass the parent test below both times, so repeats need a
            // test of their own.
            if (!seen.insert(c).second)
                out << at + QStringLiteral(" lists child %1 twice").arg(c);
            if (!child || child->ParentShapeNo != i)
                out << at + QStringLiteral(" lists child %1, which does not name it as parent").arg(c);
        }
        seen.clear();
        for (uint32_t l : s->LinkShapesNo) {
            // The cast gives null for a number outside the list as well as for a shape that is no
            // line. A line with both ends on this shape belongs in the list once; a second entry
            // is reported as a repeat.
            const auto* line = dynamic_cast<const TMyLinkLine*>(cad.GetShapeByNo(int(l)));
            if (!seen.insert(l).second)
                out << at + QStringLiteral(" lists line %1 twice").arg(l);
            if (!line || (line->StartSpNo() != i && line->EndSpNo() != i))
                out << at + QStringLiteral(" lists line %1, which does not end on it").arg(l);
        }
        if (const auto* line = dynamic_cast<const TMyLinkLine*>(s)) {
            checkEnd(cad, *line, "start", line->StartSpNo(), line->StartSpPtId(), out);
            checkEnd(cad, *line, "end", line->EndSpNo(), line->EndSpPtId(), out);
        }
    }

    // No shape is its own ancestor: walking up from any shape ends within n steps.
    for (int i = 0; i < n; ++i) {
        const TMyShape* s = cad.GetShapeByNo(i);
        int steps = 0;
        // Without a cycle the walk takes at most n - 1 steps. With 3 shapes, 0 under 1 under 2
        // ends after 2 steps, while 0 and 1 naming each other run on to step 4 and are reported. A
        // shape that merely hangs below a cycle is reported too.
        while (s && s->ParentShapeNo >= 0 && steps <= n) {
            s = cad.GetShapeByNo(s->ParentShapeNo);
            ++steps;
        }
        if (steps > n)
            out << QStringLiteral("shape %1 is part of a parent cycle").arg(i);
    }

    // The id and name indexes hold exactly the listed shapes.
    out << cad.FStore.IndexProblems();

    std::unordered_set<const TMyShape*> selected;
    for (const TMyShape* s : cad.WorkingShapes) {
        // isStored is asked before HasParentShape, so a shape from outside the drawing is not
        // questioned further.
        if (!s || !cad.isStored(*s))
            out << QStringLiteral("the selection holds a shape outside the drawing");
        else if (s->HasParentShape())
            out << QStringLiteral("the selection holds child shape %1").arg(s->ShapeNo);
        if (!selected.insert(s).second)
            out << QStringLiteral("the selection holds a shape twice");
    }
    if (cad.ChildWorkingShape && !cad.isStored(*cad.ChildWorkingShape))
        out << QStringLiteral("the selected child is outside the drawing");

    std::unordered_set<int> layerIds;
    for (const LayerRec& l : cad.MyLayers()) {
        if (!layerIds.insert(l.LayerId).second)
            out << QStringLiteral("layer id %1 is used twice").arg(l.LayerId);
        if (l.LayerId < 0 || l.LayerId >= cad.NextLayerId())
            out << QStringLiteral("layer id %1 is not below the next id %2").arg(l.LayerId).arg(cad.NextLayerId());
    }
    // Without layers the current id has to be -1. With layers it has to be among the ids gathered
    // by the loop above, so this test must follow it.
    if (cad.MyLayers().empty() ? cad.CurrentLayerId() != -1 : !layerIds.count(cad.CurrentLayerId()))
        out << QStringLiteral("the current layer %1 does not exist").arg(cad.CurrentLayerId());
    if (cad.GetLayersCount() > TMyCAD::kMaxLayers)
        out << QStringLiteral("the drawing holds %1 layers").arg(cad.GetLayersCount());
    // What screen paints kept of the drawing still matches it.
    out << cad.FKeptBounds.Problems();
    // And what the routes kept of the symbols (the bounds of ones kept for another zoom or
    // marked unmeasured are measured again before they are used).
    if (const TRouteSymbols* kept = cad.FRouteSymbols.Kept())
        out << kept->Differences(TRouteSymbols(cad));
    return out;
}

} // namespace tarvok
