// Making and changing library symbols in a real main window: new symbol windows, storing
// with and without the dialog, replacing, editing, deleting, and the stored symbol used in
// a drawing with wires on its link points.
#include "libpanel_fixture.h"

#include "app/panels/add_to_lib_dlg.h"
#include "engine/control/files/tvd_format.h"
#include "engine/shapes/link_line.h"
#include "common/modal_watchdog.h"

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace tarvok::testing {
namespace {

class SymbolCommandsTest : public LibPanelTest {
protected:
    void SetUp() override
    {
        LibPanelTest::SetUp();
        WriteStarter(QStringLiteral("a.lib"));
        WriteEmpty(QStringLiteral("b.lib"));
        Start();
        A = PanelOf(QStringLiteral("a.lib"));
        B = PanelOf(QStringLiteral("b.lib"));
        ASSERT_TRUE(A && B);
        Drawing = Child();
        ASSERT_TRUE(Drawing);
    }

    // Runs the command; the step, when given, fills in the add dialog once it shows and
    // closes it. True when the dialog showed.
    bool Run(const char* action, const std::function<void(TAddToLibDlg&)>& step = {})
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<TAddToLibDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            poll.stop();
            seen = true;
            if (step)
                step(*dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        poll.start();
        const tarvok::testing::TModalWatchdog watchdog;
        Form->RunAction(QString::fromLatin1(action));
        return seen;
    }
    static std::function<void(TAddToLibDlg&)> Choose(const QString& name, const QString& lib, int sizeKind)
    {
        return [=](TAddToLibDlg& dlg) {
            dlg.SymbolNameEdit->setText(name);
            const auto items = dlg.SelectLibListBox->findItems(lib, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            dlg.SelectLibListBox->setCurrentItem(items.front());
            dlg.SetSizeKind(sizeKind);
            dlg.OKBtn->click();
        };
    }

    // A socket of the symbol window: a 40 x 20 box with a link point at each side.
    void DrawSocket(TMyCAD& cad, float x, float y)
    {
        Add(cad, "TMyRectangle", x, y, x + 40, y + 20);
        Add(cad, "TMyLinkPoint", x - 2, y + 8, x + 2, y + 12);
        Add(cad, "TMyLinkPoint", x + 38, y + 8, x + 42, y + 12);
    }
    static TMyShape* Add(TMyCAD& cad, const char* cls, float l, float t, float r, float b)
    {
        TMyShape* s = cad.CreateAddShapeByName(QLatin1String(cls), nullptr);
        EXPECT_TRUE(s);
        s->ThePoints = {{l, t}, {r, t}, {r, b}, {l, b}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        return s;
    }
    struct TEntry {
        TShapeList Shapes;
        TUserData Data;
        int Width = 0, Height = 0;
        int Links = 0;
    };
    static TEntry Read(TLibManager& lib, const QString& name)
    {
        TEntry e;
        TArrMyPoint links;
        EXPECT_TRUE(lib.GetCmbShape(name, links, e.Data, e.Shapes, e.Width, e.Height, true)) << lib.LastError().toStdString();
        e.Links = int(links.size());
        return e;
    }
    void Activate(TMDICADChild* child)
    {
        Form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        QApplication::processEvents();
    }
    void SelectInList(TLibCategoryPanel* panel, const QString& name)
    {
        panel->ListView->SelectEntry(EntryOf(*panel->LibManager, name));
        Form->LibCategoryPanelEnter(panel);
    }

    TLibCategoryPanel* A = nullptr;
    TLibCategoryPanel* B = nullptr;
    TMDICADChild* Drawing = nullptr;
};

TEST_F(SymbolCommandsTest, NewSymbolStoredEditedUsedAndDeleted)
{
    // A new symbol window: empty, light blue, no title block, the two keys of a symbol.
    Form->Action(QStringLiteral("CreateNewSymbolAction"))->trigger();
    TMDICADChild* sym = Child();
    ASSERT_NE(sym, Drawing);
    EXPECT_TRUE(sym->SymbolMode);
    EXPECT_FALSE(sym->HasFileName);
    EXPECT_EQ(sym->FileName, QStringLiteral("Symbol bez nazwy 2"));
    EXPECT_EQ(sym->Cad().GetShapesCount(), 0);
    EXPECT_EQ(sym->Cad().GetLayerIdByName(QStringLiteral("Tabelka")), -1);
    EXPECT_EQ(sym->Cad().ColorOfBackGround(), TColor(0x00F0CAA6));
    EXPECT_EQ(sym->DrawingData.UserDataRecord().size(), 2u);
    EXPECT_TRUE(sym->DrawingData.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")).isEmpty());

    // Ctrl+S asks where, with the window's name and no library chosen (none is expanded).
    DrawSocket(sym->Cad(), 300, 200);
    sym->DrawingData.ChangeValueByKey(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("GN"));
    sym->Modified = true;
    QStringList lines;
    QString shownName, chosen = QStringLiteral("x");
    EXPECT_TRUE(Run("FileSave", [&](TAddToLibDlg& dlg) {
        shownName = dlg.SymbolNameEdit->text();
        chosen = dlg.SelectedLibFile();
        for (int i = 0; i < dlg.SelectLibListBox->count(); ++i)
            lines << dlg.SelectLibListBox->item(i)->text();
        Choose(QStringLiteral("Gniazdo 2P"), B->LibFileName, 1)(dlg);
    }));
    EXPECT_EQ(shownName, QStringLiteral("Symbol bez nazwy 2"));
    EXPECT_EQ(chosen, QString());
    EXPECT_EQ(lines, (QStringList{A->LibFileName, B->LibFileName}));
    EXPECT_EQ(Prompter.Informed, QStringList{QStringLiteral("Dodano symobl o nazwie: \"Gniazdo 2P\" do biblioteki: \"%1\".")
                                                 .arg(B->LibFileName)});
    ASSERT_EQ(B->LibManager->cmbShapesCount(), 1);
    {
        const TEntry e = Read(*B->LibManager, QStringLiteral("Gniazdo 2P"));
        EXPECT_EQ(e.Width, 40);
        EXPECT_EQ(e.Height, 20);
        EXPECT_EQ(e.Shapes.size(), 1u);
        EXPECT_EQ(e.Links, 2);
        EXPECT_EQ(e.Data.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("GN"));
    }
    EXPECT_TRUE(Form->LibModified);
    EXPECT_TRUE(Form->Action(QStringLiteral("SaveLibAction"))->isEnabled());
    EXPECT_TRUE(B->Expanded());
    EXPECT_EQ(Form->LibManager, B->LibManager);
    EXPECT_EQ(B->ListView->Model()->rowCount(), 1);
    EXPECT_EQ(B->ListView->SelectedName(), QStringLiteral("Gniazdo 2P"));
    EXPECT_EQ(sym->FileName, QStringLiteral("Gniazdo 2P"));
    EXPECT_EQ(sym->SymbolLibFile, B->LibFileName);
    EXPECT_TRUE(sym->HasFileName);
    EXPECT_EQ(sym->SymbolSizeKind, 1);
    EXPECT_FALSE(sym->Modified);
    EXPECT_MODEL_CONSISTENT(sym->Cad());

    // Into the drawing, with a wire on each of its link points.
    Activate(Drawing);
    Drop(*B, QStringLiteral("Gniazdo 2P"), {300, 300});
    Drop(*A, QStringLiteral("Gniazdo pojedyncze"), {150, 500});
    Drop(*A, QStringLiteral("Gniazdo pojedyncze"), {450, 500});
    TMyCAD& cad = Drawing->Cad();
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 3u);
    ASSERT_EQ(symbols[0]->LinkPoints.size(), 2u);
    EXPECT_GE(cad.CreateLink(QStringLiteral("W1"), symbols[0], 0, symbols[1], 0), 0);
    EXPECT_GE(cad.CreateLink(QStringLiteral("W2"), symbols[0], 1, symbols[2], 0), 0);
    EXPECT_EQ(symbols[0]->LinkShapesNo.size(), 2u);
    EXPECT_MODEL_CONSISTENT(cad);

    // Edit while the window still edits it: that window comes forward, no second one.
    SelectInList(B, QStringLiteral("Gniazdo 2P"));
    Prompter.Informed.clear();
    const int windows = Form->CADChildren().size();
    Form->Action(QStringLiteral("EditSymbolAction"))->trigger();
    EXPECT_EQ(Prompter.Informed, QStringList{QStringLiteral("Ten symbol jest już edytowany.")});
    EXPECT_EQ(Form->CADChildren().size(), windows);
    EXPECT_EQ(Child(), sym);

    // Closed, then opened again from the library: its shapes centred, link points as shapes.
    sym->parentWidget()->close();
    QApplication::processEvents();
    Prompter.Informed.clear();
    Form->Action(QStringLiteral("EditSymbolAction"))->trigger();
    TMDICADChild* edit = Child();
    ASSERT_NE(edit, Drawing);
    EXPECT_TRUE(edit->SymbolMode);
    EXPECT_TRUE(edit->HasFileName);
    EXPECT_EQ(edit->FileName, QStringLiteral("Gniazdo 2P"));
    EXPECT_EQ(edit->SymbolLibFile, B->LibFileName);
    EXPECT_FALSE(edit->Modified);
    EXPECT_EQ(edit->DrawingData.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("GN"));
    TMyCAD& ecad = edit->Cad();
    ASSERT_EQ(ecad.GetShapesCount(), 3);
    EXPECT_EQ(ecad.GetShapeByNo(1)->ClassName(), QStringLiteral("TMyLinkPoint"));
    const TMyRect box = MyPointsBounds(ecad.GetShapeByNo(0)->ThePoints);
    EXPECT_NEAR(box.Left, (ecad.PixelWidth() / ecad.Zoom() - 40) / 2, 1);
    EXPECT_NEAR(box.Top, (ecad.PixelHeight() / ecad.Zoom() - 20) / 2, 1);
    EXPECT_EQ(box.Right - box.Left, 40);
    EXPECT_EQ(ecad.GetUndoStepsCount(), 0);
    EXPECT_MODEL_CONSISTENT(ecad);

    // A link point moved and saved while another library's panel is expanded: stored back
    // into its own library without a question.
    ecad.GetShapeByNo(2)->OffsetBy(0, 6);
    edit->Modified = true;
    Form->ExpandLibPanelByFile(A->LibFileName);
    Prompter.Asked.clear();
    EXPECT_FALSE(Run("FileSave"));
    EXPECT_TRUE(Prompter.Asked.isEmpty());
    EXPECT_TRUE(Prompter.Informed.isEmpty());
    EXPECT_FALSE(edit->Modified);
    EXPECT_EQ(B->LibManager->cmbShapesCount(), 1);
    {
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        ASSERT_TRUE(B->LibManager->GetCmbShape(QStringLiteral("Gniazdo 2P"), links, data, shapes, w, h, true));
        ASSERT_EQ(links.size(), 2u);
        EXPECT_GT(links[1].Y, links[0].Y);
    }

    // Saved to disk by the panel's command.
    Form->RunAction(QStringLiteral("SaveLibAction"));
    {
        TLibManager onDisk(B->LibFileName);
        EXPECT_EQ(onDisk.cmbShapesCount(), 1);
    }

    // Deleted from the library the list shows, whichever panel is expanded.
    SelectInList(B, QStringLiteral("Gniazdo 2P"));
    Form->ExpandLibPanelByFile(A->LibFileName);
    Form->LibListView = B->ListView;
    const int inA = A->LibManager->cmbShapesCount();
    Prompter.Answers = {TPromptAnswer::No, TPromptAnswer::Yes};
    Prompter.Asked.clear();
    Form->RunAction(QStringLiteral("DrawDelSymbolAction"));
    EXPECT_EQ(B->LibManager->cmbShapesCount(), 1);
    Form->RunAction(QStringLiteral("DrawDelSymbolAction"));
    EXPECT_EQ(Prompter.Asked, QStringList(2, QStringLiteral("Czy na pewno usunąć symbol: \"Gniazdo 2P\"?")));
    EXPECT_EQ(B->LibManager->cmbShapesCount(), 0);
    EXPECT_EQ(B->ListView->Model()->rowCount(), 0);
    EXPECT_EQ(A->LibManager->cmbShapesCount(), inA);
    // Nothing selected any more: nothing to delete.
    Prompter.Asked.clear();
    Form->RunAction(QStringLiteral("DrawDelSymbolAction"));
    EXPECT_TRUE(Prompter.Asked.isEmpty());
}

TEST_F(SymbolCommandsTest, SelectionOfADrawingReplacesOnlyWhenTheUserAgrees)
{
    TMyCAD& cad = Drawing->Cad();
    TMyShape* r1 = Add(cad, "TMyRectangle", 100, 100, 140, 110);
    TMyShape* r2 = Add(cad, "TMyEllipse", 120, 100, 130, 110);
    cad.ClearWorkingShapes();
    cad.AddWorkingShape(r1);
    cad.AddWorkingShape(r2);
    Drawing->Modified = true;
    const QString existing = QStringLiteral("Gniazdo pojedyncze");
    const QByteArray before = A->LibManager->LibStream();

    // Cancel: nothing stored.
    EXPECT_TRUE(Run("DrawAddSymbolAction", [](TAddToLibDlg& dlg) { dlg.CancelBtn->click(); }));
    EXPECT_EQ(A->LibManager->LibStream(), before);

    // The name the dialog offers, and the expanded library's line chosen.
    Form->ExpandLibPanelByFile(A->LibFileName);
    QString offered, chosen;
    int size = -1;
    Prompter.Answers = {TPromptAnswer::No};
    EXPECT_TRUE(Run("DrawAddSymbolAction", [&](TAddToLibDlg& dlg) {
        offered = dlg.SymbolNameEdit->text();
        chosen = dlg.SelectedLibFile();
        size = dlg.SizeKind();
        Choose(existing, A->LibFileName, 0)(dlg);
    }));
    EXPECT_EQ(offered, QStringLiteral("Symbol bez nazwy 2"));
    EXPECT_EQ(chosen, A->LibFileName);
    EXPECT_EQ(size, Drawing->SymbolSizeKind);
    EXPECT_EQ(Prompter.Asked, QStringList{QStringLiteral("Symbol o nazwie: \"%1\" już istnieje w bibliotece: \"%2\".\n\n"
                                                         "Czy chcesz go zastąpić?")
                                              .arg(existing, A->LibFileName)});
    EXPECT_EQ(A->LibManager->LibStream(), before);

    Prompter.Answers = {TPromptAnswer::Yes};
    Prompter.Informed.clear();
    const int count = A->LibManager->cmbShapesCount();
    EXPECT_TRUE(Run("DrawAddSymbolAction", Choose(existing, A->LibFileName, 0)));
    EXPECT_EQ(A->LibManager->cmbShapesCount(), count);
    EXPECT_TRUE(Prompter.Informed.isEmpty());
    const TEntry e = Read(*A->LibManager, existing);
    EXPECT_EQ(e.Width, 20);
    EXPECT_EQ(e.Height, 5);
    EXPECT_EQ(e.Shapes.size(), 2u);
    EXPECT_EQ(e.Links, 0);
    // The drawing itself was not saved by storing a part of it.
    EXPECT_TRUE(Drawing->Modified);
    EXPECT_MODEL_CONSISTENT(cad);

    // Stored with the drawing's own data, which has neither key of a symbol: opened for
    // editing, it gets both, and that is a change.
    ASSERT_TRUE(Drawing->DrawingData.UserDataRecord().empty());
    SelectInList(A, existing);
    Form->RunAction(QStringLiteral("EditSymbolAction"));
    TMDICADChild* edit = Child();
    ASSERT_TRUE(edit->SymbolMode);
    EXPECT_EQ(edit->DrawingData.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("?"));
    EXPECT_EQ(edit->DrawingData.GetValueByKey(QStringLiteral("Opis")), existing);
    EXPECT_TRUE(edit->Modified);
    EXPECT_EQ(edit->Cad().GetShapesCount(), 2);
}

TEST_F(SymbolCommandsTest, SymbolWindowsAskAgainAfterARefusedReplacementOrALostLibrary)
{
    Form->RunAction(QStringLiteral("CreateNewSymbolAction"));
    TMDICADChild* sym = Child();
    // Empty: said so, and the window stays changed and without library.
    sym->Modified = true;
    Prompter.Informed.clear();
    EXPECT_TRUE(Run("FileSave", Choose(QStringLiteral("Pusty"), B->LibFileName, 1)));
    EXPECT_EQ(Prompter.Informed.size(), 1);
    EXPECT_TRUE(sym->Modified);
    EXPECT_FALSE(sym->HasFileName);
    EXPECT_EQ(sym->FileName, QStringLiteral("Symbol bez nazwy 2"));
    EXPECT_EQ(B->LibManager->cmbShapesCount(), 0);

    // A name taken in the library, replacement declined: nothing stored, no library.
    DrawSocket(sym->Cad(), 100, 100);
    const QByteArray before = A->LibManager->LibStream();
    Prompter.Answers = {TPromptAnswer::No};
    EXPECT_TRUE(Run("FileSave", Choose(QStringLiteral("Gniazdo pojedyncze"), A->LibFileName, 1)));
    EXPECT_EQ(A->LibManager->LibStream(), before);
    EXPECT_FALSE(sym->HasFileName);
    EXPECT_TRUE(sym->Modified);

    // Asked again on the next save; stored this time. Then its library goes away from the
    // open ones: the next save asks where instead of storing nowhere.
    EXPECT_TRUE(Run("FileSave", Choose(QStringLiteral("Nowe gniazdo"), A->LibFileName, 0)));
    EXPECT_TRUE(sym->HasFileName);
    EXPECT_EQ(Read(*A->LibManager, QStringLiteral("Nowe gniazdo")).Width, 20);
    sym->SymbolLibFile = Dir.filePath(QStringLiteral("zamknieta.lib"));
    sym->Modified = true;
    EXPECT_TRUE(Run("FileSave", Choose(QStringLiteral("Nowe gniazdo"), B->LibFileName, 1)));
    EXPECT_EQ(B->LibManager->cmbShapesCount(), 1);
    EXPECT_EQ(sym->SymbolLibFile, B->LibFileName);

    // "Zapisz jako" always asks for the name.
    EXPECT_TRUE(Run("FileSaveAs", [](TAddToLibDlg& dlg) { dlg.CancelBtn->click(); }));
}

TEST_F(SymbolCommandsTest, SymbolWindowsNeverReadAFileAndNeverRepeatAName)
{
    // Drawings lying in the working folder under the names the windows get.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    TMyCAD& cad = Drawing->Cad();
    for (int i = 0; i < 13; ++i)
        Add(cad, "TMyRectangle", float(10 * i), 10, float(10 * i + 5), 15);
    for (const char* name : {"Symbol bez nazwy 2", "Gniazdo pojedyncze"})
        ASSERT_TRUE(cad.SaveToFile(QString::fromUtf8(name)));

    Form->RunAction(QStringLiteral("CreateNewSymbolAction"));
    TMDICADChild* first = Child();
    EXPECT_EQ(first->FileName, QStringLiteral("Symbol bez nazwy 2"));
    EXPECT_EQ(first->Cad().GetShapesCount(), 0);

    SelectInList(A, QStringLiteral("Gniazdo pojedyncze"));
    Form->RunAction(QStringLiteral("EditSymbolAction"));
    TMDICADChild* edit = Child();
    ASSERT_NE(edit, first);
    EXPECT_EQ(edit->FileName, QStringLiteral("Gniazdo pojedyncze"));
    EXPECT_EQ(edit->Cad().GetShapesCount(), Read(*A->LibManager, edit->FileName).Shapes.size() + 1);
    EXPECT_MODEL_CONSISTENT(edit->Cad());
    QDir::setCurrent(saved);

    // Only the first symbol window stays: the next number, 2, is its name, so the name
    // counts on.
    for (TMDICADChild* c : {Drawing, edit}) {
        c->Modified = false;
        c->parentWidget()->close();
    }
    QApplication::processEvents();
    ASSERT_EQ(Form->CADChildren().size(), 1);
    Form->RunAction(QStringLiteral("CreateNewSymbolAction"));
    EXPECT_EQ(Child()->FileName, QStringLiteral("Symbol bez nazwy 3"));
}

TEST_F(SymbolCommandsTest, ADamagedEntryOpensNoWindow)
{
    QByteArray bytes = B->LibManager->LibStream();
    const QByteArray name("Zepsuty");
    bytes.append(char(name.size())).append(name);
    const int32_t size = 20;
    bytes.append(reinterpret_cast<const char*>(&size), 4).append(QByteArray(20, 'x'));
    ASSERT_TRUE(B->LibManager->LoadFromBytes(bytes, B->LibFileName));
    Form->RunAction(QStringLiteral("FileLoadLibAction"));   // nothing chosen: nothing happens
    B->Fill(*B->LibManager, 32, 16);
    SelectInList(B, QStringLiteral("Zepsuty"));
    const int windows = Form->CADChildren().size();
    Form->RunAction(QStringLiteral("EditSymbolAction"));
    EXPECT_EQ(Form->CADChildren().size(), windows);
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith(QStringLiteral("Nie można otworzyć symbolu \"Zepsuty\" do edycji.\n")));
}

} // namespace
} // namespace tarvok::testing
