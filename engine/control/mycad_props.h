// The drawing control's published properties, each a field with its getter and setter: the
// settings the drawing file keeps, the options dialogs edit and the shapes read through
// TShapeHost. TMyCAD (mycad.h) inherits them. The setters here only store, or ignore a
// value out of range; those whose change the control follows (a repaint, the selection,
// the tool, the undo list, the page's pixels) are the control's own and declared there:
// SetBkBitmap, SetBkBitmapMode, SetColorOfBackGround, SetOperateAllLayer, SetPageHeight,
// SetPageOrientation, SetPageStyle, SetPageWidth, SetRatio, SetShapeTool, SetTheUNIT,
// SetUndoRedoSize, SetZoom and SetCursor.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/grid_object.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/user_data.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/gdi_objects.h"

#include <QString>
#include <cstdint>

namespace tarvok {

// Getters marked override answer the virtual calls made through TShapeHost; the others serve the
// control and its dialogs. A derived class can write the F fields directly, as the page code of
// TMyCAD does, and then has to keep the ranges the setters check here.
class TMyCADProps : public TShapeHost {
public:
    TMyCADProps(const TMyCADProps&) = delete;
    TMyCADProps& operator=(const TMyCADProps&) = delete;

    TArcMode ArcMode() const override { return FArcMode; }
    void SetArcMode(TArcMode v) { FArcMode = v; }
    int ArrowAngle() const override { return FArrowAngle; }
    void SetArrowAngle(int v);      // 0..359, else ignored
    uint8_t ArrowLength() const override { return FArrowLength; }
    void SetArrowLength(int v);     // 10..80, else ignored
    uint8_t ArrowOffset() const override { return FArrowOffset; }
    // No check beyond the type: an int argument is cut to its low eight bits, so 300 arrives as
    // 44. The other uint8_t setters take their argument the same way.
    void SetArrowOffset(uint8_t v) { FArrowOffset = v; }
    TArrowStyle ArrowStyle() const override { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle v) { FArrowStyle = v; }
    const TBitmap24& BkBitmap() const { return FBkBitmap; }
    TBkBitmapMode BkBitmapMode() const { return FBkBitmapMode; }
    const TBrush& Brush() const override { return FBrush; }
    // The brush itself, for editing in place; such an edit bypasses SetBrush. A non-const control
    // picks this overload even for reading, a const one or a TShapeHost gets the read-only one.
    // Font() and Pen() are paired the same way.
    TBrush& Brush() { return FBrush; }
    void SetBrush(const TBrush& v) { FBrush.Assign(v); }
    TColor ColorOfBackGround() const { return FColorOfBackGround; }
    TColor ColorOfHot() const { return FColorOfHot; }
    void SetColorOfHot(TColor v);   // also the hot colour of every drawing
    bool CrossLine() const override { return FCrossLine; }
    void SetCrossLine(bool v) { FCrossLine = v; }
    bool DragEnable() const override { return FDragEnable; }
    void SetDragEnable(bool v) { FDragEnable = v; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode v) { FDragMode = v; }
    bool DragTrace() const { return FDragTrace; }
    void SetDragTrace(bool v) { FDragTrace = v; }
    bool DisableTextInput() const { return FDisableTextInput; }
    void SetDisableTextInput(bool v) { FDisableTextInput = v; }
    const TFont& Font() const override { return FFont; }
    TFont& Font() { return FFont; }
    void SetFont(const TFont& v) { FFont.Assign(v); }
    const TGridObject& GridOperation() const { return FGridOperation; }
    // The grid object itself; its setters only store, the caller repaints.
    TGridObject& GridOperation() { return FGridOperation; }
    void SetGridOperation(const TGridObject& v);
    bool HotShow() const override { return FHotShow; }
    void SetHotShow(bool v) { FHotShow = v; }
    // Returned as int but held in eight bits, so the result lies within 0..255.
    int HotSize() const override { return FHotSize; }
    void SetHotSize(uint8_t v) { FHotSize = v; }
    bool LinklineAroundShape() const { return FLinklineAroundShape; }
    void SetLinklineAroundShape(bool v) { FLinklineAroundShape = v; }
    TLinkLineDrawStyle LinkLineDrawStyle() const override { return FLinkLineDrawStyle; }
    void SetLinkLineDrawStyle(TLinkLineDrawStyle v) { FLinkLineDrawStyle = v; }
    bool LockBound() const { return FLockBound; }
    void SetLockBound(bool v) { FLockBound = v; }
    bool MergeLineShape() const override { return FMergeLineShape; }
    void SetMergeLineShape(bool v) { FMergeLineShape = v; }
    bool MouseEffect() const { return FMouseEffect; }
    void SetMouseEffect(bool v) { FMouseEffect = v; }
    bool OperateAllLayer() const { return FOperateAllLayer; }
    const QString& PageFoot() const { return FPageFoot; }
    void SetPageFoot(const QString& v) { FPageFoot = v; }
    TAlignment PageFootAlignment() const { return FPageFootAlignment; }
    void SetPageFootAlignment(TAlignment v) { FPageFootAlignment = v; }
    // Read-only, unlike Font(): outside code changes this font through SetPageFootFont alone. The
    // foot, the head and the shapes each have a font of their own, so setting one leaves the other
    // two as they were.
    const TFont& PageFootFont() const { return FPageFootFont; }
    void SetPageFootFont(const TFont& v) { FPageFootFont.Assign(v); }
    uint8_t PageFootToBottom() const { return FPageFootToBottom; }
    void SetPageFootToBottom(uint8_t v) { FPageFootToBottom = v; }
    const QString& PageHead() const { return FPageHead; }
    void SetPageHead(const QString& v) { FPageHead = v; }
    TAlignment PageHeadAlignment() const { return FPageHeadAlignment; }
    void SetPageHeadAlignment(TAlignment v) { FPageHeadAlignment = v; }
    const TFont& PageHeadFont() const { return FPageHeadFont; }
    void SetPageHeadFont(const TFont& v) { FPageHeadFont.Assign(v); }
    uint8_t PageHeadToTop() const { return FPageHeadToTop; }
    void SetPageHeadToTop(uint8_t v) { FPageHeadToTop = v; }
    // Millimetres, already turned for the orientation: A4 gives 297 upright and 210 in landscape.
    uint32_t PageHeight() const { return FPageHeight; }
    TPageOrientation PageOrientation() const { return FPageOrientation; }
    TPageStyle PageStyle() const { return FPageStyle; }
    uint32_t PageWidth() const { return FPageWidth; }
    const TPen& Pen() const override { return FPen; }
    TPen& Pen() { return FPen; }
    void SetPen(const TPen& v) { FPen.Assign(v); }
    TPenStyleJoinType PenStyleJoinType() const override { return FPenStyleJoinType; }
    void SetPenStyleJoinType(TPenStyleJoinType v) { FPenStyleJoinType = v; }
    TPenStyleEndCapType PenStyleEndCapType() const override { return FPenStyleEndCapType; }
    void SetPenStyleEndCapType(TPenStyleEndCapType v) { FPenStyleEndCapType = v; }
    bool PrintABorder() const { return FPrintABorder; }
    void SetPrintABorder(bool v) { FPrintABorder = v; }
    uint8_t PrintABordertoBottom() const { return FPrintABordertoBottom; }
    void SetPrintABordertoBottom(uint8_t v) { FPrintABordertoBottom = v; }
    uint8_t PrintABordertoLeft() const { return FPrintABordertoLeft; }
    void SetPrintABordertoLeft(uint8_t v) { FPrintABordertoLeft = v; }
    uint8_t PrintABordertoRight() const { return FPrintABordertoRight; }
    void SetPrintABordertoRight(uint8_t v) { FPrintABordertoRight = v; }
    uint8_t PrintABordertoTop() const { return FPrintABordertoTop; }
    void SetPrintABordertoTop(uint8_t v) { FPrintABordertoTop = v; }
    bool PrintBackground() const { return FPrintBackground; }
    void SetPrintBackground(bool v) { FPrintBackground = v; }
    double Ratio() const override { return FRatio; }
    bool ResizeEnable() const override { return FResizeEnable; }
    void SetResizeEnable(bool v) { FResizeEnable = v; }
    bool ReturnToSelecting() const { return FReturnToSelecting; }
    void SetReturnToSelecting(bool v) { FReturnToSelecting = v; }
    int RotateConstraintDegree() const override { return FRotateConstraintDegree; }
    // There is no upper limit, so a value of 360 or more is stored as given.
    void SetRotateConstraintDegree(int v);   // 0 or more, else ignored
    bool RotateEnable() const override { return FRotateEnable; }
    void SetRotateEnable(bool v) { FRotateEnable = v; }
    TDrawTool ShapeTool() const override { return FShapeTool; }
    bool ShowHotLink() const override { return FShowHotLink; }
    void SetShowHotLink(bool v) { FShowHotLink = v; }
    bool Snap() const { return FSnap; }
    void SetSnap(bool v) { FSnap = v; }
    uint8_t SnapPixels() const { return FSnapPixels; }
    // The comparison is strict and uses the grid of the moment: with spacings of 10 and 20, 9 is
    // stored and 10 ignored. When both change, set the grid first.
    void SetSnapPixels(uint8_t v);   // smaller than both grid spacings, else ignored
    bool SnapShape() const { return FSnapShape; }
    void SetSnapShape(bool v) { FSnapShape = v; }
    TUnits TheUNIT() const override { return FTheUNIT; }
    uint8_t UndoRedoSize() const { return FUndoRedoSize; }
    // There is no setter: callers change the data through this reference.
    TUserData& UserData() { return FUserData; }
    const TUserData& UserData() const { return FUserData; }
    // A fixed text, independent of DiskFileVersion(), which can be set.
    QString Version() const { return QStringLiteral("2013"); }
    TXYMode XYMode() const override { return FXYMode; }
    void SetXYMode(TXYMode v) { FXYMode = v; }
    double Zoom() const override { return FZoom; }

    // These four are plain public fields: they are written directly, and no code of this class
    // runs when they change.
    bool Enabled = true;
    bool ShowHint = false;
    bool Visible = true;
    int32_t Tag = 0;
    TCursor Cursor() const { return FCursor; }

    // ---- public properties ----
    const QString& DiskFileVersion() const { return FDiskFileVersion; }
    void SetDiskFileVersion(const QString& v) { FDiskFileVersion = v; }
    double PreZoom() const { return FPreZoom; }
    // SetZoom overwrites the field with the outgoing zoom, so a value set here lasts until the
    // next change of zoom at the latest.
    void SetPreZoom(double v);
    bool IsLoading() const override { return FIsLoading; }
    // The flag stays as set until the next call: whoever raises it must also lower it, on an early
    // exit too.
    void SetIsLoading(bool v) { FIsLoading = v; }

protected:
    // Defaulted, so the fields start from the initialisers below. A new number, bool or enum field
    // needs one as well, or it may start with an indeterminate value.
    TMyCADProps() = default;
    // Protected, so outside code cannot delete a control through a pointer to this class.
    ~TMyCADProps() override = default;

    TArcMode FArcMode = TArcMode::amCircle;
    // An int, because 359 does not fit in eight bits.
    int FArrowAngle = 10;
    uint8_t FArrowLength = 30;
    uint8_t FArrowOffset = 0;
    TArrowStyle FArrowStyle = TArrowStyle::ANone;
    // While it is empty, DrawPlacedPicture returns at once, whatever the mode.
    TBitmap24 FBkBitmap;
    // Center halves the room left over: in a control 794 pixels wide, a picture 200 wide starts at
    // 297. A picture wider than the control gets a negative start.
    TBkBitmapMode FBkBitmapMode = TBkBitmapMode::Center;
    TBrush FBrush;
    // Fills the off-screen picture before anything else, so it shows wherever the background
    // picture, the grid and the shapes leave it uncovered.
    TColor FColorOfBackGround = clWhite;
    TColor FColorOfHot = clGray;
    bool FCrossLine = true;
    bool FDragEnable = true;
    TDragMode FDragMode = TDragMode::dgBoth;
    bool FDragTrace = true;
    bool FDisableTextInput = false;
    TFont FFont;
    // DrawGrid draws nothing unless both steps are at least one pixel, after the zoom if
    // GridInZoom() is on: a width of 5 at zoom 0.1 makes 0.5 and no grid.
    TGridObject FGridOperation;
    // When false, DrawSelectionHots returns before it looks at any shape, ChildWorkingShape
    // included.
    bool FHotShow = true;
    uint8_t FHotSize = 4;
    bool FLinklineAroundShape = true;
    TLinkLineDrawStyle FLinkLineDrawStyle = TLinkLineDrawStyle::lldsHV;
    bool FLockBound = false;
    bool FMergeLineShape = false;
    bool FMouseEffect = true;
    bool FOperateAllLayer = true;
    QString FPageFoot;
    TAlignment FPageFootAlignment = TAlignment::taRightJustify;
    TFont FPageFootFont;
    uint8_t FPageFootToBottom = 15;
    QString FPageHead;
    TAlignment FPageHeadAlignment = TAlignment::taCenter;
    TFont FPageHeadFont;
    uint8_t FPageHeadToTop = 15;
    // Together with FPageWidth this is an upright A4 sheet, in step with the style and orientation
    // below; change these defaults together. At zoom 1 and 96 pixels per inch the sheet comes to
    // 794 by 1123 pixels.
    uint32_t FPageHeight = 297;
    // A change of orientation applies the style again: its sides are listed upright and swapped
    // for landscape, so A4 becomes 297 by 210.
    TPageOrientation FPageOrientation = TPageOrientation::poPortrait;
    // SetPageWidth and SetPageHeight work it out again from the sides: 210 by 300 matches no
    // standard size and gives CustomerPage, for which they leave the control's pixels alone.
    TPageStyle FPageStyle = TPageStyle::A4;
    uint32_t FPageWidth = 210;
    TPen FPen;
    TPenStyleJoinType FPenStyleJoinType = TPenStyleJoinType::psjtROUND;
    TPenStyleEndCapType FPenStyleEndCapType = TPenStyleEndCapType::psectROUND;
    bool FPrintABorder = true;
    uint8_t FPrintABordertoBottom = 20;
    uint8_t FPrintABordertoLeft = 20;
    uint8_t FPrintABordertoRight = 20;
    uint8_t FPrintABordertoTop = 20;
    bool FPrintBackground = false;
    double FRatio = 1.0;
    bool FResizeEnable = true;
    bool FReturnToSelecting = true;
    int FRotateConstraintDegree = 0;
    bool FRotateEnable = true;
    TDrawTool FShapeTool = TDrawTool::SpSelecting;
    bool FShowHotLink = true;
    bool FSnap = true;
    uint8_t FSnapPixels = 4;
    bool FSnapShape = false;
    TUnits FTheUNIT = TUnits::mm;
    uint8_t FUndoRedoSize = 10;
    TUserData FUserData;
    // Decides which axes GetPointByMode flips: none in Mode0, Y in Mode1, both in Mode2, X in
    // Mode3. In a control 600 pixels high, a Y of 100 reads 500 in Mode1.
    TXYMode FXYMode = TXYMode::Mode0;
    // SetZoom keeps it finite and above zero. mmToPixels multiplies by it and pixelsToMm divides
    // by it, which is why the latter returns 0 for a zoom that is not positive.
    double FZoom = 1.0;
    TCursor FCursor = crCross;
    QString FDiskFileVersion = QStringLiteral("XP.j");
    // The zoom in force before the last SetZoom that took effect: going from 1.0 to 2.0 leaves 1.0
    // here.
    double FPreZoom = 1.0;
    bool FIsLoading = false;
};

} // namespace tarvok
