// The base of every drawable object: points and link points in drawing units, relations to
// parent, children and attached lines as shape numbers, pen, brush, font, gradient, angle,
// flips, lock, permissions, texts and user data, and the virtual operations through which
// the drawing control creates, paints, hit-tests, moves, turns and copies any shape.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"
#include "engine/shapes/gradient_style.h"
#include "engine/shapes/memo_slot.h"
#include "engine/shapes/user_data.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_objects.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvok {

class TCanvas;
class TByteReader;
class TByteWriter;
class TShapeHost;

// Fill of hot handles, shared by every drawing and shape; set through a control's ColorOfHot.
extern TColor HotColor;

class TMyShape;

// What a click on a shape fires, held apart from the shape: nearly no shape has one, and
// such a shape pays a pointer for it instead of a whole std::function.
class TShapeClickHandler {
public:
    using TFunction = std::function<void(TMyShape* Sender)>;
    TShapeClickHandler() = default;
    TShapeClickHandler(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TShapeClickHandler>
                                                && std::is_constructible_v<TFunction, F>>>
    TShapeClickHandler(F&& f)
    {
        TFunction fn(std::forward<F>(f));
        if (fn)
            m_fn = std::make_unique<TFunction>(std::move(fn));
    }
    TShapeClickHandler(const TShapeClickHandler& o) : m_fn(o.m_fn ? std::make_unique<TFunction>(*o.m_fn) : nullptr) {}
    TShapeClickHandler(TShapeClickHandler&&) noexcept = default;
    TShapeClickHandler& operator=(const TShapeClickHandler& o)
    {
        if (this != &o)
            m_fn = o.m_fn ? std::make_unique<TFunction>(*o.m_fn) : nullptr;
        return *this;
    }
    TShapeClickHandler& operator=(TShapeClickHandler&&) noexcept = default;

    explicit operator bool() const { return m_fn != nullptr; }
    void operator()(TMyShape* Sender) const { (*m_fn)(Sender); }

private:
    std::unique_ptr<TFunction> m_fn;
};

class TMyShape {
public:
    explicit TMyShape(TShapeHost* AOwner);
    virtual ~TMyShape();
    // Shapes live in blocks of their own (shape_pool.h).
    static void* operator new(size_t n);
    static void operator delete(void* p, size_t n) noexcept;

    // The exact class name; the application tests kinds by it, never by inheritance.
    virtual QString ClassName() const;

    // ---- owner and component name ----
    TShapeHost* Owner() const { return FOwner; }
    void SetOwner(TShapeHost* AOwner) { FOwner = AOwner; }
    // The owner, or a drawing of defaults when the shape has none.
    TShapeHost& Host() const;
    const QString& Name() const { return FName; }
    virtual void SetName(const QString& AName);

    // ---- published properties ----
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t v) { FTag = v; }
    // The sum of the turns; a class whose angle follows from its points answers that, the
    // same to every reader, painted or not.
    float Angle() const { return modelAngle(); }
    // Turns the shape and its children by v about the top-level group's centre (by, not to).
    void SetAngle(float v);
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& v) { FBrush.Assign(v); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    bool CaptionShow() const { return FCaptionShow; }
    void SetCaptionShow(bool v) { FCaptionShow = v; }
    TColor ColorBegin() const { return FColorBegin; }
    void SetColorBegin(TColor v);
    TColor ColorEnd() const { return FColorEnd; }
    void SetColorEnd(TColor v);
    bool DragEnable() const { return FDragEnable; }
    void SetDragEnable(bool v) { FDragEnable = v; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& v) { FFont.Assign(v); }
    TGradientStyle GradientStyle() const { return FGradientStyle; }
    void SetGradientStyle(TGradientStyle v);
    bool HotShow() const { return FHotShow; }
    void SetHotShow(bool v) { FHotShow = v; }
    // The information text; a class that measures itself may derive it from its points.
    const QString& Info() const { return modelInfo(); }
    void SetInfo(const QString& v) { FInfo = v; }
    bool IsFlipHorz() const { return FIsFlipHorz; }
    // Mirrors once more whatever the value written, through the drawing's flip.
    void SetIsFlipHorz(bool);
    bool IsFlipVert() const { return FIsFlipVert; }
    void SetIsFlipVert(bool);
    bool Locked() const { return FLocked; }
    // Sets the value on the shape and every descendant, children first.
    void SetLocked(bool v);
    int32_t LogHeight() const { return FLogHeight; }
    void SetLogHeight(int32_t v) { FLogHeight = v; }
    bool LogUse() const { return FLogUse; }
    void SetLogUse(bool v) { FLogUse = v; }
    int32_t LogWidth() const { return FLogWidth; }
    void SetLogWidth(int32_t v) { FLogWidth = v; }
    const QStringList& MultiInfo() const { return FMultiInfo; }
    void SetMultiInfo(const QStringList& v);
    TAlignment MultiInfoAlignment() const { return FMultiInfoAlignment; }
    void SetMultiInfoAlignment(TAlignment v) { FMultiInfoAlignment = v; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    void SetPen(const TPen& v) { FPen.Assign(v); }
    TPenStyleJoinType PenStyleJoinType() const { return FPenStyleJoinType; }
    void SetPenStyleJoinType(TPenStyleJoinType v) { FPenStyleJoinType = v; }
    TPenStyleEndCapType PenStyleEndCapType() const { return FPenStyleEndCapType; }
    void SetPenStyleEndCapType(TPenStyleEndCapType v) { FPenStyleEndCapType = v; }
    bool ResizeEnable() const { return FResizeEnable; }
    void SetResizeEnable(bool v) { FResizeEnable = v; }
    bool RotateEnable() const { return FRotateEnable; }
    void SetRotateEnable(bool v) { FRotateEnable = v; }
    TUserData& UserData() { return FUserData; }
    const TUserData& UserData() const { return FUserData; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

    // ---- public fields ----
    // The shape's number and the numbers it is tied by come first, in the object's first
    // cache line beside its class: renumbering a large drawing reads and writes only these.
    TMyShapeNo ChildShapesNo;
    TMyShapeNo LinkShapesNo;
    int32_t ParentShapeNo = -1;
    int32_t ShapeNo = 0;

    // Fired by the drawing control when the shape is clicked.
    TShapeClickHandler OnClick;

    TBitmap24 GradBmp;
    TMyPoint CenterPoint;
    int32_t LayerId = 0;
    int32_t SelectedHotId = -1;
    int32_t ShapeId = 0;
    TMyPoint TextOutPoint;
    TArrMyPoint ThePoints;
    TArrMyPoint LinkPoints;

    // ---- virtual operations (mouse points are zoomed pixels) ----
    virtual void MoveByMouse(TPoint From, TPoint To);
    virtual void MoveBy(double dx, double dy);
    virtual void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To);
    virtual void FinishCreate(TPoint PressPoint, TPoint ReleasePoint);
    virtual void DrawHots(TCanvas& ACanvas);
    virtual void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To);
    virtual QString GetSizeText(TPoint From, TPoint To);
    // The text GetSizeText gives for a distance of that many zoomed pixels.
    QString LengthText(double AZoomedPixels) const;
    virtual TCursor GetMouseCursor(int X, int Y);
    virtual bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint);
    virtual void RotateBy(TMyPoint Centre, double AAngle);
    virtual void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle);
    virtual void ResizeByHot(TMyPoint From, TMyPoint To);
    virtual void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To);
    virtual void AddPointByMouse(TPoint Apoint);
    virtual void Assign(const TMyShape& Source);
    virtual void AssignWithoutRelation(const TMyShape& Source);
    // Paints the shape; the base paints the information text. Subclasses paint their
    // figure first and then the text.
    virtual void Draw(TCanvas& MyCanvas);
    virtual void FlipHoriz();
    virtual void FlipVert();
    virtual TMyPoint GetCenterPoint() const;
    virtual TMyPoint GetCenterPointInZoom() const;
    // A class's own measurement text (length, size, area); classes that have one also keep
    // it as Info, so it is painted as the information text.
    virtual QString GetInfo();
    virtual TMyPoint GetPoint(int PointID) const;
    virtual int InWhichHot(TPoint Apoint);
    virtual bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint);
    // The shape record: the base record in the layout of the reader's version tag, then
    // the tail of the shape's exact class from the tail table (engine/control/files/records).
    // Classes add their tail there rather than overriding these. False, with the
    // stream's error, on damaged data or a class whose record is not available.
    virtual bool LoadFromStream(TByteReader& AStream);
    virtual bool SaveToStream(TByteWriter& AStream) const;

    // Rewrites every shape number this shape holds after the drawing removed or reordered
    // shapes: newNo[old] is the new number, or -1 for a removed shape, whose relation is
    // dropped. Numbers outside newNo are dropped too. A large drawing renumbers its shapes
    // on several threads at once: this touches the shape's own fields only.
    virtual void RenumberRelations(const std::vector<int32_t>& newNo);
    // Asks for the memory RenumberRelations will read, so that a walk over the drawing
    // does not wait on it shape by shape; the shape's first cache line must be in already.
    virtual void PrefetchRelations() const;

    // ---- points ----
    void AddPoint(TMyPoint Apoint);       // zoomed; stored divided by Zoom
    void AddLinkPoint(TMyPoint Apoint);   // zoomed
    int GetPointsCount() const { return int(ThePoints.size()); }
    int GetLinkPointsCount() const { return int(LinkPoints.size()); }
    TMyPoint GetLinkPoint(int PointID) const;
    TMyPoint GetPointInZoom(int PointID) const;
    TMyPoint GetLinkPointInZoom(int PointID) const;
    TMyPoint PointToZoom(TMyPoint p) const;
    TPoint GetPointInZoomWithMode(int PointID) const;
    // Writers of single points refuse an index the shape does not hold (false).
    bool SetPoint(int PointID, TMyPoint Apoint);
    bool SetPointInZoom(int PointID, TMyPoint Apoint);
    bool SetPointX(int PointID, float X);
    bool SetPointY(int PointID, float Y);
    bool SetPointXInZoom(int PointID, float X);
    bool SetPointYInZoom(int PointID, float Y);
    bool SetLinkPoint(int PointID, TMyPoint Apoint);
    bool SetLinkPointX(int PointID, float X);
    bool SetLinkPointY(int PointID, float Y);
    bool MovePointInZoom(int PointID, double dx, double dy);
    bool MoveLinkPointInZoom(int PointID, double dx, double dy);
    void OffsetBy(float dx, float dy);
    void ClearPoints() { ThePoints.clear(); }

    // ---- bounds and measures (a shape without points answers zeros) ----
    TMyPoint ComputeCenterPoint(int RefPoint) const;
    TMyPoint GetLeftTop() const;
    TMyPoint GetRightTop() const;
    TMyPoint GetRightBottom() const;
    TMyPoint GetLeftBottom() const;
    float GetWidth() const;
    float GetHeight() const;
    float GetMyWidth() const;
    float GetMyHeight() const;
    int GetShapeId() const { return ShapeId; }

    // ---- relations ----
    bool HasChildShapes() const { return !ChildShapesNo.empty(); }
    bool HasLinkShapes() const { return !LinkShapesNo.empty(); }
    bool HasParentShape() const { return ParentShapeNo >= 0; }
    void AddLinkShapeNo(uint32_t AShapeNo);
    void RemoveLinkShapeNo(uint32_t AShapeNo);

    // ---- transforms ----
    void ScaleBy(TMyPoint Base, TMyPoint Centre, TMyPoint Unused, double Sx, double Sy);
    double GetRotateAngle(TMyPoint From, TMyPoint To, bool Snap, TMyPoint Centre) const;
    bool IsOnTextOutPoint(TPoint Apoint) const;

    // Hands pen, brush, font and gradient (or only the font) down the whole child tree.
    void ApplyStyleToChildren();
    void ApplyFontToChildren();

    // ---- painting (shape_paint.cpp) ----
    // Everything here works in zoomed pixels (drawing units x the owner's Zoom); every
    // float-to-integer step rounds half to even. Painting never changes the shape.

    // Pen and brush of the canvas from the shape's, in grey on a monochrome printer.
    void SetCanvasStyle(TCanvas& ACanvas) const;
    // Font from the shape's; pen from the shape's in copy mode; brush solid in the pen
    // colour (filled arrow heads).
    void SetArrowCanvas(TCanvas& ACanvas) const;
    // Selects a geometric pen with the shape's join and end cap; on a printer the width
    // follows the zoom. The caller strokes, then calls ACanvas.ReleaseGeometricPen().
    // Answers the pen selected.
    TGeometricPen SelectGeometricPen(TCanvas& ACanvas, TPenStyle AStyle, int AWidth, TColor AColor) const;
    // Fills (when FillIt) the polygon of the first ptsCount points with the gradient and
    // the canvas brush, then strokes the closed polygon of all points with the geometric pen.
    void PowerDrawShape(TCanvas& MyCanvas, const TArrPoint& pts, int ptsCount, bool FillIt) const;
    void DrawSegment(TCanvas& ACanvas, TMyPoint A, TMyPoint B) const;
    // One hot handle at a zoomed point (nothing unless HotShow).
    void DrawHot(TCanvas& ACanvas, TMyPoint APoint) const;
    // The blue crosses of the link points, when the owner shows hot link points.
    void DrawLinkPoints(TCanvas& ACanvas) const;
    void DrawLinkCross(TCanvas& ACanvas, TMyPoint APoint) const;
    // The diamond that tells a shape carries an information text.
    void DrawInfoMark(TCanvas& ACanvas, TMyPoint APoint) const;
    // The red not-XOR square over the link point under the mouse; drawn twice it is gone.
    void DrawHotLinkMark(TCanvas& ACanvas, TMyPoint APoint) const;
    // The link point under the zoomed mouse point (-1: none); moves the owner's highlight
    // onto it, marks on the owner's control canvas.
    int FindHotLinkPoint(TPoint APoint);
    static void SetHotCanvas(TCanvas& ACanvas);
    static void SetLockedHotCanvas(TCanvas& ACanvas);
    void DrawRotatedText(TCanvas& ACanvas, int x, int y, double scale, double angle, const TFont& AFont,
                         const QString& AText) const;
    TSize MeasureRotatedText(TCanvas& ACanvas, const QString& AText, double scale, double angle,
                             const TFont& AFont) const;
    // The information text (Info, else the MultiInfo lines) centred on TextOutPoint.
    void DrawInfoText(TCanvas& ACanvas) const;
    // The control pixels this shape alone (not its children) may paint on the canvas when
    // drawn with its link-point marks: points, pen, link crosses and information text.
    // Classes that paint beyond their points (arrow heads, texts, arcs) widen it. Empty:
    // paints nothing. Partial repaints skip a shape whose bounds miss the area, so this
    // must never be smaller than what Draw and DrawLinkPoints touch.
    virtual TRect GetPaintedBounds(const TCanvas& ACanvas) const;
    // How far the shape's geometric pen may paint beyond a corner it strokes, in pixels:
    // the pen, two pixels of rounding and, for a miter join, the miter's reach. Every
    // outline the pen strokes (the points, arrow heads) grows by it.
    int PenReach(const TCanvas& ACanvas) const;
    // Brings values derived from the geometry up to date (a connection line's tidied route):
    // the control runs it as an edit's last step, so the model never depends on whether a
    // paint came, and Draw never changes a shape. Base: nothing.
    virtual void NormalizeBeforePaint();

protected:
    // Member-wise copies of every field, relations and owner included, for CloneShape and
    // CopyShapeValues (shape_factory.h), which reach each class's own copy through the
    // factory table: a class gets a complete copy of its fields without writing one, as
    // long as its fields are values. A copy keeps its own change notifications.
    TMyShape(const TMyShape& Source);
    TMyShape& operator=(const TMyShape& Source) = default;

    // The gradient image follows ColorBegin, ColorEnd and GradientStyle; `mirror` asks for
    // the image to follow the flip flags as well.
    void RebuildGradBmp(bool mirror);
    TMyShape* TopLevelShape() const;
    void Changed() const;   // asks the owner to repaint
    // What Angle answers: the stored sum of the turns, unless the class derives it.
    virtual float modelAngle() const { return FAngle; }
    // What Info answers: the stored text, unless the class derives it.
    virtual const QString& modelInfo() const { return FInfo; }

    // The small fields are kept together: a million shapes pay for every gap between fields.
    QString FName;
    float FAngle = 0;
    TColor FColorBegin = clWhite;
    TBrush FBrush;
    QString FCaption;
    TColor FColorEnd = clBlack;
    int32_t FLogHeight = 10;
    TFont FFont;
    QString FInfo;
    int32_t FLogWidth = 10;
    int32_t FTag = 0;
    QStringList FMultiInfo;
    TShapeHost* FOwner = nullptr;
    TPen FPen;
    TUserData FUserData;
    bool FCaptionShow = true;
    bool FDragEnable = true;
    TGradientStyle FGradientStyle = TGradientStyle::gsNone;
    bool FHotShow = true;
    bool FIsFlipHorz = false;
    bool FIsFlipVert = false;
    bool FLocked = false;
    bool FLogUse = false;
    TAlignment FMultiInfoAlignment = TAlignment::taCenter;
    TPenStyleJoinType FPenStyleJoinType = TPenStyleJoinType::psjtROUND;
    TPenStyleEndCapType FPenStyleEndCapType = TPenStyleEndCapType::psectROUND;
    bool FResizeEnable = true;
    bool FRotateEnable = true;
    bool FVisible = true;

private:
    // An undo step keeps and puts back these fields without the setters' side effects.
    friend struct TSavedPlace;
    friend struct TSavedTexts;

    void copyCommon(const TMyShape& Source, bool withRelations);
    void takeStyleFrom(const TMyShape& src, bool fontOnly);
    // Set while a parent hands its style down, so the copy does not start a walk of its own.
    bool m_styleFromParent = false;
    // The information text's line extents as last measured for GetPaintedBounds, with what
    // they were measured from: measuring is the dearest part of choosing what a partial
    // repaint draws, and the text rarely changes between paints.
    struct TTextExtentMemo {
        QString Info;
        QStringList Lines;
        TLogFont Font;
        const void* Measurer = nullptr;
        int32_t Extra = 0;
        std::vector<TSize> Sizes;
    };
    // Only shapes that show a text ever measure one.
    mutable TMemoSlot<TTextExtentMemo> m_textExtents;
};

// The smallest rectangle holding every point (not link point) of the shapes, in drawing
// units; zeros when none of them has a point.
TMyRect ShapesPointBounds(const std::vector<TMyShape*>& AShapes);

} // namespace tarvok
