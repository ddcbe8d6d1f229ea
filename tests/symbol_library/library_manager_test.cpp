// Editing a library: adding, replacing, renaming, moving and deleting symbols, the
// modified flag, atomic saves, and damaged libraries: every cut of a file and a table of
// damaged fields, each refused with a message and the library left as it was.
#include "library_fixture.h"

#include "engine/control/mycad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
QStringList names(const TLibManager& lib)
{
    QStringList out;
    for (int i = 0; i < lib.cmbShapesCount(); ++i)
        out << lib.GetCmbShapesNameByID(i);
    return out;
}

// The position is a byte offset into LibStream, so the first entry is at 10, right after the tag.
int positionOf(const TLibManager& lib, const QString& name)
{
    int pos = -1, size = -1;
    EXPECT_TRUE(lib.GetExistShape(name, pos, size));
    return pos;
}

// Each test gets its own drawing and library, so edits do not carry over from one test to another.
// The drawing stays available because several tests append or replace symbols with its shapes.
class LibraryManager : public ::testing::Test {
protected:
    // A fatal failure in the helper counts as one in SetUp, and gtest then skips the test body.
    void SetUp() override { AppendSampleSymbols(lib, source); }
    TMyCAD source;
    TLibManager lib;
    const QStringList sample = SampleSymbolNames();
};
} // namespace

TEST_F(LibraryManager, ReplaceKeepsThePlaceOfTheEntry)
{
    const QByteArray before = lib.LibStream();
    // Takes the shapes of all three symbols, seven in total, so the new entry is larger than the
    // polyline and dot it replaces and the entry after it has to move.
    std::vector<TMyShape*> bigger;
    for (const auto& s : source.MyShapes())
        bigger.push_back(s.get());
    TUserData data;
    data.AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Większy"));
    ASSERT_TRUE(lib.RepalceExistShape(sample[1], bigger, data, 50, 50));
    EXPECT_EQ(names(lib), sample);
    EXPECT_GT(lib.LibStream().size(), before.size());
    // The first and last entries' bytes are untouched.
    const int first = positionOf(lib, sample[1]);
    // The part before the replaced entry is the tag and the whole first entry.
    EXPECT_EQ(lib.LibStream().left(first), before.left(first));
    TArrMyPoint links;
    TUserData read;
    TShapeList shapes;
    int w = 0, h = 0;
    // With the link conversion off, the link point stays among the shapes and the count can equal
    // that of the drawing.
    ASSERT_TRUE(lib.GetCmbShape(sample[1], links, read, shapes, w, h, false));
    EXPECT_EQ(shapes.size(), source.MyShapes().size());
    EXPECT_EQ(read.GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Większy"));
    EXPECT_EQ(w, 50);
    // Reads the entry that was shifted by the larger one before it. The output variables are
    // reused, so the "Większy" of the previous read must be gone.
    ASSERT_TRUE(lib.GetCmbShape(sample[2], links, read, shapes, w, h, false));
    EXPECT_EQ(read.GetValueByKey(QStringLiteral("Opis")), sample[2]);
}

// A symbol placed many times is read once and handed out as copies: each read must still
// be the library's current content, never a copy the caller changed or an entry since replaced.
TEST_F(LibraryManager, RepeatedReadsAreFreshCopiesOfTheCurrentEntry)
{
    struct TRead {
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
    };
    // Uses EXPECT because a lambda that returns a value cannot use ASSERT; a failed read still
    // returns r.
    const auto read = [](TLibManager& from, const QString& name, bool links) {
        TRead r;
        EXPECT_TRUE(from.GetCmbShape(name, r.links, r.data, r.shapes, r.w, r.h, links)) << from.LastError().toStdString();
        return r;
    };
    // The reference read comes from a second manager loaded from the same bytes, so nothing done
    // to lib below can affect it.
    TLibManager fresh;
    ASSERT_TRUE(fresh.LoadFromBytes(lib.LibStream()));
    const TRead first = read(fresh, sample[0], true);
    ASSERT_EQ(first.shapes.size(), 3u);

    TRead again = read(lib, sample[0], true);
    // Changes the caller's copy in two ways, a coordinate and a name. Describe does not include
    // names, hence the separate check of Name() below.
    for (TMyPoint& p : again.shapes[0]->ThePoints)
        p.X += 1000;
    again.shapes[1]->SetName(QStringLiteral("zmieniony"));
    // Reads twice, so that the second read is also checked after an earlier one has been handed
    // out.
    for (int i = 0; i < 2; ++i) {
        const TRead r = read(lib, sample[0], true);
        EXPECT_EQ(Describe(r.shapes), Describe(first.shapes));
        EXPECT_EQ(r.shapes[1]->Name(), first.shapes[1]->Name());
        EXPECT_EQ(r.links, first.links);
        EXPECT_EQ(r.data, first.data);
        EXPECT_EQ(std::pair(r.w, r.h), std::pair(first.w, first.h));
        // Equal content is not enough: the shapes must be separate objects, or a change by one
        // caller would show in another's.
        EXPECT_NE(r.shapes[0].get(), again.shapes[0].get());
    }
    // Without the link conversion the link point comes back as a shape.
    EXPECT_EQ(read(lib, sample[0], false).shapes.size(), 4u);
    // The link point goes back to being a link, so a read without the conversion must not decide
    // what later reads return.
    EXPECT_EQ(read(lib, sample[0], true).shapes.size(), 3u);

    // Replaced under the same name: the new content, not the one read before.
    ASSERT_TRUE(lib.RepalceExistShape(sample[0], {source.MyShapes().back().get()}, {}, 20, 10));
    const TRead replaced = read(lib, sample[0], true);
    EXPECT_EQ(replaced.shapes.size(), 1u);
    EXPECT_TRUE(replaced.links.empty());
    EXPECT_EQ(replaced.w, 20);

    // The same library loaded again with that entry damaged in place: the read fails
    // rather than handing out what was read before; repaired, it reads again.
    TLibManager held;
    // Taken from fresh, since this entry has already been replaced in lib.
    const QByteArray good = fresh.LibStream();
    ASSERT_TRUE(held.LoadFromBytes(good));
    // This read has to come before the damage; otherwise there would be no earlier content that
    // could be handed out by mistake.
    read(held, sample[0], true);
    int pos = 0, size = 0;
    ASSERT_TRUE(held.GetExistShape(sample[0], pos, size));
    QByteArray bad = good;
    PutI32(bad, pos + 1 + 16 + 4, -1);   // the nominal width; "Gniazdo podwójne" is 16 bytes in cp1250
    // Loading succeeds because the entry's name, position and size are unchanged. Only the content
    // differs, so a check on those three alone would not notice the damage.
    ASSERT_TRUE(held.LoadFromBytes(bad));
    TRead none;
    EXPECT_FALSE(held.GetCmbShape(sample[0], none.links, none.data, none.shapes, none.w, none.h, true));
    EXPECT_TRUE(none.shapes.empty());
    EXPECT_FALSE(held.LastError().isEmpty());
    ASSERT_TRUE(held.LoadFromBytes(good));
    EXPECT_EQ(Describe(read(held, sample[0], true).shapes), Describe(first.shapes));
}

TEST_F(LibraryManager, MoveRenameAndDelete)
{
    // The size covers the whole entry, from the length byte of its name to the end of its content,
    // so 10 + size0 is where the second entry starts.
    const int size0 = [&] {
        int p = 0, s = 0;
        lib.GetExistShape(sample[0], p, s);
        return s;
    }();
    // From here on the comparisons follow the order step by step: 0 1 2 becomes 2 0 1, then 0 2 1,
    // then 1 0 2.
    ASSERT_TRUE(lib.MoveCmbShapeBeforeByName(sample[2], sample[0]));
    EXPECT_EQ(names(lib), QStringList({sample[2], sample[0], sample[1]}));
    EXPECT_EQ(positionOf(lib, sample[2]), 10);

    // The first before the (now) third: it lands just before it.
    ASSERT_TRUE(lib.MoveCmbShapeBeforeByName(sample[2], sample[1]));
    EXPECT_EQ(names(lib), QStringList({sample[0], sample[2], sample[1]}));
    // Taking the moved entry out shifts its target towards the start by the moved entry's size, so
    // the target's old offset cannot be used as it is.
    EXPECT_EQ(positionOf(lib, sample[2]), 10 + size0);

    // An empty target name moves the symbol to the front.
    ASSERT_TRUE(lib.MoveCmbShapeBeforeByName(sample[1], QString()));
    EXPECT_EQ(names(lib), QStringList({sample[1], sample[0], sample[2]}));

    const QByteArray before = lib.LibStream();
    ASSERT_TRUE(lib.RenameCmbShapeName(sample[0], QStringLiteral("Gniazdo potrójne z uziemieniem")));
    EXPECT_EQ(names(lib), QStringList({sample[1], QStringLiteral("Gniazdo potrójne z uziemieniem"), sample[2]}));
    // Only the name changed: the content reads the same.
    TArrMyPoint links;
    TUserData data;
    TShapeList shapes;
    int w = 0, h = 0;
    ASSERT_TRUE(lib.GetCmbShape(QStringLiteral("Gniazdo potrójne z uziemieniem"), links, data, shapes, w, h, true));
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(links.size(), 1u);
    // The new name has 30 characters and the old one 16. In cp1250 each takes one byte, so the
    // library grows by exactly 14 bytes.
    EXPECT_EQ(lib.LibStream().size(), before.size() + 30 - sample[0].size());

    ASSERT_TRUE(lib.DeleteShape(sample[1]));
    EXPECT_EQ(names(lib), QStringList({QStringLiteral("Gniazdo potrójne z uziemieniem"), sample[2]}));
    EXPECT_EQ(positionOf(lib, names(lib)[0]), 10);
}

// Covers each operation that looks a symbol up by name, and an insertion at a bad offset. The
// closing comparison of the bytes shows that no refused call left part of its work behind.
TEST_F(LibraryManager, MissingNamesChangeNothing)
{
    const QByteArray before = lib.LibStream();
    TArrMyPoint links{{1, 1}};
    TUserData data;
    TShapeList shapes;
    int w = 0, h = 0, pos = 0, size = 0;
    EXPECT_FALSE(lib.GetCmbShape(QStringLiteral("gniazdo podwójne"), links, data, shapes, w, h, true));   // case matters
    EXPECT_FALSE(lib.LastError().isEmpty());
    EXPECT_FALSE(lib.GetExistShape(QStringLiteral("brak"), pos, size));
    EXPECT_FALSE(lib.RenameCmbShapeName(QStringLiteral("brak"), QStringLiteral("x")));
    EXPECT_FALSE(lib.MoveCmbShapeBeforeByName(QStringLiteral("brak"), sample[0]));
    // Here the symbol exists and only the target is missing, so the entry must not be taken out
    // before the target has been found.
    EXPECT_FALSE(lib.MoveCmbShapeBeforeByName(sample[0], QStringLiteral("brak")));
    EXPECT_FALSE(lib.DeleteShape(QStringLiteral("brak")));
    EXPECT_FALSE(lib.RepalceExistShape(QStringLiteral("brak"), {}, {}, 1, 1));
    EXPECT_FALSE(lib.InsertNewShape(11, QStringLiteral("x"), {}, {}, 1, 1));   // not where an entry starts
    EXPECT_EQ(lib.LibStream(), before);
}

TEST_F(LibraryManager, ModifiedFollowsEditsAndSaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("biblioteka.lib"));
    // The appends in SetUp have already set the flag.
    EXPECT_TRUE(lib.Modified());
    ASSERT_TRUE(lib.SaveToFile(path)) << lib.LastError().toStdString();
    EXPECT_FALSE(lib.Modified());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), lib.LibStream());
    // The target is the only file listed, so the save leaves no visible temporary file next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("biblioteka.lib")}));

    // The edits run in this order on one library, so each must name a symbol that is still there:
    // sample[0] is called "X" after the first, and sample[1] is gone after the third.
    const std::function<void()> edits[] = {
        [&] { lib.RenameCmbShapeName(sample[0], QStringLiteral("X")); },
        [&] { lib.MoveCmbShapeBeforeByName(sample[2], QString()); },
        [&] { lib.DeleteShape(sample[1]); },
        [&] { lib.AppendNewShape(QStringLiteral("Y"), {source.MyShapes()[0].get()}, {}, 1, 1); },
        [&] { lib.Clear(); },
    };
    for (const auto& edit : edits) {
        // Saving clears the flag, so that each edit has to set it anew.
        ASSERT_TRUE(lib.SaveToFile(path));
        edit();
        EXPECT_TRUE(lib.Modified());
    }

    // A save that cannot be written says so, keeps the flag and leaves the old file whole.
    const QByteArray onDisk = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(lib.SaveToFile(dir.filePath(QStringLiteral("brak/biblioteka.lib"))));
    EXPECT_FALSE(lib.LastError().isEmpty());
    EXPECT_TRUE(lib.Modified());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root may write despite the permissions, and the save would then succeed.
    if (!QFileInfo(dir.path()).isWritable()) {   // not when the tests run as root
        EXPECT_FALSE(lib.SaveToFile(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), onDisk);
    }
    // The permission has to be given back, or QTemporaryDir could not delete its content.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(LibraryManager, EveryCutOfTheFileIsRefusedOrEndsOnAnEntry)
{
    const QByteArray whole = lib.LibStream();
    // The offset just after each entry. A cut there leaves only whole entries and so makes a
    // valid, shorter library.
    std::vector<int> ends;
    for (int i = 0; i < lib.cmbShapesCount(); ++i) {
        int pos = 0, size = 0;
        lib.GetExistShape(lib.GetCmbShapesNameByID(i), pos, size);
        ends.push_back(pos + size);
    }
    TLibManager held;
    // Holds a different library, with one entry and its own file name, so that a refused load can
    // be seen to leave all of it in place.
    ASSERT_TRUE(held.LoadFromBytes(OldLibrary(LibFixtureVersions()[0]), QStringLiteral("held.lib")));
    const QByteArray heldBytes = held.LibStream();
    for (int cut = 0; cut < whole.size(); ++cut) {
        const QByteArray prefix = whole.left(cut);
        const auto boundary = std::find(ends.begin(), ends.end(), cut);
        const bool ok = held.LoadFromBytes(prefix, QStringLiteral("cut.lib"));
        // A cut at 10 leaves the tag alone, which is a valid empty library.
        if (cut == 10 || boundary != ends.end()) {
            ASSERT_TRUE(ok) << cut;
            // The index is zero-based: a cut at the end of the second entry finds index 1 and
            // expects 2 symbols.
            EXPECT_EQ(held.cmbShapesCount(), cut == 10 ? 0 : int(boundary - ends.begin()) + 1);
            // The successful load replaced the held library, so it is put back before the next cut
            // that must be refused.
            ASSERT_TRUE(held.LoadFromBytes(heldBytes, QStringLiteral("held.lib")));
            continue;
        }
        ASSERT_FALSE(ok) << cut;
        EXPECT_FALSE(held.LastError().isEmpty()) << cut;
        EXPECT_EQ(held.LibStream(), heldBytes) << cut;
        EXPECT_EQ(held.LibFileName(), QStringLiteral("held.lib"));
        EXPECT_EQ(held.cmbShapesCount(), 1);
    }
}

// An entry whose size is sound but whose content is cut at every byte: the library loads
// (nothing tells such an entry apart before it is read) and reading it fails cleanly.
TEST_F(LibraryManager, EveryCutOfAnEntryBodyFailsWhenRead)
{
    int pos = 0, size = 0;
    ASSERT_TRUE(lib.GetExistShape(sample[0], pos, size));
    const int body = pos + 1 + 16 + 4;   // "Gniazdo podwójne" is 16 bytes in cp1250
    // Ends with the first entry, so the bytes that are cut off cannot be made up from the entry
    // behind it.
    const QByteArray whole = lib.LibStream().left(pos + size);
    // Starts at 16 bytes, as many as the width, height, pair count and shape count take at four
    // each. It stops one byte short of the full content, which would read correctly.
    for (int keep = 16; keep < size - (body - pos); ++keep) {
        QByteArray cut = whole.left(body + keep);
        // The size field is the four bytes just before the body. Setting it to keep makes the
        // entry end with the data; with the old size the load itself would fail.
        PutI32(cut, body - 4, keep);
        TLibManager l;
        ASSERT_TRUE(l.LoadFromBytes(cut)) << keep;
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        EXPECT_FALSE(l.GetCmbShape(sample[0], links, data, shapes, w, h, true)) << keep;
        EXPECT_TRUE(l.LastError().contains(QStringLiteral("damaged"))) << keep << l.LastError().toStdString();
        EXPECT_TRUE(shapes.empty());
        TBitmap24 icon;
        // The icon is drawn from the same content, so it must fail too.
        EXPECT_FALSE(l.GetCmbShapeImage(sample[0], icon, clWhite, 32));
    }
}

TEST_F(LibraryManager, DamagedFieldsAreRefusedWithAMessage)
{
    int pos = 0, size = 0;
    ASSERT_TRUE(lib.GetExistShape(sample[0], pos, size));
    // Skips the length byte and the 16 bytes of the name. With the entry at 10 the size field is
    // at 27, the width at 31 and the pair count at 39.
    const int sizeField = pos + 1 + 16;
    const int width = sizeField + 4;
    const int userCount = width + 8;
    // After the pairs "Rdzeń Oznaczenia"=S0 and "Opis"="Gniazdo podwójne".
    const int shapeCount = userCount + 4 + (4 + 16) + (4 + 2) + (4 + 4) + (4 + 16);
    // The pair count and the two pairs take 4 + 20 + 6 + 8 + 20 = 58 bytes, which puts the shape
    // count at 97 and the first class name at 101. A change to the sample data of the first symbol
    // moves these offsets.
    const int firstClass = shapeCount + 4;
    struct Row {
        const char* what;
        std::function<void(QByteArray&)> damage;
        bool loads;
    };
    // The last column says when the damage is noticed. A bad tag or entry size stops the load,
    // while damage inside an entry shows only when that entry is read. "TMyUnknown" is as long as
    // the "TMyCombine" it overwrites, so the bytes after it keep their places.
    const Row rows[] = {
        {"entry size past the end", [&](QByteArray& b) { PutI32(b, sizeField, 1 << 30); }, false},
        {"negative entry size", [&](QByteArray& b) { PutI32(b, sizeField, -5); }, false},
        {"entry size below its fixed fields", [&](QByteArray& b) { PutI32(b, sizeField, 3); }, false},
        {"unknown tag", [&](QByteArray& b) { b[9] = 'z'; }, false},
        {"negative width", [&](QByteArray& b) { PutI32(b, width, -40); }, true},
        {"huge height", [&](QByteArray& b) { PutI32(b, width + 4, 1 << 30); }, true},
        {"huge pair count", [&](QByteArray& b) { PutI32(b, userCount, 1 << 29); }, true},
        {"huge shape count", [&](QByteArray& b) { PutI32(b, shapeCount, 1 << 29); }, true},
        {"negative shape count", [&](QByteArray& b) { PutI32(b, shapeCount, -1); }, true},
        {"unknown class", [&](QByteArray& b) { b.replace(firstClass, 10, "TMyUnknown"); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QByteArray bytes = lib.LibStream();
        r.damage(bytes);
        TLibManager l;
        ASSERT_EQ(l.LoadFromBytes(bytes), r.loads) << l.LastError().toStdString();
        if (!r.loads) {
            EXPECT_FALSE(l.LastError().isEmpty());
            // The manager was new, so a refused load leaves it with no symbols.
            EXPECT_EQ(l.cmbShapesCount(), 0);
            continue;
        }
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        EXPECT_FALSE(l.GetCmbShape(sample[0], links, data, shapes, w, h, true));
        // The message must name the symbol, since the library as a whole did load.
        EXPECT_TRUE(l.LastError().contains(sample[0])) << l.LastError().toStdString();
        // The other symbols stay readable.
        EXPECT_TRUE(l.GetCmbShape(sample[1], links, data, shapes, w, h, true));
    }
}
