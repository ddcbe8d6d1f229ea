// A save, export or import that really fails, run through the window's own commands: the
// message names the file and says why in Polish, in the words of that failure (an export
// is never called a damaged file).
#include "english_words.h"
#include "file_commands_fixture.h"

#include "app/frame/formats/file_types.h"
#include "engine/control/dxf/dxf_read.h"

namespace tarvok::testing {
namespace {

// Drives failing commands through the main form's actions and checks the Polish text that reaches
// the scripted prompter. A test queues a file answer, runs an action and hands the path to
// OnlyError, which takes the message out of the prompter and returns it without the path;
// ImportError wraps these steps for imports and also compares the shape count. The tests share the
// prompter's error list, which has to be empty before a command runs. Each failing command is
// therefore followed by OnlyError before the next one starts.
class FailureReasons : public FileCommands {
protected:
    // The one error the last command showed, its file's path taken out, checked for English.
    QString OnlyError(const QString& path)
    {
        // EXPECT rather than ASSERT, since gtest's fatal checks cannot be used in a function that
        // returns a value. The test goes on after a failure here, so the empty list is caught
        // below before back() is called.
        EXPECT_EQ(Prompter.Errors.size(), 1) << Prompter.Errors.join('\n').toStdString();
        if (Prompter.Errors.isEmpty())
            return QString();
        QString text = Prompter.Errors.back();
        Prompter.Errors.clear();
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        // The path goes first because file names such as "blocker/plan.bmp" hold English words of
        // their own, which would fail the check on the message.
        text.remove(path);
        EXPECT_FALSE(HasEnglishWords(text)) << text.toStdString();
        return text;
    }

    // The error the import command shows for a file of these bytes; the drawing stays as it was.
    QString ImportError(const char* action, TMDICADChild& child, const char* name, const QByteArray& bytes)
    {
        // Counted before the command, as the callers run all their cases on one drawing: shapes
        // left by a half-done import would show up here.
        const int shapes = child.Cad().GetShapesCount();
        const QString path = Path(QString::fromLatin1(name));
        WriteBytes(path, bytes);
        AnswerFile(path);
        Form->RunAction(QString::fromLatin1(action));
        EXPECT_EQ(child.Cad().GetShapesCount(), shapes);
        return OnlyError(path);
    }
};

TEST_F(FailureReasons, EverySaveAndExportTypeSaysWhyItCouldNotWrite)
{
    // A folder that cannot exist: its parent is a regular file (root may write anywhere else).
    WriteBytes(Path("blocker"), "x");
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Cad().SetPageStyle(TPageStyle::A4);
    const std::vector<const TFileFormatRow*> types = SaveFormats();
    // The index doubles as the filter chosen in the dialog, so SaveFormats() has to keep the order
    // of the dialog's filters.
    for (int type = 0; type < int(types.size()); ++type) {
        const QString path = Path(QStringLiteral("blocker/plan") + QString::fromLatin1(types[size_t(type)]->Extension));
        SCOPED_TRACE(path.toStdString());
        AnswerFile(path, type);
        Form->RunAction(QStringLiteral("FileSaveAs"));
        const QString text = OnlyError(path);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie udało się zapisać pliku"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nie można zapisać pliku"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("część ścieżki nie jest folderem"))) << text.toStdString();
        // Only the stem of the Polish word for "damaged", so that its different endings are all
        // caught.
        EXPECT_FALSE(text.contains(QStringLiteral("uszkodzon"))) << text.toStdString();
    }
}

TEST_F(FailureReasons, ANewLibraryThatCannotBeWrittenSaysWhy)
{
    WriteBytes(Path("blocker"), "x");
    const QString path = Path(QStringLiteral("blocker/symbole.lib"));
    AnswerFile(path);
    Form->RunAction(QStringLiteral("CreateNewLibAction"));
    const QString text = OnlyError(path);
    // The opening is this command's own, but the cause after it must read as it does for a
    // drawing.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nie można utworzyć biblioteki"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nie można zapisać pliku"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("część ścieżki nie jest folderem"))) << text.toStdString();
}

TEST_F(FailureReasons, AnExportTooLargeForAPictureSaysSoForEachPictureType)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    child->Cad().SetPageStyle(TPageStyle::A0);
    child->Cad().SetZoom(16);
    for (const char* name : {"big.bmp", "big.jpg"}) {
        const QString path = Path(QString::fromLatin1(name));
        SCOPED_TRACE(name);
        // Positions in the save dialog's filter list, counted from 0: 4 is *.bmp and 5 is *.jpg.
        AnswerFile(path, path.endsWith(QLatin1String(".bmp")) ? 4 : 5);
        Form->RunAction(QStringLiteral("FileSaveAs"));
        const QString text = OnlyError(path);
        EXPECT_TRUE(text.contains(QStringLiteral("jest zbyt duży, aby go zapisać"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("uszkodzon"))) << text.toStdString();
    }
}

TEST_F(FailureReasons, AFailedDxfImportSaysWhatIsWrongWithTheFile)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    // Ten bytes over the reader's limit. The expected text below spells the limit out as 65536, so
    // a change of the constant has to be checked against it.
    const QByteArray longLine(TDXFRead::kMaxLineBytes + 10, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"binary.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a", 21), "Binarne pliki DXF nie są obsługiwane"},
        {"empty.dxf", "", "Plik DXF jest pusty."},
        {"nothing.dxf", "0\r\nEOF\r\n", "nie zawiera obiektów, które program potrafi zaimportować"},
        {"code.dxf", "0\r\nSECTION\r\nx\r\nENTITIES\r\n", "(wiersz 3): kod grupy „x” nie jest liczbą"},
        {"long.dxf", "0\r\nSECTION\r\n2\r\n" + longLine + "\r\n", "(wiersz 4): wiersz jest dłuższy niż 65536 bajtów"},
        {"cut.dxf", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOLYLINE\r\n8\r\n0\r\n", "plik kończy się w środku polilinii"},
        {"noeof.dxf", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n", "plik kończy się przed znacznikiem EOF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = ImportError("FileImportDXF", *child, c.name, c.bytes);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie udało się zaimportować pliku"))) << text.toStdString();
        // The expected texts hold Polish letters as UTF-8; read as Latin-1, each would become
        // several characters and not match.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
}

TEST_F(FailureReasons, ABlockThatCannotBeInsertedSaysWhy)
{
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    // A valid drawing, of which header.tvd keeps the first 100 bytes. It has to be longer than
    // that, or left(100) would return it whole and the import would have nothing to refuse.
    const QByteArray whole = Bytes(WriteDrawing("block.tvd", 300, 300));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"foreign.tvd", "hello", "Plik bloku nie jest rysunkiem programu."},
        {"header.tvd", whole.left(100), "Bloku nie można wstawić. Plik rysunku jest niekompletny: dane kończą się przedwcześnie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = ImportError("FileImportTVD", *child, c.name, c.bytes);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie udało się wstawić bloku z pliku"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
}

} // namespace
} // namespace tarvok::testing
