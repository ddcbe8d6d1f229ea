// A real main window over a private library folder, with a scripted prompter, for the
// library panel and symbol insertion tests.
#pragma once

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/library_panel.h"
#include "app/panels/libpanel.h"
#include "app/panels/starter_library.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"
#include "platform/sys/memory_secret_store.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tarvok::testing {

// Joins the problems CheckInvariants returns into one text and expects it to be empty, so a
// failure prints all of them together. As a macro it reports the line of the test that used it.
#define EXPECT_MODEL_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

// The order in a test is: write library files with the helpers, call Start(), then look at the
// window. The window opens the folder as it starts, so a file written later has to be opened by a
// command.
class LibPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentPrompter(&Prompter);
        // Just a path at this point. The Write helpers create the folder, so a test that writes
        // nothing starts without one.
        LibDir = Dir.filePath(QStringLiteral("Biblioteki"));
    }
    void TearDown() override
    {
        // Form is null in a test that did not call Start(). The flags are cleared so that no
        // drawing counts as unsaved when the window is destroyed.
        if (Form)
            for (TMDICADChild* c : Form->CADChildren())
                c->Modified = false;
        // Destroyed while the scripted prompter is still installed, so a question asked on the way
        // out does not reach a real dialog.
        Form.reset();
        SetCurrentPrompter(nullptr);
    }

    QString LibPath(const QString& name) const { return QDir(LibDir).filePath(name); }

    void WriteStarter(const QString& name)
    {
        QDir().mkpath(LibDir);
        TLibManager lib;
        QString why;
        ASSERT_TRUE(BuildStarterLibrary(lib, why)) << why.toStdString();
        ASSERT_TRUE(lib.SaveToFile(LibPath(name))) << lib.LastError().toStdString();
    }
    void WriteEmpty(const QString& name)
    {
        QDir().mkpath(LibDir);
        TLibManager lib;
        ASSERT_TRUE(lib.SaveToFile(LibPath(name)));
    }
    // The file is closed when f goes out of scope, so the bytes are on disk before the caller goes
    // on to Start().
    void WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(LibDir);
        QFile f(LibPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so compare with
    // expected bytes that are not empty.
    QByteArray ReadBytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The window starts, shown, with its library folder under the scratch folder (the
    // default place beside the program) and the given starter folder.
    void Start(const QString& starterDir = QString(), QSize size = QSize(1400, 900))
    {
        TMainFormSetup setup;
        // Settings go to the scratch folder and secrets to memory, so a run neither reads nor
        // changes those of the user. The fixed date below keeps runs alike from day to day.
        setup.Store = std::make_unique<TSettingsStore>(Dir.filePath(QStringLiteral("settings.ini")));
        setup.Secrets = std::make_unique<TMemorySecretStore>();
        setup.Arguments = {QStringLiteral("tarvokdraw")};
        setup.Context = {Dir.path(), QString(), QDate(2024, 3, 5)};
        setup.StarterLibDir = starterDir;
        Form = std::make_unique<TMainForm>(std::move(setup));
        Form->resize(size);
        Form->show();
        QApplication::processEvents();
    }

    std::vector<TLibCategoryPanel*> Panels() const
    {
        return Form->LibCategoryPanelGroup ? std::vector<TLibCategoryPanel*>(Form->LibCategoryPanelGroup->Panels())
                                           : std::vector<TLibCategoryPanel*>();
    }
    QStringList Captions() const
    {
        QStringList c;
        for (const TLibCategoryPanel* p : Panels())
            c << p->Caption();
        return c;
    }
    // Matches the full path exactly, letter case included, and returns null when no panel holds
    // that file.
    TLibCategoryPanel* PanelOf(const QString& name) const
    {
        for (TLibCategoryPanel* p : Panels())
            if (p->LibFileName == LibPath(name))
                return p;
        return nullptr;
    }
    // Returns the entry's index in the library, which is not its row in the sorted list, or -1 for
    // an unknown name.
    static int EntryOf(const TLibManager& lib, const QString& name)
    {
        for (int i = 0; i < lib.cmbShapesCount(); ++i)
            if (lib.GetCmbShapesNameByID(i) == name)
                return i;
        return -1;
    }
    TMDICADChild* Child() const { return Form->ActiveCADChild(); }

    // Drops the entry onto the active drawing as the desktop delivers a drag.
    void Drop(const TLibCategoryPanel& panel, const QString& entryName, QPoint at)
    {
        DropRef({panel.LibFileName, EntryOf(*panel.LibManager, entryName), entryName}, at);
    }
    // Sends the drag-enter first and the drop only if the enter was accepted, the way Qt treats a
    // real drag. Needs an active drawing.
    void DropRef(const TLibSymbolRef& ref, QPoint at)
    {
        // The events hold a bare pointer to the data, so it has to live until both have been
        // delivered.
        std::unique_ptr<QMimeData> mime(MakeLibSymbolMime(ref));
        QWidget* target = Child()->TarvokCAD;
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // Picks the combined shapes that carry a "Symbol" user-data record. The pointers belong to the
    // drawing and are valid only while it keeps the shapes.
    std::vector<TMyShape*> Symbols() const
    {
        std::vector<TMyShape*> out;
        for (const auto& s : Child()->Cad().MyShapes())
            if (s->ClassName() == QLatin1String("TMyCombine"))
                for (const TUserDataRecord& r : s->UserData().UserDataRecord())
                    if (r.Key == QLatin1String("Symbol"))
                        out.push_back(s.get());
        return out;
    }

    QTemporaryDir Dir;
    QString LibDir;
    TScriptedPrompter Prompter;
    std::unique_ptr<TMainForm> Form;
};

// A shown window with the starter symbols in one library, "a.lib", and a drawing open.
class OneLibraryPanelTest : public LibPanelTest {
protected:
    // The base goes first because it sets LibDir, and the file must exist before Start() opens the
    // folder.
    void SetUp() override
    {
        LibPanelTest::SetUp();
        WriteStarter(QStringLiteral("a.lib"));
        Start();
        Panel = PanelOf(QStringLiteral("a.lib"));
        ASSERT_TRUE(Panel);
        ASSERT_TRUE(Child());
    }
    // Borrowed from the window, which TearDown destroys.
    TLibCategoryPanel* Panel = nullptr;
};

} // namespace tarvok::testing
