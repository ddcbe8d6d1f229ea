// The library dialogs on their own: the short library name, the add dialog's list buttons
// and its refusals, and the symbol picker over libraries that share a symbol name.
#include "app/panels/add_to_lib_dlg.h"
#include "app/panels/lib_files.h"
#include "app/panels/select_symbol_dlg.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tarvok::testing {
namespace {

// Runs LibDisplayName over a table of paths and compares the short name it returns. The table
// fixes three rules: the folder goes whichever slash separates it, each lower-case ".lib" is cut
// out wherever it stands, and the rest of the name is kept as written, dots included.
TEST(LibDisplayName, FileNameWithoutFolderAndEveryLib)
{
    // Worked through for "/b/elektryka.library.lib": the folder goes, then both ".lib" pieces, and
    // the "rary" left of ".library" joins the front to give "elektrykarary". "Gniazda.LIB" keeps
    // its ending because the match is case-sensitive, "lib" has no dot to match, and ".lib" leaves
    // an empty name.
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/jan/Biblioteki/instalacje.lib", "instalacje"},
        {"C:\\Biblioteki\\instalacje.lib", "instalacje"},
        {"/b/a.lib.lib", "a"},
        {"/b/Gniazda.LIB", "Gniazda.LIB"},
        {"/b/elektryka.library.lib", "elektrykarary"},
        {"/b/stare.libki.lib", "stareki"},
        {"/b/moje.symbole.lib", "moje.symbole"},
        {"/b/lib", "lib"},
        {"/b/.lib", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibDisplayName(QString::fromUtf8(c.path)), QString::fromUtf8(c.shown)) << c.path;
}

// Gives each test its own shown dialog with three library paths, no library selected and a valid
// symbol name, so a test changes just the one condition it is about. Refusals are read from the
// scripted prompter instead of a message box.
class AddToLibDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the dialog is used, so that a refusal during the test is recorded in
        // Prompter.Errors.
        SetCurrentPrompter(&Prompter);
        // The empty second argument means no library to preselect, which is why Row() starts at
        // -1.
        Dlg.SetLibraries(Paths, QString());
        Dlg.SymbolNameEdit->setText(QStringLiteral("Gniazdo"));
        Dlg.show();
        QApplication::processEvents();
    }
    // Prompter is a member and is destroyed with the fixture soon after this, so the global
    // pointer must not outlive it.
    void TearDown() override { SetCurrentPrompter(nullptr); }

    // Joins two sources: -1 whenever the dialog reports no chosen file, whatever row the list box
    // calls current. A row number therefore also proves that SelectedLibFile() has an answer.
    int Row() const { return Dlg.SelectedLibFile().isEmpty() ? -1 : Dlg.SelectLibListBox->currentRow(); }
    QStringList Lines() const
    {
        QStringList out;
        for (int i = 0; i < Dlg.SelectLibListBox->count(); ++i)
            out << Dlg.SelectLibListBox->item(i)->text();
        return out;
    }

    TScriptedPrompter Prompter;
    TAddToLibDlg Dlg;
    const QStringList Paths{QStringLiteral("/l/a.lib"), QStringLiteral("/l/b.lib"), QStringLiteral("/l/c.lib")};
};

// Follows the selection through the clicks: -1, -1, 0, 0, 1, 2, 2, 1. The buttons stop at both
// ends without wrapping round, and the closing look at Lines() shows the paths still in their
// first order.
TEST_F(AddToLibDlgTest, UpAndDownMoveTheSelectionNeverTheLines)
{
    EXPECT_EQ(Row(), -1);
    Dlg.UpSpeedButton->click();       // nothing selected: nothing happens
    EXPECT_EQ(Row(), -1);
    Dlg.DownSpeedButton->click();     // from no line down to the first
    EXPECT_EQ(Row(), 0);
    Dlg.UpSpeedButton->click();       // at the first line
    EXPECT_EQ(Row(), 0);
    Dlg.DownSpeedButton->click();
    Dlg.DownSpeedButton->click();
    EXPECT_EQ(Row(), 2);
    Dlg.DownSpeedButton->click();     // at the last line
    EXPECT_EQ(Row(), 2);
    Dlg.UpSpeedButton->click();
    EXPECT_EQ(Dlg.SelectedLibFile(), QStringLiteral("/l/b.lib"));
    EXPECT_EQ(Lines(), Paths);

    // A path given as the second argument is preselected: "/l/c.lib" is the third line, so row 2.
    Dlg.SetLibraries(Paths, QStringLiteral("/l/c.lib"));
    EXPECT_EQ(Row(), 2);
    // With no lines at all both buttons have nowhere to go, and the chosen file must come back
    // empty.
    Dlg.SetLibraries({}, QString());
    Dlg.DownSpeedButton->click();
    Dlg.UpSpeedButton->click();
    EXPECT_EQ(Dlg.SelectedLibFile(), QString());
}

TEST_F(AddToLibDlgTest, OkStaysOpenWithoutLibraryOrWithANameTheFileCannotHold)
{
    // The name is valid from SetUp and no library is selected, so the missing library is the sole
    // reason for this refusal.
    Dlg.OKBtn->click();
    EXPECT_TRUE(Dlg.isVisible());
    EXPECT_EQ(Prompter.Errors, QStringList{QStringLiteral("Wybierz bibliotekę docelową!")});

    Dlg.SetLibraries(Paths, QStringLiteral("/l/b.lib"));
    // Five names that cannot be stored: empty, blanks only, 256 characters where 255 is the limit,
    // and two with characters the library file's encoding has no place for. A library is selected
    // by now, so the name alone is at fault.
    for (const QString& bad : {QString(), QStringLiteral("   "), QString(256, QLatin1Char('x')),
                               QStringLiteral("Gniazdo \u2605"), QStringLiteral("\u63d2\u5ea7")}) {
        // Emptied on each round so that the size of 1 below counts this name's refusal and not the
        // earlier ones.
        Prompter.Errors.clear();
        Dlg.SymbolNameEdit->setText(bad);
        Dlg.OKBtn->click();
        EXPECT_TRUE(Dlg.isVisible()) << bad.toStdString();
        EXPECT_EQ(Prompter.Errors.size(), 1) << bad.toStdString();
    }

    // 255 Polish letters are 255 bytes in the file: the longest name it holds.
    Prompter.Errors.clear();
    // In UTF-8 this name would take 510 bytes, two for each letter. Its acceptance shows that the
    // limit is counted in the file's own one-byte encoding.
    Dlg.SymbolNameEdit->setText(QString(255, QChar(u'ż')));
    Dlg.OKBtn->click();
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompter.Errors.isEmpty());
    // The library picked before the refusals is still the chosen one, so a refused name does not
    // cost the user the selection.
    EXPECT_EQ(Dlg.SelectedLibFile(), QStringLiteral("/l/b.lib"));
}

TEST_F(AddToLibDlgTest, CancelButtonEscapeAndCloseAlwaysClose)
{
    Dlg.SymbolNameEdit->clear();   // neither a library nor a name: cancel asks for neither
    Dlg.CancelBtn->click();
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Dlg.result(), QDialog::Rejected);

    Dlg.show();
    // Sent straight to the dialog, so the test does not depend on which control has the keyboard
    // focus.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Dlg, &esc);
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Dlg.result(), QDialog::Rejected);

    Dlg.show();
    Dlg.close();
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Dlg.result(), QDialog::Rejected);
    // Covers all three ways of closing above: with no library and no name, a single run of the OK
    // checks would have left an error here.
    EXPECT_TRUE(Prompter.Errors.isEmpty());

    // The size choice is kept by the dialog itself and reads back even while the dialog is hidden.
    Dlg.SetSizeKind(0);
    EXPECT_EQ(Dlg.SizeKind(), 0);
    Dlg.SetSizeKind(1);
    EXPECT_EQ(Dlg.SizeKind(), 1);
}

// Libraries in memory, each entry a rectangle, and one entry whose body cannot be read.
class SelectSymbolDlgTest : public ::testing::Test {
protected:
    // Builds both libraries in memory, then loads each from its own bytes under a made-up path.
    // That gives them file names for the dialog to report without a file on disk.
    void SetUp() override
    {
        Add(A, {"Gniazdo", "Lampa"});
        Add(B, {"Wyłącznik", "Gniazdo", "Puszka"});
        // The bytes are taken into a local first, because the load that follows replaces the
        // contents of the same manager.
        const QByteArray a = A.LibStream();
        ASSERT_TRUE(A.LoadFromBytes(a, QStringLiteral("/l/a.lib")));
        // An entry whose frame is whole but whose content is not a symbol.
        QByteArray bytes = B.LibStream();
        // Writes one entry by hand: a length byte (7), the name, a four-byte size and the body, 32
        // bytes in all.
        const QByteArray name("Zepsuty");
        bytes.append(char(name.size())).append(name);
        // Must equal the number of filler bytes appended below. A larger size would run past the
        // end of the stream, and the frame would no longer be whole.
        const int32_t size = 20;
        bytes.append(reinterpret_cast<const char*>(&size), 4).append(QByteArray(20, 'x'));
        // The load succeeds although the body is nonsense, so a bad body first matters when the
        // entry is to be drawn.
        ASSERT_TRUE(B.LoadFromBytes(bytes, QStringLiteral("/l/b.lib"))) << B.LastError().toStdString();
        // The dialog gets a function, not a list, and asks it on showing; a test can swap the
        // function between showings.
        Dlg.Libraries = [this] { return std::vector<TLibManager*>{&A, &B}; };
    }

    // An ASSERT that fails in here leaves this helper only; SetUp carries on with the next step,
    // but the test is already marked as failed.
    void Add(TLibManager& lib, std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            TMyShape* r = Scratch.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
            ASSERT_TRUE(r);
            // The corners span 30 by 20, the same width and height that are handed to
            // AppendNewShape.
            r->ThePoints = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
            ASSERT_TRUE(lib.AppendNewShape(QString::fromUtf8(n), {r}, TUserData(), 30, 20)) << lib.LastError().toStdString();
        }
    }
    void Show()
    {
        Dlg.show();
        QApplication::processEvents();
    }
    // Looks the node up on each call, since a showing fills the tree anew and older item pointers
    // should not be kept. The library index must exist: a missing top-level item is null and is
    // dereferenced here.
    QTreeWidgetItem* Node(int lib, int entry) const { return Dlg.LibTreeView->topLevelItem(lib)->child(entry); }

    TMyCAD Scratch;
    // Declared before Dlg and so destroyed after it, which keeps the pointers returned by
    // Dlg.Libraries valid for the dialog's whole life.
    TLibManager A{}, B{};
    TSelectSymbolDlg Dlg;

};

TEST_F(SelectSymbolDlgTest, OneNodePerLibraryAndEntryInLibraryOrder)
{
    const QByteArray a = A.LibStream();
    // Reloaded under another path before the first showing, to see that the node's caption is the
    // short name ("stareki") and not the file name.
    ASSERT_TRUE(A.LoadFromBytes(a, QStringLiteral("/l/stare.libki.lib")));
    Show();
    QTreeWidget* tree = Dlg.LibTreeView;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("stareki"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("b"));
    QStringList second;
    for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
        second << Node(1, i)->text(0);
    EXPECT_EQ(second, (QStringList{"Wyłącznik", "Gniazdo", "Puszka", "Zepsuty"}));
    // The node carries the library's path beside the symbol's name, because "Gniazdo" exists in
    // both libraries and the name alone would not tell them apart.
    const TLibSymbol s = Node(1, 1)->data(0, TSelectSymbolDlg::DataRole).value<TLibSymbol>();
    EXPECT_EQ(s.Name, QStringLiteral("Gniazdo"));
    EXPECT_EQ(s.LibName, QStringLiteral("b"));
    EXPECT_EQ(s.LibFile, QStringLiteral("/l/b.lib"));

    // Nothing chosen yet: nothing selected, OK off.
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_FALSE(Dlg.OKBtn->isEnabled());
    EXPECT_EQ(Dlg.SelectedSymbolLabel->text(), QStringLiteral("Wybierz symbol."));

    tree->setCurrentItem(Node(1, 1));
    EXPECT_TRUE(Dlg.OKBtn->isEnabled());
    EXPECT_EQ(Dlg.SelectedSymbolLabel->text(), QStringLiteral("Gniazdo"));
    // Moving to a library node turns OK off and resets the label, but it does not clear the stored
    // choice, as the check of SelectedLibFile below shows.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(Dlg.OKBtn->isEnabled());
    EXPECT_EQ(Dlg.SelectedSymbolLabel->text(), QStringLiteral("Wybierz symbol."));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    // A library node ignores the double click; the choice stays the last symbol.
    Dlg.LibTreeViewDblClick();
    EXPECT_TRUE(Dlg.isVisible());
    EXPECT_EQ(Dlg.SelectedLibFile, QStringLiteral("/l/b.lib"));

    // The damaged entry is listed with a blank picture and can be chosen.
    tree->setCurrentItem(Node(1, 3));
    EXPECT_TRUE(Dlg.OKBtn->isEnabled());
    Dlg.LibTreeViewDblClick();
    EXPECT_FALSE(Dlg.isVisible());
    EXPECT_EQ(Dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Dlg.SelectedSymbol, QStringLiteral("Zepsuty"));
}

TEST_F(SelectSymbolDlgTest, EachShowingStartsAFreshImageListAndPreselectsTheLastChoice)
{
    for (int showing = 0; showing < 3; ++showing) {
        Show();
        // Two entries of the first library plus four of the second, the unreadable one included.
        // If the list were not emptied between showings, the second round would find 12.
        EXPECT_EQ(Dlg.LibImageList.size(), 6);
        // Pictures are numbered across libraries: the first takes 0 and 1, the second 2 to 5, so
        // its third entry has 4.
        EXPECT_EQ(Node(1, 2)->data(0, TSelectSymbolDlg::ImageRole).toInt(), 4);
        Dlg.reject();
    }

    // The same name in both libraries: the first library's one chosen comes back.
    Show();
    Dlg.LibTreeView->setCurrentItem(Node(0, 0));
    Dlg.OKBtn->click();
    Show();
    EXPECT_EQ(Dlg.LibTreeView->currentItem(), Node(0, 0));
    EXPECT_TRUE(Dlg.OKBtn->isEnabled());
    EXPECT_EQ(Dlg.SelectedSymbolLabel->text(), QStringLiteral("Gniazdo"));
    // The same name, this time from the second library. Coming back to this node takes the
    // remembered file as well as the remembered name.
    Dlg.LibTreeView->setCurrentItem(Node(1, 1));
    Dlg.OKBtn->click();
    Show();
    EXPECT_EQ(Dlg.LibTreeView->currentItem(), Node(1, 1));
    Dlg.reject();

    // A caller names a symbol alone: found in whichever library holds it.
    Dlg.SelectedSymbol = QStringLiteral("Lampa");
    Show();
    EXPECT_EQ(Dlg.LibTreeView->currentItem(), Node(0, 1));
    EXPECT_EQ(Dlg.SelectedLibFile, A.LibFileName());
    Dlg.reject();

    // A symbol that is gone: nothing selected.
    Dlg.SelectedSymbol = QStringLiteral("Nie ma");
    Show();
    EXPECT_EQ(Dlg.LibTreeView->currentItem(), nullptr);
    EXPECT_FALSE(Dlg.OKBtn->isEnabled());
    Dlg.reject();

    // No library open: an empty tree.
    Dlg.Libraries = [] { return std::vector<TLibManager*>{}; };
    Show();
    EXPECT_EQ(Dlg.LibTreeView->topLevelItemCount(), 0);
    EXPECT_TRUE(Dlg.LibImageList.isEmpty());
    EXPECT_FALSE(Dlg.OKBtn->isEnabled());
    Dlg.reject();
}

} // namespace
} // namespace tarvok::testing
