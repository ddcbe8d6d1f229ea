// The four-cornered shape that turns with its angle, and the shapes built on it: the
// inscribed ellipse, the group that holds child shapes, and the placed library symbol.
// A rectangle's points are its corners, already turned; its own frame is those points
// turned back by Angle about its centre, where point 0 to 1 is the top side.
#pragma once

#include "engine/shapes/shape.h"

#include <array>
#include <optional>

namespace tarvok {

class TMyRectangle : public TMyShape {
public:
    explicit TMyRectangle(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyRectangle"); }

    // Kept with the shape; no behaviour.
    bool AssociateSideResizing() const { return FAssociateSideResizing; }
    void SetAssociateSideResizing(bool v) { FAssociateSideResizing = v; }
    // Side handles shown and grabbed; with it, those of the left and right sides (5 and 7)
    // and of the top and bottom sides (4 and 6).
    bool ShowSideHot() const { return FShowSideHot; }
    void SetShowSideHot(bool v) { FShowSideHot = v; }
    bool ShowHorizontalSideHot() const { return FShowHorizontalSideHot; }
    void SetShowHorizontalSideHot(bool v) { FShowHorizontalSideHot = v; }
    bool ShowVerticalSideHot() const { return FShowVerticalSideHot; }
    void SetShowVerticalSideHot(bool v) { FShowVerticalSideHot = v; }

    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void AddPointByMouse(TPoint Apoint) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    // Handles 0-3 are the corners, 4-7 the middles of the top, right, bottom and left sides.
    TMyPoint GetPoint(int PointID) const override;
    // The centre of the corners, whatever CenterPoint was last set to.
    TMyPoint GetCenterPoint() const override { return ComputeCenterPoint(4); }
    TMyPoint GetCenterPointInZoom() const override { return PointToZoom(GetCenterPoint()); }
    void Draw(TCanvas& MyCanvas) override;
    void DrawHots(TCanvas& ACanvas) override;
    int InWhichHot(TPoint Apoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;
    TCursor GetMouseCursor(int X, int Y) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    QString GetInfo() override;
    // The two side lengths of the rectangle being drawn, on two lines.
    QString GetSizeText(TPoint From, TPoint To) override;

    // The corners after dragging handle h to T, all in one frame (drawing units or zoomed),
    // or nothing when the drag would turn the rectangle inside out.
    static std::optional<std::array<TMyPoint, 4>> ResizedCorners(const std::array<TMyPoint, 4>& Corners,
                                                                 TMyPoint Centre, double AAngle, int h, TMyPoint T);

protected:
    // The handle positions 0-7, zoomed.
    std::array<TMyPoint, 8> ZoomedHandles() const;
    // Which handles can be grabbed now: corners always, sides as shown and not while turning.
    bool SideHandlesActive() const;
    std::array<TMyPoint, 4> Corners() const;
    static void DrawRectOutline(TCanvas& ACanvas, const std::array<TPoint, 4>& c);

    bool FAssociateSideResizing = false;
    bool FShowSideHot = true;
    bool FShowHorizontalSideHot = true;
    bool FShowVerticalSideHot = true;

private:
    void copySideHots(const TMyShape& Source);
};

class TMyEllipse : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyEllipse"); }

    void Draw(TCanvas& MyCanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    QString GetInfo() override;

    // The 73 pixels of the outline, in 5-degree steps from the bottom of the unturned
    // ellipse, the last equal to the first.
    TArrPoint OutlinePixels() const;
};

// A frame around child shapes, which paint themselves; the group paints only its
// information text.
class TMyGroup : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyGroup"); }

    void Draw(TCanvas& MyCanvas) override;
};

// A library symbol on a drawing: a group that carries the symbol's user data. The
// application recognises symbols by this exact class name.
class TMyCombine : public TMyGroup {
public:
    using TMyGroup::TMyGroup;
    QString ClassName() const override { return QStringLiteral("TMyCombine"); }
};

} // namespace tarvok
