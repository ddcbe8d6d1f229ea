// The drawing control: one drawing's shapes, layers, selection, user data and settings,
// its page size and zoom, and its events. A plain class: a window shows it through a
// TControlHost, and shapes reach it through TShapeHost. This header is its contents page:
// the published properties are in mycad_props.h (TMyCADProps) and the events in
// mycad_events.h (TMyCADEvents), both inherited; each section below names the part of
// engine/control/ that does the work (store/, undo/, clipboard/, files/, paint/, mouse/,
// routing/, arrange/, print/, library/, dxf/, export/), where each operation's definition
// says what it does in full. The parts' own state sits in their classes, held at the end;
// their headers are included where their members are used.
#pragma once

#include "engine/control/cad_error.h"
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
    void SetZoom(double v);   // a zoom that is not a positive number is refused
    void SetCursor(TCursor v);
    int CurrentLayerId() const { return FCurrentLayerId; }
    void SetCurrentLayerId(int v);   // only an existing layer; clears the selection
    TActionTools ActionTool() const override;   // the action of the gesture that runs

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
    void SetPixelSize(int Width, int Height);
    void SizeToPage();   // whoever sets a custom page's sides calls it afterwards
    TPageStyle PageStyleFromSize(uint32_t Width, uint32_t Height) const;
    TPoint GetPointByMode(TPoint Apoint) const;
    TMyPoint GetMyPointByMode(TMyPoint Apoint) const;
    void CMMouseEnter();
    void CMMouseLeave();

    // ---- shape store (store/cad_shapes.cpp; the list and indexes: store/shape_store.h) ----
    // The store owns a shape from the moment it is given one; a refused shape is freed.
    bool AddShape(std::unique_ptr<TMyShape> AShape, bool UseOldLayerId, bool UseOldShapeId);
    bool PutShapeAt(int Index, std::unique_ptr<TMyShape> AShape, bool UseOldShapeId);
    // Room for that many more shapes in the list and its indexes, for an import that adds
    // them one by one: the indexes are not grown (and every entry moved) again and again.
    void ReserveShapes(size_t AMore) { FStore.Reserve(FStore.Shapes().size() + AMore); }
    // Such an import adds shapes of known ids and names: fetching where the next ones will
    // be filed while this one is made spares it waiting for memory.
    void PrefetchShapeSlots(int32_t AId, const QString& AName) const { FStore.Prefetch(AId, AName); }
    std::unique_ptr<TMyShape> CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner = nullptr);
    std::unique_ptr<TMyShape> CreateShapeByTool(TDrawTool ATool);
    TMyShape* CreateAddShapeByName(const QString& MyShapeName, const TMyShape* CloneSourceShape);
    int AddShapeByCode(TDrawTool ShapeStyle, const QString& TheName, const std::vector<TMyPoint>& ThePoints,
                       double TheAngle, const QString& OnlyForText);
    int AddShapeByCode2(TDrawTool ShapeStyle, const QString& TheName, TMyPoint yx, int bj, int zj1, int zj2,
                        double TheAngle, const QString& OnlyForText);
    int AddImageShapeByCode(const QString& TheName, TPoint LeftTop, const TBitmap24& ABitmap);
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
    // Why the last refused add, delete, new layer, symbol, print or preview failed: as a
    // code with its values for the caller's message, and as the engine's sentence.
    const TCadError& LastFailure() const { return FFailure; }
    QString LastError() const { return FFailure.Text(); }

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
    void FlipHoriz(TMyShape* AShape) override;
    void FlipVert(TMyShape* AShape) override;
    void SelectAllShapes();
    void SelectAllShapesByLayerId(int ALayerID);
    bool SelectShapeByCode(int ShapeId, bool RemovePrevSelectedShape);
    int SelectShapesByCode(const std::vector<int>& ShapeIds);
    void DeSelectedAllShapesByCode();
    bool areTheyBrother(const TMyShape* AShape, const TMyShape* BShape) const;

    // ---- arranging (arrange/arrange_align.cpp, arrange_spacing.cpp, arrange_transform.cpp) ----
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void AlignHorizontalCenter();
    void AlignVerticalCenter();
    void AverageWidth(const std::vector<TMyShape*>& shapeArray);
    void AverageHeight(const std::vector<TMyShape*>& shapeArray);
    void Rotate(TMyShape* AShape, float AAngle);
    void Move(TMyShape* AShape, float dx, float dy);
    float Tilt(TMyShape* operateShape, TMyPoint CenterPoint, TMyPoint FromPoint, TMyPoint ToPoint, bool Constrain);
    void LockUnLockforShapes(TMyShape* AShape, bool Value);
    void MoveShapeTree(TMyShape* AShape, double dx, double dy);
    void RotateShapeTree(TMyShape* AShape, TMyPoint Centre, double AAngle);

    // ---- resizing by handle (arrange/shape_resize.cpp) ----
    void SizeShape(TMyShape* AShape, int ASelectedHotId, TPoint AMovPt);
    void ResizeShapeByHot(TMyShape* AShape, TMyPoint From, TMyPoint To);
    void ScaleShapeTree(TMyShape* AShape, TMyPoint Anchor, TMyPoint OldCentre, TMyPoint NewCentre, double Fy,
                        double Fx);
    void ApplyResizeShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint Anchor) const;
    void DrawRotateOutlineTree(TCanvas& ACanvas, TMyShape* AShape, double AAngle, TMyPoint Centre);

    // ---- text entry (mouse/text_entry.h): who asks the user for the lines of a new text;
    //      none for a windowless control, which never asks. Not owned. ----
    void SetTextEntry(TTextEntry* AEntry) { FTextEntry = AEntry; }
    TTextEntry* TextEntry() const { return FTextEntry; }
    bool AskForText(QStringList& ALines);

    // ---- undo (undo/undo_take_back.cpp; steps: undo/undo_step.h, the list: undo/undo_list.h).
    //      Every editing operation records its step as a TUndoStep scope. ----
    void PushtoUndoRedoShapeList(const std::vector<TMyShape*>& AShapes, const QString& Action);
    int PopFromUndoRedoShapeList();
    void ClearAllUndoStuff();
    TUndoRecords UndoRedoShapes() const;   // every record, oldest first
    std::span<const TSavedShape> NewestUndoStep() const;
    int GetUndoStepsCount() const;

    // ---- z-order and grouping (arrange/arrange_order.cpp) ----
    void SwapShapes(TMyShape* A, TMyShape* B);
    TMyShape* NextTopLevelAbove(int AShapeNo) const;
    TMyShape* NextTopLevelBelow(int AShapeNo) const;
    void BringToFront(TMyShape* AShape, bool NeedSave);
    void BringToFrontByStep(TMyShape* AShape, bool NeedSave);
    void SendToBack(TMyShape* AShape, bool NeedSave);
    void SendToBackByStep(TMyShape* AShape, bool NeedSave);
    int GroupShapes(const std::vector<TMyShape*>& AShapes, bool NeedSave);
    int GroupWorkingShape();
    void UnGroupShape(TMyShape* AShape, bool NeedSaved);

    // ---- clipboard (clipboard/clipboard.cpp; the copies: clipboard/clipboard_copies.h) ----
    const TShapeList& MemShapes() const;
    int GetMemShapesCount() const;
    void Copy();
    void Cut();
    void Paste();
    void PasteFromMyCAD(const TMyCAD& AMyCAD);
    void CopyToClipBoardAsWmf();
    void SetSystemClipboard(TSystemClipboard* AClipboard);
    TSystemClipboard& SystemClipboard() const;

    // ---- drawing files (files/tvd_file.cpp; the format: files/tvd_format.h) ----
    bool IsVEXAFile(const QString& AFileName) const;
    bool LoadFromFile(const QString& AFileName);
    bool LoadFromStream(QIODevice& AStream);
    bool LoadFromStream(const QByteArray& AData);
    bool SaveToFile(const QString& AFileName);
    bool SaveToFileold(const QString& AFileName);
    bool SaveToStream(QIODevice& AStream);
    bool SaveToStream(QByteArray& AData);
    // Why the last load, save, export or block insertion failed, as a code with its values
    // (the place in the file among them); none after one that succeeded.
    const TFileError& FileFailure() const { return FFileFailure; }
    QString FileError() const { return FFileFailure.Text(); }   // the same as the engine's sentence
    // What the last load read whole but had to mend, one entry per kind; the load succeeded.
    const std::vector<TFileRepair>& FileWarnings() const { return FFileWarnings; }

    // ---- DXF export (dxf/dxf_export.cpp) ----
    bool SaveToDxf(const QString& AFileName);
    bool SaveToDxf1(const QString& AFileName);
    int DxfSkippedShapes() const { return FDxfSkippedShapes; }   // shapes the last export could not write

    // ---- picture export (export/picture_export.cpp) ----
    bool SaveToBmp(const QString& BmpFileName, bool saveBackColor);
    bool SaveToBmp(TBitmap24& Bmp, int NewWidth, int NewHeight, bool saveBackColor);
    bool SaveToJpg(const QString& JpgFileName, int Quality, bool saveBackColor);
    bool SaveToWmf(const QString& WmfFileName);
    QImage RenderPagePicture(bool saveBackColor);

    // ---- blocks and library symbols (library/blocks.cpp) ----
    bool AddBlockfromVEXAFile(const QString& AFileName, TBlockLayerMode AMode);
    bool AddBlockFromStream(QIODevice& AStream, TBlockLayerMode AMode);
    bool AddBlockFromBytes(const QByteArray& AData, TBlockLayerMode AMode);
    int AddUserDefineShapefromLib(TLibManager& ALib, const QString& ASymbolName, int CenterX, int CenterY,
                                  TMyCAD* AOwner = nullptr);

    // ---- painting (paint/control_paint.cpp, control_background.cpp; paint/paint_cache.h) ----
    bool Paint(QPainter& APainter, const TRect& AClip);
    void DrawOffscreen(const TRect& AClip);
    TImageCanvas* MytmpBitmap() const { return FMytmpBitmap.get(); }   // null before the first paint
    void FillBackground(TImageCanvas& ABitmap);
    void DrawBkBitmap(TImageCanvas& ABitmap, int dx, int dy, bool UseBitmapSize);
    void DrawBkBitmapSized(TCanvas& ACanvas, int dx, int dy, int W, int H);
    void DrawGrid(TCanvas& ABitmap, const TRect& AClip);
    void DrawAllShape(TCanvas& MyCanvas, const TRect& ARect);
    void DrawSelectionHots(TCanvas& ACanvas);
    void NormalizeShapesBeforePaint();
    TRect GetShapeTreePaintedBounds(const TMyShape& AShape, const TCanvas& ACanvas) const;
    const TMyShapeNo& WillDrawShapesNo() const override { return FWillDrawShapesNo; }
    const TPaintCache& PaintCache() const;
    bool IsMonochromePrinter() const override;
    void SetTextMeasurer(std::shared_ptr<const TTextMeasurer> AMeasurer);
    const std::shared_ptr<const TTextMeasurer>& TextMeasurer() const { return FTextMeasurer; }
    // The previews drawn between paints, which the host replays after every paint.
    TCanvas* ControlCanvas() override;
    TCanvas* HotLinkCanvas() override;
    TXorOverlay& Overlay();
    TXorOverlay& HotLinkOverlay();
    void ReplayOverlays(QPainter& APainter) const;
    void RepaintOverlay();
    TMyShape* HotLinkShape() const override { return mcHotLinkShape; }
    int HotLinkId() const override { return mcHotLinkId; }
    void SetHotLink(TMyShape* AShape, int AId) override;

    // ---- mouse editing (mouse/mouse_events.cpp, mouse_snap.cpp; one gesture class per action:
    //      mouse/gesture.h, mouse/gesture_table.cpp), in control pixels ----
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void KeyDown(int Key, TShiftState Shift);
    void ClosePolygon();
    void CancelDrawing();
    void SetCursorClipArea(const TRect& ARect, int DeCreaseX, int DeCreaseY, bool HideCursor);
    void ReleaseCursorClipArea();
    TMyShape* DrawingShape() const;   // not in the drawing until complete
    bool IsMouseDown() const;
    bool SnapPoint(int& X, int& Y);
    void SnapDraggedRect(const TRect& ARect, int& X, int& Y);
    void ApplyShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint Anchor) const;
    void ApplyDragMode(TPoint Anchor, TPoint& APoint) const;
    bool HitTestShapeTree(TMyShape* AShape, TPoint APoint);
    bool IsShapeInRect(TPoint P1, TPoint P2, TMyShape* AShape) const;

    // ---- connectors (routing/connector_routing.cpp, connector_attach.cpp, connector_split.cpp) ----
    void RouteLinkLine(TCanvas* ACanvas, TMyLinkLine& ALine, TMyShape* StartShape, TMyPoint StartPoint,
                       TMyShape* EndShape, TMyPoint EndPoint, Tdirections RouteType) override;
    // Call once after an edit moved shapes, after every shape has moved; the caller repaints.
    void RerouteLinkLines(TMyShape* AShape);
    void RerouteLinkLines(const std::vector<TMyShape*>& AShapes, const std::vector<TMyShape*>& Keep = {});
    std::vector<TMyLinkLine*> GetAttachedLinkLines(const std::vector<TMyShape*>& AShapes) const;
    // Returns the lines it routed anew.
    std::vector<TMyLinkLine*> RerouteEndsOffTheirLinks(const std::vector<TMyLinkLine*>& ALines);
    void AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint APoint) override;
    bool FindLinkPointAtPoint(TPoint APoint, int& AShapeNo, int& ALinkPtId);
    bool SplitLinkLineByJunction(TMyLinkLine& N, TMyPoint P, int ASegment, TMyLinkLine& H);
    bool SplitLinkLineAtShape(TMyPoint P, TMyLinkLine& ALine, TMyShape& AJunction, int Segment) override;
    int CreateLink(const QString& ALinkShapeName, TMyShape* SrcShape, int SrcLinkPtId, TMyShape* DestShape,
                   int DestLinkPtId);
    int IsLinked(const TMyShape* AShape, const TMyShape* BShape) const;

    // ---- line merging (routing/line_merge.cpp) ----
    bool FindLineEndAtPoint(TPoint APoint, int& AShapeId, int& APointNo);
    int MergeNewLine(TMyLine& ALine);
    void ResetHotLink();

    // ---- printing and print preview (print/page_print.cpp, print/page_preview.cpp) ----
    // Layer ids; an empty filter takes every layer. A shape takes part when it is visible,
    // has no parent and its layer is listed; listed twice, twice.
    using TLayerFilter = std::vector<int32_t>;
    bool Print(const TLayerFilter& ALayerIds, double UserScale, TPrinterDevice& APrinter);
    bool PrintSelectedShapes(double UserScale, TPrinterDevice& APrinter);
    bool PrintPreview(const TLayerFilter& ALayerIds, double ScaleforPreview, QImage& ABitmap);
    bool PrintPreviewLowMem(const TLayerFilter& ALayerIds, double ScaleforPreview, int MaxHeight, int MaxWidth,
                            QImage& ABitmap);
    bool PreviewSelectedShapes(QImage& ABitmap, double ScaleforPreview);
    struct TPreviewSize {
        int Width = 0;
        int Height = 0;
        double Scale = 0;   // the scale the page is drawn at
    };
    TPreviewSize PreviewBitmapSize(double ScaleforPreview) const;
    // The background picture's tiles on a sheet, columns and rows from 0.
    struct TTileGrid {
        int TileWidth = 0;
        int TileHeight = 0;
        int Columns = 0;
        int Rows = 0;
    };
    TTileGrid PaperTileGrid(int W, int H, double s) const;
    TLayerFilter VisibleLayerFilter() const;

    // ---- repaint (mycad.cpp, paint/control_paint.cpp) ----
    // After a change of any shape that no one named: every shape is tidied and measured
    // again. A command that knows what it changed names it to RepaintShapes instead.
    void Repaint() override;
    void Invalidate() { Repaint(); }
    // After a change of the view alone (zoom, grid, scroll, selection, tool): what was
    // measured of the shapes, and the picture of the view where its key still holds, is kept.
    void RepaintView();
    // After a change of what lies under the shapes (background colour or picture): the
    // kept picture of the view is painted again, what was measured of the shapes is kept.
    void RepaintBackground();
    void RepaintShapes(const std::vector<TMyShape*>& AChanged);
    // Measures the symbols routing walks round, if they are not measured for the drawing as
    // it stands: the host calls it once the window is idle, so that the first route after
    // an open or a whole repaint does not pay for it. True when something was measured.
    bool MeasureRouteSymbols();

    // TShapeHost
    void ShapeRenamed(TMyShape& AShape, const QString& OldName) override;
    void ShapeChanged(const TMyShape& AShape) override;

private:
    friend QStringList CheckInvariants(const TMyCAD& ACad);
    friend class TDrawingFile;
    friend class TGesture;
    friend class TPageRun;
    friend class TUndoStep;
    friend class TUndoTakeBack;

    // ---- store, page and arranging internals (store/, page.cpp, arrange/) ----
    bool isStored(const TMyShape& s) const { return FStore.Holds(s); }
    void freeIdRun(int32_t ACount);
    int addSelectedByCode(std::unique_ptr<TMyShape> AShape);
    bool storeShape(int Index, std::unique_ptr<TMyShape>& AShape, bool JoinCurrentLayer, bool UseOldShapeId);
    void forgetPointersTo(const TMyShape* s);
    bool checkLayerForAdd();
    void removeMarked(const std::vector<char>& remove, TShapeList* ARemoved = nullptr);
    bool markForDelete(int AShapeId, std::vector<char>& remove, int& marked);
    bool storeBusy();
    void applyOrder(const std::vector<int32_t>& newNo);
    std::vector<int32_t> insertShapesAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems);
    void moveInZOrder(TMyShape* AShape, int target);
    void setPixelSizeInternal(int Width, int Height);
    void setPixelWidth(int Width);
    void setPixelHeight(int Height);
    int mmToPixels(uint32_t mm) const;
    uint32_t pixelsToMm(int pixels) const;
    void flipTree(TMyShape* AShape, bool horizontal);
    void alignSelection(bool horizontal, int edge);
    // The one notice of shapes whose points changed: what is kept beside the drawing follows.
    void shapesChanged(const std::vector<TMyShape*>& AChanged);
    // Draws again the part of the kept picture a delete or its undo left stale, when the
    // paint of AClip covers it.
    void patchKeptView(const TRect& AClip);

    // ---- clipboard, blocks and files internals (clipboard/, library/blocks.cpp, files/, dxf/) ----
    std::unique_ptr<TMyShape> clipboardCopy(const TMyShape& Source) const;
    std::unique_ptr<TMyShape> clipboardAdopt(std::unique_ptr<TMyShape> Source) const;
    bool insertBlock(const TMyCAD& ABlock, TBlockLayerMode AMode);
    bool fileFailed(TFileError AError);
    bool saveDxf(const QString& AFileName, bool TextOutlines);

    // ---- mouse internals (mouse/) ----
    void ShowXYAt(int X, int Y);
    void setLineEndHighlight(TMyShape* ALine, int APointNo);
    bool finishLinkLineByMouse(TMyLinkLine& ALine, TPoint ReleasePoint);
    void endPress();
    TMyPoint handlePointInZoom(const TMyShape* AShape) const;

    // ---- state. Each part's state is held through a pointer, so this header names its
    //      class only; the parts' code reaches it through the reference beside the pointer.
    std::unique_ptr<TKeptRouteSymbols> FRouteSymbolsHeld;   // routing/: the symbols routes walk round
    TKeptRouteSymbols& FRouteSymbols;
    std::unique_ptr<TUndoList> FUndoListHeld;   // undo/
    TUndoList& FUndoList;
    std::unique_ptr<TClipboardCopies> FClipboardHeld;   // clipboard/
    TClipboardCopies& FClipboard;
    TTextEntry* FTextEntry = nullptr;

    TControlHost* FHost = nullptr;
    TShapeStore FStore;
    std::vector<LayerRec> FMyLayers;
    int32_t FNextLayerId = 0;
    int32_t FCurrentLayerId = -1;
    TCadError FFailure;
    TFileError FFileFailure;
    std::vector<TFileRepair> FFileWarnings;
    int FDxfSkippedShapes = 0;

    std::unique_ptr<TGestureSet> FGesturesHeld;   // mouse/
    TGestureSet& FGestures;
    std::unique_ptr<TMouseState> FMouseHeld;
    TMouseState& FMouse;
    // The shape an operation works on, and the highlighted link point.
    TMyShape* WorkingShape = nullptr;
    int mcHotLinkId = -1;
    TMyShape* mcHotLinkShape = nullptr;
    // Set while the control sizes itself, so that its own resize is not taken for the window's.
    bool Processing = false;
    int FWidth = 0;
    int FHeight = 0;

    // The printer of the print run under way (print/page_run.h); its colour mode decides
    // monochrome painting.
    const TPrinterDevice* FPrinting = nullptr;

    std::unique_ptr<TKeptBounds> FKeptBoundsHeld;   // paint/: the bounds screen paints keep
    TKeptBounds& FKeptBounds;
    // Set while the window's own paint runs: it normalises the shapes it reaches and keeps
    // what it measured.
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
