// The edit commands of the active drawing window: cut, copy, paste, duplicate, select all,
// delete and undo. Cut and copy also fill the clipboard every window shares, so shapes
// copied in one drawing paste into another, also after the first one closed. The system
// clipboard only ever receives pictures; a paste never reads it.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/shared_clipboard.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tarvok {

namespace {

// While the text box of the properties panel has the keyboard focus, the edit commands
// work on its text: true when it had the focus and took the command.
template <typename Fn>
bool OnFocusedTextMemo(Fn fn)
{
    QWidget* memo = QApplication::focusWidget();
    if (!memo || memo->objectName() != QLatin1String("TextMemo"))
        return false;
    if (auto* e = qobject_cast<QPlainTextEdit*>(memo))
        fn(*e);
    else if (auto* t = qobject_cast<QTextEdit*>(memo))
        fn(*t);
    else if (auto* l = qobject_cast<QLineEdit*>(memo))
        fn(*l);
    else
        return false;
    return true;
}

// Why the drawing refuses to delete the selection, in the user's words.
QString DeleteRefusal(const TMyCAD& cad)
{
    for (const TMyShape* s : cad.WorkingShapes)
        if (s->Locked())
            return QStringLiteral("Nie można usunąć zaznaczonych obiektów: wśród nich są obiekty zablokowane "
                                  "(na przykład tabelka rysunku). Odznacz je i spróbuj ponownie.");
    return QStringLiteral("Nie można teraz usunąć zaznaczonych obiektów: rysunek jest w trakcie zmiany.");
}

} // namespace

void TMainForm::BindEditActions()
{
    BindAction(cmd::EditCut1, [this] { EditCut1Execute(); });
    BindAction(cmd::EditCopy1, [this] { EditCopy1Execute(); });
    BindAction(cmd::EditPaste1, [this] { EditPaste1Execute(); });
    BindAction(cmd::EditDuplicate, [this] { EditDuplicateExecute(); });
    BindAction(cmd::EditSelectAll, [this] { EditSelectAllExecute(); });
    BindAction(cmd::EditDelete, [this] { EditDeleteExecute(); });
    BindAction(cmd::EditUndo, [this] { EditUndoExecute(); });
    CommandStateSources.SharedClipboardExists = [this] { return ClipboardCAD != nullptr; };
}

void TMainForm::RenewClipboardCAD(const TMyCAD& source)
{
    // The old clipboard goes first: two copies of a large selection need not coexist.
    ClipboardCAD.reset();
    ClipboardCAD = NewClipboardCAD(source);
}

TMDICADChild* TMainForm::CopySelection(bool withMetafile)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || child->Cad().WorkingShapes.empty())
        return nullptr;
    TMyCAD& cad = child->Cad();
    cad.Copy();
    if (withMetafile)
        cad.CopyToClipBoardAsWmf();
    RenewClipboardCAD(cad);
    return child;
}

void TMainForm::EditCut1Execute()
{
    if (OnFocusedTextMemo([](auto& e) { e.cut(); }))
        return;
    TMDICADChild* child = CopySelection(false);
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    const int before = cad.GetShapesCount();
    const QString refusal = DeleteRefusal(cad);
    cad.Cut();
    if (cad.GetShapesCount() == before) {
        // The shapes are on the clipboard, but the drawing is as it was.
        CurrentPrompter().Inform(this, ApplicationTitle(), refusal);
        return;
    }
    child->Modified = true;
    RefreshPropPanels();
}

void TMainForm::EditCopy1Execute()
{
    if (OnFocusedTextMemo([](auto& e) { e.copy(); }))
        return;
    if (CopySelection(true))
        RefreshPropPanels();
}

void TMainForm::EditPaste1Execute()
{
    if (OnFocusedTextMemo([](auto& e) { e.paste(); }))
        return;
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    if (!ClipboardCAD && cad.GetMemShapesCount() == 0)
        return;
    if (cad.GetLayersCount() == 0) {
        CurrentPrompter().Inform(this, ApplicationTitle(),
                                 QStringLiteral("Nie można wkleić obiektów: rysunek nie ma żadnej warstwy. "
                                                "Dodaj warstwę i spróbuj ponownie."));
        return;
    }
    if (PasteIntoDrawing(cad, ClipboardCAD.get()) > 0)
        child->Modified = true;
    RefreshPropPanels();
}

void TMainForm::EditDuplicateExecute()
{
    EditCopy1Execute();
    EditPaste1Execute();
}

void TMainForm::EditSelectAllExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    cad.SelectAllShapesByLayerId(cad.CurrentLayerId());
    cad.RepaintView();
    RefreshPropPanels();
}

void TMainForm::EditDeleteExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    if (cad.GetSelectedShapesCount() == 0)
        return;
    const QString refusal = DeleteRefusal(cad);
    if (!cad.DeleteSelectedShapes()) {
        CurrentPrompter().Inform(this, ApplicationTitle(), refusal);
        return;
    }
    child->Modified = true;
    RefreshPropPanels();
}

void TMainForm::EditUndoExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    child->Cad().PopFromUndoRedoShapeList();
    child->Modified = true;
    RefreshPropPanels();
}

} // namespace tarvok
