// What the readers and the writer say about a file reaches the user in Polish, with the place
// in the file where there is one.
#include "file_commands_fixture.h"

#include "app/frame/file_error_text.h"
#include "engine/control/files/tvd_format.h"

#include <QRegularExpression>

using namespace tarvok;
using tarvok::testing::FileCommands;

namespace {

// Words that would show the engine's English through.
bool LooksEnglish(const QString& text)
{
    static const QRegularExpression english(QStringLiteral(R"re(\b(the|at offset|is|not|file|drawing|cannot|failed)\b)re"));
    return english.match(text).hasMatch();
}

} // namespace

TEST_F(FileCommands, EveryReasonOfTheReaderAndWriterIsPolishWithItsPlace)
{
    const QByteArray whole = Bytes(WriteDrawing("good.tvd"));
    QByteArray unknownVersion = whole;
    unknownVersion.replace(int(kTvdVersionTagOffset), 4, "ZZZZ");

    struct Case { const char* name; QByteArray bytes; const char* mustHave; };
    const Case cases[] = {
        {"header.tvd", whole.left(100), "niekompletny"},
        {"cut.tvd", whole.left(whole.size() * 2 / 3), "uszkodzony"},
        {"version.tvd", unknownVersion, "Nieznana wersja"},
        {"short.tvd", whole.left(int(kTvdSignatureBytes) - 1), "nie jest rysunkiem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        WriteBytes(path, c.bytes);
        TMyCAD cad;
        ASSERT_FALSE(cad.LoadFromFile(path));
        const QString engine = cad.FileError();
        const QString polish = PolishFileError(engine);
        // The window words the load's code and place the same way.
        EXPECT_EQ(PolishLoadError(cad.LoadError()), polish);
        EXPECT_TRUE(polish.contains(QString::fromUtf8(c.mustHave))) << polish.toStdString();
        EXPECT_FALSE(LooksEnglish(polish)) << polish.toStdString();
        const QRegularExpressionMatch at = QRegularExpression(QStringLiteral(R"re(offset (\d+))re")).match(engine);
        if (at.hasMatch()) {
            EXPECT_TRUE(polish.contains("bajt " + at.captured(1))) << polish.toStdString() << " / " << engine.toStdString();
        }
    }

    // The writer's reasons: a folder whose parent is a file.
    WriteBytes(Path("blocker"), "x");
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    ASSERT_FALSE(cad.SaveToFile(Path("blocker/plan.tvd")));
    const QString polish = PolishFileError(cad.FileError());
    EXPECT_TRUE(polish.startsWith("Nie można zapisać pliku")) << polish.toStdString();
    EXPECT_FALSE(LooksEnglish(polish)) << polish.toStdString();

    // A reason this build does not know still reads as Polish.
    EXPECT_FALSE(LooksEnglish(PolishFileError("Something new went wrong at offset 7")));
    EXPECT_TRUE(PolishFileError("Something new went wrong at offset 7").contains("bajt 7"));
    EXPECT_TRUE(PolishFileError(QString()).isEmpty());
}

TEST_F(FileCommands, AFileThatCannotBeOpenedIsNotCalledAWrongFormat)
{
    EXPECT_EQ(UnreadableFileReason(Path("missing.tvd")), "plik nie istnieje");
    EXPECT_EQ(UnreadableFileReason(Fx.Dir.path()), "to jest folder, nie plik");
    EXPECT_TRUE(UnreadableFileReason(WriteDrawing("ok.tvd")).isEmpty());

    // A damaged drawing opened through the window: one message, all Polish, with the place.
    const QByteArray whole = Bytes(WriteDrawing("plan.tvd"));
    WriteBytes(Path("cut.tvd"), whole.left(whole.size() * 2 / 3));
    Open(Path("cut.tvd"));
    ASSERT_EQ(Prompter.Informed.size(), 1);
    EXPECT_FALSE(LooksEnglish(Prompter.Informed[0])) << Prompter.Informed[0].toStdString();
    EXPECT_TRUE(Prompter.Informed[0].contains("bajt ")) << Prompter.Informed[0].toStdString();
}
