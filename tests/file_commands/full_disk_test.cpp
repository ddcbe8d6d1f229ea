// Saves onto a real filesystem with only a few KiB left: a small tmpfs mounted for the test
// (root only, as in CI). Each save must fail, keep the old file's bytes and keep the
// unsaved state, and say so in Polish with the path and the reason.
#include "file_commands_fixture.h"

#include "app/frame/report_form.h"
#include "common/small_disk.h"
#include "engine/control/library/symbol_library.h"
#include "util/json_error.h"
#include "util/json_value.h"
#include "util/json_writer.h"

#include <QBuffer>
#include <QDir>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

class FullDisk : public FileCommands {
protected:
    void SetUp() override
    {
        const std::string why = Small.Mount(Fx.Dir.filePath(QStringLiteral("disk")));
        if (!why.empty())
            GTEST_SKIP() << why << "; the full-disk saves were not tried";
        Disk = Small.Path();
        FileCommands::SetUp();
    }
    void TearDown() override
    {
        if (Form)
            FileCommands::TearDown();
    }

    QString OnDisk(const QString& name) const { return Small.File(name); }
    void FillLeaving(off_t leave) { ASSERT_TRUE(Small.FillLeaving(leave)); }

    static void ExpectFullDiskMessage(const QString& text, const QString& path)
    {
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("brak miejsca na dysku"))) << text.toStdString();
    }

    TSmallDisk Small;
    QString Disk;
};

void AddRectangles(TMyCAD& cad, int count)
{
    for (int i = cad.GetShapesCount(), end = i + count; i < end; ++i) {
        const float x = float(10 + i * 3);
        cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("p%1").arg(i), {{x, 10}, {x + 20, 10}, {x + 20, 30}, {x, 30}}, 0,
                           QString());
    }
}

TEST_F(FullDisk, DrawingLibraryAndJsonSavesFailAndKeepTheOldFiles)
{
    // The old files, written while there was room.
    const QString drawing = WriteDrawing(QStringLiteral("disk/plan.tvd"));
    TMDICADChild* child = Open(drawing);
    ASSERT_NE(child, nullptr);

    TMyCAD source;
    source.NewLayer(QStringLiteral("Warstwa 1"), true);
    AddRectangles(source, 1);
    TLibManager lib;
    lib.Clear();
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("s0"), {source.MyShapes()[0].get()}, TUserData(), 20, 20));
    const QString library = OnDisk(QStringLiteral("symbole.tvl"));
    ASSERT_TRUE(lib.SaveToFile(library)) << lib.LastError().toStdString();

    const QString json = OnDisk(QStringLiteral("dane.json"));
    TJsonArray small(1);
    small.SetString(0, QStringLiteral("stare"));
    small.ToUtf8File(json);

    const QByteArray oldDrawing = Bytes(drawing), oldLibrary = Bytes(library), oldJson = Bytes(json);
    ASSERT_FALSE(oldDrawing.isEmpty());

    // New contents of 10 to 16 KiB: they stay in the file's write buffer until the end.
    QByteArray newDrawing;
    while (newDrawing.size() < 10 * 1024) {
        AddRectangles(child->Cad(), 1);
        // The stream is appended to; the drawing itself must reach the size.
        newDrawing.clear();
        ASSERT_TRUE(child->Cad().SaveToStream(newDrawing));
    }
    child->Modified = true;
    for (int i = 1; lib.LibStream().size() < 10 * 1024; ++i)
        ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("s%1").arg(i), {source.MyShapes()[0].get()}, TUserData(), 20, 20));
    TJsonArray big(500);
    for (int i = 0; i < big.ElementCount(); ++i)
        big.SetString(i, QStringLiteral("wartość numer %1").arg(i));
    for (const qsizetype size : {newDrawing.size(), lib.LibStream().size(), big.ToUtf8().size()}) {
        ASSERT_GT(size, 10 * 1024);
        ASSERT_LT(size, 16 * 1024);
    }

    FillLeaving(4096);

    // The drawing, by Save and by Save As over its own name.
    Form->RunAction(QStringLiteral("FileSave"));
    AnswerFile(drawing);
    Form->RunAction(QStringLiteral("FileSaveAs"));
    ASSERT_EQ(Prompter.Errors.size(), 2);
    for (const QString& e : Prompter.Errors)
        ExpectFullDiskMessage(e, drawing);
    EXPECT_TRUE(child->Modified);
    EXPECT_EQ(child->FileName, drawing);
    EXPECT_EQ(Bytes(drawing), oldDrawing);

    EXPECT_FALSE(lib.SaveToFile(library));
    ExpectFullDiskMessage(lib.LastError(), library);
    EXPECT_TRUE(lib.Modified());
    EXPECT_EQ(Bytes(library), oldLibrary);

    try {
        big.ToUtf8File(json);
        ADD_FAILURE() << "the JSON file was reported written";
    } catch (const EJsonError& e) {
        ExpectFullDiskMessage(e.Message(), json);
    }
    try {
        TJsonWriter w(json);
        w.BeginArray();
        for (int i = 0; i < big.ElementCount(); ++i)
            w.Write(QStringLiteral("wartość numer %1").arg(i));
        w.EndArray();
        ADD_FAILURE() << "the JSON writer reported its file written";
    } catch (const EJsonError& e) {
        ExpectFullDiskMessage(e.Message(), json);
    }
    EXPECT_EQ(Bytes(json), oldJson);

    // Nothing of the failed saves is left behind on the disk.
    EXPECT_EQ(QDir(Disk).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// Noise does not compress, so the PDF's size follows the picture's.
QImage Noise(int w, int h, uint32_t seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

TEST_F(FullDisk, PdfExportFailsAndKeepsTheOldPdf)
{
    TReportForm report;
    report.Picture = Noise(20, 20, 1);
    const QString pdf = OnDisk(QStringLiteral("plan.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf)) << report.LastError.toStdString();
    const QByteArray oldPdf = Bytes(pdf);

    // 10 to 16 KiB: the whole file stays in the write buffer until the end.
    report.Picture = Noise(64, 48, 2);
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    ASSERT_TRUE(report.WritePdf(probe));
    ASSERT_GT(probe.size(), 10 * 1024);
    ASSERT_LT(probe.size(), 16 * 1024);

    FillLeaving(4096);
    EXPECT_FALSE(report.ExportPdf(pdf));
    ExpectFullDiskMessage(report.LastError, pdf);
    EXPECT_EQ(Bytes(pdf), oldPdf);
    EXPECT_EQ(QDir(Disk).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
