// What the drawing window adds to new content: library symbols dropped or double-clicked
// in from the library panel, and shapes the user has just drawn (their Polish names, the
// picture of a new picture frame, the default text of an empty text).
#include "app/frame/mdi_cad_child.h"
#include "app/frame/command_names.h"
#include "app/frame/lib_error_text.h"
#include "app/frame/picture_error_text.h"
#include "engine/control/mycad.h"

#include "app/frame/app_title.h"
#include "app/frame/drawing_window_host.h"
#include "app/frame/settings.h"
#include "app/frame/pdf_doc.h"
#include "app/panels/libpanel.h"
#include "app/panels/symbol_insert_rules.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/undo/undo.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/picture_loader.h"
#include "platform/gdi/rounding.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

namespace tarvok {

namespace {

// True when the newest undo step is exactly the adding of that one shape.
bool NewestStepAddsOnly(const TMyCAD& cad, int shapeId)
{
    const std::span<const TSavedShape> step = cad.NewestUndoStep();
    if (step.size() != 1)
        return false;
    const TSavedShape& only = step.front();
    return only.SavedAction == TUndoAction::Add && only.SavedShapeId == shapeId;
}

} // namespace

bool TMDICADChild::TarvokCADDragOver(const QMimeData* mime) const
{
    return ReadLibSymbolMime(mime).has_value();
}

bool TMDICADChild::TarvokCADDragDrop(TLibSymbolList* source, int X, int Y)
{
    if (!source || !FMain)
        return false;
    FMain->SymbolListUsed(source);
    const int entry = source->SelectedEntry();
    if (entry < 0)
        return false;
    return DropLibSymbol({source->LibFileName, entry, source->SelectedName()}, X, Y);
}

bool TMDICADChild::DropLibSymbol(const TLibSymbolRef& ref, int X, int Y)
{
    if (!FMain)
        return false;
    TLibManager* lib = FMain->LibraryOfFile(ref.LibFileName);
    // The entry is taken by its place; a library changed since the drag began no longer
    // holds it there under that name.
    if (!lib || lib->GetCmbShapesNameByID(ref.Entry) != ref.Name) {
        CurrentPrompter().Inform(this, ApplicationTitle(),
                                 QStringLiteral("Symbol \"%1\" nie jest już dostępny w bibliotece.").arg(ref.Name));
        return false;
    }
    const bool inserted = InsertLibSymbolAt(*lib, ref.Name, X, Y, FMain->SymbolSizeFactor()) >= 0;
    AfterLibDrop();
    return inserted;
}

void TMDICADChild::AfterLibDrop()
{
    // The insert named its symbol to the control.
    Cad().RepaintView();
    RunMain(cmd::DrawSelectAction);
    Refresh();
}

int TMDICADChild::InsertLibSymbolAt(TLibManager& lib, const QString& entryName, int X, int Y, double factor)
{
    InsertingSymbol = true;
    TMyCAD& cad = Cad();
    const int id = cad.AddUserDefineShapefromLib(lib, entryName, X, Y, &cad);
    // Only the symbol just inserted is worked on: after a failure the old selection stays
    // as it was.
    TMyShape* S = id >= 0 ? cad.GetShapeByID(id) : nullptr;
    if (!S) {
        InsertingSymbol = false;
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można wstawić symbolu \"%1\".\n%2").arg(entryName, PolishLibError(lib.LastFailure())));
        return -1;
    }
    AssignSymbolCaption(*S);
    ApplyInsertedLineWidth(*S);
    if (S->ThePoints.size() > 2 && factor != 1.0)
        cad.SizeShape(S, 0, SymbolSizeTarget(S->GetPointInZoom(0), S->GetPointInZoom(2), factor));
    if (FMain) {
        const TSettings& settings = *FMain->WindowSettings();
        S->TextOutPoint = SymbolCaptionPlace(S->GetLeftTop(), S->GetRightBottom(), settings.TextLocation,
                                             settings.TextOffset);
        S->SetCaptionShow(settings.SymbolCaptionShow);
    }
    InsertingSymbol = false;
    Modified = true;
    cad.RepaintShapes({S});
    return id;
}

void TMDICADChild::ApplyInsertedLineWidth(TMyShape& symbol)
{
    // The pen width of the library bar's line-width box; every other pen and brush value kept.
    if (FMain)
        FMain->StyleNewSymbol(Cad(), symbol);
}

void TMDICADChild::AssignSymbolCaption(TMyShape& symbol)
{
    if (SymbolMode)
        return;
    AssignSymbolCaptionTo(symbol, NextNumbers, FMain && FMain->WindowSettings()->SymbolNumbering);
}

void TMDICADChild::TarvokCADShapeAdded(TMyShape* S, int)
{
    if (S) {
        QString name = S->Name();
        S->SetName(name.replace(QStringLiteral("Shape"), QStringLiteral("Obiekt")));
        // Only a frame the user has just drawn asks; pasted pictures, pictures that come
        // with a symbol and those made in code do not. The question waits until the
        // drawing gesture is over, as the control still works on the new shape.
        if (S->ClassName() == QLatin1String("TMyImage") && !InsertingSymbol && FDrawingByMouse) {
            const int id = S->ShapeId;
            QTimer::singleShot(0, this, [this, id] { AskForPicture(id); });
        }
        if (S->ClassName() == QLatin1String("TMyText")) {
            auto* text = static_cast<TMyText*>(S);
            if (text->Lines().join(QString()).isEmpty())
                text->SetLines({QStringLiteral("Tekst")});
        }
        Modified = true;
        TarvokCADShapeSelected(nullptr, S);
    }
    setFocus();
}

void TMDICADChild::AskForPicture(int shapeId)
{
    TMyCAD& cad = Cad();
    TMyShape* S = cad.GetShapeByID(shapeId);
    if (!S || S->ClassName() != QLatin1String("TMyImage") || S->ThePoints.size() < 3)
        return;
    const TMyPoint p0 = S->GetPointInZoom(0);
    const TMyPoint p2 = S->GetPointInZoom(2);
    TFileQuestion q;
    q.Filters = {QStringLiteral("Plik jpg (*.jpg)"), QStringLiteral("Bitmapa (*.bmp)"), QStringLiteral("Plik pdf (*.pdf)"),
                 QStringLiteral("Wszystkie obsługiwane formaty (*.jpg *.jpeg *.bmp *.png *.pdf)")};
    q.FilterIndex = 3;
    if (FMain)
        q.Folder = FMain->DialogFolder();
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    S = cad.GetShapeByID(shapeId);
    if (!S)
        return;
    if (!answer.Accepted || answer.Path.isEmpty()) {
        // The empty frame goes as if it had never been drawn: no step is left to undo.
        if (NewestStepAddsOnly(cad, shapeId))
            cad.PopFromUndoRedoShapeList();
        else
            cad.DeleteShapeById(shapeId, false);
        // The store followed the frame it took away.
        cad.RepaintView();
        Refresh();
        return;
    }
    TPictureResult picture;
    if (QFileInfo(answer.Path).suffix() == QLatin1String("pdf")) {
        TPdfDoc pdf;
        const QString jpeg = pdf.GetPageAsJpeg(answer.Path, this);
        if (!pdf.Error.isEmpty())
            CurrentPrompter().ShowError(this, ApplicationTitle(), pdf.Error);
        // No page made: the frame stays empty.
        if (jpeg.isEmpty())
            return;
        picture = LoadPictureAsBitmap(jpeg);
        QFile::remove(jpeg);
        S = cad.GetShapeByID(shapeId);
        if (!S)
            return;
    } else {
        picture = LoadPictureAsBitmap(answer.Path);
    }
    if (!picture.Ok || picture.Bitmap.Image().isNull()) {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można wczytać obrazu z pliku %1.\n%2")
                                        .arg(answer.Path, PolishPictureError(picture.Fault)));
        return;
    }
    cad.SetMyImage(shapeId, &picture.Bitmap);
    S = cad.GetShapeByID(shapeId);
    if (!S || S->ThePoints.size() < 3)
        return;
    // Keeps the drawn width and follows the picture's proportions.
    const TMyPoint q2 = S->GetPointInZoom(2);
    const double drawn = double(p2.X) - p0.X;
    const double e = drawn == 0 ? 0 : (double(q2.X) - p0.X) / drawn;
    const double y = e == 0 ? q2.Y : p0.Y + (double(q2.Y) - p0.Y) / e;
    cad.SizeShape(S, 2, TPoint{Round(p2.X), Round(y)});
    Modified = true;
    cad.RepaintShapes({S});
    Refresh();
}

} // namespace tarvok
