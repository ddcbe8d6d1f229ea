#include "engine/control/store/shape_relations_repair.h"

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "platform/sys/huge_pages.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tarvok {

namespace {
constexpr int kProblemsKept = 10;

struct Repair {
    TRelationRepair result;
    void note(const QString& what)
    {
        if (result.Problems.size() < kProblemsKept)
            result.Problems << what;
        ++result.Count;
    }
};

// What the passes mark of each shape, side by side: the repair of a drawing just read
// touches these arrays once each, and one array on huge pages costs a page fault per 2 MB
// where six of their own cost one per 4 KB.
struct TRepairMarks {
    TMyLinkLine* Line = nullptr;   // the shape, when it is a connection line
    int32_t KeptBy = -1;           // the shape whose list last kept the line
    char ListedByParent = 0;
    uint8_t State = 0;             // parent walk: 0 unseen, 1 on the current walk, 2 done
    char StartListed = 0;
    char EndListed = 0;
};
} // namespace

TRelationRepair RepairShapeRelations(TMyCAD& cad)
{
    Repair rep;
    const int n = cad.GetShapesCount();
    const TShapeList& shapes = cad.MyShapes();
    // A drawing holds shapes of a few classes: whether a class is a connection line is
    // asked once per class, not once per shape.
    std::vector<std::pair<const std::type_info*, bool>> isLineClass;
    std::vector<TRepairMarks, THugePageAllocator<TRepairMarks>> marks(static_cast<size_t>(n));
    auto inRange = [n](int64_t no) { return no >= 0 && no < n; };
    for (int i = 0; i < n; ++i) {
        TMyShape* s = shapes[size_t(i)].get();
        const std::type_info& type = typeid(*s);
        // By address first: a type's equality with another's may compare their names.
        auto known = std::find_if(isLineClass.begin(), isLineClass.end(), [&](const auto& k) { return k.first == &type; });
        if (known == isLineClass.end())
            known = std::find_if(isLineClass.begin(), isLineClass.end(), [&](const auto& k) { return *k.first == type; });
        const bool line = known != isLineClass.end() ? known->second
                                                     : isLineClass.emplace_back(&type, dynamic_cast<TMyLinkLine*>(s) != nullptr).second;
        if (line)
            marks[size_t(i)].Line = static_cast<TMyLinkLine*>(s);
        // Parents: in range and not the shape itself. In the same walk: in a large drawing
        // each shape a walk looks at is a cache miss.
        if (s->ParentShapeNo != -1 && (!inRange(s->ParentShapeNo) || s->ParentShapeNo == i)) {
            rep.note(QStringLiteral("shape %1 names parent %2").arg(i).arg(s->ParentShapeNo));
            s->ParentShapeNo = -1;
        }
    }
    // Children: each listed once, by the parent it names.
    for (int g = 0; g < n; ++g) {
        TMyShapeNo& children = shapes[size_t(g)]->ChildShapesNo;
        if (children.empty())
            continue;
        // Kept in place, in their order.
        size_t kept = 0;
        for (uint32_t c : children) {
            if (inRange(c) && shapes[c]->ParentShapeNo == g && !marks[c].ListedByParent) {
                marks[c].ListedByParent = 1;
                children[kept++] = c;
            } else {
                rep.note(QStringLiteral("shape %1 lists child %2").arg(g).arg(int32_t(c)));
            }
        }
        children.resize(kept);
    }
    for (int i = 0; i < n; ++i) {
        TMyShape& s = *shapes[size_t(i)];
        if (s.ParentShapeNo >= 0 && !marks[size_t(i)].ListedByParent) {
            rep.note(QStringLiteral("shape %1 names parent %2, which does not list it").arg(i).arg(s.ParentShapeNo));
            s.ParentShapeNo = -1;
        }
    }
    // Parent cycles: walk up from every shape once; a walk that meets its own trail is a
    // cycle, broken where it closes.
    std::vector<int> trail;
    for (int start = 0; start < n; ++start) {
        trail.clear();
        int s = start;
        while (s >= 0 && marks[size_t(s)].State == 0) {
            marks[size_t(s)].State = 1;
            trail.push_back(s);
            s = shapes[size_t(s)]->ParentShapeNo;
        }
        if (s >= 0 && marks[size_t(s)].State == 1) {
            // trail.back() names s, which is on this walk: cut that link.
            TMyShape& last = *shapes[size_t(trail.back())];
            TMyShapeNo& siblings = shapes[size_t(s)]->ChildShapesNo;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), uint32_t(trail.back())), siblings.end());
            rep.note(QStringLiteral("shape %1 is part of a parent cycle").arg(trail.back()));
            last.ParentShapeNo = -1;
        }
        for (int t : trail)
            marks[size_t(t)].State = 2;
    }

    // Line ends: on a shape in range, at one of its link points; a free end is (-1, -1).
    auto checkEnd = [&](int i, const char* which, int32_t no, int32_t pt) -> bool {
        if (no < 0) {
            if (no == -1 && pt == -1)
                return true;
            rep.note(QStringLiteral("line %1: the free %2 reads (%3, %4)").arg(i).arg(QLatin1String(which)).arg(no).arg(pt));
            return false;
        }
        if (!inRange(no)) {
            rep.note(QStringLiteral("line %1: the %2 names shape %3").arg(i).arg(QLatin1String(which)).arg(no));
            return false;
        }
        if (pt < 0 || pt >= shapes[size_t(no)]->GetLinkPointsCount()) {
            rep.note(QStringLiteral("line %1: the %2 names link point %3 of shape %4")
                         .arg(i).arg(QLatin1String(which)).arg(pt).arg(no));
            return false;
        }
        return true;
    };
    for (int i = 0; i < n; ++i) {
        TMyLinkLine* line = marks[size_t(i)].Line;
        if (!line)
            continue;
        if (!checkEnd(i, "start", line->StartSpNo(), line->StartSpPtId()))
            line->RemoveSrcLink();
        if (!checkEnd(i, "end", line->EndSpNo(), line->EndSpPtId()))
            line->RemoveDestLink();
    }
    // Attached lines: each a connection line with an end on the shape, listed once; the
    // ends that their shape lists are marked.
    for (int t = 0; t < n; ++t) {
        TMyShapeNo& attached = shapes[size_t(t)]->LinkShapesNo;
        if (attached.empty())
            continue;
        size_t kept = 0;
        for (uint32_t l : attached) {
            TMyLinkLine* line = inRange(l) ? marks[l].Line : nullptr;
            const bool onStart = line && line->StartSpNo() == t;
            const bool onEnd = line && line->EndSpNo() == t;
            const bool twice = line && marks[l].KeptBy == t;
            if ((onStart || onEnd) && !twice) {
                marks[l].KeptBy = t;
                attached[kept++] = l;
                marks[l].StartListed |= char(onStart);
                marks[l].EndListed |= char(onEnd);
            } else {
                rep.note(QStringLiteral("shape %1 lists line %2").arg(t).arg(int32_t(l)));
            }
        }
        attached.resize(kept);
    }
    for (int i = 0; i < n; ++i) {
        TMyLinkLine* line = marks[size_t(i)].Line;
        if (!line)
            continue;
        if (line->StartSpNo() >= 0 && !marks[size_t(i)].StartListed) {
            rep.note(QStringLiteral("line %1 starts on shape %2, which does not list it").arg(i).arg(line->StartSpNo()));
            line->RemoveSrcLink();
        }
        if (line->EndSpNo() >= 0 && !marks[size_t(i)].EndListed) {
            rep.note(QStringLiteral("line %1 ends on shape %2, which does not list it").arg(i).arg(line->EndSpNo()));
            line->RemoveDestLink();
        }
    }
    return rep.result;
}

} // namespace tarvok
