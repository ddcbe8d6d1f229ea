// The drawing control: one drawing's shapes, layers, selection, user data and settings,
// its page size and zoom, and its events. A plain class: a window shows it through a
// TControlHost, and shapes reach it through TShapeHost. This header is its contents page:
// the published properties are in mycad_props.h (TMyCADProps) and the events in
// mycad_events.h (TMyCADEvents), both inherited; each section below names the part of
// engine/control/ that does the work (store/, undo/, clipboard/, files/, paint/, mouse/,
// routing/, arrange/, print/, library/, dxf/, export/). The parts' own state sits in their
// classes, held at the end; their headers are included where their members are used.
#pragma once

#include "engine/control/files/file_error.h"
#include "engine/control/mycad_events.h"
#include "engine/control/mycad_props.h"
#include "engine/control/store/shape_store.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QIODevice;
class QImage;
class QPainter;

namespace tarvok {

class TClipboardCopies;
class TControlHost;
class TControlOverlays;
class TGestureSet;
class TImageCanvas;
class TKeptBounds;
class TKeptRouteSymbols;
class TLibManager;
class TMyLine;
class TMyLinkLine;
class TPaintCache;
class TPrinterDevice;
class TSystemClipboard;
class TTextEntry;
class TTextMeasurer;
class TUndoList;
class TUndoRecords;
class TWalkMarks;
class TXorOverlay;
struct TMouseState;
struct TSavedLinks;
struct TSavedShape;

struct LayerRec {
    QString LayerName;
    int32_t LayerId = 0;
    bool Visible = true;
    bool operator==(const LayerRec&) const = default;
};

class TMyCAD final : public TMyCADProps, public TMyCADEvents {
public:
    // Without a host the control is windowless: it repaints and shows nothing.
    explicit TMyCAD(TControlHost* AHost = nullptr);
    ~TMyCAD() override;
    TMyCAD(const TMyCAD&) = delete;
    TMyCAD& operator=(const TMyCAD&) = delete;

    void SetHost(TControlHost* AHost);
    TControlHost& Host() const;

    // ---- the property setters whose change the control follows (mycad.cpp, page.cpp; the
    //      properties themselves: mycad_props.h) ----
    void SetBkBitmap(const TBitmap24& v);
    void SetBkBitmapMode(TBkBitmapMode v);
    void SetColorOfBackGround(TColor v);
    void SetOperateAllLayer(bool v);
    void SetPageHeight(uint32_t v);
    void SetPageOrientation(TPageOrientation v);
    void SetPageStyle(TPageStyle v);
    void SetPageWidth(uint32_t v);
    void SetRatio(double v);
    void SetShapeTool(TDrawTool v);
    void SetTheUNIT(TUnits v);
    void SetUndoRedoSize(uint8_t v);
    // A zoom that is not a positive number is refused: every stored point divides by it.
    void SetZoom(double v);
    void SetCursor(TCursor v);
    int CurrentLayerId() const { return FCurrentLayerId; }
    void SetCurrentLayerId(int v);   // only an existing layer; clears the selection
    // The action of the gesture that runs (see mouse/gesture.h).
    TActionTools ActionTool() const override;

    // ---- public fields ----
    // Every shape in z-order; MyShapes()[i]->ShapeNo == i. The list changes only through
    // the store, so its indexes stay in step; the shapes themselves may be edited, except
    // for ShapeId, which the id index holds from the moment the shape is stored.
    const TShapeList& MyShapes() const { return FStore.Shapes(); }
    std::vector<TMyShape*> WorkingShapes;   // the selection: top-level shapes, no duplicates
    TMyShape* ChildWorkingShape = nullptr;
    int32_t NextShapeId = 0;
    bool Global_Changed = false;

    // ---- page, pixel size and coordinate modes (page.cpp) ----
    int PPI() const override;
    int PixelWidth() const override { return FWidth; }
    int PixelHeight() const override { return FHeight; }
    // The window resized the control: the page follows (unless the control is resizing
    // itself), and a page of a standard size snaps back to it.
    void SetPixelSize(int Width, int Height);
    // Sizes the control to its page at the current zoom. The size setters leave the pixels
    // of a custom page alone (the window may be resizing them), so whoever sets a custom
    // page's sides calls this afterwards.
    void SizeToPage();
    // The standard page of that size in the current orientation, else CustomerPage.
    TPageStyle PageStyleFromSize(uint32_t Width, uint32_t Height) const;
    TPoint GetPointByMode(TPoint Apoint) const;
    TMyPoint GetMyPointByMode(TMyPoint Apoint) const;
    void CMMouseEnter();
    void CMMouseLeave();

    // ---- shape store (store/cad_shapes.cpp; the list and indexes: store/shape_store.h) ----
    // Appends a shape; the store owns it from then on (a refused shape is freed). Refused:
    // no shape, no layer (with the message), an id below 0 or already in the drawing.
    bool AddShape(std::unique_ptr<TMyShape> AShape, bool UseOldLayerId, bool UseOldShapeId);
    // Stores a shape at Index, replacing the shape there; Index equal to the count appends.
    // The shape keeps its layer. Same refusals as AddShape.
    bool PutShapeAt(int Index, std::unique_ptr<TMyShape> AShape, bool UseOldShapeId);
    std::unique_ptr<TMyShape> CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner = nullptr);
    std::unique_ptr<TMyShape> CreateShapeByTool(TDrawTool ATool);
    TMyShape* CreateAddShapeByName(const QString& MyShapeName, const TMyShape* CloneSourceShape);
    int AddShapeByCode(TDrawTool ShapeStyle, const QString& TheName, const std::vector<TMyPoint>& ThePoints,
                       double TheAngle, const QString& OnlyForText);
    int AddShapeByCode2(TDrawTool ShapeStyle, const QString& TheName, TMyPoint yx, int bj, int zj1, int zj2,
                        double TheAngle, const QString& OnlyForText);
    // A picture shape with corner 0 at LeftTop / Zoom (control pixels, no axis mode) and the
    // size of the bitmap at the current zoom; added, announced, recorded for undo, selected
    // and repainted. The new shape's id, or -1 when nothing was added (an empty bitmap, or a
    // refused add).
    int AddImageShapeByCode(const QString& TheName, TPoint LeftTop, const TBitmap24& ABitmap);
    // Gives the picture shape with that id the bitmap (null: no picture) and repaints; false
    // when no shape has the id or it is not exactly a picture shape.
    bool SetMyImage(int ShapeId, const TBitmap24* ABitmap);
    bool DeleteShapeById(int AShapeId, bool NeedSaved);
    bool DeleteSelectedShapes();
    void DeleteAllShapes();
    int GetShapesCount() const override { return FStore.Count(); }
    TMyShape* GetShapeByNo(int AShapeNo) const override;
    TMyShape* GetShapeByID(int ShapeId) const override;
    int GetShapeNoById(int AShapeId) const;
    TMyShape* GetShapeByName(const QString& AName) const;
    int GetShapesCountInALayer(int ALayerID) const;
    std::vector<TMyShape*> GetShapesByLayerId(int LayerId) const;
    TMyRect GetShapesLTRB(const std::vector<TMyShape*>& AShapes) const;
    TMyRect GetShapesLTRBInZoom(const std::vector<TMyShape*>& AShapes) const override;
    TMyShape* GetTopParentShape(TMyShape* AShape) const override;
    void RenameShapeName(const QString& OldName, const QString& NewName);
    // Why the last refused add or delete failed, for the caller's message.
    const QString& LastError() const { return FLastError; }

    // ---- layers (store/layers.cpp) ----
    static constexpr int kMaxLayers = 255;
    const std::vector<LayerRec>& MyLayers() const { return FMyLayers; }
    int32_t NextLayerId() const { return FNextLayerId; }
    void SetNextLayerId(int32_t v) { FNextLayerId = v; }
    int NewLayer(const QString& ALayerName, bool aVisible);
    bool DeleteLayerByID(int ALayerID);
    bool DeleteLayerByName(const QString& ALayerName);
    bool DeleteAllLayers();
    bool MergeLayers(int LayerId1, int LayerId2);
    int GetLayersCount() const { return int(FMyLayers.size()); }
    int GetLayerIdByNo(int ALayerNo) const;
    int GetLayerIdByName(const QString& ALayerName) const;
    int GetLayerNoById(int ALayerID) const;
    int GetLayerNoByName(const QString& ALayerName) const;   // 255 when none
    QString GetLayerNameByID(int ALayerID) const;
    int GetMaxLayerId() const;
    bool IsVisibleLayerByID(int LayerId) const override;
    void VisibleLayerByID(int LayerId);
    void InVisibleLayerByID(int LayerId);
    void VisibleLayerByName(const QString& LayerName);
    void InVisibleLayerByName(const QString& LayerName);
    void VisibleAllLayer();
    void SetLayerNameByID(const QString& NewLayerName, int ALayerID);
    void SetLayerNameByName(const QString& NewLayerName, const QString& OldLayerName);

    // ---- selection (store/selection.cpp) ----
    void AddWorkingShape(TMyShape* AShape);
    void RemoveWorkingShape(TMyShape* AShape);
    void ClearWorkingShapes();
    int IndexOfWorkingShape(const TMyShape* AShape) const;
    int GetWorkingShapesCount() const { return int(WorkingShapes.size()); }
    int GetSelectedShapesCount() const override { return int(WorkingShapes.size()); }
    std::vector<TMyShape*> GetSelectedShapes() const { return WorkingShapes; }
    TMyShape* GetSelectedShape() const;
    // Mirrors a shape and its children (children first, locked ones skipped), one undo step.
    void FlipHoriz(TMyShape* AShape) override;
    void FlipVert(TMyShape* AShape) override;
    // Every top-level shape (of the layer) joins the selection; handles drawn, no repaint.
    void SelectAllShapes();
    void SelectAllShapesByLayerId(int ALayerID);
    // False when no shape has the id; otherwise selects it, fires OnShapeSelected, repaints.
    bool SelectShapeByCode(int ShapeId, bool RemovePrevSelectedShape);
    // The selection SelectShapeByCode(id, false) for each id in turn would leave, in one
    // pass; OnShapeSelected fires once, for the last shape found. The number found.
    int SelectShapesByCode(const std::vector<int>& ShapeIds);
    void DeSelectedAllShapesByCode();
    bool areTheyBrother(const TMyShape* AShape, const TMyShape* BShape) const;

    // ---- arranging (arrange/arrange_align.cpp, arrange_spacing.cpp, arrange_transform.cpp) ----
    // Each selected shape's edge or centre meets the selection's; one undo step. Nothing
    // with exactly one selected shape.
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void AlignHorizontalCenter();
    void AlignVerticalCenter();
    // Equal gaps between the outermost two of at least three shapes; those two stay.
    void AverageWidth(const std::vector<TMyShape*>& shapeArray);
    void AverageHeight(const std::vector<TMyShape*>& shapeArray);
    // Turns by AAngle radians about the top-level ancestor's centre.
    void Rotate(TMyShape* AShape, float AAngle);
    // Moves the shape and its children by dx, dy pixels.
    void Move(TMyShape* AShape, float dx, float dy);
    // Turns the tree about CenterPoint by the angle from FromPoint to ToPoint (all in
    // drawing units); returns that angle, 0 for none.
    float Tilt(TMyShape* operateShape, TMyPoint CenterPoint, TMyPoint FromPoint, TMyPoint ToPoint, bool Constrain);
    // Sets the stored lock flag of the shape and of every descendant.
    void LockUnLockforShapes(TMyShape* AShape, bool Value);
    // Children first, then the shape, by dx, dy pixels; locked shapes stay. The mouse
    // editing moves shapes through it too.
    void MoveShapeTree(TMyShape* AShape, double dx, double dy);
    // The shape, then each child, turns about Centre (drawing units) unless locked; a
    // locked parent does not hold its children back.
    void RotateShapeTree(TMyShape* AShape, TMyPoint Centre, double AAngle);

    // ---- resizing by handle (arrange/shape_resize.cpp) ----
    // Moves handle ASelectedHotId of the shape to AMovPt (control pixels) and repaints; no
    // undo step. Nothing for no shape or a negative id.
    void SizeShape(TMyShape* AShape, int ASelectedHotId, TPoint AMovPt);
    // Moves the shape's selected handle from From to To (control pixels); groups scale
    // every member about the opposite corner; the caption point keeps its relative place.
    // Locked shapes and those that may not be resized stay.
    void ResizeShapeByHot(TMyShape* AShape, TMyPoint From, TMyPoint To);
    // Children first, then the shape, each unless locked or not resizable.
    void ScaleShapeTree(TMyShape* AShape, TMyPoint Anchor, TMyPoint OldCentre, TMyPoint NewCentre, double Fy,
                        double Fx);
    // With Shift: a rectangle's dragged corner stays on the square's diagonal, a two-point
    // line's dragged end makes it horizontal or vertical.
    void ApplyResizeShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint Anchor) const;
    // The rotation outline of every unlocked leaf of the tree (Centre in pixels).
    void DrawRotateOutlineTree(TCanvas& ACanvas, TMyShape* AShape, double AAngle, TMyPoint Centre);

    // ---- text entry (mouse/text_entry.h) ----
    // Who asks the user for the lines of a new text; none: a windowless control, which
    // never asks. The control does not own it.
    void SetTextEntry(TTextEntry* AEntry) { FTextEntry = AEntry; }
    TTextEntry* TextEntry() const { return FTextEntry; }
    // Asks for lines; true with ALines set on OK, false (ALines untouched) on cancel or
    // when nobody can ask.
    bool AskForText(QStringList& ALines);

    // ---- undo (undo/undo.cpp; steps: undo/undo_step.h, the list: undo/undo_list.h) ----
    // Records one step by the action's name: copies of the shapes as the action needs them,
    // taken now and committed at once (ACT_ADD: after adding). The editing operations open
    // a TUndoStep round their change instead (undo/undo_step.h), which commits once and
    // only when the change happened. Nothing is recorded while UndoRedoSize is 0, for an
    // unknown action or no shapes.
    void PushtoUndoRedoShapeList(const std::vector<TMyShape*>& AShapes, const QString& Action);
    // Takes back the newest step; returns the number of the step now newest, -1 when none
    // is left, none was there or recording is off.
    int PopFromUndoRedoShapeList();
    void ClearAllUndoStuff();
    // Every record, oldest first.
    TUndoRecords UndoRedoShapes() const;
    // The newest step's records, oldest first; none when the list is empty.
    std::span<const TSavedShape> NewestUndoStep() const;
    int GetUndoStepsCount() const;

    // ---- z-order and grouping (arrange/arrange_order.cpp) ----
    // Exchanges the places of two shapes; every relation follows.
    void SwapShapes(TMyShape* A, TMyShape* B);
    TMyShape* NextTopLevelAbove(int AShapeNo) const;
    TMyShape* NextTopLevelBelow(int AShapeNo) const;
    void BringToFront(TMyShape* AShape, bool NeedSave);
    void BringToFrontByStep(TMyShape* AShape, bool NeedSave);
    void SendToBack(TMyShape* AShape, bool NeedSave);
    void SendToBackByStep(TMyShape* AShape, bool NeedSave);
    // A new group of the shapes on the current layer; its id, or -1 when refused.
    int GroupShapes(const std::vector<TMyShape*>& AShapes, bool NeedSave);
    int GroupWorkingShape();
    void UnGroupShape(TMyShape* AShape, bool NeedSaved);

    // ---- clipboard (clipboard/clipboard.cpp; the copies: clipboard/clipboard_copies.h) ----
    // The internal clipboard: copies owned by this control, not in the drawing, keeping
    // their sources' numbers; relations among them are resolved when they are pasted.
    const TShapeList& MemShapes() const;
    int GetMemShapesCount() const;
    void Copy();
    void Cut();
    void Paste();
    void PasteFromMyCAD(const TMyCAD& AMyCAD);
    void CopyToClipBoardAsWmf();
    // Where Copy puts its picture; none given: the desktop's clipboard.
    void SetSystemClipboard(TSystemClipboard* AClipboard);
    TSystemClipboard& SystemClipboard() const;

    // ---- drawing files (files/tvd_file.cpp; the format: files/tvd_format.h) ----
    // Whether the file begins with the drawing signature; false also for a file that
    // cannot be opened or is shorter than the signature.
    bool IsVEXAFile(const QString& AFileName) const;
    // False, leaving the drawing untouched, when the signature or the version tag is not
    // a drawing's. A load that fails later keeps what was read whole, consistent.
    bool LoadFromFile(const QString& AFileName);
    // A whole drawing from the start of the stream, or from the bytes.
    bool LoadFromStream(QIODevice& AStream);
    bool LoadFromStream(const QByteArray& AData);
    // Written through a temporary file that replaces the old one only once complete, so
    // a failed save leaves the old file as it was; Global_Changed is cleared only then.
    bool SaveToFile(const QString& AFileName);
    // The same, leaving Global_Changed as it is.
    bool SaveToFileold(const QString& AFileName);
    // The whole drawing at the stream's position, or appended to the bytes.
    bool SaveToStream(QIODevice& AStream);
    bool SaveToStream(QByteArray& AData);
    // Why the last load, save, export or block insertion failed, as a code with its values
    // (the place in the file among them); none after one that succeeded.
    const TFileError& FileFailure() const { return FFileFailure; }
    // The same as the engine's sentence.
    QString FileError() const { return FFileFailure.Text(); }
    // What the last load read whole but had to mend, one entry per kind; the load itself
    // succeeded.
    const std::vector<TFileRepair>& FileWarnings() const { return FFileWarnings; }

    // ---- DXF export (dxf/dxf_export.cpp) ----
    // Every shape with a DXF counterpart, hidden ones too, written through a temporary
    // file: false, with FileError() saying why, leaves an old file as it was.
    bool SaveToDxf(const QString& AFileName);
    // The same with texts written as the outlines of their glyphs.
    bool SaveToDxf1(const QString& AFileName);
    // How many shapes of the last DXF export gave no entity (degenerate or not finite).
    int DxfSkippedShapes() const { return FDxfSkippedShapes; }

    // ---- picture export (export/picture_export.cpp) ----
    // The page at the current size: background colour (optional), background picture and
    // shapes, without grid, handles or link-point marks. False, with FileError() saying
    // why, for a picture beyond the bitmap size limit or a failed write; an old file stays.
    bool SaveToBmp(const QString& BmpFileName, bool saveBackColor);
    // The page fitted into NewWidth x NewHeight (the smaller factor against the page at
    // zoom 1) on Bmp; the control's zoom and size never change. Nothing for a size <= 0.
    bool SaveToBmp(TBitmap24& Bmp, int NewWidth, int NewHeight, bool saveBackColor);
    bool SaveToJpg(const QString& JpgFileName, int Quality, bool saveBackColor);
    // An enhanced metafile of the shapes, whatever the extension.
    bool SaveToWmf(const QString& WmfFileName);
    // The page as SaveToBmp paints it; null, with FileError() set, when it is too large.
    QImage RenderPagePicture(bool saveBackColor);

    const std::shared_ptr<const TTextMeasurer>& TextMeasurer() const { return FTextMeasurer; }

    // ---- blocks and library symbols (library/blocks.cpp) ----
    // Inserts a whole drawing file as new shapes with new ids and names ("Shape" + id),
    // their groups and connections kept among themselves and at their stored places; the
    // block's page settings and user data join the drawing's. The block is read whole and
    // checked before the drawing changes: false, with FileError() saying why, leaves the
    // drawing untouched. One ACT_ADD step; the new top-level shapes are selected.
    bool AddBlockfromVEXAFile(const QString& AFileName, TBlockLayerMode AMode);
    bool AddBlockFromStream(QIODevice& AStream, TBlockLayerMode AMode);
    bool AddBlockFromBytes(const QByteArray& AData, TBlockLayerMode AMode);
    // Inserts a library symbol centred on (CenterX, CenterY), control pixels at the current
    // zoom, on the current layer: one shape as it stands, else a TMyCombine holding the
    // entry's shapes (nested groups flattened) and its link points. The symbol carries the
    // entry's key/value data. Its id, or -1 with nothing inserted (LastError() says why).
    // The new shapes belong to this drawing; AOwner is accepted for the callers' sake.
    int AddUserDefineShapefromLib(TLibManager& ALib, const QString& ASymbolName, int CenterX, int CenterY,
                                  TMyCAD* AOwner = nullptr);

    // ---- painting (paint/control_paint.cpp, control_background.cpp; paint/paint_cache.h) ----
    // The platform's paint notification. APainter draws on the control: its device pixels
    // are control pixels. Paints AClip off-screen (background, picture, grid, shapes),
    // copies it, draws the selection's hot handles over it and fires OnPaint. False, with
    // nothing painted, for a paint that arrives while the control is busy.
    bool Paint(QPainter& APainter, const TRect& AClip);
    // Fills MytmpBitmap with the area AClip of the drawing.
    void DrawOffscreen(const TRect& AClip);
    // The off-screen picture of the last paint (null before the first).
    TImageCanvas* MytmpBitmap() const { return FMytmpBitmap.get(); }
    void FillBackground(TImageCanvas& ABitmap);
    // The background picture shifted by (dx, dy), laid out over the control's pixel size,
    // or over the bitmap's own size when asked; the sized form serves any canvas.
    void DrawBkBitmap(TImageCanvas& ABitmap, int dx, int dy, bool UseBitmapSize);
    void DrawBkBitmapSized(TCanvas& ACanvas, int dx, int dy, int W, int H);
    // The grid of the area AClip (control pixels), AClip's top-left at the canvas origin.
    void DrawGrid(TCanvas& ABitmap, const TRect& AClip);
    // Draws every visible shape of a visible layer whose painting reaches ARect (control
    // pixels), with the link-point marks, ARect's top-left at the canvas origin. The canvas
    // is moved, never the shapes: every point keeps its bits.
    void DrawAllShape(TCanvas& MyCanvas, const TRect& ARect);
    void DrawSelectionHots(TCanvas& ACanvas);
    // Runs each shape's normalising step: the last step of an edit that may have changed
    // any shape (Repaint runs it); a paint finds nothing left to do.
    void NormalizeShapesBeforePaint();
    // The control pixels a top-level shape and its descendants may paint on the canvas.
    TRect GetShapeTreePaintedBounds(const TMyShape& AShape, const TCanvas& ACanvas) const;
    const TMyShapeNo& WillDrawShapesNo() const override { return FWillDrawShapesNo; }
    // The bounds and crossings kept between screen paints (paint/paint_cache.h).
    const TPaintCache& PaintCache() const;
    bool IsMonochromePrinter() const override;
    // Text metrics of every canvas the control makes (null: the installed fonts).
    void SetTextMeasurer(std::shared_ptr<const TTextMeasurer> AMeasurer);
    // Between paints the control draws its previews on this canvas; they collect in the
    // overlay, which the host replays after every paint. The link-point highlight has an
    // overlay of its own, dropped by a paint once the control no longer highlights a point.
    TCanvas* ControlCanvas() override;
    TCanvas* HotLinkCanvas() override;
    TXorOverlay& Overlay();
    TXorOverlay& HotLinkOverlay();
    // Draws both overlays over what the painter shows (device pixels are control pixels).
    void ReplayOverlays(QPainter& APainter) const;
    // Asks the host to repaint what the overlays changed since the last call.
    void RepaintOverlay();
    TMyShape* HotLinkShape() const override { return mcHotLinkShape; }
    int HotLinkId() const override { return mcHotLinkId; }
    void SetHotLink(TMyShape* AShape, int AId) override;

    // ---- mouse editing (mouse/mouse_events.cpp, mouse_snap.cpp; one gesture class per action:
    //      mouse/gesture.h, mouse/gesture_table.cpp) ----
    // The window's mouse handlers, in control pixels. Each fires the matching host event
    // (OnMouseDown and OnMouseMove first, OnMouseUp after all editing).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Esc drops a shape being drawn; Delete removes the selection.
    void KeyDown(int Key, TShiftState Shift);
    // Finishes a polygon being drawn as a double click on its first point would.
    void ClosePolygon();
    // Drops a shape being drawn, its previews included; it never joins the drawing.
    void CancelDrawing();
    void SetCursorClipArea(const TRect& ARect, int DeCreaseX, int DeCreaseY, bool HideCursor);
    void ReleaseCursorClipArea();
    // The shape being drawn (not in the drawing until complete), or none.
    TMyShape* DrawingShape() const;
    bool IsMouseDown() const;
    // Moves a pixel point onto the grid or onto the edges of other shapes; whether it moved.
    bool SnapPoint(int& X, int& Y);
    // Corrects (X, Y) by the smallest snap of the rectangle's corners.
    void SnapDraggedRect(const TRect& ARect, int& X, int& Y);
    void ApplyShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint Anchor) const;
    void ApplyDragMode(TPoint Anchor, TPoint& APoint) const;
    bool HitTestShapeTree(TMyShape* AShape, TPoint APoint);
    bool IsShapeInRect(TPoint P1, TPoint P2, TMyShape* AShape) const;

    // ---- connectors (routing/connector_routing.cpp, connector_attach.cpp, connector_split.cpp) ----
    // Rebuilds ALine's points between two screen points: orthogonal lines leave a symbol
    // 25 x Zoom beyond its side nearest the point and go round symbols in their way (at
    // most ten probes of 15 pixels); free lines run straight. ACanvas, when given, shows
    // the old and the new route in XOR.
    void RouteLinkLine(TCanvas* ACanvas, TMyLinkLine& ALine, TMyShape* StartShape, TMyPoint StartPoint,
                       TMyShape* EndShape, TMyPoint EndPoint, Tdirections RouteType) override;
    // Routes again every connection line attached to the shapes or their descendants: whole
    // when automatic, else only the head or tail at an end out of place. The shapes given
    // count as moved, lines among them too: a line that moved with the shapes at both its
    // ends keeps its route, one that moved off an unmoved shape is routed back onto it.
    // Each line once per call; lines in Keep are left as they are. Call once after moving,
    // resizing, rotating or flipping shapes (all of a multiple move in one call), after
    // every shape has moved; the caller repaints.
    void RerouteLinkLines(TMyShape* AShape);
    void RerouteLinkLines(const std::vector<TMyShape*>& AShapes, const std::vector<TMyShape*>& Keep = {});
    // The lines RerouteLinkLines would touch, each once: an editing operation puts them
    // into its ACT_CHANGE step with the shapes it changes.
    std::vector<TMyLinkLine*> GetAttachedLinkLines(const std::vector<TMyShape*>& AShapes) const;
    // Re-routes the lines given whose attached start or end is not on its link point (after
    // an undo put a line back point for point while a shape it ends on had moved since).
    void RerouteEndsOffTheirLinks(const std::vector<TMyLinkLine*>& ALines);
    // AEnd 0: the start, 1: the end; put on the link point under the screen point, or freed.
    // Both shapes' LinkShapesNo follow; the points stay.
    void AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint APoint) override;
    // The first link point within 5 pixels of the screen point, in list order, of a shape
    // that is not selected or is the only one selected.
    bool FindLinkPointAtPoint(TPoint APoint, int& AShapeNo, int& ALinkPtId);
    // A new line N ending at P (screen) on segment ASegment of H: H is cut there, its rest
    // goes to a new line, and H, N and the rest end on a new junction dot. Undo steps:
    // ACT_CHANGE of H, ACT_ADD of the rest, of the dot, of N.
    bool SplitLinkLineByJunction(TMyLinkLine& N, TMyPoint P, int ASegment, TMyLinkLine& H);
    bool SplitLinkLineAtShape(TMyPoint P, TMyLinkLine& ALine, TMyShape& AJunction, int Segment) override;
    // A routed line between two link points; its id, or -1 with nothing created.
    int CreateLink(const QString& ALinkShapeName, TMyShape* SrcShape, int SrcLinkPtId, TMyShape* DestShape,
                   int DestLinkPtId);
    // The id of a connection line attached to both shapes, -1 when none.
    int IsLinked(const TMyShape* AShape, const TMyShape* BShape) const;

    // ---- line merging (routing/line_merge.cpp) ----
    // The first plain line or polyline, in list order, with an end under the screen point
    // (its id and point index, else -1, -1). The end found is marked as a highlighted link
    // point is; the mark moves with the end found, or goes when there is none.
    bool FindLineEndAtPoint(TPoint APoint, int& AShapeId, int& APointNo);
    // A new line of the drawing whose start and end were recorded on ends of two different
    // lines: one polyline through the points of both (recorded as added) replaces them
    // (each recorded as deleted) and the new line (not recorded); the polyline is selected.
    // Its id, or -1 with nothing changed (no such ends, a line end gone or locked).
    int MergeNewLine(TMyLine& ALine);
    // Forgets the highlighted link point or line end and takes its mark off the control.
    void ResetHotLink();

    // ---- printing and print preview (print/page_print.cpp, print/page_preview.cpp) ----
    // A layer filter holds layer ids; an empty one takes every layer. A shape takes part
    // when it is visible, has no parent and its layer is listed; listed twice, twice.
    using TLayerFilter = std::vector<int32_t>;
    // One page on the printer at UserScale x its resolution / the screen's pixels per inch,
    // in paper coordinates: what lies at a drawing point lands at that point of the sheet.
    // The drawing, the zoom and the control's size are left as they were. False, with
    // LastError(), when the scale is no positive number or the printer does not start.
    bool Print(const TLayerFilter& ALayerIds, double UserScale, TPrinterDevice& APrinter);
    // The same page with only the visible top-level shapes of the selection.
    bool PrintSelectedShapes(double UserScale, TPrinterDevice& APrinter);
    // The page drawn into ABitmap (RGB32) at the preview scale: the page size in
    // millimetres x scale x pixels per inch / 25.4, the scale lowered as far as needed to
    // keep the picture within TBitmap24::kMaxPixels. False, with LastError() and ABitmap
    // left empty, for an empty page, a scale that is no positive number or too little memory.
    bool PrintPreview(const TLayerFilter& ALayerIds, double ScaleforPreview, QImage& ABitmap);
    // The same with the bitmap's sides capped (a cap of 0 or less caps nothing), drawing
    // every visible shape of the list in list order, children among them.
    bool PrintPreviewLowMem(const TLayerFilter& ALayerIds, double ScaleforPreview, int MaxHeight, int MaxWidth,
                            QImage& ABitmap);
    bool PreviewSelectedShapes(QImage& ABitmap, double ScaleforPreview);
    struct TPreviewSize {
        int Width = 0;
        int Height = 0;
        double Scale = 0;   // the scale the page is drawn at
    };
    // The preview bitmap's size at the scale, after the pixel cap.
    TPreviewSize PreviewBitmapSize(double ScaleforPreview) const;
    // The tiles of the background picture on a sheet of W x H device pixels at print scale
    // s: each TileWidth x TileHeight, columns and rows from 0; zero tiles without a picture.
    struct TTileGrid {
        int TileWidth = 0;
        int TileHeight = 0;
        int Columns = 0;
        int Rows = 0;
    };
    TTileGrid PaperTileGrid(int W, int H, double s) const;
    // The ids of the visible layers in ascending order, for printing what is shown; a
    // drawing whose layers are all hidden gets a filter that matches none.
    TLayerFilter VisibleLayerFilter() const;

    // ---- repaint ----
    void Repaint() override;
    void Invalidate() { Repaint(); }
    // Repaints the whole control after a change of the view alone (zoom, grid, scroll):
    // the shapes are as they were, so what was measured of them is kept.
    void RepaintView();
    // Repaints after the named shapes changed (added, restored, edited in place): their
    // trees and the wires on them are measured again at the next paint, the rest of what
    // was measured is kept. Shapes that left the drawing are not named: the store follows
    // its own changes.
    void RepaintShapes(const std::vector<TMyShape*>& AChanged);

    // TShapeHost
    void ShapeRenamed(TMyShape& AShape, const QString& OldName) override;
    void ShapeChanged(const TMyShape& AShape) override;

private:
    friend QStringList CheckInvariants(const TMyCAD& ACad);
    friend class TDrawingFile;
    friend class TUndoStep;
    friend class TGesture;
    friend class TPageRun;

    bool isStored(const TMyShape& s) const { return FStore.Holds(s); }
    // Ids follow the counter; one in use among the next ACount (never so in a sound
    // drawing) moves the counter past every id of the drawing.
    void freeIdRun(int32_t ACount);
    int addSelectedByCode(std::unique_ptr<TMyShape> AShape);
    bool storeShape(int Index, std::unique_ptr<TMyShape>& AShape, bool JoinCurrentLayer, bool UseOldShapeId);
    // Drops the selection's and the mouse state's pointers to a shape about to go.
    void forgetPointersTo(const TMyShape* s);
    bool checkLayerForAdd();
    // Removes the shapes marked in `remove` in one pass, renumbering every relation once.
    // With ARemoved, the removed shapes are handed over instead of freed (a delete's undo
    // step keeps them).
    void removeMarked(const std::vector<char>& remove, TShapeList* ARemoved = nullptr);
    // Marks the shape with that id and its descendants for removal as DeleteShapeById does;
    // false, and nothing marked, when it is missing, already marked or locked.
    bool markForDelete(int AShapeId, std::vector<char>& remove, int& marked);
    // Structural changes are refused while the store is in the middle of one (an event
    // handler deleting or adding shapes during a delete).
    bool storeBusy();
    void setPixelSizeInternal(int Width, int Height);
    void setPixelWidth(int Width);
    void setPixelHeight(int Height);
    int mmToPixels(uint32_t mm) const;
    uint32_t pixelsToMm(int pixels) const;
    void flipTree(TMyShape* AShape, bool horizontal);

    // ---- connector internals (routing/) ----
    // The symbols routes walk round, kept while the drawing stands still. Each part's state
    // is held through a pointer, so this header names its class only; the parts' code
    // reaches it through the reference beside the pointer.
    std::unique_ptr<TKeptRouteSymbols> FRouteSymbolsHeld;
    TKeptRouteSymbols& FRouteSymbols;
    // Routes L again whole (automatic mode) or at the ends that are out of place (a
    // hand-shaped route), leaving each attached end exactly on its link point.
    void rerouteLine(TMyLinkLine& L, bool StartOff, bool EndOff);
    void attachEnd(TMyLinkLine& ALine, bool AtStart, int32_t SpNo, int32_t SpPtId);
    std::unique_ptr<TMyLinkLine> newLinkLine(const QString& AName);
    void handOverEnd(TMyLinkLine& H, TMyLinkLine& K);

    // Adds the shapes of a block read into its own drawing (library/blocks.cpp).
    bool insertBlock(const TMyCAD& ABlock, TBlockLayerMode AMode);
    // ---- undo, reordering and clipboard internals (undo/, store/cad_reorder.cpp, clipboard/) ----
    // The live shape the record stands for, put back as the record kept it; null when gone.
    TMyShape* undoChange(const TSavedShape& record);
    std::shared_ptr<const TSavedLinks> saveLinks(const std::vector<const TMyShape*>& AShapes) const;
    // Puts the saved ends back on both sides and the shapes' lists in their saved order;
    // returns the lines it found.
    std::vector<TMyLinkLine*> restoreLinks(const TSavedLinks& ALinks);
    void undoZOrder(const TMyShape& saved);
    // Returns the lines whose connections came back or that follow the restored shapes.
    std::vector<TMyLinkLine*> afterRestore(const std::vector<TSavedShape>& records,
                                           const std::vector<TMyShape*>& restored);
    // Brings saved copies back into the drawing at their former places, ids and layers;
    // `referents` are copies of live shapes the restored ones may name as parent or child.
    // With AOwned (one entry per saved shape, or empty), a saved shape owned there comes
    // back itself instead of as a copy.
    void recreateSaved(const std::vector<const TMyShape*>& saved, const std::vector<const TMyShape*>& referents,
                       std::vector<std::unique_ptr<TMyShape>>* AOwned = nullptr);
    // Moves shape i to newNo[i] (a permutation of the list) and rewrites every relation once.
    void applyOrder(const std::vector<int32_t>& newNo);
    // Puts shapes into the list at the given final places (clamped), moving the others up;
    // every relation of the others follows. The new shapes' own relations are left to the
    // caller. Returns the final number of each new shape, in the order given; empty when
    // refused (no layer, busy store, an id in use).
    std::vector<int32_t> insertShapesAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems);
    // Moves a shape through the top-level places towards `target` (a shape number), as
    // repeated exchanges with the next top-level shape would; the others keep their order.
    void moveInZOrder(TMyShape* AShape, int target);
    std::unique_ptr<TMyShape> clipboardCopy(const TMyShape& Source) const;
    std::unique_ptr<TMyShape> clipboardAdopt(std::unique_ptr<TMyShape> Source) const;
    std::unique_ptr<TUndoList> FUndoListHeld;
    TUndoList& FUndoList;
    std::unique_ptr<TClipboardCopies> FClipboardHeld;
    TClipboardCopies& FClipboard;
    TTextEntry* FTextEntry = nullptr;
    // Moves the selection so that each shape's key (from its own bounds) meets the
    // selection's; one undo step.
    void alignSelection(bool horizontal, int edge);

    TControlHost* FHost = nullptr;
    TShapeStore FStore;
    std::vector<LayerRec> FMyLayers;
    int32_t FNextLayerId = 0;
    int32_t FCurrentLayerId = -1;
    QString FLastError;
    TFileError FFileFailure;
    std::vector<TFileRepair> FFileWarnings;
    bool fileFailed(TFileError AError);
    int FDxfSkippedShapes = 0;
    bool saveDxf(const QString& AFileName, bool TextOutlines);

    // ---- mouse editing (mouse/) ----
    std::unique_ptr<TGestureSet> FGesturesHeld;
    TGestureSet& FGestures;
    std::unique_ptr<TMouseState> FMouseHeld;
    TMouseState& FMouse;
    // The shape an operation works on, and the highlighted link point.
    TMyShape* WorkingShape = nullptr;
    int mcHotLinkId = -1;
    void ShowXYAt(int X, int Y);
    // Marks that end of the line (none: no mark).
    void setLineEndHighlight(TMyShape* ALine, int APointNo);
    // The ends of a connection line drawn by mouse go onto the link points under them, or
    // its end onto a new junction dot on the wire it ends on; the line is routed between
    // its ends. True when the split already recorded the line as added.
    bool finishLinkLineByMouse(TMyLinkLine& ALine, TPoint ReleasePoint);
    void endPress();
    // The handle's own point in pixels: a rectangle's side handle gives its corner id - 4.
    TMyPoint handlePointInZoom(const TMyShape* AShape) const;
    TMyShape* mcHotLinkShape = nullptr;
    // Set while the control sizes itself, so that its own resize is not taken for the
    // window's.
    bool Processing = false;
    int FWidth = 0;
    int FHeight = 0;

    // ---- printing (print/page_run.h): the printer of the run under way, whose colour
    //      mode decides monochrome painting ----
    const TPrinterDevice* FPrinting = nullptr;

    // ---- painting internals (paint/) ----
    // A tree not yet visited in the current walk (FWalk): visible children first, each
    // once. Paints and prints draw through it.
    void drawPrintTree(TCanvas& ACanvas, TMyShape& ARoot);
    // The drawing changed in a way the kept bounds cannot follow: they are measured again.
    void dropPaintCache() const;
    // Repaints after the trees of AMoved moved and the wires on them were re-routed: only
    // those are measured again while the kept bounds hold.
    void repaintMoved(const std::vector<TMyShape*>& AMoved);
    // The one notice of shapes whose points changed (each descendant named too): what is
    // kept beside the drawing follows. The route symbols are brought up to date; the
    // trees and the wires on them are measured again by the next paint, and the wire
    // crossings gathered again. Every edit that moves points ends in RerouteLinkLines or
    // RepaintShapes, both of which give it.
    void shapesChanged(const std::vector<TMyShape*>& AChanged);
    // The bounds screen paints keep, in step with the drawing.
    std::unique_ptr<TKeptBounds> FKeptBoundsHeld;
    TKeptBounds& FKeptBounds;
    // Set while the window's own paint runs: it normalises the shapes it reaches and
    // keeps what it measured.
    bool FScreenPaint = false;
    std::unique_ptr<TImageCanvas> FMytmpBitmap;
    TMyShapeNo FWillDrawShapesNo;
    std::shared_ptr<const TTextMeasurer> FTextMeasurer;
    std::unique_ptr<TControlOverlays> FOverlaysHeld;
    TControlOverlays& FOverlays;
    std::unique_ptr<TWalkMarks> FWalkHeld;
    TWalkMarks& FWalk;
};

} // namespace tarvok