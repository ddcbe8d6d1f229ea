// Splitting a connection line at a point of one of its segments: where a new line ends on
// it (a junction dot is made there) or where a junction dot is dropped on it. The piece
// after the point takes over the line's far end; both pieces end exactly on the dot's link
// point, so the clean-up before the next paint finds nothing to re-route.
#include "engine/control/mycad.h"

#include "engine/control/routing/connector_attach.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"

#include <algorithm>

namespace tarvok {

namespace {
// The dot's only link point is exactly C.
void centreJunctionOn(TMyShape& J, TMyPoint C)
{
    if (auto* dot = dynamic_cast<TMyLineLinkLine*>(&J)) {
        dot->ClearPoints();
        dot->PlaceAt(C);
    }
}
} // namespace

// K takes over H's end; the shape there lists K where it listed H, so that the order of
// its lines (what IsLinked answers first) stays.
static void handOverEnd(TMyCAD& cad, TMyLinkLine& H, TMyLinkLine& K)
{
    const int32_t endNo = H.EndSpNo(), endPt = H.EndSpPtId();
    TMyShape* far = endNo >= 0 ? cad.GetShapeByNo(endNo) : nullptr;
    H.SetEnd(-1, -1);
    K.SetEnd(endNo, endPt);
    if (!far)
        return;
    TMyShapeNo& list = far->LinkShapesNo;
    if (std::find(list.begin(), list.end(), uint32_t(K.ShapeNo)) != list.end())
        return;
    const auto at = std::find(list.begin(), list.end(), uint32_t(H.ShapeNo));
    if (at == list.end())
        list.push_back(uint32_t(K.ShapeNo));
    else if (H.StartSpNo() == endNo)
        list.insert(at + 1, uint32_t(K.ShapeNo));   // H still starts there
    else
        *at = uint32_t(K.ShapeNo);
}

// The rest of H after segment a, from P on; it takes over H's end. Added and recorded;
// null when the drawing refuses it.
static TMyLinkLine* splitOffRest(TMyCAD& cad, std::unique_ptr<TMyLinkLine> K, TMyLinkLine& H, TMyPoint P, int a)
{
    K->ThePoints = {P};
    K->ThePoints.insert(K->ThePoints.end(), H.ThePoints.begin() + a + 1, H.ThePoints.end());
    K->SetLinkLineDrawStyle(H.LinkLineDrawStyle());
    K->IsAutoMode = H.IsAutoMode;
    K->CenterPoint = K->ComputeCenterPoint(4);
    TMyLinkLine* raw = K.get();
    if (!cad.AddShape(std::move(K), true, false))
        return nullptr;
    return raw;
}

bool TMyCAD::SplitLinkLineAtShape(TMyPoint P, TMyLinkLine& H, TMyShape& J, int Segment)
{
    if (Segment < 0 || size_t(Segment) + 1 >= H.ThePoints.size() || !isStored(H) || !isStored(J) || &J == &H ||
        J.GetLinkPointsCount() < 1)
        return false;
    centreJunctionOn(J, P);
    const TMyPoint C = J.LinkPoints[0];
    TUndoStep(*this, TUndoAction::Change, {&H}).Commit();
    TMyLinkLine* K = splitOffRest(*this, NewLinkLine(*this, QString()), H, C, Segment);
    if (!K)
        return false;
    handOverEnd(*this, H, *K);
    AttachLineEnd(*this, *K, true, J.ShapeNo, 0);
    TUndoStep(*this, TUndoAction::Add, {K}).Commit();
    H.ThePoints.resize(size_t(Segment) + 1);
    H.ThePoints.push_back(C);
    H.CenterPoint = H.ComputeCenterPoint(4);
    AttachLineEnd(*this, H, false, J.ShapeNo, 0);
    return true;
}

// A new line N ending at P (screen) on segment ASegment of H: H is cut there, its rest
// goes to a new line, and H, N and the rest end on a new junction dot. Undo steps:
// ACT_CHANGE of H, ACT_ADD of the rest, of the dot, of N.
bool TMyCAD::SplitLinkLineByJunction(TMyLinkLine& N, TMyPoint P, int ASegment, TMyLinkLine& H)
{
    if (ASegment < 0 || size_t(ASegment) + 1 >= H.ThePoints.size() || !isStored(H) || !isStored(N) || &N == &H)
        return false;
    // The split point in drawing units: the dot, both pieces and N's end all sit on it.
    const TMyPoint C{float(P.X / FZoom), float(P.Y / FZoom)};
    auto dot = std::make_unique<TMyLineLinkLine>(this);
    dot->LayerId = FCurrentLayerId;
    dot->PlaceAt(C);
    TMyLineLinkLine* J = dot.get();
    TUndoStep(*this, TUndoAction::Change, {&H}).Commit();
    TMyLinkLine* K = splitOffRest(*this, NewLinkLine(*this, QString()), H, C, ASegment);
    if (!K)
        return false;
    handOverEnd(*this, H, *K);
    TUndoStep(*this, TUndoAction::Add, {K}).Commit();
    H.ThePoints.resize(size_t(ASegment) + 1);
    H.ThePoints.push_back(C);
    H.CenterPoint = H.ComputeCenterPoint(4);
    dot->ShapeId = NextShapeId;
    dot->SetName(QStringLiteral("Shape%1").arg(dot->ShapeId));
    if (!AddShape(std::move(dot), true, false))
        return true;   // the line is split; both pieces stay free at the point
    if (!N.ThePoints.empty())
        N.ThePoints.back() = C;
    AttachLineEnd(*this, *K, true, J->ShapeNo, 0);
    TUndoStep(*this, TUndoAction::Add, {J}).Commit();
    AttachLineEnd(*this, H, false, J->ShapeNo, 0);
    AttachLineEnd(*this, N, false, J->ShapeNo, 0);
    TUndoStep(*this, TUndoAction::Add, {&N}).Commit();
    return true;
}

} // namespace tarvok
