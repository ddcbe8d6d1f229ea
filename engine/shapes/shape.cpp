/*
 * Keeps a shape's points, style and relations, and gives inert defaults for painting, handles and
 * hit tests, which shapes with a form of their own override. Coordinates are stored in drawing
 * units; the zoomed getters and setters multiply or divide by the host's zoom on the way.
 * Relations are shape numbers, not pointers, so children are reached through the host, in one walk
 * over the descendants. A new pen, brush, font or gradient is handed down by that walk, with a
 * flag that stops each child from starting its own. The point setters neither notify the host nor
 * refresh the stored centre.
 */
#include "engine/shapes/shape.h"

#include "engine/shapes/point_box.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_pool.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/rounding.h"

#include <algorithm>

namespace tarvok {

TColor HotColor = clLime;

TMyShape::TMyShape(TShapeHost* AOwner) : FOwner(AOwner)
{
    // Host() stands in a detached host when there is no owner, so the defaults below can be read
    // either way.
    const TShapeHost& owner = Host();
    FPen.Assign(owner.Pen());
    FBrush.Assign(owner.Brush());
    FFont.Assign(owner.Font());
    FPenStyleJoinType = owner.PenStyleJoinType();
    FPenStyleEndCapType = owner.PenStyleEndCapType();
    FDragEnable = owner.DragEnable();
    FResizeEnable = owner.ResizeEnable();
    FRotateEnable = owner.RotateEnable();
    FHotShow = owner.HotShow();
    // A new pen, brush or font travels down to the children of a group.
    FPen.OnChange = [this] {
        // Set while takeStyleFrom copies a parent's style in; without the test each descendant
        // would start a walk of its own below itself.
        if (!m_styleFromParent)
            ApplyStyleToChildren();
    };
    FBrush.OnChange = FPen.OnChange;
    FFont.OnChange = [this] {
        if (!m_styleFromParent)
            ApplyFontToChildren();
    };
}

// Built as a new shape of the owner (so the notifications are bound to this shape), then
// every field taken over; the pen, brush and font assignments copy values only.
TMyShape::TMyShape(const TMyShape& Source) : TMyShape(Source.FOwner) { *this = Source; }

TMyShape::~TMyShape() = default;

void* TMyShape::operator new(size_t n) { return AllocateShapeBytes(n); }

void TMyShape::operator delete(void* p, size_t n) noexcept { FreeShapeBytes(p, n); }

QString TMyShape::ClassName() const { return QStringLiteral("TMyShape"); }

// Never null, so the other methods use the host without testing FOwner.
TShapeHost& TMyShape::Host() const { return FOwner ? *FOwner : DetachedShapeHost(); }

void TMyShape::Changed() const { Host().ShapeChanged(*this); }

void TMyShape::SetName(const QString& AName)
{
    // The old name is kept for the host, which is told only after the shape carries the new one.
    const QString old = FName;
    FName = AName;
    // The caption follows the name only while it is empty: naming a new shape A captions it A, and
    // renaming it B leaves the caption A.
    if (FCaption.isEmpty())
        FCaption = AName;
    if (old != AName)
        Host().ShapeRenamed(*this, old);
}

void TMyShape::SetColorBegin(TColor v)
{
    if (v == FColorBegin)
        return;
    FColorBegin = v;
    // False goes with a change of colour alone; a new gradient style or a flip passes true.
    RebuildGradBmp(false);
    // Comes after the new colour is stored, because the descendants copy it from this shape.
    ApplyStyleToChildren();
    Changed();
}

void TMyShape::SetColorEnd(TColor v)
{
    if (v == FColorEnd)
        return;
    FColorEnd = v;
    RebuildGradBmp(false);
    ApplyStyleToChildren();
    Changed();
}

void TMyShape::SetGradientStyle(TGradientStyle v)
{
    if (v == FGradientStyle)
        return;
    FGradientStyle = v;
    ApplyStyleToChildren();
    RebuildGradBmp(true);
    Changed();
}

// The argument is not read: true and false alike ask the host for a flip, and FIsFlipHorz is not
// written here.
void TMyShape::SetIsFlipHorz(bool)
{
    Host().FlipHoriz(this);
    RebuildGradBmp(true);
}

void TMyShape::SetIsFlipVert(bool)
{
    Host().FlipVert(this);
    RebuildGradBmp(true);
}

void TMyShape::SetLocked(bool v)
{
    if (v == FLocked)
        return;
    // The descendants' fields are written directly, so the host gets one notice, for this shape,
    // however large the group. A call with the value this shape already has returns above and
    // leaves the descendants as they are.
    for (TMyShape* d : CollectDescendants(Host(), *this, TTreeOrder::ChildrenFirst))
        d->FLocked = v;
    FLocked = v;
    Changed();
}

void TMyShape::SetMultiInfo(const QStringList& v)
{
    if (v == FMultiInfo)
        return;
    FMultiInfo = v;
    Changed();
}

void TMyShape::takeStyleFrom(const TMyShape& src, bool fontOnly)
{
    // Must be set before the first Assign, whose change notice would otherwise hand the style on
    // from here.
    m_styleFromParent = true;
    FFont.Assign(src.FFont);
    if (!fontOnly) {
        FPen.Assign(src.FPen);
        FBrush.Assign(src.FBrush);
        // Both comparisons have to be made before the fields are overwritten. They spare a
        // descendant that already has this gradient the rebuilding of its bitmap.
        const bool styleChanged = FGradientStyle != src.FGradientStyle;
        const bool coloursChanged = FColorBegin != src.FColorBegin || FColorEnd != src.FColorEnd;
        FColorBegin = src.FColorBegin;
        FColorEnd = src.FColorEnd;
        FGradientStyle = src.FGradientStyle;
        if (styleChanged || coloursChanged)
            RebuildGradBmp(styleChanged);
    }
    m_styleFromParent = false;
}

// Every descendant ends with this shape's values, as if each level had handed its own new
// style to the next; done as one walk so that a damaged tree cannot loop.
void TMyShape::ApplyStyleToChildren()
{
    TShapeHost& host = Host();
    // While the host is loading nothing is handed down, so shapes read in keep the styles they
    // were given.
    if (ChildShapesNo.empty() || host.IsLoading())
        return;
    for (TMyShape* d : CollectDescendants(host, *this, TTreeOrder::ParentFirst))
        d->takeStyleFrom(*this, false);
}

void TMyShape::ApplyFontToChildren()
{
    TShapeHost& host = Host();
    if (ChildShapesNo.empty() || host.IsLoading())
        return;
    for (TMyShape* d : CollectDescendants(host, *this, TTreeOrder::ParentFirst))
        d->takeStyleFrom(*this, true);
}

// Without relations the copy keeps its own name, shape number, parent, children, links and
// multi-line information; the rest is taken over in both cases.
void TMyShape::copyCommon(const TMyShape& Source, bool withRelations)
{
    // Goes through the setter so that the host hears of the new name. The caption it may fill in
    // is replaced by the source's just below.
    if (withRelations)
        SetName(Source.FName);
    FTag = Source.FTag;
    FCaption = Source.FCaption;
    ShapeId = Source.ShapeId;
    LayerId = Source.LayerId;
    // No handle is selected in the copy, whatever was grabbed in the source.
    SelectedHotId = -1;
    GradBmp = Source.GradBmp;
    FColorBegin = Source.FColorBegin;
    FColorEnd = Source.FColorEnd;
    FGradientStyle = Source.FGradientStyle;
    FIsFlipHorz = Source.FIsFlipHorz;
    FIsFlipVert = Source.FIsFlipVert;
    FLocked = Source.FLocked;
    FInfo = Source.FInfo;
    // Done before ChildShapesNo is replaced: a change notice from here reaches the children this
    // shape had so far, not those of the source.
    FPen.Assign(Source.FPen);
    FBrush.Assign(Source.FBrush);
    FFont.Assign(Source.FFont);
    ThePoints = Source.ThePoints;
    LinkPoints = Source.LinkPoints;
    if (withRelations) {
        ShapeNo = Source.ShapeNo;
        ChildShapesNo = Source.ChildShapesNo;
        LinkShapesNo = Source.LinkShapesNo;
        ParentShapeNo = Source.ParentShapeNo;
    }
    FAngle = Source.FAngle;
    // Worked out from the points just copied, not taken from the source's CenterPoint, so it must
    // stay below the copying of ThePoints.
    CenterPoint = ComputeCenterPoint(4);
    TextOutPoint = Source.TextOutPoint;
    FUserData.Assign(Source.FUserData);
    if (withRelations) {
        FMultiInfo = Source.FMultiInfo;
        FMultiInfoAlignment = Source.FMultiInfoAlignment;
    }
}

void TMyShape::Assign(const TMyShape& Source)
{
    if (&Source != this)
        copyCommon(Source, true);
}

void TMyShape::AssignWithoutRelation(const TMyShape& Source)
{
    if (&Source != this)
        copyCommon(Source, false);
}

// newNo is indexed by old number and holds the new one, negative for a shape that is gone; a
// number beyond its end counts as gone too. With newNo {0, -1, 1}, children {0, 1, 2} become {0,
// 1}: 1 is dropped and 2 turns into 1.
void TMyShape::RenumberRelations(const std::vector<int32_t>& newNo)
{
    auto mapped = [&newNo](int64_t old) -> int32_t {
        return old >= 0 && uint64_t(old) < newNo.size() ? newNo[size_t(old)] : -1;
    };
    // Written only where a number changes: the shapes below a change keep theirs, and their
    // memory stays clean.
    auto remap = [&mapped](TMyShapeNo& list) {
        // The list is packed in place. out never passes the entry being read, so no number is
        // overwritten before it has been mapped.
        size_t out = 0;
        for (uint32_t no : list) {
            const int32_t n = mapped(no);
            if (n >= 0) {
                if (list[out] != uint32_t(n))
                    list[out] = uint32_t(n);
                ++out;
            }
        }
        if (out != list.size())
            list.resize(out);
    };
    // A shape without a parent is left alone; one whose parent is gone ends with a negative
    // number, which means no parent.
    if (ParentShapeNo >= 0)
        if (const int32_t n = mapped(ParentShapeNo); n != ParentShapeNo)
            ParentShapeNo = n;
    remap(ChildShapesNo);
    remap(LinkShapesNo);
}

// Only a hint to the processor, with no effect on results. The second argument of 1 asks for the
// memory for writing, as RenumberRelations may change the lists.
void TMyShape::PrefetchRelations() const
{
    // A short list lies in the shape's first line, which is in already.
    if (!ChildShapesNo.empty() && ChildShapesNo.capacity() > TShapeNumbers::kInline)
        __builtin_prefetch(ChildShapesNo.data(), 1);
    if (!LinkShapesNo.empty() && LinkShapesNo.capacity() > TShapeNumbers::kInline)
        __builtin_prefetch(LinkShapesNo.data(), 1);
}

// ---- virtual operations with a base behaviour ----

void TMyShape::MoveByMouse(TPoint From, TPoint To) { MoveBy(double(To.X) - From.X, double(To.Y) - From.Y); }

// Takes zoomed pixels: 30 pixels at zoom 2 move the shape by 15 units. The centre and text
// position are shifted along with the points, so nothing has to be recomputed.
void TMyShape::MoveBy(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    const double zoom = Host().Zoom();
    const float ux = float(dx / zoom);
    const float uy = float(dy / zoom);
    for (TMyPoint& p : ThePoints) {
        p.X += ux;
        p.Y += uy;
    }
    for (TMyPoint& p : LinkPoints) {
        p.X += ux;
        p.Y += uy;
    }
    CenterPoint.X += ux;
    CenterPoint.Y += uy;
    TextOutPoint.X += ux;
    TextOutPoint.Y += uy;
}

void TMyShape::DrawDragOutline(TCanvas&, TPoint, TPoint) {}

void TMyShape::FinishCreate(TPoint, TPoint)
{
    CenterPoint = ComputeCenterPoint(4);
    // The text sits under the middle of the bounding box, 10 drawing units below it, a gap that
    // grows with the zoom. A box from (0, 0) to (100, 40) gives (50, 50).
    TextOutPoint = {CenterPoint.X, MyPointsBounds(ThePoints).Bottom + 10};
}

void TMyShape::DrawHots(TCanvas&) {}
void TMyShape::DrawCreating(TCanvas&, TPoint, TPoint) {}
TCursor TMyShape::GetMouseCursor(int, int) { return crCross; }
bool TMyShape::IsCreateComplete(TMouseButton, TPoint) { return false; }
void TMyShape::DrawRotateOutline(TCanvas&, TMyPoint, double) {}
void TMyShape::ResizeByHot(TMyPoint, TMyPoint) {}
void TMyShape::DrawResizeOutline(TCanvas&, TPoint, TPoint) {}
void TMyShape::AddPointByMouse(TPoint Apoint) { AddPoint(PointToMyPoint(Apoint)); }

TMyPoint TMyShape::GetCenterPoint() const { return CenterPoint; }
// Calls the virtual getter, so a class that computes its centre instead of storing it is zoomed
// correctly without overriding this.
TMyPoint TMyShape::GetCenterPointInZoom() const { return PointToZoom(GetCenterPoint()); }
QString TMyShape::GetInfo() { return QString(); }

TMyPoint TMyShape::GetPoint(int PointID) const
{
    // A bad index gives a default point, which the caller cannot tell from a real one. Overrides
    // may accept more indexes than there are stored points, as rectangles do for their side
    // handles.
    return IsValidPointIndex(PointID, ThePoints) ? ThePoints[size_t(PointID)] : TMyPoint{};
}

int TMyShape::InWhichHot(TPoint) { return -1; }
bool TMyShape::IsClickedMe(TCanvas&, TPoint) { return false; }

// ---- points ----

void TMyShape::AddPoint(TMyPoint Apoint)
{
    // Expects zoomed coordinates, unlike SetPoint: 100 at zoom 2 is stored as 50.
    const double zoom = Host().Zoom();
    ThePoints.push_back({float(Apoint.X / zoom), float(Apoint.Y / zoom)});
}

void TMyShape::AddLinkPoint(TMyPoint Apoint)
{
    const double zoom = Host().Zoom();
    LinkPoints.push_back({float(Apoint.X / zoom), float(Apoint.Y / zoom)});
}

TMyPoint TMyShape::GetLinkPoint(int PointID) const
{
    return IsValidPointIndex(PointID, LinkPoints) ? LinkPoints[size_t(PointID)] : TMyPoint{};
}

TMyPoint TMyShape::PointToZoom(TMyPoint p) const
{
    const double zoom = Host().Zoom();
    return {float(p.X * zoom), float(p.Y * zoom)};
}

TMyPoint TMyShape::GetPointInZoom(int PointID) const { return PointToZoom(GetPoint(PointID)); }
TMyPoint TMyShape::GetLinkPointInZoom(int PointID) const { return PointToZoom(GetLinkPoint(PointID)); }

TPoint TMyShape::GetPointInZoomWithMode(int PointID) const
{
    // Tested against the stored points, so a rectangle's side handles 4 to 7, which GetPoint
    // answers, give a default point here.
    if (!IsValidPointIndex(PointID, ThePoints))
        return {};
    const TShapeHost& host = Host();
    TPoint p = MyPointToPoint(GetPointInZoom(PointID));
    const int W = host.PixelWidth();
    const int H = host.PixelHeight();
    // Mirrors the rounded pixel within the host's area. For (30, 40) in 200 by 100, Mode1 gives
    // (30, 60), Mode2 (170, 60) and Mode3 (170, 40).
    switch (host.XYMode()) {
    case TXYMode::Mode0: break;
    case TXYMode::Mode1: p.Y = H - p.Y; break;
    case TXYMode::Mode2: p = {W - p.X, H - p.Y}; break;
    case TXYMode::Mode3: p.X = W - p.X; break;
    }
    return p;
}

// Takes drawing units and replaces only an existing point; false means the index was out of range
// and nothing changed.
bool TMyShape::SetPoint(int PointID, TMyPoint Apoint)
{
    if (!IsValidPointIndex(PointID, ThePoints))
        return false;
    ThePoints[size_t(PointID)] = Apoint;
    return true;
}

bool TMyShape::SetPointInZoom(int PointID, TMyPoint Apoint)
{
    const double zoom = Host().Zoom();
    return SetPoint(PointID, {float(Apoint.X / zoom), float(Apoint.Y / zoom)});
}

bool TMyShape::SetPointX(int PointID, float X)
{
    if (!IsValidPointIndex(PointID, ThePoints))
        return false;
    ThePoints[size_t(PointID)].X = X;
    return true;
}

bool TMyShape::SetPointY(int PointID, float Y)
{
    if (!IsValidPointIndex(PointID, ThePoints))
        return false;
    ThePoints[size_t(PointID)].Y = Y;
    return true;
}

bool TMyShape::SetPointXInZoom(int PointID, float X) { return SetPointX(PointID, float(X / Host().Zoom())); }
bool TMyShape::SetPointYInZoom(int PointID, float Y) { return SetPointY(PointID, float(Y / Host().Zoom())); }

bool TMyShape::SetLinkPoint(int PointID, TMyPoint Apoint)
{
    if (!IsValidPointIndex(PointID, LinkPoints))
        return false;
    LinkPoints[size_t(PointID)] = Apoint;
    return true;
}

bool TMyShape::SetLinkPointX(int PointID, float X)
{
    if (!IsValidPointIndex(PointID, LinkPoints))
        return false;
    LinkPoints[size_t(PointID)].X = X;
    return true;
}

bool TMyShape::SetLinkPointY(int PointID, float Y)
{
    if (!IsValidPointIndex(PointID, LinkPoints))
        return false;
    LinkPoints[size_t(PointID)].Y = Y;
    return true;
}

namespace {
bool movePoint(TArrMyPoint& points, int i, double dx, double dy, double zoom)
{
    if (!IsValidPointIndex(i, points))
        return false;
    TMyPoint& p = points[size_t(i)];
    // The sum is formed in double and rounded to float once.
    p.X = float(p.X + dx / zoom);
    p.Y = float(p.Y + dy / zoom);
    return true;
}
} // namespace

bool TMyShape::MovePointInZoom(int PointID, double dx, double dy)
{
    return movePoint(ThePoints, PointID, dx, dy, Host().Zoom());
}

bool TMyShape::MoveLinkPointInZoom(int PointID, double dx, double dy)
{
    return movePoint(LinkPoints, PointID, dx, dy, Host().Zoom());
}

// Takes drawing units, with no division by the zoom, and unlike MoveBy leaves CenterPoint as it
// was.
void TMyShape::OffsetBy(float dx, float dy)
{
    for (TMyPoint& p : ThePoints) {
        p.X += dx;
        p.Y += dy;
    }
    for (TMyPoint& p : LinkPoints) {
        p.X += dx;
        p.Y += dy;
    }
    TextOutPoint.X += dx;
    TextOutPoint.Y += dy;
}

// ---- bounds ----

TMyPoint TMyShape::ComputeCenterPoint(int RefPoint) const
{
    // The box is parallel to the axes, so for a turned shape 0 to 3 are the corners of its bounds,
    // not its own.
    const TMyRect b = MyPointsBounds(ThePoints);
    switch (RefPoint) {
    case 0: return {b.Left, b.Top};
    case 1: return {b.Right, b.Top};
    case 2: return {b.Right, b.Bottom};
    case 3: return {b.Left, b.Bottom};
    // Widened to double because the width of a box with far-apart sides could overflow a float.
    // Sides at 10 and 30 give 10 + 20 / 2 = 20.
    default: return {float(b.Left + (double(b.Right) - b.Left) / 2), float(b.Top + (double(b.Bottom) - b.Top) / 2)};
    }
}

TMyPoint TMyShape::GetLeftTop() const { return ComputeCenterPoint(0); }
TMyPoint TMyShape::GetRightTop() const { return ComputeCenterPoint(1); }
TMyPoint TMyShape::GetRightBottom() const { return ComputeCenterPoint(2); }
TMyPoint TMyShape::GetLeftBottom() const { return ComputeCenterPoint(3); }

// The width of the bounds, not of the shape's own side: a 100 by 20 rectangle given a quarter turn
// answers 20.
float TMyShape::GetWidth() const
{
    const TMyRect b = MyPointsBounds(ThePoints);
    return b.Right - b.Left;
}

float TMyShape::GetHeight() const
{
    const TMyRect b = MyPointsBounds(ThePoints);
    return b.Bottom - b.Top;
}

// ---- relations ----

void TMyShape::AddLinkShapeNo(uint32_t AShapeNo)
{
    // Keeps each link number once; adding it again changes nothing.
    if (std::find(LinkShapesNo.begin(), LinkShapesNo.end(), AShapeNo) == LinkShapesNo.end())
        LinkShapesNo.push_back(AShapeNo);
}

void TMyShape::RemoveLinkShapeNo(uint32_t AShapeNo)
{
    const auto it = std::find(LinkShapesNo.rbegin(), LinkShapesNo.rend(), AShapeNo);
    // Takes out the last match only. A reverse iterator's base lies one place after its element,
    // so it is advanced first to make base point at the match itself.
    if (it != LinkShapesNo.rend())
        LinkShapesNo.erase(std::next(it).base());
}

bool TMyShape::IsOnTextOutPoint(TPoint Apoint) const
{
    const TPoint t = MyPointToPoint(PointToZoom(TextOutPoint));
    const int hs = Host().HotSize();
    // The square is half open: with a hot size of 4 and the text point at 50, pixels 46 to 53 hit
    // and 54 does not.
    return Apoint.X >= t.X - hs && Apoint.X < t.X + hs && Apoint.Y >= t.Y - hs && Apoint.Y < t.Y + hs;
}

TMyShape* TMyShape::TopLevelShape() const
{
    TMyShape* self = const_cast<TMyShape*>(this);
    TMyShape* top = Host().GetTopParentShape(self);
    // A shape for which the host finds no top parent is its own top level, so the result is never
    // null.
    return top ? top : self;
}

TMyRect ShapesPointBounds(const std::vector<TMyShape*>& AShapes)
{
    TPointBox box;
    // Null entries and shapes without points are passed over, so they cannot stretch the box.
    for (const TMyShape* s : AShapes)
        if (s && !s->ThePoints.empty())
            box.Add(MyPointsBounds(s->ThePoints));
    return box.Box;
}

} // namespace tarvok
