// A shown main window with a scripted prompter and print dialogs that answer at once: the
// printer writes PDF into the scratch folder, opened documents and shown windows are
// recorded. Drawings are written into the scratch folder; PDFs are read back with Poppler.
#pragma once

#include "common/shown_main_form.h"

#include "app/frame/mdi_cad_child.h"
#include "app/frame/print_dialogs.h"
#include "app/frame/settings.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <functional>
#include <memory>

namespace tarvok::testing {

// Every call is answered without user input, and most leave a trace for the test to read
// afterwards. Nothing here resets the counters or lists. They start fresh because the fixture, and
// this object with it, is built anew for each test.
class TFakePrintDialogs : public TPrintDialogs {
public:
    QString Output;       // where the printer writes its PDF
    bool Accept = true;
    int Chosen = 0;
    int SetupOnly = 0;
    QStringList Opened;
    std::function<void(QDialog&)> OnRun;
    int Runs = 0;

    // The printer is switched to PDF before Accept is looked at, so a declined choice still leaves
    // it pointing at Output. Chosen counts both kinds of call; SetupOnly counts the setup ones
    // among them.
    bool ChoosePrinter(QWidget*, QPrinter& printer, bool setupOnly) override
    {
        ++Chosen;
        SetupOnly += setupOnly ? 1 : 0;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Output);
        return Accept;
    }
    bool PageSetup(QWidget*, QPrinter&) override { return false; }
    void OpenDocument(const QString& path) override { Opened << path; }
    // The dialog is not executed. OnRun gets it fully built and may press its buttons or read its
    // fields; whatever it does, the caller sees Rejected.
    int Run(QDialog& dialog) override
    {
        ++Runs;
        if (OnRun)
            OnRun(dialog);
        return QDialog::Rejected;
    }
};

class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both fakes are installed before the form is built, so a question raised while it comes
        // up already reaches them.
        SetCurrentPrompter(&Prompter);
        SetCurrentPrintDialogs(&Dialogs);
        Dialogs.Output = Dir.filePath(QStringLiteral("printer.pdf"));
        Form = ShownMainForm(Dir);
        Form->Settings->UserName2 = QStringLiteral("Jan Próba");
        Form->Settings->PreviewScale = 1.0f;
    }
    void TearDown() override
    {
        // Unsaved changes are dropped first, so that no child counts as modified while the form
        // closes. The form goes before the two pointers are cleared, since its closing may still
        // use them.
        for (TMDICADChild* c : Form->CADChildren())
            c->Modified = false;
        Form.reset();
        SetCurrentPrintDialogs(nullptr);
        SetCurrentPrompter(nullptr);
    }

    QString Path(const QString& name) const { return Dir.filePath(name); }

    // A drawing with a red rectangle and, on a hidden layer, a blue one.
    QString WriteDrawing(const QString& name, TPageStyle style = TPageStyle::A4)
    {
        TMyCAD cad;
        cad.SetPageStyle(style);
        cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("r"),
                           {{100, 100}, {200, 100}, {200, 160}, {100, 160}}, 0, QString());
        cad.GetShapeByName(QStringLiteral("r"))->Brush().SetStyle(TBrushStyle::bsSolid);
        cad.GetShapeByName(QStringLiteral("r"))->Brush().SetColor(clRed);
        const int hidden = cad.NewLayer(QStringLiteral("ukryta"), false);
        // The new layer has to be current before the second rectangle is added; otherwise the blue
        // one would join the red one on the visible layer.
        cad.SetCurrentLayerId(hidden);
        cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("b"),
                           {{300, 100}, {400, 100}, {400, 160}, {300, 160}}, 0, QString());
        cad.GetShapeByName(QStringLiteral("b"))->Brush().SetStyle(TBrushStyle::bsSolid);
        cad.GetShapeByName(QStringLiteral("b"))->Brush().SetColor(clBlue);
        const QString path = Path(name);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the path comes back
        // even after a failed save.
        EXPECT_TRUE(cad.SaveToFile(path)) << cad.FileError().toStdString();
        return path;
    }

    TMDICADChild* Open(const QString& path)
    {
        // The answer is queued before the action runs, because the open command asks for its file
        // during RunAction.
        Prompter.FileAnswers.push_back({true, path, 0});
        Form->RunAction(QStringLiteral("FileOpen1"));
        return Form->ActiveCADChild();
    }

    static std::unique_ptr<Poppler::Document> ReadPdf(const QString& path)
    {
        // A file that cannot be loaded fails the test but still returns null, so callers check the
        // pointer before using it.
        auto doc = Poppler::Document::load(path);
        EXPECT_TRUE(doc) << path.toStdString();
        return doc;
    }

    // Closed windows go once their deletion has run.
    static void Settle()
    {
        // processEvents alone does not deliver deferred deletions here, so they are sent by hand.
        // The rounds repeat because destroying one window can post more events.
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    QTemporaryDir Dir;
    TScriptedPrompter Prompter;
    TFakePrintDialogs Dialogs;
    // Declared last and so destroyed first, while the dialogs, the prompter and the folder still
    // exist.
    std::unique_ptr<TMainForm> Form;
};

} // namespace tarvok::testing
