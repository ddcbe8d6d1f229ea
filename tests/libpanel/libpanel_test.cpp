// The library panel in a real main window: the libraries of the folder, bad files, the
// current library, the commands of the panel, renaming and saving.
#include "libpanel_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace tarvok::testing {
namespace {

// Returns 38 bytes that begin like a real library, so loading gets past the tag and fails inside
// the first entry. A file without the tag is a different case with its own message.
QByteArray DamagedLibrary()
{
    // A current tag, then an entry whose size runs past the end of the file.
    QByteArray b("VEXALIBX.j", 10);
    // The name is three bytes long. The size, read low byte first, is 0x00100000 or 1048576, while
    // only 20 bytes follow. The size array is given its length of 4 because it begins with zero
    // bytes, where a plain C string would end.
    b.append(char(3)).append("Zly").append(QByteArray("\x00\x00\x10\x00", 4)).append(QByteArray(20, 'x'));
    return b;
}

// Puts six files in the folder, of which four can be opened. The two bad ones sort between "a" and
// "b", so "b" and those after it show that loading went on past them.
TEST_F(LibPanelTest, FolderOpensInOrderAndBadFilesAreReportedWithoutStoppingTheOthers)
{
    WriteStarter(QStringLiteral("a.lib"));
    WriteEmpty(QStringLiteral("b.lib"));
    WriteEmpty(QStringLiteral("Rzuty.lib"));
    WriteEmpty(QStringLiteral("moje.symbole.lib"));
    WriteBytes(QStringLiteral("aa_tekst.lib"), "to nie jest biblioteka");
    WriteBytes(QStringLiteral("ab_zla.lib"), DamagedLibrary());
    // Kept for the comparison after the start: a library that fails to load must be left on disk
    // byte for byte.
    const QByteArray damaged = ReadBytes(LibPath(QStringLiteral("ab_zla.lib")));
    Start();

    // The order ignores letter case, which puts "Rzuty" last. The panel's caption for
    // "moje.symbole.lib" ends at the first dot, unlike the short name that LibDisplayName gives.
    EXPECT_EQ(Captions(), (QStringList{"a", "b", "moje", "Rzuty"}));
    EXPECT_EQ(Prompter.Informed,
              QStringList{QStringLiteral("Biblioteka: %1 nie jest biblioteką programu Tarvok!").arg(LibPath("aa_tekst.lib"))});
    // A file that is no library at all is an information, and a library that breaks off is an
    // error. Each bad file is reported once.
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith(QStringLiteral("Biblioteka: %1 nie może zostać wczytana.\n").arg(LibPath("ab_zla.lib"))))
        << Prompter.Errors[0].toStdString();
    EXPECT_EQ(ReadBytes(LibPath(QStringLiteral("ab_zla.lib"))), damaged);
    EXPECT_EQ(Form->LibManagers.size(), 4u);

    // The library opened last is the current one; every panel starts collapsed.
    TLibCategoryPanel* rzuty = PanelOf(QStringLiteral("Rzuty.lib"));
    ASSERT_TRUE(rzuty);
    EXPECT_EQ(Form->LibManager, rzuty->LibManager);
    EXPECT_EQ(Form->LibListView, rzuty->ListView);
    EXPECT_EQ(Form->FindExpandedLibPanel(), nullptr);

    // One item per entry, sorted by caption, each knowing its own entry; the header shows
    // the first symbol. An empty library has an empty list and no header picture.
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    ASSERT_TRUE(a);
    TLibSymbolModel* model = a->ListView->Model();
    // Must hold before the loop: each row is then checked against the entry it names, and equal
    // counts mean no entry was left out.
    ASSERT_EQ(model->rowCount(), a->LibManager->cmbShapesCount());
    QStringList captions;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex item = model->index(row);
        captions << item.data().toString();
        // The row number says nothing about the place in the library once the list is sorted.
        // EntryRole carries the entry's index, and the name found through it must match the
        // caption.
        EXPECT_EQ(a->LibManager->GetCmbShapesNameByID(item.data(TLibSymbolList::EntryRole).toInt()), item.data().toString());
        EXPECT_FALSE(item.data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    QStringList sorted = captions;
    // The same locale-aware comparison is applied to a copy, so Polish letters are expected at
    // their place in the alphabet of the running locale.
    std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) { return x.localeAwareCompare(y) < 0; });
    EXPECT_EQ(captions, sorted);
    EXPECT_TRUE(a->HasHeaderPicture());
    EXPECT_EQ(a->ListView->iconSize(), QSize(32, 32));
    TLibCategoryPanel* b = PanelOf(QStringLiteral("b.lib"));
    EXPECT_EQ(b->ListView->Model()->rowCount(), 0);
    EXPECT_FALSE(b->HasHeaderPicture());
}

// Spoils one shape inside an otherwise good library. The entry keeps its row, and the trouble is
// told in the status bar instead of a message the user must close.
TEST_F(LibPanelTest, AnEntryThatCannotBeDrawnIsListedWithABlankIcon)
{
    TLibManager lib;
    QString why;
    ASSERT_TRUE(BuildStarterLibrary(lib, why));
    QByteArray bytes = lib.LibStream();
    // The first shape record of the first entry names a class that does not exist.
    const qsizetype at = bytes.indexOf("TMy");
    ASSERT_GT(at, 0);
    // One letter is exchanged for another, so lengths and offsets stay the same and the file still
    // splits into its entries.
    bytes[at + 3] = 'Q';
    WriteBytes(QStringLiteral("a.lib"), bytes);
    Start();
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    ASSERT_TRUE(a);
    // lib was not reloaded from the spoiled bytes, so its count and its first name serve as the
    // expected values.
    EXPECT_EQ(a->ListView->Model()->rowCount(), lib.cmbShapesCount());
    EXPECT_TRUE(Form->StatusBar->currentMessage().contains(lib.GetCmbShapesNameByID(0)))
        << Form->StatusBar->currentMessage().toStdString();
    EXPECT_TRUE(Prompter.Errors.isEmpty());
}

// Relies on a file system that tells "a.lib" from "A.lib"; where it does not, the second write
// replaces the first file and one panel is left.
TEST_F(LibPanelTest, AnOpenLibraryIsNotOpenedAgainButAFileOfAnotherCaseIs)
{
    WriteStarter(QStringLiteral("a.lib"));
    WriteEmpty(QStringLiteral("A.lib"));
    // The subfolder has to exist for the detour "sub/.." to lead back to the library folder.
    QDir().mkpath(LibDir + QStringLiteral("/sub"));
    Start();
    ASSERT_EQ(Captions(), (QStringList{"A", "a"}));
    // The detour names the file that is already open, so opening is refused. The message repeats
    // the path as it was given, not its shortened form.
    EXPECT_FALSE(Form->OpenLibFile(LibDir + QStringLiteral("/sub/../a.lib")));
    EXPECT_EQ(Prompter.Informed.back(),
              QStringLiteral("Biblioteka: %1 jest już otwarta!").arg(LibDir + QStringLiteral("/sub/../a.lib")));
    EXPECT_EQ(Panels().size(), 2u);
}

// Checks both routes to a current library, expanding a panel and entering one. Form's LibManager
// and LibListView are what the commands work on, so they have to follow the panel.
TEST_F(LibPanelTest, ExpandingOnePanelCollapsesTheOthersAndMakesItCurrent)
{
    WriteStarter(QStringLiteral("a.lib"));
    WriteEmpty(QStringLiteral("b.lib"));
    Start();
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    TLibCategoryPanel* b = PanelOf(QStringLiteral("b.lib"));
    EXPECT_EQ(Form->ExpandLibPanelByFile(LibPath(QStringLiteral("a.lib"))), a);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(Form->LibManager, a->LibManager);
    EXPECT_EQ(Form->ExpandLibPanelByFile(LibPath(QStringLiteral("b.lib"))), b);
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(Form->FindExpandedLibPanel(), b);
    EXPECT_EQ(Form->LibListView, b->ListView);
    // OpenLibFile sees through such a detour, but this lookup compares the text of the path and
    // finds nothing.
    EXPECT_EQ(Form->ExpandLibPanelByFile(LibDir + QStringLiteral("/./a.lib")), nullptr); // exact paths only

    // Panel "a" was collapsed when "b" expanded; entering it is enough to make its library
    // current.
    Form->LibCategoryPanelEnter(a);
    EXPECT_EQ(Form->LibManager, a->LibManager);
}

// Compares the bar and the menu as lists of object names, so a command added, removed or moved
// shows up here as a difference in the list.
TEST_F(LibPanelTest, CommandsSitInThePanelBarTheirMenuAndTheMainMenu)
{
    WriteStarter(QStringLiteral("a.lib"));
    Start();
    EXPECT_EQ(Form->LibToolBar->parentWidget(), Form->DockOf<TLibraryPanel>()->widget());
    QStringList bar;
    // "|" stands for a separator and "#" for an action without a name, which here is the widget at
    // the end of the bar.
    for (QAction* a : Form->LibToolBar->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->objectName().isEmpty() ? QStringLiteral("#") : a->objectName());
    EXPECT_EQ(bar, (QStringList{"LibMenuAction", "|", "LibViewIconsAction", "LibViewListAction", "|", "SetSymbolInfoAction",
                                "MeasCountingAction", "|", "SymbolSize1Action", "SymbolSize2Action", "SymbolSize3Action",
                                "|", "#"}));
    QMenu* libMenu = Form->Action("LibMenuAction")->menu();
    ASSERT_TRUE(libMenu);
    QStringList items;
    for (QAction* a : libMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(items, (QStringList{"FileLoadLibAction", "CreateNewLibAction", "CreateNewSymbolAction", "EditSymbolAction",
                                  "SymbolParametrsEditAction", "SaveLibAction", "|", "DrawDelSymbolAction"}));
    EXPECT_EQ(Form->Action("FileLoadLibAction")->statusTip(), QStringLiteral("Wczytuje bibliotekę symboli"));
    EXPECT_EQ(Form->Action("DrawDelSymbolAction")->toolTip(), QStringLiteral("Usuń symbol z biblioteki"));

    // Symbol commands wait for a selected symbol; save waits for a change.
    Form->UpdateActions();
    EXPECT_FALSE(Form->Action("SaveLibAction")->isEnabled());
    EXPECT_TRUE(Form->Action("FileLoadLibAction")->isEnabled());
    EXPECT_TRUE(Form->Action("CreateNewLibAction")->isEnabled());

    // The view styles act on the current list; the list style shows its one column.
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    // Expanding first makes "a" the current library, so the view commands below act on the list
    // that is checked.
    Form->LibCategoryPanelExpand(a);
    Form->RunAction("LibViewListAction");
    EXPECT_TRUE(a->ListView->ReportStyle());
    EXPECT_EQ(a->ListView->viewMode(), QListView::ListMode);
    EXPECT_EQ(a->ListView->ColumnHeader()->text(), QStringLiteral("Nazwa symbolu"));
    Form->RunAction("LibViewIconsAction");
    EXPECT_EQ(a->ListView->viewMode(), QListView::IconMode);

    // The size commands form one group.
    Form->RunAction("SymbolSize3Action");
    // Each size command sets the factor and takes the check mark from the others. The first size
    // is run last, so the factor is seen going back to 1.0 too.
    EXPECT_EQ(Form->SymbolSizeFactor(), 3.0);
    EXPECT_FALSE(Form->Action("SymbolSize1Action")->isChecked());
    Form->RunAction("SymbolSize2Action");
    EXPECT_EQ(Form->SymbolSizeFactor(), 2.0);
    Form->RunAction("SymbolSize1Action");
    EXPECT_EQ(Form->SymbolSizeFactor(), 1.0);
}

// Renames through the list's model, the same call that ends an edit in place, and compares the
// caption with the library after each attempt. A refused name must leave both as they were.
TEST_F(LibPanelTest, RenamingInPlaceRenamesTheEntryAndRefusesEmptyAndTakenNames)
{
    WriteStarter(QStringLiteral("a.lib"));
    Start();
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    TLibManager& lib = *a->LibManager;
    // The entry's index stays the same through a rename and through saving, so it is the handle
    // used to the end of the test.
    const int entry = EntryOf(lib, QStringLiteral("Rozdzielnica"));
    ASSERT_GE(entry, 0);
    TLibSymbolModel* model = a->ListView->Model();
    // The row of an entry and its shown caption, and an edit of that caption ending.
    struct TRowOf {
        TLibSymbolModel* Model;
        int Entry;
        // Found anew on each use: the list is sorted by caption, so a new name may put the entry
        // in another row.
        QModelIndex index() const { return Model->index(Model->RowOfEntry(Entry)); }
        QString text() const { return index().data().toString(); }
        void setText(const QString& text) const { Model->setData(index(), text); }
    };
    const auto itemOf = [&](int e) { return TRowOf{model, e}; };

    // F2 starts editing the focused caption in place.
    a->ListView->setCurrentIndex(itemOf(entry).index());
    // Goes through the list's own key handling, so this covers the editing trigger as well as the
    // editor.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(a->ListView, &f2);
    QLineEdit* editor = a->ListView->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Rozdzielnica"));
    // Escape goes to the editor, which has the input while a caption is edited, and must give the
    // edit up without renaming.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &esc);
    QApplication::processEvents();
    EXPECT_EQ(lib.GetCmbShapesNameByID(entry), QStringLiteral("Rozdzielnica"));

    itemOf(entry).setText(QStringLiteral("Rozdzielnica główna"));
    EXPECT_EQ(lib.GetCmbShapesNameByID(entry), QStringLiteral("Rozdzielnica główna"));
    EXPECT_TRUE(Form->LibModified);

    // Blanks alone count as an empty name. The caption falls back to the last accepted name, not
    // to the one the file began with.
    itemOf(entry).setText(QStringLiteral("  "));
    EXPECT_EQ(itemOf(entry).text(), QStringLiteral("Rozdzielnica główna"));
    // The starter library already has an entry of this name, and names may not repeat within a
    // library.
    itemOf(entry).setText(QStringLiteral("Uziemienie"));
    EXPECT_EQ(itemOf(entry).text(), QStringLiteral("Rozdzielnica główna"));
    EXPECT_EQ(lib.GetCmbShapesNameByID(entry), QStringLiteral("Rozdzielnica główna"));
    // One message for the blank name and one for the taken one; the accepted rename and the
    // abandoned edit say nothing.
    EXPECT_EQ(Prompter.Informed.size(), 2);

    // Saved once, it reads back under the new name.
    Form->UpdateActions();
    ASSERT_TRUE(Form->Action("SaveLibAction")->isEnabled());
    Form->RunAction("SaveLibAction");
    EXPECT_TRUE(Prompter.Errors.isEmpty());
    // A second manager reads the file from disk, so the check does not rest on what the window
    // holds in memory.
    TLibManager back(LibPath(QStringLiteral("a.lib")));
    EXPECT_EQ(back.GetCmbShapesNameByID(entry), QStringLiteral("Rozdzielnica główna"));
    EXPECT_FALSE(Form->LibModified);
}

// Closing tries to save the changed library. When that fails the user gets the error and then a
// question, and the answer No keeps the window, and with it the unsaved change.
TEST_F(LibPanelTest, AFailedLibrarySaveIsReportedOnCloseAndTheUserCanStay)
{
    WriteStarter(QStringLiteral("a.lib"));
    Start();
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    // Makes the library differ from its file; without a change the close would have nothing to
    // save and could not fail.
    ASSERT_TRUE(Form->RenameLibSymbol(*a->LibManager, QStringLiteral("Uziemienie"), QStringLiteral("Uziom")));
    // The folder is gone, so nothing can be written there.
    ASSERT_TRUE(QDir(LibDir).removeRecursively());

    Prompter.Answers = {TPromptAnswer::No};
    EXPECT_FALSE(Form->close());
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith(QStringLiteral("Biblioteka: %1 nie została zapisana.").arg(LibPath("a.lib"))));
    EXPECT_EQ(Prompter.Asked.size(), 1);
    EXPECT_TRUE(Form->isVisible());

    // Once the folder is back the close saves and goes.
    QDir().mkpath(LibDir);
    // The change is still pending after the failed attempt, so this close saves again and now
    // succeeds, with no further answer scripted.
    EXPECT_TRUE(Form->close());
    // Read from the new file. The panel can still be used here because Form keeps the window
    // object until TearDown.
    EXPECT_EQ(TLibManager(LibPath(QStringLiteral("a.lib"))).cmbShapesCount(), a->LibManager->cmbShapesCount());
}

// Runs the command three times: for a new file, for an open library with the answer No, and for
// the same one with Yes. The scripted answers have to be set before each run, since the command
// asks while it runs.
TEST_F(LibPanelTest, NewLibraryGetsItsPanelAndReplacesAnOpenOneOnlyWhenAsked)
{
    WriteStarter(QStringLiteral("a.lib"));
    Start();
    // Given without an extension; the file that appears is "nowa.lib", so the command adds it.
    const TFileAnswer fresh{true, LibPath(QStringLiteral("nowa")), 0};
    Prompter.FileAnswers = {fresh};
    Form->RunAction("CreateNewLibAction");
    ASSERT_EQ(Prompter.FileQuestions.size(), 1u);
    const TFileQuestion& q = Prompter.FileQuestions[0];
    EXPECT_TRUE(q.Save);
    EXPECT_EQ(q.Title, QStringLiteral("Tworzenie nowej biblioteki"));
    EXPECT_EQ(q.FileName, QStringLiteral("bez nazwy.lib"));
    EXPECT_EQ(q.Filters, QStringList{QStringLiteral("Biblioteka symboli (*.lib)")});
    EXPECT_EQ(Captions(), (QStringList{"a", "nowa"}));
    // An empty library is its ten-byte tag and nothing more.
    EXPECT_EQ(ReadBytes(LibPath(QStringLiteral("nowa.lib"))), QByteArray("VEXALIBX.j"));
    EXPECT_EQ(Form->LibManager, PanelOf(QStringLiteral("nowa.lib"))->LibManager);

    // The open library under that name: refused, then replaced in its own panel.
    const QByteArray before = ReadBytes(LibPath(QStringLiteral("a.lib")));
    Prompter.FileAnswers = {{true, LibPath(QStringLiteral("a.lib")), 0}};
    Prompter.Answers = {TPromptAnswer::No};
    Form->RunAction("CreateNewLibAction");
    // Answering No has to leave both sides alone, the file on disk and the entries in the panel.
    EXPECT_EQ(ReadBytes(LibPath(QStringLiteral("a.lib"))), before);
    EXPECT_GT(PanelOf(QStringLiteral("a.lib"))->ListView->Model()->rowCount(), 0);

    Prompter.FileAnswers = {{true, LibPath(QStringLiteral("a.lib")), 0}};
    Prompter.Answers = {TPromptAnswer::Yes};
    Form->RunAction("CreateNewLibAction");
    // Still two captions in the same order: the emptied library takes the place of the old one
    // instead of getting a second panel.
    EXPECT_EQ(Captions(), (QStringList{"a", "nowa"}));
    TLibCategoryPanel* a = PanelOf(QStringLiteral("a.lib"));
    EXPECT_EQ(a->ListView->Model()->rowCount(), 0);
    EXPECT_EQ(a->LibManager->cmbShapesCount(), 0);
    EXPECT_EQ(Form->LibManagers.size(), 2u);
    // "nowa" was current until now, so replacing a library also makes it the current one.
    EXPECT_EQ(Form->LibManager, a->LibManager);
    EXPECT_EQ(ReadBytes(LibPath(QStringLiteral("a.lib"))), QByteArray("VEXALIBX.j"));
}

TEST_F(LibPanelTest, OpenCommandAsksInTheLibraryFolder)
{
    WriteEmpty(QStringLiteral("a.lib"));
    Start();
    QTemporaryDir other;
    TLibManager lib;
    // Saved in a folder of its own, so the start does not open it and the command is what brings
    // it in.
    ASSERT_TRUE(lib.SaveToFile(other.filePath(QStringLiteral("obca.lib"))));
    Prompter.FileAnswers = {{true, other.filePath(QStringLiteral("obca.lib")), 0}};
    Form->RunAction("FileLoadLibAction");
    const TFileQuestion& q = Prompter.FileQuestions.back();
    EXPECT_FALSE(q.Save);
    EXPECT_EQ(q.Title, QStringLiteral("Otwieranie biblioteki symboli"));
    // The dialog starts in the library folder from the settings, yet the scripted answer lies
    // elsewhere, and a library from another folder gets its panel just the same.
    EXPECT_EQ(q.Folder, Form->Settings->LibFilesDir);
    EXPECT_EQ(q.Filters, QStringList{QStringLiteral("Biblioteka TARVOK+ (*.lib)")});
    EXPECT_EQ(Captions(), (QStringList{"a", "obca"}));
}

} // namespace
} // namespace tarvok::testing
