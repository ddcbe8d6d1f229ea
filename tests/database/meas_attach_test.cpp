// Linking symbols of a drawing to protocol lines through the main window: the walk over the
// selected symbols (scripted and through the real dialogs), and the links kept in the file.
#include "protocol_db_fixture.h"

#include "common/shown_main_form.h"

#include "app/database/database_module.h"
#include "app/database/select_meas_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/settings.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

using namespace tarvok;
using namespace tarvok::testing;

// Checks that linking writes a protocol line's ids and texts into a symbol, moves the last used
// ids on and survives saving and undo. The fixture opens a drawing in the main window and connects
// its data module to the sample; a test adds symbols, selects them and triggers MeasAddAction,
// which walks over the selection. One test puts a callback in place of the dialog, the other
// clicks the real one from a timer. Results are read from the symbols' keys, the window, the
// settings and a reopened file.
#define EXPECT_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

namespace {

struct TAttachFixture {
    TAttachFixture()
    {
        // Installed before anything else, so that errors from the steps below are collected and
        // can be printed if the connection fails.
        SetCurrentPrompter(&Prompter);
        EXPECT_TRUE(Db.Prepare().isEmpty());
        Form = ShownMainForm(Dir);
        Form->OpenDrawingChild(QString(), false);
        Child = Form->ActiveCADChild();
        TTarvokData& data = *Form->Database->Data;
        data.ShowWaitForm = false;
        EXPECT_TRUE(data.OpenDatabaseConnection(0, Db.Target.Target, {}, {}, {}) && data.OpenProtocolList())
            << Prompter.Errors.join('\n').toStdString();
    }
    // The members are destroyed after this body, so the global pointer is dropped while Prompter
    // still exists.
    ~TAttachFixture() { SetCurrentPrompter(nullptr); }

    TMyCAD& Cad() { return Child->Cad(); }
    // Dividing by the zoom keeps the symbol 40 by 40 in zoomed units. At zoom 2, x = 100 gives
    // corners from 50 to 70 both ways. Callers place symbols 100 apart, so they do not overlap.
    TMyShape* AddSymbol(float x)
    {
        TMyShape* s = Cad().CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        const float z = float(Cad().Zoom());
        s->ThePoints = {{x / z, 100 / z}, {(x + 40) / z, 100 / z}, {(x + 40) / z, 140 / z}, {x / z, 140 / z}};
        // The centre is computed from the four corners, so they must be set first.
        s->CenterPoint = s->ComputeCenterPoint(4);
        return s;
    }
    // Replaces the selection and then refreshes the actions, because MeasAddAction must be enabled
    // before a test can trigger it.
    void Select(const std::vector<TMyShape*>& shapes)
    {
        Cad().ClearWorkingShapes();
        for (TMyShape* s : shapes)
            Cad().AddWorkingShape(s);
        Form->UpdateActions();
    }
    // A key the symbol does not have reads as an empty text.
    QString Key(TMyShape* s, const char* key) { return s->UserData().GetValueByKey(QString::fromLatin1(key)); }

    // Members are destroyed in reverse order, so the form goes before the database, the prompter
    // and the directory.
    QTemporaryDir Dir;
    TScriptedPrompter Prompter;
    TProtocolDb Db{TBackend::Sqlite};
    std::unique_ptr<TMainForm> Form;
    TMDICADChild* Child = nullptr;
};

} // namespace

TEST(MeasAttach, TheWalkSeedsEachSymbolAndEndsAtTheFirstCancel)
{
    TAttachFixture fx;
    ASSERT_NE(fx.Child, nullptr);
    // This is the value DirToPicAction stores; with it the line's texts are written into the
    // symbol.
    fx.Form->Settings->MeasDirection = 1;
    TMyShape* first = fx.AddSymbol(100);
    TMyShape* second = fx.AddSymbol(200);
    TMyShape* third = fx.AddSymbol(300);
    // Ids that are no integers count as none; the keys the list never shows stay readable.
    first->UserData().AddKeyandValue(QStringLiteral("ProtID"), QStringLiteral("abc"));
    first->UserData().AddKeyandValue(QStringLiteral("MeasID"), QStringLiteral("7.5"));
    first->UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("Q1"));
    second->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Bez zmian"));
    fx.Select({first, second, third});
    // Cleared so that the check after the walk shows that linking itself marks the drawing as
    // changed.
    fx.Child->Modified = false;
    fx.Child->LastProtID = -1;
    fx.Form->Settings->LastProtID = 1;
    fx.Form->Settings->LastMeasID = 2;

    int shown = 0;
    fx.Form->Database->ShowMeasDlg = [&](TSelectMeasDlg& dlg) {
        ++shown;
        // Only the symbol being linked shows its handles.
        EXPECT_TRUE((shown == 1 ? first : second)->HotShow());
        EXPECT_FALSE((shown == 1 ? second : first)->HotShow());
        if (shown == 2) {
            EXPECT_EQ(dlg.LastProtID, 1); // the window's own, set by the first symbol
            EXPECT_EQ(dlg.LastMeasID, 3);
            EXPECT_EQ(dlg.Description, QStringLiteral("Bez zmian"));
            // False counts as Cancel and ends the walk: the third symbol gets no dialog, and the
            // second keeps just the one key it had.
            return false;
        }
        EXPECT_EQ(dlg.SymbolProtID, -1);
        EXPECT_EQ(dlg.SymbolMeasID, -1);
        EXPECT_EQ(dlg.LastProtID, 1); // the window has none: the settings' ones
        EXPECT_EQ(dlg.LastMeasID, 2);
        EXPECT_EQ(dlg.Designation, QStringLiteral("Q1"));
        // The dialog is never shown in this test, so its show handler is called by hand to place
        // the current line before OK takes it.
        dlg.FormShow();
        EXPECT_EQ(fx.Form->Database->Data->CurrentLine()->id, 3); // after the last one
        dlg.OKBtnClick();
        return dlg.result() == QDialog::Accepted;
    };
    fx.Form->Action(QStringLiteral("MeasAddAction"))->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(fx.Key(first, "ProtID"), QStringLiteral("1"));
    EXPECT_EQ(fx.Key(first, "MeasID"), QStringLiteral("3"));
    EXPECT_EQ(fx.Key(first, "Symbol"), QStringLiteral("Q1")); // line 3 has no symbol
    EXPECT_EQ(fx.Key(first, "Opis"), QString());             // nor a circuit
    EXPECT_EQ(first->Info(), QStringLiteral("Q1"));
    EXPECT_EQ(second->UserData().GetValueByKey(QStringLiteral("ProtID")), QString());
    EXPECT_EQ(second->UserData().GetCount(), 1);
    EXPECT_EQ(fx.Child->LastMeasID, 3);
    EXPECT_EQ(fx.Form->Settings->LastMeasID, 3);
    EXPECT_TRUE(fx.Child->Modified);
    for (TMyShape* s : {first, second, third})
        EXPECT_TRUE(s->HotShow());
    EXPECT_CONSISTENT(fx.Cad());
    // One undo step gives the first symbol its old keys back.
    const int firstId = first->ShapeId;
    fx.Cad().PopFromUndoRedoShapeList();
    TMyShape* back = fx.Cad().GetShapeByID(firstId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->UserData().GetValueByKey(QStringLiteral("ProtID")), QStringLiteral("abc"));
}

TEST(MeasAttach, TwoSymbolsLinkedThroughTheToolsMenuKeepTheirLinksInTheFile)
{
    TAttachFixture fx;
    ASSERT_NE(fx.Child, nullptr);
    fx.Form->Settings->MeasDirection = 1;
    TMyShape* first = fx.AddSymbol(100);
    TMyShape* second = fx.AddSymbol(200);
    fx.Select({first, second});

    QAction* add = fx.Form->Action(QStringLiteral("MeasAddAction"));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(fx.Form->MeasActionToolBar->actions().contains(add));
    QAction* fromMenu = nullptr;
    for (QAction* menu : fx.Form->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Narzędzia"))
            for (QAction* item : menu->menu()->actions())
                if (item == add)
                    fromMenu = item;
    ASSERT_NE(fromMenu, nullptr);

    // The first dialog: the first protocol's lines under kind 1 (the window has no last
    // ids yet); the second offers the line after the first one's.
    TSelectMeasDlg& dlg = *fx.Form->Database->SelectMeasDlg;
    fx.Form->Settings->LastProtID = 1;
    fx.Form->Settings->LastMeasID = 1;
    std::vector<int> offered;
    // Asks again every 20 ms until the expected dialog is the active modal window. After the first
    // line is noted it queues itself once more before clicking OK, because the second dialog opens
    // while the menu trigger is still blocked. The second run finds two entries and queues
    // nothing.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != &dlg) {
            QTimer::singleShot(20, answer);
            return;
        }
        offered.push_back(fx.Form->Database->Data->CurrentLine()->id);
        if (offered.size() == 1)
            QTimer::singleShot(20, answer);
        dlg.OKBtn->click();
    };
    QTimer::singleShot(20, answer);
    fromMenu->trigger();
    EXPECT_EQ(offered, (std::vector<int>{2, 3}));
    EXPECT_EQ(first->Info(), QStringLiteral("F1"));
    EXPECT_EQ(fx.Key(first, "Opis"), QStringLiteral("Gniazda kuchnia"));
    EXPECT_EQ(fx.Key(second, "MeasID"), QStringLiteral("3"));
    EXPECT_TRUE(fx.Child->Modified);
    EXPECT_TRUE(fx.Prompter.Errors.isEmpty()) << fx.Prompter.Errors.join('\n').toStdString();

    const QString path = fx.Dir.filePath(QStringLiteral("linked.tvd"));
    ASSERT_TRUE(fx.Cad().SaveToFile(path)) << fx.Cad().FileError().toStdString();
    // A separate drawing object is loaded, so the links compared below come from the file and not
    // from memory.
    TMyCAD reopened;
    ASSERT_TRUE(reopened.LoadFromFile(path)) << reopened.FileError().toStdString();
    QStringList links;
    for (const auto& s : reopened.MyShapes())
        if (s->ClassName() == QLatin1String("TMyCombine"))
            links << s->UserData().GetValueByKey(QStringLiteral("ProtID")) + QLatin1Char('/')
                         + s->UserData().GetValueByKey(QStringLiteral("MeasID")) + QLatin1Char('/')
                         + s->UserData().GetValueByKey(QStringLiteral("Symbol")) + QLatin1Char('/') + s->Info();
    links.sort();
    EXPECT_EQ(links, (QStringList{QStringLiteral("1/2/F1/F1"), QStringLiteral("1/3//")}));
}
