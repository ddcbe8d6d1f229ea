// A main window with working file commands over a private settings file, a scripted
// prompter and a scratch folder for the drawings.
#pragma once

#include "../frame/frame_fixture.h"

#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvok::testing {

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentPrompter(&Prompter);
        Form = Fx.MakeForm();
        Form->Settings->DrawFilesDir = Fx.Dir.path();
    }
    void TearDown() override
    {
        // The windows go without their close questions.
        for (TMDICADChild* c : Form->CADChildren())
            c->Modified = false;
        Form.reset();
        SetCurrentPrompter(nullptr);
    }

    QString Path(const QString& name) const { return Fx.Dir.filePath(name); }

    // A drawing file with one layer and a rectangle named "r" at (x, y).
    QString WriteDrawing(const QString& name, float x = 100, float y = 100)
    {
        TMyCAD cad;
        cad.NewLayer(QStringLiteral("Warstwa 1"), true);
        cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("r"), {{x, y}, {x + 40, y}, {x + 40, y + 30}, {x, y + 30}},
                           0, QString());
        const QString path = Path(name);
        EXPECT_TRUE(cad.SaveToFile(path)) << cad.FileError().toStdString();
        return path;
    }

    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void AnswerFile(const QString& path, int filterIndex = 0) { Prompter.FileAnswers.push_back({true, path, filterIndex}); }

    // Opens the path through the open command.
    TMDICADChild* Open(const QString& path)
    {
        AnswerFile(path);
        Form->RunAction(QStringLiteral("FileOpen1"));
        return Form->ActiveCADChild();
    }

    FrameFixture Fx;
    TScriptedPrompter Prompter;
    std::unique_ptr<TRecordingMainForm> Form;
};

} // namespace tarvok::testing
