// A drawing window: an MDI child of the main window with one drawing control, rulers along
// the top and the left and two scroll bars. Scrolling moves the whole control inside the
// middle panel; the rulers follow. The window keeps its drawing's state (changed, file
// name, symbol mode), the title block texts, the pan state and its own user data.
#pragma once

#include "app/frame/title_block.h"
#include "engine/control/widgets/cad_widget.h"
#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"
#include "engine/shapes/user_data.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QMenu;
class QMimeData;
class QScrollBar;

namespace tarvok {

class TLibManager;
class TLibSymbolList;
class TDrawingWindowHost;
class TMyShape;
class TRuler;
struct TLibSymbolRef;

class TMDICADChild : public QWidget {
    Q_OBJECT
public:
    // The main window gives the settings and the commands; without one (a bare window in a
    // test) the design values stand and commands are skipped.
    // The window asks the main window only through AHost (none: a window on its own).
    explicit TMDICADChild(TDrawingWindowHost* AHost, QWidget* parent = nullptr);
    ~TMDICADChild() override;

    TMyCAD& Cad() { return TarvokCAD->Cad(); }
    const TMyCAD& Cad() const { return TarvokCAD->Cad(); }

    // ---- state ----
    bool Modified = false;
    bool HasFileName = false;
    bool SymbolMode = false;
    bool PageTable = true;
    bool PageFrame = true;
    int SymbolSizeKind = 1;
    QString SymbolLibFile;
    QString FileName; // also the caption
    std::array<int, 2> PrinterOffsetX{0, 0}; // left, right; millimetres
    std::array<int, 2> PrinterOffsetY{0, 0}; // top, bottom
    TTitleBlockTexts TableTexts;
    static constexpr uint8_t kNoTool = 255;
    uint8_t SavedTool = kNoTool;
    bool Panning = false;
    bool MiddlePanning = false;
    bool InsertingSymbol = false;
    TPoint PanStart{0, 0};
    QStringList NextNumbers; // "stem=next number" of symbols inserted here
    TUserData DrawingData;
    int LastProtID = -1, LastMeasID = -1;
    bool Ready = false;

    // ---- components ----
    QWidget* RulerXPanel = nullptr;
    QLabel* Panel1 = nullptr;
    TRuler* frxRulerX = nullptr;
    TRuler* frxRulerY = nullptr;
    QWidget* MainPanel = nullptr;
    QWidget* ViewPanel = nullptr; // the part of MainPanel the control moves in
    TCadWidget* TarvokCAD = nullptr;
    QScrollBar* HorizScrollBar = nullptr;
    QScrollBar* VertScrollBar = nullptr;
    QMenu* PopupMenu1 = nullptr;

    void SetFileName(const QString& name);

    // ---- view ----
    // keep: stay at the same relative place (after a zoom change); otherwise the positions
    // v and h are taken as they are.
    void AdjustScrollBars(bool keep, double v = 0, double h = 0);
    void FormResize() { AdjustScrollBars(true); }
    void CenterScrollBars();
    void HorizScrollBarScroll(int position);
    void VertScrollBarScroll(int position);
    static int ZoomIndexOf(double zoom); // -1 for a zoom that is not a number
    // True when the wheel was over the drawing area and was used.
    bool FormMouseWheel(int delta, QPoint globalPos);

    // ---- form events ----
    void FormCreate();
    void FormActivate();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    bool FormCloseQuery();
    // Set once the user let this window go as the editor exits: closing it then asks no more.
    bool CloseAnswered = false;

    // ---- the control's events (control pixels) ----
    void TarvokCADMouseDown(Qt::MouseButton button, int X, int Y);
    void TarvokCADMouseMove(int X, int Y);
    void TarvokCADMouseUp(Qt::MouseButton button);
    void TarvokCADClick();
    void TarvokCADDblClick(Qt::KeyboardModifiers shift);
    void TarvokCADShapeSelected(TMyShape* last, TMyShape* selected);
    void TarvokCADActionToolToSelecting();
    // Whether the numbering command's picks are this window's to deliver.
    bool PicksHere() const;
    // A new shape: named in Polish, a drawn picture frame asks for its picture once the
    // drawing gesture has ended, an empty new text reads "Tekst".
    void TarvokCADShapeAdded(TMyShape* S, int count);

    // ---- library symbols (mdi_cad_child_insert.cpp; control pixels) ----
    // True for a symbol dragged out of a library panel.
    bool TarvokCADDragOver(const QMimeData* mime) const;
    // Inserts the symbol selected in the list at X, Y with the checked size factor; true
    // when a symbol was inserted (and is the selection).
    bool TarvokCADDragDrop(TLibSymbolList* source, int X, int Y);
    // Inserts the dragged symbol; a library closed or changed since the drag is reported.
    // True when a symbol was inserted.
    bool DropLibSymbol(const TLibSymbolRef& ref, int X, int Y);
    // Places one library entry: designation and number, line width, size factor, caption
    // place. The new symbol's id, or -1 (reported) when it could not be inserted.
    int InsertLibSymbolAt(TLibManager& lib, const QString& entryName, int X, int Y, double factor);
    void AssignSymbolCaption(TMyShape& symbol);

    // ---- title block ----
    void ReadTitleBlockTexts();
    void BringTitleBlockToFront();
    void BuildTitleBlock();
    int PageUnitsToPixels(double length) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildPopupMenu();
    void WireControlEvents();
    void Refresh(); // the main window's panels, unless its wizard runs
    void RunMain(const char* action);
    void AskForPicture(int shapeId);
    void ApplyInsertedLineWidth(TMyShape& symbol);
    // The drop's closing steps: repaint, the select tool, the panels.
    void AfterLibDrop();

    TDrawingWindowHost* FMain = nullptr;
    bool FPressed = false;
    bool FDrawingByMouse = false; // between a press and its release with a drawing tool
    QPoint FPressAt;
};

} // namespace tarvok
