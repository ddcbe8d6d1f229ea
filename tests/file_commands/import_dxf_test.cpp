// "&Import plików DXF" in a real main window offscreen: reachable from the menu, one undo
// step and a changed drawing on success, a Polish message and no change on a damaged file.
#include "file_commands_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tarvok::testing {
namespace {

// Builds DXF text from group pairs: each pair gives two lines ended by CR LF, the code in decimal
// and then the value as it stands, so {0, "LINE"} becomes "0\r\nLINE\r\n".
QByteArray Dxf(const std::vector<std::pair<int, const char*>>& groups)
{
    QByteArray out;
    for (const auto& [code, value] : groups)
        out += QByteArray::number(code) + "\r\n" + value + "\r\n";
    return out;
}

TEST_F(FileCommands, DxfImportFromTheFileMenuIsOneStepOrAMessage)
{
    // The entry is in "&Plik", right below the block import.
    QMenu* file = nullptr;
    for (QAction* a : Form->menuBar()->actions())
        if (a->text() == QStringLiteral("&Plik"))
            file = a->menu();
    ASSERT_NE(file, nullptr);
    QStringList captions;
    for (QAction* a : file->actions())
        if (!a->isSeparator() && a->isVisible())
            captions << a->text();
    // Separators and hidden entries were left out above, so the next index is the next entry a
    // user sees. A missing caption gives -1, and both bounds are asserted because captions[tvd +
    // 1] is read right after.
    const qsizetype tvd = captions.indexOf(QStringLiteral("Import bloku TVD"));
    ASSERT_GE(tvd, 0);
    ASSERT_LT(tvd + 1, captions.size());
    EXPECT_EQ(captions[tvd + 1], QStringLiteral("&Import plików DXF"));

    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Modified = false;
    TMyCAD& cad = child->Cad();
    const int shapes = cad.GetShapesCount();
    const int steps = cad.GetUndoStepsCount();
    const QString good = Path("plan.dxf");
    // A line from (0,0) to (10,10) and a circle of radius 2 around (5,5) are taken over; the
    // INSERT between them is not, and must not stop the reading of what follows it.
    WriteBytes(good, Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"},
                          {21, "10"}, {0, "INSERT"}, {2, "X"}, {0, "CIRCLE"}, {10, "5"}, {20, "5"}, {40, "2"},
                          {0, "ENDSEC"}, {0, "EOF"}}));
    AnswerFile(good);
    Form->RunAction("FileImportDXF");
    ASSERT_FALSE(Prompter.FileQuestions.empty());
    EXPECT_EQ(Prompter.FileQuestions.back().Filters, QStringList{"AutoCAD DXF R12 (*.dxf)"});
    EXPECT_EQ(Prompter.FileQuestions.back().Folder, Form->Settings->DrawFilesDir);
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(cad.GetShapesCount(), shapes + 2);
    // Two shapes arrive but the undo count grows by one: the whole import is a single step.
    EXPECT_EQ(cad.GetUndoStepsCount(), steps + 1);
    EXPECT_TRUE(child->Modified);
    ASSERT_FALSE(Prompter.Informed.isEmpty());
    EXPECT_TRUE(Prompter.Informed.back().contains(QStringLiteral("Pominięto obiekty DXF: INSERT 1")))
        << Prompter.Informed.back().toStdString();

    child->Modified = false;
    const QString damaged = Path("damaged.dxf");
    WriteBytes(damaged, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\nx\r\n1\r\n");
    AnswerFile(damaged);
    Form->RunAction("FileImportDXF");
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors.front().contains(damaged));
    EXPECT_TRUE(Prompter.Errors.front().contains(QStringLiteral("Plik DXF jest uszkodzony (wiersz 7)")))
        << Prompter.Errors.front().toStdString();
    // Still measured from the counts taken before the first import: +2 and +1 are its results, so
    // the damaged file added neither a shape nor a step.
    EXPECT_EQ(cad.GetShapesCount(), shapes + 2);
    EXPECT_EQ(cad.GetUndoStepsCount(), steps + 1);
    EXPECT_FALSE(child->Modified);
}

TEST_F(FileCommands, DxfLayersPastTheDrawingsRoomAreReportedWithWhereTheirShapesWent)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    TMyCAD& cad = child->Cad();
    const int before = cad.GetLayersCount();
    const QString current = cad.GetLayerNameByID(cad.CurrentLayerId());
    QByteArray dxf = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n";
    for (int i = 0; i < 300; ++i)
        dxf += "0\r\nLAYER\r\n2\r\nObwod " + QByteArray::number(i) + "\r\n70\r\n0\r\n";
    dxf += "0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    // One line on each layer makes the shapes moved elsewhere as many as the layers dropped, which
    // is why both messages below are checked with the same number.
    for (int i = 0; i < 300; ++i)
        dxf += "0\r\nLINE\r\n8\r\nObwod " + QByteArray::number(i) + "\r\n10\r\n0\r\n20\r\n0\r\n11\r\n5\r\n21\r\n5\r\n";
    dxf += "0\r\nINSERT\r\n2\r\nX\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    WriteBytes(Path("warstwy.dxf"), dxf);
    AnswerFile(Path("warstwy.dxf"));
    Form->RunAction("FileImportDXF");
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(cad.GetLayersCount(), TMyCAD::kMaxLayers);
    // Layers already in the drawing use up room too. With the limit of 255 and, say, 3 layers
    // before the import, 252 of the 300 find a place and 48 are dropped.
    const int dropped = 300 - (TMyCAD::kMaxLayers - before);
    ASSERT_FALSE(Prompter.Informed.isEmpty());
    const QString note = Prompter.Informed.back();
    EXPECT_TRUE(note.contains(QStringLiteral("Rysunek może mieć najwyżej 255 warstw"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("(pominięte warstwy: %1)").arg(dropped))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Ich obiekty (%1) umieszczono na warstwie „%2”.").arg(dropped).arg(current)))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Pominięto obiekty DXF: INSERT 1"))) << note.toStdString();
}

} // namespace
} // namespace tarvok::testing
