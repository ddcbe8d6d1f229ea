// The open command through the desktop's own file dialog, driven as a user would.
#include "file_commands_fixture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

using namespace tarvok;
using tarvok::testing::FileCommands;

TEST_F(FileCommands, OpenCommandThroughARealFileDialog)
{
    const QString plan = WriteDrawing("plan.tvd");
    SetCurrentPrompter(nullptr);

    QStringList seenFilters;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Typed into the name box, as a user does: selectFile() leaves a focused name box alone.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox)
            return;
        nameBox->setText(plan);
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.size() != 1 || QFileInfo(chosen.front()).canonicalFilePath() != QFileInfo(plan).canonicalFilePath())
            return;
        poll.stop();
        seenFilters = dialog->nameFilters();
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    poll.start();
    // Nothing is left waiting should the dialog never come or a message follow it.
    QTimer failsafe;
    failsafe.setInterval(1000);
    int ticks = 0;
    QObject::connect(&failsafe, &QTimer::timeout, [&] {
        if (++ticks >= 10)
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
    });
    failsafe.start();
    Form->Action("FileOpen1")->trigger();

    EXPECT_EQ(seenFilters, QStringList({"TARVOK+ (*.tvd)"}));
    TMDICADChild* child = Form->ActiveCADChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->FileName, plan);
    EXPECT_TRUE(child->HasFileName);
    EXPECT_NE(child->Cad().GetShapeByName("r"), nullptr);
    EXPECT_EQ(Form->Settings->LastOpened1, plan);
}
