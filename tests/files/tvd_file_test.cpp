// The drawing file: a whole drawing saved and reopened unchanged, the header, old
// versions, the format's edge cases, files on disk with atomic saves, and loads that fail
// part way, which keep what was read whole and leave a consistent drawing.
#include "file_fixture.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/mycad.h"
#include "engine/control/store/shape_index_probes.h"
#include "platform/gdi/cp1250.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <algorithm>
#include <limits>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
// The settings part of a file after the header, in the layout of `tag` (with or without
// the drawing's tag and user data).
TBytes settings(bool withTagAndUserData)
{
    TBytes b;
    b.i32(0x00FFEEDD).i32(800).i32(600).u8(1).i64(0).i32(2).f64(1.0);
    if (withTagAndUserData)
        b.i32(5).i32(0);
    return b;
}

QByteArray writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(DrawingFile, ADrawingSavedAndReopenedIsIdentical)
{
    TMyCAD source;
    BuildSampleDrawing(source);
    ASSERT_TRUE(CheckInvariants(source).isEmpty()) << CheckInvariants(source).join('\n').toStdString();
    const QByteArray bytes = SaveBytes(source);

    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    EXPECT_EQ(DiffLines(DescribeDrawing(loaded), DescribeDrawing(source)), "");
    EXPECT_MODEL_CONSISTENT(loaded);
    EXPECT_EQ(loaded.DiskFileVersion(), QStringLiteral("XP.j"));
    EXPECT_FALSE(loaded.IsLoading());
    // Written again, the file is the same to the byte.
    EXPECT_EQ(SaveBytes(loaded), bytes);

    TByteReader header(bytes);
    EXPECT_EQ(header.FixedText("signature", 64), QStringLiteral("Quillon Workpiece"));
    header.Skip("description", 64);
    EXPECT_EQ(header.FixedText("tag", 16), QStringLiteral("XP.j"));
    EXPECT_EQ(header.FixedText("date", 10), QStringLiteral("20091209"));
    EXPECT_EQ(header.RawBytes("spare", 64), QByteArray(64, ' '));
}

TEST(DrawingFile, AnEmptyDrawingIsTheHeaderAndItsBody)
{
    TMyCAD cad;
    cad.SetLayerNameByID(QStringLiteral("Layer0"), 0);
    cad.SetZoom(2.0);
    const QByteArray bytes = SaveBytes(cad);
    const int body = 4 + 4 + 4 + 1 + 8 + 4 + 8 + 4 + 4      // settings, tag, no user data
                   + 4 + (4 + 6 + 4 + 4) + 4 + 4;          // one layer, current layer, no shapes
    EXPECT_EQ(bytes.size(), kTvdHeaderBytes + body);
    // The size is stored at zoom 1.
    EXPECT_EQ(GetI32(bytes, 222), int32_t(std::lround(cad.PixelWidth() / 2.0)));

    TMyCAD loaded;
    loaded.NewLayer(QStringLiteral("extra"), true);
    loaded.NextShapeId = 40;
    ASSERT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    EXPECT_EQ(loaded.NextShapeId, 1);
    EXPECT_EQ(loaded.NextLayerId(), 1);
    EXPECT_EQ(loaded.Zoom(), 1.0);
    EXPECT_EQ(loaded.PixelWidth(), GetI32(bytes, 222));
    EXPECT_EQ(loaded.GetLayersCount(), 1);
    EXPECT_MODEL_CONSISTENT(loaded);
}

TEST(DrawingFile, LayerFieldsFollowTheFormatsRules)
{
    // A name whose length field holds 300 (low byte 44) followed by 44 bytes; a visibility
    // of 2; a Polish name in code page 1250.
    TBytes b;
    b.bytes(Header("XP.j")).bytes(settings(true).data);
    b.i32(2).i32(300).bytes(QByteArray(44, 'N')).i32(5).i32(2);
    b.text(ToCp1250(u"Oświetlenie")).i32(9).i32(1);
    b.i32(9).i32(0);
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(b.data)) << cad.FileError().toStdString();
    ASSERT_EQ(cad.GetLayersCount(), 2);
    EXPECT_EQ(cad.MyLayers()[0], (LayerRec{QString(44, QLatin1Char('N')), 5, false}));
    EXPECT_EQ(cad.MyLayers()[1], (LayerRec{QStringLiteral("Oświetlenie"), 9, true}));
    EXPECT_EQ(cad.CurrentLayerId(), 9);
    EXPECT_EQ(cad.NextLayerId(), 10);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(DrawingFile, AnXPeFileHasNoTagNorUserDataBeforeItsLayers)
{
    const TOldLayout xpe = {"XP.e", TFixtureCoords::Single, TFixtureCoords::Single, true, true, false,
                            true, true, true, false, false};
    TBytes b;
    b.bytes(Header("XP.e")).bytes(settings(false).data);
    b.i32(1).text("Warstwa").i32(0).i32(1).i32(0);
    b.i32(1).fixed("TMyRectangle", 16).bytes(OldBaseRecord(xpe));
    TMyCAD cad;
    cad.Tag = 3;
    ASSERT_TRUE(cad.LoadFromStream(b.data)) << cad.FileError().toStdString();
    EXPECT_EQ(cad.DiskFileVersion(), QStringLiteral("XP.e"));
    EXPECT_EQ(cad.UserData().GetCount(), 0);
    EXPECT_EQ(cad.MyLayers()[0].LayerName, QStringLiteral("Warstwa"));
    ASSERT_EQ(cad.GetShapesCount(), 1);
    const TMyShape& s = *cad.GetShapeByNo(0);
    EXPECT_EQ(s.ShapeId, 7);
    EXPECT_EQ(s.MultiInfo(), QStringList{QStringLiteral("linia")});
    EXPECT_EQ(s.CenterPoint, s.ComputeCenterPoint(4));
    EXPECT_EQ(cad.NextShapeId, 8);
    EXPECT_EQ(cad.BkBitmapMode(), TBkBitmapMode::Center);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(DrawingFile, TheLoadedDrawingTakesTheFilesUserDataAlone)
{
    TMyCAD source;
    source.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("nowy"));
    const QByteArray bytes = SaveBytes(source);
    TMyCAD cad;
    cad.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("stary"));
    cad.UserData().AddKeyandValue(QStringLiteral("Inny"), QStringLiteral("x"));
    ASSERT_TRUE(cad.LoadFromStream(bytes));
    EXPECT_EQ(cad.UserData(), source.UserData());
}

TEST(DrawingFile, ARepeatedShapeNameIsMadeUniqueAndTheLoadGoesOn)
{
    TMyCAD source;
    for (int i = 0; i < 4; ++i)
        source.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr)->SetName(i == 3 ? QStringLiteral("Motor_2")
                                                                                       : QStringLiteral("Motor"));
    source.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr)->SetName(QString());
    source.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr)->SetName(QString());
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(SaveBytes(source))) << cad.FileError().toStdString();
    QStringList names;
    for (const auto& s : cad.MyShapes())
        names << s->Name();
    EXPECT_EQ(names, (QStringList{"Motor", "Motor_2", "Motor_3", "Motor_2_2", "", ""}));
    EXPECT_EQ(cad.GetShapeByName(QStringLiteral("Motor_3")), cad.GetShapeByNo(2));
    EXPECT_MODEL_CONSISTENT(cad);
}

namespace {
// n lines, named as the control names them, unnamed, or unnamed with one id for all.
QByteArray manyLines(int n, bool named, bool oneId)
{
    TMyCAD cad;
    for (int i = 0; i < n; ++i) {
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
        s->ThePoints = {{float(i % 700), float(i / 700)}, {float(i % 700) + 5, float(i / 700) + 3}};
        if (!named)
            s->SetName(QString());
    }
    if (oneId)
        for (const auto& s : cad.MyShapes())
            s->ShapeId = 7;   // written as the file holds it; the store is not asked again
    return SaveBytes(cad);
}

// The slots of the id and name indexes a load looks at: a few a shape when each shape's id
// and name are found without a walk over the others.
uint64_t loadProbes(const QByteArray& bytes, int shapes)
{
    TMyCAD cad;
    const uint64_t from = ShapeIndexProbes();
    EXPECT_TRUE(cad.LoadFromStream(bytes)) << cad.FileError().toStdString();
    const uint64_t probes = ShapeIndexProbes() - from;
    EXPECT_EQ(cad.GetShapesCount(), shapes);
    // The name index holds the named shapes only.
    EXPECT_MODEL_CONSISTENT(cad);
    return probes;
}
} // namespace

TEST(DrawingFile, UnnamedShapesAndSharedIdsLoadAsFastAsNamedOnes)
{
    // Unnamed shapes are kept out of the name index, and shapes sharing one id are given
    // new ones, without a walk over all the others per shape: such a walk would look at
    // some n * n / 2 slots, 800 million here. Unnamed shapes handled as names (each given a
    // suffix) would cost twice the look-ups of named ones. (The times are
    // BM_File_Load*Lines'.)
    const int n = 40000;
    const uint64_t named = loadProbes(manyLines(n, true, false), n);
    EXPECT_LT(named, uint64_t(8) * n);
    EXPECT_LE(loadProbes(manyLines(n, false, false), n), named) << "unnamed";
    EXPECT_LE(loadProbes(manyLines(n, false, true), n), named) << "unnamed, one id";

    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(manyLines(50, false, true)));
    EXPECT_EQ(cad.GetShapeByName(QString()), nullptr);
    EXPECT_EQ(cad.GetShapeByID(7), cad.GetShapeByNo(0));
    EXPECT_EQ(cad.GetShapeByNo(49)->ShapeId, 56);
    ASSERT_EQ(cad.FileWarnings().size(), 1u);
    EXPECT_EQ(cad.FileWarnings()[0].Count, 49);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(DrawingFile, TheSignatureCheckTrimsAndMatchesCase)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool drawing;
    };
    const Case cases[] = {
        {"blank padded", QByteArray("Quillon Workpiece").leftJustified(64, ' ') + "rest", true},
        {"zero padded", QByteArray("Quillon Workpiece") + QByteArray(47, '\0'), true},
        {"leading blanks", QByteArray("   Quillon Workpiece").leftJustified(64, ' '), true},
        {"lower case", QByteArray("quillon workpiece").leftJustified(64, ' '), false},
        {"shorter than the signature field", QByteArray("Quillon Workpiece"), false},
        {"empty", QByteArray(), false},
    };
    TMyCAD cad;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.what));
        writeFile(path, c.bytes);
        EXPECT_EQ(cad.IsVEXAFile(path), c.drawing) << c.what;
    }
    EXPECT_FALSE(cad.IsVEXAFile(dir.filePath(QStringLiteral("missing"))));
}

TEST(DrawingFile, FilesOnDiskLoadAndSaveAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.tvd"));
    TMyCAD source;
    BuildSampleDrawing(source);
    source.Global_Changed = true;
    ASSERT_TRUE(source.SaveToFileold(path)) << source.FileError().toStdString();
    EXPECT_TRUE(source.Global_Changed);
    ASSERT_TRUE(source.SaveToFile(path));
    EXPECT_FALSE(source.Global_Changed);
    const QByteArray saved = readFile(path);

    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path)) << loaded.FileError().toStdString();
    EXPECT_EQ(DiffLines(DescribeDrawing(loaded), DescribeDrawing(source)), "");

    // A drawing that cannot be written whole leaves the old file and the changed flag.
    auto future = std::make_unique<TFutureShape>(&source);
    future->ShapeId = source.NextShapeId;
    ASSERT_TRUE(source.AddShape(std::move(future), false, false)) << source.LastError().toStdString();
    source.Global_Changed = true;
    EXPECT_FALSE(source.SaveToFile(path));
    EXPECT_TRUE(source.Global_Changed);
    EXPECT_TRUE(source.FileError().contains(QLatin1String("TMyFuture"))) << source.FileError().toStdString();
    EXPECT_EQ(readFile(path), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.tvd")});

    EXPECT_FALSE(loaded.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/plan.tvd"))));
    EXPECT_FALSE(loaded.FileError().isEmpty());

    // Not a drawing: refused, the drawing untouched.
    const QString other = dir.filePath(QStringLiteral("other.tvd"));
    writeFile(other, QByteArray(300, 'x'));
    const QStringList before = DescribeDrawing(loaded);
    EXPECT_FALSE(loaded.LoadFromFile(other));
    EXPECT_FALSE(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.tvd"))));
    EXPECT_EQ(DiffLines(DescribeDrawing(loaded), before), "");
}

// A drawing of every class spread over many of the save's chunks, its records crossing
// their edges, with texts the code page cannot hold, texts cut to their fields and a
// background picture larger than a chunk.
static void BuildChunkSpanningDrawing(TMyCAD& cad)
{
    BuildSampleDrawing(cad);
    TBitmap24 bk;
    bk.SetSize(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300 * 3; ++x)
            bk.ScanLine(y)[x] = uint8_t(x * 7 + y * 13);
    cad.SetBkBitmap(bk);
    const QStringList& classes = RecordedClasses();
    const QString odd[] = {QStringLiteral("zażółć gęślą jaźń €"), QString::fromUtf16(u"漢字 \U0001F50C wtyk"),
                           QString(300, QChar(0x0107)), QString(QChar(0xD800)) + QStringLiteral("x"), QString()};
    for (int k = 0; cad.GetShapesCount() < 9000; ++k) {
        TMyShape* s = cad.CreateAddShapeByName(classes[k % classes.size()], nullptr);
        ASSERT_NE(s, nullptr);
        FillBase(*s, k);
        FillTail(*s, k);
        s->SetCaption(odd[k % 5] + QString::number(k));
        s->SetInfo(odd[(k + 2) % 5]);
        s->Font().SetName(k % 3 ? QStringLiteral("Arial") : odd[(k + 1) % 5]);
        if (k % 4 == 0)
            s->SetMultiInfo(QStringList(k % 9, odd[(k + 3) % 5]));
    }
}

TEST(DrawingFile, ASaveToDiskGivesTheBytesThisWriterHasAlwaysWritten)
{
    TMyCAD source;
    BuildChunkSpanningDrawing(source);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.tvd"));
    ASSERT_TRUE(source.SaveToFile(path)) << source.FileError().toStdString();
    const QByteArray onDisk = readFile(path);
    ASSERT_GT(onDisk.size(), qsizetype(10 * TByteWriter::kChunkBytes));
    // The file is what a save into memory gives, and what this drawing has always been saved
    // as (the digest was taken with the writer that built the whole file in memory).
    EXPECT_EQ(onDisk, SaveBytes(source));
    EXPECT_EQ(onDisk.size(), 4778680);
    EXPECT_EQ(QCryptographicHash::hash(onDisk, QCryptographicHash::Sha256).toHex().toStdString(),
              "966fb9044de525dce4e4ef114bcae7e0e3acbd3673e6a52d65309c9e73fa5e20");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.tvd")});
}

TEST(DrawingFile, ALargeFileGivesItsBytesBackAsItIsReadAndLoadsWhole)
{
    // Records of every class with long texts, font names changing every few records, in
    // a file of over 12 MB: read from disk, its bytes go back in steps as the records pass.
    TMyCAD source;
    const QStringList& classes = RecordedClasses();
    const QStringList lines(20, QString(250, QLatin1Char('w')));
    for (int k = 0; source.GetShapesCount() < 2600; ++k) {
        TMyShape* s = source.CreateAddShapeByName(classes[k % classes.size()], nullptr);
        ASSERT_NE(s, nullptr);
        FillBase(*s, k);
        FillTail(*s, k);
        s->SetMultiInfo(lines);
        s->Font().SetName(k % 7 == 3 ? QString(5, QChar(0)) : QStringLiteral("Arial %1").arg(k / 5 % 3));
    }
    const QByteArray bytes = SaveBytes(source);
    ASSERT_GT(bytes.size(), 12 << 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tvd"));
    writeFile(path, bytes);
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path)) << loaded.FileError().toStdString();
    EXPECT_EQ(loaded.GetShapesCount(), source.GetShapesCount());
    EXPECT_EQ(SaveBytes(loaded), bytes);
}

TEST(DrawingFile, ADeviceThatGivesItsBytesInPiecesLoadsWhole)
{
    // At most 1,000 bytes a read, as pipes and network shares may give them.
    class TPieces : public QBuffer {
    protected:
        qint64 readData(char* data, qint64 n) override { return QBuffer::readData(data, std::min<qint64>(n, 1000)); }
    };
    TMyCAD source;
    BuildSampleDrawing(source);
    const QByteArray bytes = SaveBytes(source);
    ASSERT_GT(bytes.size(), 3000);
    TPieces device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(device)) << loaded.FileError().toStdString();
    EXPECT_EQ(SaveBytes(loaded), bytes);
}

TEST(DrawingFile, AnUnknownVersionIsRefusedBeforeAnythingChanges)
{
    TMyCAD source;
    BuildSampleDrawing(source);
    QByteArray bytes = SaveBytes(source);
    bytes.replace(kTvdVersionTagOffset, 4, "XP.k");
    TMyCAD cad;
    BuildSampleDrawing(cad);
    const QStringList before = DescribeDrawing(cad);
    EXPECT_FALSE(cad.LoadFromStream(bytes));
    EXPECT_EQ(cad.FileError(), QStringLiteral("Unknown drawing file version \"XP.k\" at offset 128; the drawing was not read."));
    EXPECT_EQ(DiffLines(DescribeDrawing(cad), before), "");
    EXPECT_EQ(cad.DiskFileVersion(), QStringLiteral("XP.j"));
}

TEST(DrawingFile, AnUnknownClassEndsTheLoadAndKeepsTheShapesBeforeIt)
{
    TMyCAD source;
    for (const char* cls : {"TMyLine", "TMyRectangle", "TMyEllipse"})
        source.CreateAddShapeByName(QLatin1String(cls), nullptr);
    QByteArray bytes = SaveBytes(source);
    const qsizetype at = bytes.indexOf("TMyEllipse");
    ASSERT_GT(at, 0);
    bytes.replace(at, 10, "TMyWidget ");
    TMyCAD cad;
    EXPECT_FALSE(cad.LoadFromStream(bytes));
    EXPECT_EQ(cad.GetShapesCount(), 2);
    EXPECT_EQ(cad.FileError(), QStringLiteral("The drawing file is damaged: shape 2 (TMyWidget): the shape class \"TMyWidget\" "
                                              "is unknown at offset %1. The shapes before it were kept.").arg(at));
    EXPECT_EQ(cad.NextShapeId, 2);
    EXPECT_FALSE(cad.IsLoading());
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(DrawingFile, TheLargestIdsStillLeaveADrawingThatRefusesToOverflow)
{
    TMyCAD source;
    source.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
    QByteArray bytes = SaveBytes(source);
    const int idAt = int(bytes.indexOf("TMyLine ")) + 16 + 4 + 6;   // after the name "Shape0"
    ASSERT_EQ(GetI32(bytes, idAt), 0);
    PutI32(bytes, idAt, INT32_MAX - 1);
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(bytes)) << cad.FileError().toStdString();
    EXPECT_EQ(cad.NextShapeId, INT32_MAX);
    EXPECT_EQ(cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr), nullptr);
    EXPECT_EQ(cad.NextShapeId, INT32_MAX);
    EXPECT_MODEL_CONSISTENT(cad);

    // The one id the counter could not pass is given up for a free one, with a note.
    PutI32(bytes, idAt, INT32_MAX);
    ASSERT_TRUE(cad.LoadFromStream(bytes)) << cad.FileError().toStdString();
    EXPECT_EQ(cad.GetShapeByNo(0)->ShapeId, 0);
    EXPECT_EQ(cad.NextShapeId, 1);
    ASSERT_EQ(cad.FileWarnings().size(), 1u);
    EXPECT_EQ(cad.FileWarnings()[0].Kind, TFileRepair::ShapeIds);
    EXPECT_MODEL_CONSISTENT(cad);
}
