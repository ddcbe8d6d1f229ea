// "Numeruj symbole": the selected symbols get consecutive designations through the
// numbering dialog. For numbering around a centre the dialog steps aside while the user
// picks the centre or the first symbol in the drawing window, then comes back.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/app_cursors.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/numbers_dlg.h"
#include "app/panels/numbers_format.h"
#include "app/panels/numbers_order.h"
#include "engine/control/mycad.h"
#include "util/field_pairs.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace tarvok {

namespace {

constexpr int kCentreCursor = 1009;
constexpr int kFirstSymbolCursor = 1004;
// How often the wait looks at the pick flags the drawing window clears.
constexpr int kPickPollMs = 20;

// The one list that pairs dialog options with settings, used for copying in both directions. An
// option left out here would be neither loaded nor stored.
constexpr auto kNumbersFields = [](auto& o, auto& s, auto&& f) {
    f(o.Method, s.NumbersMethod);
    f(o.Direction, s.NumbersDirection);
    f(o.Prefix, s.NumbersPrefix);
    f(o.Sufix, s.NumbersSufix);
    f(o.Start, s.NumbersStart);
    f(o.Step, s.NumbersStep);
    f(o.Places, s.NumbersPlaces);
    f(o.LeadingZeros, s.NumbersLeadingZeros);
    f(o.Empty, s.NumbersEmpty);
};

TNumbersOptions OptionsOf(const TSettings& s)
{
    TNumbersOptions o;
    CopyPairsToFirst(kNumbersFields, o, s);
    return o;
}

void StoreOptions(TSettings& s, const TNumbersOptions& o) { CopyPairsToSecond(kNumbersFields, o, s); }

void SelectListed(TMyCAD& cad, const TRefSymbolList& symbols)
{
    cad.ClearWorkingShapes();
    // Shapes are looked up again by id, so a listed symbol that is no longer in the drawing is
    // skipped.
    for (const RefSymbol& r : symbols)
        if (TMyShape* s = cad.GetShapeByID(r.ShapeId))
            cad.AddWorkingShape(s);
    cad.RepaintView();
}

} // namespace

void TMainForm::BindNumberingActions()
{
    BindAction(cmd::NumbersAction, [this] { NumbersActionExecute(); });
}

TNumbersDlg* TMainForm::NumbersDlg()
{
    if (!FNumbersDlg)
        FNumbersDlg = new TNumbersDlg(this);
    return FNumbersDlg;
}

// Waits in a nested event loop until the drawing window clears the flag. True means only that the
// window still exists: a pick given up also returns true, and the caller recognises it by the
// empty picked value.
bool TMainForm::WaitForPick(TMDICADChild& window, bool& flag, int cursor)
{
    QPointer<TMDICADChild> child = &window;
    PickingChild = child;
    flag = true;
    UpdateActions();
    QApplication::setOverrideCursor(AppCursor(cursor));
    child->TarvokCAD->setFocus();

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPickPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!flag || !child)
            loop.quit();
    });
    // The window closing or the editor quitting ends the wait at once.
    QObject::connect(child, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    poll.start();
    if (flag && child)
        loop.exec();

    // The wait can also end because the program quits, with the flag still set.
    flag = false;
    PickingChild = nullptr;
    QApplication::restoreOverrideCursor();
    UpdateActions();
    RefreshPropPanels();
    return bool(child);
}

void TMainForm::NumbersActionExecute()
{
    QPointer<TMDICADChild> child = ActiveCADChild();
    // The wait for a pick keeps handling events, so the command could otherwise be started a
    // second time inside it.
    if (!child || Picking())
        return;
    TNumbersDlg* dlg = NumbersDlg();
    dlg->SetOptions(OptionsOf(*Settings));
    // The dialog outlives this call; the captured QPointer gives null once the window has closed.
    dlg->Drawing = [child]() -> TMyCAD* { return child ? &child->Cad() : nullptr; };

    TNumberingList list = ListSymbolsForNumbering(child->Cad(), Settings->NumbersEmpty);
    dlg->Symbols = std::move(list.Symbols);
    if (list.FirstSymbolId != 0)
        dlg->FirstSymbolId = list.FirstSymbolId;
    SymbolsCentre = list.BoxCentre;
    dlg->Centre = SymbolsCentre;

    int result = 0;
    // Each turn applies the last pick, shows the dialog and, if it asks for a pick, waits for it
    // and goes round again. On the first turn result is 0, so nothing is applied.
    for (;;) {
        // A centre pick that was given up falls back to the middle of the symbols' box.
        if (result == TNumbersDlg::kPickCentre)
            dlg->Centre = PickedCentre ? *PickedCentre : SymbolsCentre;
        else if (result == TNumbersDlg::kPickFirstSymbol && PickedSymbol)
            dlg->FirstSymbolId = *PickedSymbol;
        for (const RefSymbol& r : dlg->Symbols)
            if (r.ShapeId == dlg->FirstSymbolId)
                dlg->StartAngle = AngleAroundCentre(dlg->Centre.X, dlg->Centre.Y, float(r.X), float(r.Y));
        // Comes after the loop above, because the keys depend on the start angle of the first
        // symbol.
        SetAngleKeys(dlg->Symbols, dlg->Centre, dlg->StartAngle);
        // The listed symbols stay highlighted behind the dialog.
        SelectListed(child->Cad(), dlg->Symbols);

        result = dlg->exec();
        // The window can close while the dialog is open, so this is tested before the drawing is
        // touched.
        if (!child)
            break;
        child->Cad().DeSelectedAllShapesByCode();
        if (result == TNumbersDlg::kPickCentre) {
            // Emptied before the wait, so an earlier pick is not taken for the new one.
            PickedCentre.reset();
            if (!WaitForPick(*child, PickingCentre, kCentreCursor))
                break;
        } else if (result == TNumbersDlg::kPickFirstSymbol) {
            PickedSymbol.reset();
            if (!WaitForPick(*child, PickingFirstSymbol, kFirstSymbolCursor))
                break;
        } else {
            break;
        }
    }
    dlg->Drawing = nullptr;
    PickedCentre.reset();
    PickedSymbol.reset();
    if (!child) {
        dlg->Symbols.clear();
        return;
    }
    // 1 is QDialog's accepted result; after a cancel the settings keep their old values.
    if (result == 1) {
        StoreOptions(*Settings, dlg->Options());
        child->Modified = true;
    }
    SelectListed(child->Cad(), dlg->Symbols);
    dlg->Symbols.clear();
    RefreshPropPanels();
}

} // namespace tarvok
