// "Zapisz jako..." with the export types: the file gets the type's extension and format,
// the window keeps its own file, name and changed state.
#include "file_commands_fixture.h"

#include "app/frame/formats/file_types.h"
#include "app/frame/main_form.h"

#include <QFileInfo>
#include <QImage>

namespace tarvok::testing {
namespace {

// A row whose filter offers another extension than the one it writes would save files the
// open dialog never shows; a row offered without its entry would do nothing.
TEST(FileFormats, EveryRowOffersTheExtensionItWritesAndHasItsEntries)
{
    for (const TFileFormatRow& row : FileFormats()) {
        const QString glob = QStringLiteral("(*%1)").arg(QString::fromLatin1(row.Extension));
        SCOPED_TRACE(glob.toStdString());
        if (row.SaveFilter) {
            EXPECT_TRUE(QString::fromUtf8(row.SaveFilter).endsWith(glob));
            EXPECT_TRUE(row.Write);
        }
        if (row.OpenFilter) {
            EXPECT_TRUE(QString::fromUtf8(row.OpenFilter).endsWith(glob));
        }
        if (row.Import) {
            EXPECT_TRUE(row.OpenFilter);
        }
        EXPECT_EQ(&FileFormat(row.Format), &row);
    }
}

// The entries are plain function pointers: a row wired to another format's entry, or a
// format that writes what its own reader refuses, shows only here. Each row's write entry
// writes the drawing, and the rows that read the file back (in a window of its own or into
// a drawing) find its rectangle.
TEST_F(FileCommands, EveryRowsEntriesWriteWhatItsOwnReadersTakeBack)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    // A page to draw the pictures of.
    child->Cad().SetPageStyle(TPageStyle::A4);
    for (const TFileFormatRow& row : FileFormats()) {
        if (!row.Write)
            continue;
        const QString path = Path(QStringLiteral("row%1%2").arg(int(row.Format)).arg(QString::fromLatin1(row.Extension)));
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(row.Write(*Form, *child, path)) << Prompter.Errors.join('\n').toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0);
        if (row.Read) {
            TMyCAD opened;
            ASSERT_TRUE(row.Sniff && row.Sniff(opened, path));
            ASSERT_TRUE(row.Read(opened, path)) << opened.FileError().toStdString();
            EXPECT_NE(opened.GetShapeByName("r"), nullptr);
        }
        if (row.Import) {
            Form->RunAction("FileNewAction");
            TMDICADChild* target = Form->ActiveCADChild();
            ASSERT_NE(target, child);
            const int before = target->Cad().GetShapesCount();
            ASSERT_TRUE(row.Import(*Form, *target, path)) << Prompter.Errors.join('\n').toStdString();
            EXPECT_GT(target->Cad().GetShapesCount(), before);
        }
    }
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
}

TEST_F(FileCommands, SaveAsExportTypesWriteTheirFormatAndLeaveTheWindowAsItWas)
{
    EXPECT_EQ(SaveTypeFilters(), (QStringList{"Rysunek TarvokDraw (*.tvd)", "Blok TarvokDraw (*.tvd)", "AutoCAD R12 (*.dxf)",
                                              "Windows metafile (*.wmf)", "Mapa bitowa (*.bmp)", "Mapa bitowa (*.jpg)"}));
    EXPECT_EQ(TMainForm::SaveDialogDrawTypeChange("/home/jan/plan.tvd", 2), QString("plan.dxf"));
    EXPECT_EQ(TMainForm::SaveDialogDrawTypeChange("plan.tvd", 5), QString("plan.jpg"));

    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Cad().SetPageStyle(TPageStyle::A4);
    child->Modified = true;
    struct Case {
        int type;
        const char* typed;
        const char* written;
        QByteArray magic;
    } cases[] = {
        {2, "plan.tvd", "plan.dxf", "0\r\nSECTION\r\n2\r\nHEADER\r\n"},
        {3, "plan", "plan.wmf", QByteArray("\x01\x00\x00\x00", 4)},
        {4, "plan.dxf", "plan.bmp", "BM"},
        {5, "plan.bmp", "plan.jpg", "\xFF\xD8\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        AnswerFile(Path(c.typed), c.type);
        Form->RunAction("FileSaveAs");
        EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
        EXPECT_TRUE(Bytes(Path(c.written)).startsWith(c.magic));
        EXPECT_EQ(child->FileName, Path("plan.tvd"));
        EXPECT_TRUE(child->HasFileName);
        EXPECT_TRUE(child->Modified);
    }
    EXPECT_EQ(QImage(Path("plan.bmp")).size(), QSize(child->Cad().PixelWidth(), child->Cad().PixelHeight()));
}

TEST_F(FileCommands, FailedExportNamesThePathAndKeepsTheOldFile)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Cad().SetPageStyle(TPageStyle::A0);
    child->Cad().SetZoom(16);
    WriteBytes(Path("big.bmp"), "old");
    AnswerFile(Path("big.bmp"), 4);
    Prompter.Answers = {TPromptAnswer::Yes};
    Form->RunAction("FileSaveAs");
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors.front().contains(Path("big.bmp")));
    EXPECT_TRUE(Prompter.Errors.front().contains(QStringLiteral("zbyt duży"))) << Prompter.Errors.front().toStdString();
    EXPECT_EQ(Bytes(Path("big.bmp")), QByteArray("old"));
}

} // namespace
} // namespace tarvok::testing
