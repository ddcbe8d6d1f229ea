// The connections an undo step keeps: taken before a change or a delete, and put back on
// both sides once the step's shapes are restored, so that an undo never leaves a wire
// loose that was attached, attached elsewhere, or listed at another place by its shape.
#include "engine/control/undo/undo_links.h"

#include "engine/control/mycad.h"
#include "engine/control/routing/connector_attach.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_marks.h"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

std::shared_ptr<const TSavedLinks> SaveLinks(const TMyCAD& ACad, const std::vector<const TMyShape*>& AShapes)
{
    std::vector<const TMyLinkLine*> lines;
    TShapeMarks seenLine(ACad);
    const auto addLine = [&](const TMyShape* s) {
        if (const auto* line = dynamic_cast<const TMyLinkLine*>(s); line && seenLine.Insert(line))
            lines.push_back(line);
    };
    for (size_t k = 0; k < AShapes.size(); ++k) {
        // A step over a whole drawing walks a million shapes: each one's memory is asked
        // for ahead.
        if (k + 16 < AShapes.size())
            __builtin_prefetch(AShapes[k + 16]);
        const TMyShape* s = AShapes[k];
        addLine(s);
        for (uint32_t no : s->LinkShapesNo)
            addLine(ACad.GetShapeByNo(int(no)));
    }
    if (lines.empty())
        return nullptr;
    auto links = std::make_shared<TSavedLinks>();
    std::vector<const TMyShape*> ends;
    TShapeMarks seenEnd(ACad);
    const auto idOf = [&ACad, &ends, &seenEnd](int32_t no) {
        const TMyShape* s = ACad.GetShapeByNo(no);
        if (!s)
            return -1;
        if (seenEnd.Insert(s))
            ends.push_back(s);
        return s->ShapeId;
    };
    links->Lines.reserve(lines.size());
    for (const TMyLinkLine* line : lines) {
        TSavedLinks::Ends e;
        e.LineId = line->ShapeId;
        e.StartId = idOf(line->StartSpNo());
        e.StartPt = e.StartId >= 0 ? line->StartSpPtId() : -1;
        e.EndId = idOf(line->EndSpNo());
        e.EndPt = e.EndId >= 0 ? line->EndSpPtId() : -1;
        links->Lines.push_back(e);
    }
    for (const TMyShape* s : AShapes)
        if (!s->LinkShapesNo.empty() && seenEnd.Insert(s))
            ends.push_back(s);
    links->Lists.reserve(ends.size());
    for (const TMyShape* s : ends) {
        TSavedLinks::LinkList l;
        l.ShapeId = s->ShapeId;
        for (uint32_t no : s->LinkShapesNo)
            if (const TMyShape* line = ACad.GetShapeByNo(int(no)))
                l.LineIds.push_back(line->ShapeId);
        links->Lists.push_back(std::move(l));
    }
    return links;
}

std::vector<TMyLinkLine*> RestoreLinks(TMyCAD& ACad, const TSavedLinks& ALinks)
{
    std::vector<TMyLinkLine*> restored;
    for (const TSavedLinks::Ends& e : ALinks.Lines) {
        auto* line = dynamic_cast<TMyLinkLine*>(ACad.GetShapeByID(e.LineId));
        if (!line)
            continue;
        // An end whose shape or link point is gone stays free.
        const auto place = [&ACad, line](int32_t id, int32_t pt, int32_t& no, int32_t& ptOut) {
            const TMyShape* s = id >= 0 ? ACad.GetShapeByID(id) : nullptr;
            const bool ok = s && s != line && pt >= 0 && pt < s->GetLinkPointsCount();
            no = ok ? s->ShapeNo : -1;
            ptOut = ok ? pt : -1;
        };
        int32_t no = -1, pt = -1;
        place(e.StartId, e.StartPt, no, pt);
        AttachLineEnd(ACad, *line, true, no, pt);
        place(e.EndId, e.EndPt, no, pt);
        AttachLineEnd(ACad, *line, false, no, pt);
        restored.push_back(line);
    }
    // Each list in its recorded order; lines attached since then follow in their order.
    for (const TSavedLinks::LinkList& l : ALinks.Lists) {
        TMyShape* s = ACad.GetShapeByID(l.ShapeId);
        if (!s)
            continue;
        const int32_t no = s->ShapeNo;
        const auto endsOnIt = [no](const TMyShape* x) {
            const auto* line = dynamic_cast<const TMyLinkLine*>(x);
            return line && (line->StartSpNo() == no || line->EndSpNo() == no);
        };
        TMyShapeNo order;
        order.reserve(s->LinkShapesNo.size());
        // A shape has a few lines: the list itself tells which are taken, and only a long
        // one pays for a hash set (an undo of a delete of all restores every list).
        constexpr size_t kFewLines = 16;
        std::unordered_set<uint32_t> taken;
        const bool few = l.LineIds.size() + s->LinkShapesNo.size() <= kFewLines;
        const auto take = [&](uint32_t no) {
            if (few ? std::find(order.begin(), order.end(), no) != order.end() : !taken.insert(no).second)
                return;
            order.push_back(no);
        };
        for (int32_t id : l.LineIds)
            if (const TMyShape* line = ACad.GetShapeByID(id); line && endsOnIt(line))
                take(uint32_t(line->ShapeNo));
        for (uint32_t lineNo : s->LinkShapesNo)
            take(lineNo);
        s->LinkShapesNo = std::move(order);
    }
    return restored;
}

} // namespace tarvok
