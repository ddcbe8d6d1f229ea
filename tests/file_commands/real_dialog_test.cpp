// The open command through the desktop's own file dialog, driven as a user would.
#include "file_commands_fixture.h"

#include <QFileDialog>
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
        poll.stop();
        seenFilters = dialog->nameFilters();
        dialog->selectFile(plan);
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    poll.start();
    // Nothing is left waiting should the dialog never come.
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    Form->Action("FileOpen1")->trigger();

    EXPECT_EQ(seenFilters, QStringList({"TARVOK+ (*.tvd)"}));
    TMDICADChild* child = Form->ActiveCADChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->FileName, plan);
    EXPECT_TRUE(child->HasFileName);
    EXPECT_NE(child->Cad().GetShapeByName("r"), nullptr);
    EXPECT_EQ(Form->Settings->LastOpened1, plan);
}
