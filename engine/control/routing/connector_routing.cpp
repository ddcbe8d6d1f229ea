// Routing of connection lines: an orthogonal route leaves a symbol beyond its nearest side
// and walks round the symbols in its way in probe steps of screen pixels; lines attached
// to shapes that changed are routed again, whole or (for hand-shaped lines) at the moved
// end only. Probes look symbols up in a grid of their bounds (TRouteSymbols) that the
// control keeps while the drawing stands still: a repaint of the whole drawing (anything
// may have changed) and a change of the shape list other than a wire or dot added at its
// end drop it; a re-route brings the symbols it was given up to date in it.
#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/routing/kept_route_symbols.h"
#include "engine/control/routing/route_symbols.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_marks.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tarvok {

namespace {
// Screen pixels, whatever the zoom: probe step, how near a probe must come to a leg's
// end, the margin round a symbol that counts as "in the way" and the one a detour keeps.
constexpr int kProbeStep = 15;
constexpr int kArriveWithin = 20;
constexpr int kDetourMargin = 20;
// Probe steps of one routing, over all its legs.
constexpr int kMaxProbes = 10;

bool isJunction(const TMyShape* s) { return s && s->ClassName() == QLatin1String("TMyLineLinkLine"); }

TMyPoint stepOf(Tdirections d)
{
    switch (d) {
    case dLeft: return {-kProbeStep, 0};
    case dbottom: return {0, kProbeStep};
    case dRight: return {kProbeStep, 0};
    case dTop: return {0, -kProbeStep};
    default: return {0, 0};
    }
}

// Routes L again whole (automatic mode) or at the ends that are out of place (a
// hand-shaped route), leaving each attached end exactly on its link point.
void rerouteLine(TMyCAD& cad, TMyLinkLine& L, bool StartOff, bool EndOff)
{
    TCanvas* canvas = nullptr;   // callers repaint afterwards
    if (L.ThePoints.size() <= 3)
        L.IsAutoMode = true;
    const auto startLink = L.StartLinkPoint();
    const auto endLink = L.EndLinkPoint();
    TMyShape* startShape = startLink ? L.GetStartShape() : nullptr;
    TMyShape* endShape = endLink ? L.GetEndShape() : nullptr;
    if (L.IsAutoMode) {
        cad.RouteLinkLine(canvas, L, startShape, L.GetStartPoint(), endShape, L.GetEndPoint(), dNone);
    } else {
        if (startShape && StartOff && L.ThePoints.size() >= 4) {
            const TArrMyPoint kept(L.ThePoints.begin() + 3, L.ThePoints.end());
            TArrDirAndPoints leg;
            MakeOrthoRoute(L.ThePoints[2], L.ThePoints[3], leg, dNone);
            const Tdirections type = leg.size() == 1 ? leg.front().Dir : dNone;
            const TMyPoint to = L.PointToZoom(L.ThePoints[3]);
            L.ThePoints.clear();
            cad.RouteLinkLine(canvas, L, startShape, L.PointToZoom(*startLink), nullptr, to, type);
            L.ThePoints.insert(L.ThePoints.end(), kept.begin(), kept.end());
        }
        if (endShape && EndOff && L.ThePoints.size() >= 4) {
            const size_t n = L.ThePoints.size();
            const TArrMyPoint kept(L.ThePoints.begin(), L.ThePoints.begin() + std::ptrdiff_t(n - 3));
            const TMyPoint to = L.PointToZoom(L.ThePoints[n - 4]);
            L.ThePoints.clear();
            cad.RouteLinkLine(canvas, L, endShape, L.PointToZoom(*endLink), nullptr, to, dNone);
            TArrMyPoint points = kept;
            points.insert(points.end(), L.ThePoints.rbegin(), L.ThePoints.rend());
            L.ThePoints = std::move(points);
        }
    }
    // The router works in zoomed floats; an attached end sits on its link point exactly.
    if (!L.ThePoints.empty()) {
        if (startLink)
            L.ThePoints.front() = *startLink;
        if (endLink)
            L.ThePoints.back() = *endLink;
    }
}

} // namespace

// Rebuilds ALine's points between two screen points: orthogonal lines leave a symbol
// 25 x Zoom beyond its side nearest the point and go round symbols in their way (at
// most ten probes of 15 pixels); free lines run straight. ACanvas, when given, shows
// the old and the new route in XOR.
void TMyCAD::RouteLinkLine(TCanvas* ACanvas, TMyLinkLine& ALine, TMyShape* StartShape, TMyPoint StartPoint,
                           TMyShape* EndShape, TMyPoint EndPoint, Tdirections RouteType)
{
    // A line read from a file keeps the points it was stored with.
    if (FIsLoading)
        return;
    const double zoom = FZoom;
    const auto unzoomed = [zoom](TMyPoint p) { return TMyPoint{float(p.X / zoom), float(p.Y / zoom)}; };
    if (ALine.LinkLineDrawStyle() == TLinkLineDrawStyle::lldsFree) {
        ALine.ThePoints = {unzoomed(StartPoint), unzoomed(EndPoint)};
        return;
    }
    const auto preview = [ACanvas](const TArrMyPoint& pts, double scale) {
        if (!ACanvas || pts.size() < 2)
            return;
        ACanvas->Pen().SetColor(clWhite);
        ACanvas->Pen().SetStyle(TPenStyle::psDot);
        ACanvas->Pen().SetWidth(1);
        ACanvas->Pen().SetMode(TPenMode::pmXor);
        ACanvas->Brush().SetStyle(TBrushStyle::bsClear);
        std::vector<TPoint> px;
        px.reserve(pts.size());
        for (const TMyPoint& p : pts)
            px.push_back({Round(p.X * scale), Round(p.Y * scale)});
        ACanvas->Polyline(px);
    };
    if (ALine.ThePoints.size() > 2)
        preview(ALine.ThePoints, zoom);

    std::vector<TMyPoint> R{StartPoint, EndPoint};
    TMyPoint S = StartPoint;
    if (StartShape && !isJunction(StartShape)) {
        S = GetShapeExitPoint(*StartShape, *StartShape, StartPoint);
        R.insert(R.begin() + 1, S);
    } else if (StartShape) {
        R.insert(R.begin() + 1, StartPoint);
    }
    TMyPoint E = EndPoint;
    if (EndShape && !isJunction(EndShape)) {
        E = GetShapeExitPoint(*EndShape, *EndShape, EndPoint);
        R.insert(R.end() - 1, E);
    } else if (EndShape) {
        R.insert(R.end() - 1, EndPoint);
    }
    const size_t tail = EndShape ? 2 : 1;
    const auto insertBend = [&R, tail](TMyPoint p) { R.insert(R.end() - std::ptrdiff_t(tail), p); };

    std::vector<TDirAndPoint> stack;
    const auto pushRoute = [&stack](TMyPoint from, TMyPoint to, int type) {
        TArrDirAndPoints legs;
        MakeOrthoRoute(from, to, legs, type);
        for (auto it = legs.rbegin(); it != legs.rend(); ++it)
            stack.push_back(*it);
    };
    pushRoute(S, E, int(RouteType));
    int probes = 0;
    while (!stack.empty()) {
        TDirAndPoint leg = stack.back();
        stack.pop_back();
        TMyPoint T = leg.Apoint;
        TMyPoint p = S;
        TMyPoint q = p;
        while (std::fabs(double(q.X) - T.X) > kArriveWithin || std::fabs(double(q.Y) - T.Y) > kArriveWithin) {
            const TMyPoint st = stepOf(leg.Dir);
            q = {p.X + st.X, p.Y + st.Y};
            if (++probes > kMaxProbes)
                break;
            TMyShape* A = FRouteSymbols.At(*this, MyPointToPoint(q));
            TMyShape* B = A ? FRouteSymbols.At(*this, MyPointToPoint(T)) : nullptr;
            if (!A || A == B) {
                p = q;
                continue;
            }
            insertBend(p);
            TDirAndPoint detour{leg.Dir, p};
            if (FLinklineAroundShape) {
                // The detour keeps the symbol's exact zoomed bounds grown by the margin: only
                // the test of what is in the way works in whole pixels, so at zooms where the
                // bounds fall between pixels the detour runs between them too.
                const TMyRect z = GetShapesLTRBInZoom({A});
                const double top = double(z.Top) - kDetourMargin, bottom = double(z.Bottom) + kDetourMargin;
                const double left = double(z.Left) - kDetourMargin, right = double(z.Right) + kDetourMargin;
                if (leg.Dir == dLeft || leg.Dir == dRight) {
                    if (std::fabs(double(T.Y) - bottom) > std::fabs(double(T.Y) - top))
                        detour = {dTop, {p.X, float(top)}};
                    else
                        detour = {dbottom, {p.X, float(bottom)}};
                } else {
                    if (std::fabs(double(T.X) - right) > std::fabs(double(T.X) - left))
                        detour = {dLeft, {float(left), p.Y}};
                    else
                        detour = {dRight, {float(right), p.Y}};
                }
            }
            if (!stack.empty())
                stack.pop_back();
            pushRoute(detour.Apoint, E, int(detour.Dir));
            leg = detour;
            T = detour.Apoint;
        }
        insertBend(T);
        S = T;
    }

    TArrMyPoint points;
    points.reserve(R.size());
    for (const TMyPoint& p : R)
        points.push_back(unzoomed(p));
    ALine.ThePoints = std::move(points);
    preview(ALine.ThePoints, zoom);
    ALine.CenterPoint = ALine.ComputeCenterPoint(4);
    ALine.TextOutPoint = {ALine.CenterPoint.X, ALine.GetRightBottom().Y + 10};
}

// The lines RerouteLinkLines would touch, each once: an editing operation puts them
// into its ACT_CHANGE step with the shapes it changes.
std::vector<TMyLinkLine*> TMyCAD::GetAttachedLinkLines(const std::vector<TMyShape*>& AShapes) const
{
    std::vector<TMyLinkLine*> out;
    TShapeMarks seenShape(*this), seenLine(*this);
    auto collect = [&](const TMyShape& s) {
        for (uint32_t no : s.LinkShapesNo)
            if (auto* line = dynamic_cast<TMyLinkLine*>(GetShapeByNo(int(no))))
                if (seenLine.Insert(line))
                    out.push_back(line);
    };
    // Children first, in ChildShapesNo order, then the shape's own lines; each shape once.
    for (TMyShape* s : AShapes) {
        if (!s || !seenShape.Insert(s))
            continue;
        for (const TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ChildrenFirst))
            if (seenShape.Insert(d))
                collect(*d);
        collect(*s);
    }
    return out;
}

// Routes again every connection line attached to the shapes or their descendants: whole
// when automatic, else only the head or tail at an end out of place. The shapes given
// count as moved, lines among them too: a line that moved with the shapes at both its
// ends keeps its route, one that moved off an unmoved shape is routed back onto it.
// Each line once per call; lines in Keep are left as they are. Call once after moving,
// resizing, rotating or flipping shapes (all of a multiple move in one call), after
// every shape has moved; the caller repaints.
void TMyCAD::RerouteLinkLines(TMyShape* AShape) { RerouteLinkLines(std::vector<TMyShape*>{AShape}); }

void TMyCAD::RerouteLinkLines(const std::vector<TMyShape*>& AShapes, const std::vector<TMyShape*>& Keep)
{
    // Every shape given and every descendant counts as moved (stored shapes only).
    TShapeMarks moved(*this);
    std::vector<TMyShape*> movedInOrder;
    const auto markMoved = [&](TMyShape* s) {
        if (moved.Insert(s))
            movedInOrder.push_back(s);
    };
    for (TMyShape* s : AShapes) {
        if (!s || !isStored(*s) || moved.Contains(s))
            continue;
        markMoved(s);
        for (TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ParentFirst))
            markMoved(d);
    }
    // Whatever the caller does next (a repaint of all, of these shapes, or none, as after a
    // tilt), the kept bounds and crossings no longer hold these trees or their wires: they
    // are told once the wires have their new routes, so the crossings are gathered from those.
    std::vector<TMyLinkLine*> lines = GetAttachedLinkLines(AShapes);
    // A line that moved itself is out of step with the unmoved shapes it ends on.
    {
        TShapeMarks listed(*this);
        for (const TMyLinkLine* line : lines)
            listed.Insert(line);
        for (TMyShape* s : movedInOrder)
            if (auto* line = dynamic_cast<TMyLinkLine*>(s); line && listed.Insert(line))
                lines.push_back(line);
    }
    // The routes below go round the symbols where they are now: the kept symbols follow the
    // moved trees before any line is routed, not after.
    FRouteSymbols.Follow(*this, movedInOrder);
    if (lines.empty()) {
        FKeptBounds.Forget(movedInOrder);
        return;
    }
    TShapeMarks keep(*this);
    for (const TMyShape* s : Keep)
        keep.Insert(s);
    for (TMyLinkLine* L : lines) {
        if (keep.Contains(L))
            continue;
        // An end is out of place when it is off its link point (its shape moved, or the
        // line did, or each by its own distance), or when its shape changed under a line
        // that stayed. A line that moved with the shapes at both its ends keeps its route.
        const bool lineMoved = moved.Contains(L);
        const auto startLink = L->StartLinkPoint();
        const auto endLink = L->EndLinkPoint();
        const TMyShape* startShape = startLink ? L->GetStartShape() : nullptr;
        const TMyShape* endShape = endLink ? L->GetEndShape() : nullptr;
        const bool hasPoints = !L->ThePoints.empty();
        const bool startOff = startShape
            && ((!lineMoved && moved.Contains(startShape)) || (hasPoints && !(L->ThePoints.front() == *startLink)));
        const bool endOff = endShape
            && ((!lineMoved && moved.Contains(endShape)) || (hasPoints && !(L->ThePoints.back() == *endLink)));
        if (startOff || endOff)
            rerouteLine(*this, *L, startOff, endOff);
        // The route is tidied as part of the edit, whether or not a paint follows.
        L->NormalizeBeforePaint();
    }
    FKeptBounds.Forget(movedInOrder);
}

// Re-routes the lines given whose attached start or end is not on its link point (after
// an undo put a line back point for point while a shape it ends on had moved since).
std::vector<TMyLinkLine*> TMyCAD::RerouteEndsOffTheirLinks(const std::vector<TMyLinkLine*>& ALines)
{
    std::vector<TMyShape*> changed;
    std::vector<TMyLinkLine*> rerouted;
    for (TMyLinkLine* L : ALines) {
        if (!L || !isStored(*L) || L->ThePoints.empty())
            continue;
        const auto startLink = L->StartLinkPoint();
        const auto endLink = L->EndLinkPoint();
        const bool startOff = startLink && !(L->ThePoints.front() == *startLink);
        const bool endOff = endLink && !(L->ThePoints.back() == *endLink);
        if (startOff || endOff) {
            rerouteLine(*this, *L, startOff, endOff);
            rerouted.push_back(L);
        }
        // The route is tidied as part of the edit, whether or not a paint follows.
        L->NormalizeBeforePaint();
        changed.push_back(L);
    }
    shapesChanged(changed);
    return rerouted;
}

} // namespace tarvok
