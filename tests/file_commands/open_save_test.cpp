/*
 * Runs the main window's commands for new, open, save, recent, import, repair and close against
 * real files, then compares what the window, the recent list and the disk hold. Answers to dialogs
 * are given to Prompter before an action runs, because the action asks while it runs; the
 * questions and messages it recorded are read afterwards. Several tests load a saved file again,
 * into a second window or a bare TMyCAD, to see what was really written. FileName, HasFileName and
 * Modified together tell where a window saves and whether work would be lost, so failed or refused
 * commands are checked against them.
 */
#include "file_commands_fixture.h"

#include "app/frame/formats/file_types.h"
#include "app/frame/title_block.h"

#include <QFileInfo>

#include <QAction>
#include <QMdiArea>

using namespace tarvok;
using tarvok::testing::FileCommands;

namespace {

const QString kBadFormat = QStringLiteral("Plik posiada niepoprawny format. Zostanie utworzony nowy rysunek.");
const QString kDamaged =
    QStringLiteral("Wystąpił błąd podczas wczytywania pliku. Plika posiada zły format lub jest uszkodzony.");

} // namespace

TEST_F(FileCommands, NewDrawingNeverReadsAFileAndTakesAFreeName)
{
    // A drawing file lying in the current folder under the name the next window gets.
    const QString previous = QDir::currentPath();
    // With this as the current folder, the bare name "Rysunek2.tvd" leads to the file written
    // next, so a new window that tried to read its own name would find it.
    QDir::setCurrent(Fx.Dir.path());
    WriteDrawing(QStringLiteral("Rysunek2.tvd"));

    Form->RunAction("FileNewAction");
    Form->RunAction("FileNewAction");
    // The current folder belongs to the whole process, so it is put back before the first ASSERT,
    // which could leave the test early.
    QDir::setCurrent(previous);
    TMDICADChild* second = Form->ActiveCADChild();
    ASSERT_EQ(Form->CADChildren().size(), 2);
    EXPECT_EQ(second->FileName, QString("Rysunek2.tvd"));
    // The file on disk holds a shape "r"; its absence here shows that the window took only the
    // name.
    EXPECT_EQ(second->Cad().GetShapeByName("r"), nullptr);
    EXPECT_FALSE(second->HasFileName);
    EXPECT_FALSE(second->Modified);
    EXPECT_TRUE(second->Ready);
    EXPECT_GE(second->Cad().GetLayerIdByName(kTitleBlockLayer), 0);
    EXPECT_TRUE(Prompter.Informed.isEmpty());

    // With the first window closed, the count gives a name still in use: the next is free.
    Form->MdiArea->setActiveSubWindow(Form->MdiArea->subWindowList().first());
    Form->RunAction("FileClose1");
    QApplication::processEvents();
    ASSERT_EQ(Form->CADChildren().size(), 1);
    EXPECT_EQ(Form->CADChildren().first(), second);
    Form->RunAction("FileNewAction");
    // One window is left, so counting alone would give number 2, which that window still holds; 3
    // is the next one free.
    EXPECT_EQ(Form->ActiveCADChild()->FileName, QString("Rysunek3.tvd"));
}

TEST_F(FileCommands, SaveAsNamesTheWindowAndOpenReadsTheDrawingBack)
{
    Form->RunAction("FileNewAction");
    TMDICADChild* child = Form->ActiveCADChild();
    TMyCAD& cad = child->Cad();
    const int id = cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{100, 100}, {200, 100}, {200, 150}, {100, 150}}, 0,
                                      QString());
    ASSERT_GE(id, 0);
    child->Modified = true;

    // The first save of a new drawing asks for a name; the type's extension is added.
    AnswerFile(Path("plan"), 0);
    Form->RunAction("FileSave");
    ASSERT_EQ(Prompter.FileQuestions.size(), 1u);
    // q refers to an entry inside the prompter's own list, so it is read out before a later
    // command can add another question.
    const TFileQuestion& q = Prompter.FileQuestions[0];
    EXPECT_TRUE(q.Save);
    EXPECT_EQ(q.Title, QString("Zapisywanie jako"));
    EXPECT_EQ(q.Folder, Fx.Dir.path());
    EXPECT_EQ(q.FileName, QString("Rysunek1.tvd"));
    EXPECT_EQ(q.Filters, SaveTypeFilters());
    EXPECT_EQ(q.FilterIndex, 0);
    const QString plan = Path("plan.tvd");
    EXPECT_TRUE(QFileInfo(plan).isFile());
    // A finished save changes the window as a whole: full path as name and title, a file name of
    // its own, no pending change, no undo steps, and the first place in the recent list. The
    // failed saves further down check that none of this happens halfway.
    EXPECT_EQ(child->FileName, plan);
    EXPECT_EQ(child->windowTitle(), plan);
    EXPECT_TRUE(child->HasFileName);
    EXPECT_FALSE(child->Modified);
    EXPECT_EQ(cad.GetUndoStepsCount(), 0);
    EXPECT_EQ(Form->Settings->LastOpened1, plan);
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();

    // Saving again writes to the name without asking.
    cad.DeleteShapeById(id, true);
    child->Modified = true;
    Form->RunAction("FileSave");
    EXPECT_EQ(Prompter.FileQuestions.size(), 1u);
    EXPECT_FALSE(child->Modified);

    TMDICADChild* opened = Open(Path("plan.tvd"));
    const TFileQuestion& oq = Prompter.FileQuestions.back();
    EXPECT_FALSE(oq.Save);
    EXPECT_EQ(oq.Filters, QStringList({"TARVOK+ (*.tvd)"}));
    EXPECT_EQ(oq.FileName, QString("*.tvd"));
    // A path already open in one window gets a window of its own; the first one is neither reused
    // nor reloaded.
    ASSERT_NE(opened, child);
    EXPECT_EQ(opened->FileName, plan);
    EXPECT_TRUE(opened->HasFileName);
    EXPECT_FALSE(opened->Modified);
    EXPECT_EQ(opened->Cad().GetShapeByName("r"), nullptr); // the second save held the deletion
    EXPECT_EQ(Form->LastFolder, Fx.Dir.path() + "/");
    EXPECT_TRUE(Prompter.Informed.isEmpty());

    // The same file again: a second window, one entry in the recent list.
    Open(plan);
    // The three are the window that saved the file, the one that read it back and this one.
    EXPECT_EQ(Form->CADChildren().size(), 3);
    EXPECT_EQ(Form->Action("LastOpened1Action")->data().toString(), plan);
    EXPECT_FALSE(Form->Action("LastOpened2Action")->isVisible());

    // The open dialog starts where the last one ended.
    Open(plan);
    EXPECT_EQ(Prompter.FileQuestions.back().Folder, Fx.Dir.path() + "/");
}

TEST_F(FileCommands, SaveAsBlockLeavesTheWindowAsItWas)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    TMyCAD& cad = child->Cad();
    const int shapes = cad.GetShapesCount();
    // One undo step and a change the window still holds.
    const int id = cad.AddShapeByCode(TDrawTool::SpLine, "l", {{10, 10}, {90, 10}}, 0, QString());
    // Adding the line and deleting it again brings the number of shapes back to `shapes` while
    // leaving undo steps behind, so both counts can be compared exactly after the block is saved.
    cad.DeleteShapeById(id, true);
    child->Modified = true;
    const int steps = cad.GetUndoStepsCount();
    ASSERT_GT(steps, 0);

    // Index 1 picks the block type in the save dialog. The typed ".dxf" does not survive: the
    // type's own extension replaces it and the file becomes "block.tvd".
    AnswerFile(Path("block.dxf"), 1);
    Form->RunAction("FileSaveAs");
    const QString block = Path("block.tvd");
    ASSERT_TRUE(QFileInfo(block).isFile());
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();

    TMyCAD back;
    ASSERT_TRUE(back.LoadFromFile(block)) << back.FileError().toStdString();
    // A layer id below 0 means there is no such layer. The block is written without the title
    // block, while the window's own drawing must still have it, as checked below.
    EXPECT_LT(back.GetLayerIdByName(kTitleBlockLayer), 0);
    EXPECT_NE(back.GetShapeByName("r"), nullptr);

    // A block is a copy on the side: the window keeps its name, its unsaved change and its undo
    // steps, and the block does not take the first place in the recent list.
    EXPECT_EQ(child->FileName, Path("plan.tvd"));
    EXPECT_TRUE(child->HasFileName);
    EXPECT_TRUE(child->Modified);
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);
    EXPECT_EQ(cad.GetShapesCount(), shapes);
    EXPECT_GE(cad.GetLayerIdByName(kTitleBlockLayer), 0);
    EXPECT_NE(Form->Settings->LastOpened1, block);
}

TEST_F(FileCommands, SaveDialogNamesFollowTheChosenType)
{
    struct Case { QString path, ext, want; };
    // Only a suffix of the last path part counts. In "/a.b/plan" the dot belongs to the folder, so
    // ".tvd" is added; "plan.old.tvd" already ends as wanted; ".tvd" alone is a name without an
    // extension and becomes ".tvd.tvd".
    const Case cases[] = {
        {"plan", ".tvd", "plan.tvd"},
        {"plan.dxf", ".tvd", "plan.tvd"},
        {"/a.b/plan", ".tvd", "/a.b/plan.tvd"},
        {"/a/plan.old.tvd", ".tvd", "/a/plan.old.tvd"},
        {"/a/.tvd", ".tvd", "/a/.tvd.tvd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithExtension(c.path, c.ext), c.want) << c.path.toStdString();
    // The name box loses the folder and takes the type's extension.
    EXPECT_EQ(TMainForm::SaveDialogDrawTypeChange("/home/jan/plan.dxf", 1), QString("plan.tvd"));
    EXPECT_EQ(TMainForm::SaveDialogDrawTypeChange("plan", 0), QString("plan.tvd"));

    // The dialog asked about "plan.dxf"; the drawing goes to "plan.tvd", which exists: asked
    // again, and a No leaves that file alone.
    Form->RunAction("FileNewAction");
    const QString existing = WriteDrawing("plan.tvd");
    const QByteArray before = Bytes(existing);
    AnswerFile(Path("plan.dxf"), 0);
    Prompter.Answers = {TPromptAnswer::No};
    Form->RunAction("FileSaveAs");
    ASSERT_EQ(Prompter.Asked.size(), 1);
    EXPECT_TRUE(Prompter.Asked[0].startsWith("Plik \"" + existing + "\" już istnieje."));
    EXPECT_EQ(Bytes(existing), before);
    // The No ends the whole save, so the new drawing stays without a file instead of taking the
    // refused name.
    EXPECT_FALSE(Form->ActiveCADChild()->HasFileName);
}

TEST_F(FileCommands, RecentListAfterSixFilesAndARepeatedOne)
{
    QStringList paths;
    for (const char* n : {"a.tvd", "b.tvd", "c.tvd", "d.tvd", "e.tvd", "R&D.tvd"})
        paths << WriteDrawing(n);
    for (const QString& p : paths)
        Open(p);
    // Opening c again changes nothing.
    Open(paths[2]);
    // Newest first, with five places for six files: "R&D.tvd" leads and a.tvd, the oldest, has
    // dropped out. The repeated c.tvd keeps the fourth place instead of moving to the front.
    const QStringList want = {paths[5], paths[4], paths[3], paths[2], paths[1]};
    // The list lives twice, in the settings and in the menu actions; the loop checks that both
    // give the same path at the same place.
    const QString stored[] = {Form->Settings->LastOpened1, Form->Settings->LastOpened2, Form->Settings->LastOpened3,
                              Form->Settings->LastOpened4, Form->Settings->LastOpened5};
    for (int i = 0; i < 5; ++i) {
        QAction* a = Form->Action(QStringLiteral("LastOpened%1Action").arg(i + 1));
        EXPECT_EQ(a->data().toString(), want[i]) << i;
        EXPECT_EQ(stored[i], want[i]) << i;
        EXPECT_TRUE(a->isVisible());
    }
    // Qt reads a single '&' in an action's text as the mark of a shortcut key, so the caption
    // doubles it: "R&&D.tvd". The real path is kept in the action's data, which is what the checks
    // above compare.
    EXPECT_EQ(Form->Action("LastOpened1Action")->text(), QString(paths[5]).replace("&", "&&"));

    // A recent entry opens its path, the '&' kept; a file gone since gives an empty window
    // under its path without a word.
    Form->Action("LastOpened1Action")->trigger();
    EXPECT_EQ(Form->ActiveCADChild()->FileName, paths[5]);
    EXPECT_TRUE(Form->ActiveCADChild()->HasFileName);
    EXPECT_NE(Form->ActiveCADChild()->Cad().GetShapeByName("r"), nullptr);
    QFile::remove(paths[1]);
    // Opening the first entry again did not reorder the list, so the fifth is still b.tvd, the
    // file just removed.
    Form->Action("LastOpened5Action")->trigger();
    EXPECT_EQ(Form->ActiveCADChild()->FileName, paths[1]);
    EXPECT_TRUE(Form->ActiveCADChild()->HasFileName);
    EXPECT_EQ(Form->ActiveCADChild()->Cad().GetShapeByName("r"), nullptr);
    EXPECT_TRUE(Prompter.Informed.isEmpty());
}

TEST_F(FileCommands, ForeignOrDamagedFileIsReportedAndItsPathNotKept)
{
    const QString good = WriteDrawing("good.tvd");
    QByteArray whole = Bytes(good);
    struct Case { QString name; QByteArray bytes; QString message; };
    const Case cases[] = {
        {"notes.tvd", "just some text, not a drawing", kBadFormat},
        {"cut.tvd", whole.left(whole.size() * 2 / 3), kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = Path(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes out what QFile still buffers; without it, Open could see a shorter file
        // than the one meant.
        f.close();
        // Emptied on each pass, so that the size of 1 below counts this file's message alone.
        Prompter.Informed.clear();

        TMDICADChild* child = Open(path);
        ASSERT_EQ(Prompter.Informed.size(), 1);
        EXPECT_TRUE(Prompter.Informed[0].startsWith(c.message)) << Prompter.Informed[0].toStdString();
        // The window shows the bare name without its folder and has no file of its own, so a plain
        // save cannot write over the file that failed to load.
        EXPECT_EQ(child->FileName, c.name);
        EXPECT_FALSE(child->HasFileName);
        EXPECT_TRUE(child->Ready);

        // The next save asks where to; cancelled, the file stays as it was.
        child->Modified = true;
        const size_t asked = Prompter.FileQuestions.size();
        Form->RunAction("FileSave");
        EXPECT_EQ(Prompter.FileQuestions.size(), asked + 1);
        EXPECT_EQ(Bytes(path), c.bytes);
        // A window marked as changed asks before it closes; with the mark taken off, this one has
        // nothing to ask about.
        child->Modified = false;
    }
}

TEST_F(FileCommands, AFileReadWholeButMendedOpensUnderItsPathWithANote)
{
    // A shape naming a parent that is not there, and a current layer that is not stored.
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    const int id = cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("r"),
                                      {{10, 10}, {50, 10}, {50, 40}, {10, 40}}, 0, QString());
    ASSERT_GE(id, 0);
    // Number 99 belongs to no shape here. It is set on the shape directly and goes into the file
    // with the save; the mending happens on loading, where the link becomes -1, no parent, and is
    // counted as the (1) in the note.
    cad.GetShapeByID(id)->ParentShapeNo = 99;
    const QString path = Path("mended.tvd");
    ASSERT_TRUE(cad.SaveToFile(path)) << cad.FileError().toStdString();
    Prompter.Informed.clear();

    TMDICADChild* child = Open(path);
    ASSERT_EQ(Prompter.Informed.size(), 1);
    const QString& note = Prompter.Informed[0];
    EXPECT_TRUE(note.startsWith(QStringLiteral("Rysunek został wczytany, ale plik zawierał błędy, które naprawiono:")))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("usunięto błędne powiązania między kształtami (1)"))) << note.toStdString();
    // Unlike a damaged file, a mended one keeps its path, so the next save goes back to the same
    // file.
    EXPECT_EQ(child->FileName, path);
    EXPECT_TRUE(child->HasFileName);
    ASSERT_NE(child->Cad().GetShapeByName("r"), nullptr);
    EXPECT_EQ(child->Cad().GetShapeByName("r")->ParentShapeNo, -1);
}

TEST_F(FileCommands, FailedSaveKeepsTheChangesAndTheCloseQuestion)
{
    // A folder that cannot exist: its parent is a regular file (root may write anywhere else).
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = Path("blocker/plan.tvd");

    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    TMyCAD& cad = child->Cad();
    cad.DeleteShapeById(cad.GetShapeByName("r")->ShapeId, true);
    child->Modified = true;
    const int steps = cad.GetUndoStepsCount();
    // The count must be above zero, or the later checks that a failed save keeps the undo steps
    // would prove nothing.
    ASSERT_GT(steps, 0);

    // Save As to the impossible place: reported, and the window keeps its old name.
    AnswerFile(target, 0);
    Form->RunAction("FileSaveAs");
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith("Nie udało się zapisać pliku \"" + target + "\"."));
    EXPECT_EQ(child->FileName, Path("plan.tvd"));
    EXPECT_TRUE(child->Modified);
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);

    // Its own name made impossible: the same.
    child->SetFileName(target);
    Form->RunAction("FileSave");
    EXPECT_EQ(Prompter.Errors.size(), 2);
    EXPECT_TRUE(child->Modified);
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);
    EXPECT_NE(Form->Settings->LastOpened1, target);

    // Yes to the close question tries the save again; it fails, so the window stays.
    Prompter.Answers = {TPromptAnswer::Yes};
    // False means the window must not close. A Yes alone is not enough: the save behind it has to
    // succeed, or the deletion of "r" would be lost.
    EXPECT_FALSE(child->FormCloseQuery());
    EXPECT_EQ(Prompter.Errors.size(), 3);
}

TEST_F(FileCommands, ClosingAllWindowsSavesEachOneItsAnswerNames)
{
    TMDICADChild* a = Open(WriteDrawing("a.tvd"));
    TMDICADChild* b = Open(WriteDrawing("b.tvd"));
    for (TMDICADChild* c : {a, b}) {
        c->Cad().DeleteShapeById(c->Cad().GetShapeByName("r")->ShapeId, true);
        c->Modified = true;
    }
    // b is active; a is asked first.
    Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    Form->MdiArea->closeAllSubWindows();
    // Lets events still queued by the closing run before the list of windows is read.
    QApplication::processEvents();
    EXPECT_TRUE(Form->CADChildren().isEmpty());
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    for (const char* name : {"a.tvd", "b.tvd"}) {
        TMyCAD back;
        ASSERT_TRUE(back.LoadFromFile(Path(name)));
        // Both files held "r" at first. Had the active window been saved for both answers, a.tvd
        // would still hold it.
        EXPECT_EQ(back.GetShapeByName("r"), nullptr) << name;
    }
}

TEST_F(FileCommands, OpeningKeepsALandscapePageOfNoStandardSize)
{
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    // The page is wider than high, 1500 by 900, and the file must bring that back: if loading
    // swapped the sides or fell back to a portrait page, the comparisons below would fail.
    cad.SetPixelSize(1500, 900);
    ASSERT_TRUE(cad.SaveToFile(Path("wide.tvd")));
    TMDICADChild* child = Open(Path("wide.tvd"));
    const TMyCAD& w = child->Cad();
    EXPECT_EQ(w.PageOrientation(), TPageOrientation::poLandscape);
    EXPECT_GT(w.PixelWidth(), w.PixelHeight());
    EXPECT_GT(w.PageWidth(), w.PageHeight());
}

TEST_F(FileCommands, SymbolWindowGetsItsKeysAndNoTitleBlock)
{
    // This test writes no sym.tvd, so the window starts without a stored drawing. As a symbol
    // window it gets its two keys in a fixed order, counts as changed from the start, and has no
    // title block layer.
    const auto opened = Form->OpenDrawingWindow(Path("sym.tvd"), true, TMainForm::TDrawingSource::File);
    TMDICADChild* child = opened.Child;
    EXPECT_TRUE(child->SymbolMode);
    EXPECT_TRUE(child->Modified);
    EXPECT_EQ(child->DrawingData.GetCount(), 2);
    EXPECT_EQ(child->DrawingData.GetKeyByNo(0), QString("Rdzeń Oznaczenia"));
    EXPECT_EQ(child->DrawingData.GetKeyByNo(1), QString("Opis"));
    EXPECT_LT(child->Cad().GetLayerIdByName(kTitleBlockLayer), 0);
}

TEST_F(FileCommands, RepairRemovesShapesBeforeTheOriginAndMarksTheChange)
{
    Form->RunAction("FileNewAction");
    TMDICADChild* child = Form->ActiveCADChild();
    TMyCAD& cad = child->Cad();
    const int before = cad.GetShapesCount();
    // One point below zero on either axis is enough: "left" starts at x = -20, and "above" has
    // only its end at y = -5. "inside" touches 0 on both axes and has to stay, so the border
    // itself still belongs to the page.
    ASSERT_GE(cad.AddShapeByCode(TDrawTool::SpRectangle, "left", {{-20, 50}, {40, 50}, {40, 80}, {-20, 80}}, 0, QString()), 0);
    ASSERT_GE(cad.AddShapeByCode(TDrawTool::SpLine, "above", {{60, 10}, {90, -5}}, 0, QString()), 0);
    ASSERT_GE(cad.AddShapeByCode(TDrawTool::SpRectangle, "inside", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0, QString()), 0);
    // Cleared after the shapes are added, so that the mark seen later can come only from the
    // repair.
    child->Modified = false;

    Form->RunAction("ToolsRepairAction");
    EXPECT_EQ(cad.GetShapeByName("left"), nullptr);
    EXPECT_EQ(cad.GetShapeByName("above"), nullptr);
    EXPECT_NE(cad.GetShapeByName("inside"), nullptr);
    // `before` was taken with the new drawing's own shapes in it; of the three added, only
    // "inside" is left, hence + 1.
    EXPECT_EQ(cad.GetShapesCount(), before + 1); // the title block stays whole
    EXPECT_EQ(cad.GetSelectedShapesCount(), 0);
    EXPECT_TRUE(child->Modified);

    // Nothing left to repair: nothing changes.
    child->Modified = false;
    Form->RunAction("ToolsRepairAction");
    EXPECT_FALSE(child->Modified);
    EXPECT_EQ(cad.GetShapesCount(), before + 1);
}

TEST_F(FileCommands, ImportedBlockJoinsTheDrawingOrIsReportedAndChangesNothing)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Modified = false;
    TMyCAD& cad = child->Cad();
    const int shapes = cad.GetShapesCount();

    const QString block = WriteDrawing("block.tvd", 300, 300);
    AnswerFile(block);
    Form->RunAction("FileImportTVD");
    ASSERT_FALSE(Prompter.FileQuestions.empty());
    EXPECT_EQ(Prompter.FileQuestions.back().Filters, QStringList{"TarvokDraw (*.tvd)"});
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(cad.GetShapesCount(), shapes + 1);
    // The window must ask before it closes, or the block is lost.
    EXPECT_TRUE(child->Modified);

    child->Modified = false;
    const QString damaged = Path("damaged.tvd");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Forty bytes of the real block: the file exists and can be opened, but its content breaks off
    // early.
    f.write(Bytes(block).left(40));
    f.close();
    AnswerFile(damaged);
    Form->RunAction("FileImportTVD");
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors.front().contains(damaged));
    // The same + 1 as after the good import: nothing from the cut file was kept.
    EXPECT_EQ(cad.GetShapesCount(), shapes + 1);
    EXPECT_FALSE(child->Modified);
}

TEST_F(FileCommands, FailedSaveOfAnUntitledDrawingKeepsItsNameAndState)
{
    // A regular file stands where the path below needs a folder, so the save cannot succeed.
    WriteBytes(Path("blocker"), "x");
    Form->RunAction("FileNewAction");
    TMDICADChild* child = Form->ActiveCADChild();
    ASSERT_NE(child, nullptr);
    const QString name = child->FileName;
    ASSERT_FALSE(child->Modified);
    ASSERT_FALSE(child->HasFileName);

    AnswerFile(Path("blocker/plan.tvd"), 0);
    // The drawing is unchanged and has no file, yet the save still asks for a name and tries to
    // write.
    Form->RunAction("FileSave");
    EXPECT_EQ(Prompter.Errors.size(), 1);
    EXPECT_EQ(child->FileName, name);
    EXPECT_EQ(child->windowTitle(), name);
    EXPECT_FALSE(child->HasFileName);
    EXPECT_FALSE(child->Modified);
    // Works out the actions' state anew after the failure; saving must stay possible, since the
    // drawing still has no file.
    Form->UpdateActions();
    EXPECT_TRUE(Form->Action("FileSave")->isEnabled());
}
