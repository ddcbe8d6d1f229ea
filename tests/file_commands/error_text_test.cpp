// What the readers and the writer say about a file reaches the user in Polish, with the place
// in the file where there is one.
#include "english_words.h"
#include "file_commands_fixture.h"

#include "app/frame/cad_error_text.h"
#include "app/frame/file_error_text.h"
#include "app/frame/lib_error_text.h"
#include "engine/control/library/symbol_library.h"
#include "app/frame/picture_error_text.h"
#include "engine/control/files/tvd_format.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/picture_loader.h"
#include "platform/sys/printer_device.h"

#include <QtEndian>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>

using namespace tarvok;
using tarvok::testing::FileCommands;
using tarvok::testing::HasEnglishWords;

namespace {

// Words that would show the engine's English through.
bool LooksEnglish(const QString& text)
{
    static const QRegularExpression english(QStringLiteral(R"re(\b(the|at offset|is|not|file|drawing|cannot|failed)\b)re"));
    return english.match(text).hasMatch();
}

// A BMP file of W x H pixels at the bit count, every row present (zeros).
QByteArray WholeBmp(int w, int h, int bits)
{
    const qint64 row = (qint64(w) * bits + 31) / 32 * 4;
    QByteArray b(54 + row * h, '\0');
    const auto put32 = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(bits), b.data() + 28);
    return b;
}

} // namespace

TEST_F(FileCommands, EveryReasonOfThePictureReadersIsPolish)
{
    WriteBytes(Path("a.png"), "x");
    WriteBytes(Path("junk.bmp"), "BM junk");
    WriteBytes(Path("short.jpg"), "\xFF\xD8\xFF\xE0");
    WriteBytes(Path("empty.wmf"), "");
    struct Case { const char* file; TPictureError fault; const char* mustHave; };
    const Case cases[] = {
        // Over the image library's own memory limit (32 M pixels of colour), under ours:
        // the library alone says only "Unable to read image data".
        {"", ReadPicture(WholeBmp(5800, 5800, 16)).Fault, "zbyt duży (5800 x 5800 pikseli)"},
        {"", ReadPicture(WholeBmp(0, 4, 24)).Fault, "nagłówek obrazu BMP"},
        {"", ReadPicture(WholeBmp(40, 40, 24).left(300)).Fault, "niekompletne"},
        {"", ReadPicture("hello").Fault, "nie jest obrazem"},
        {"a.png", LoadPictureAsBitmap(Path("a.png")).Fault, "nie jest obsługiwany"},
        {"junk.bmp", LoadPictureAsBitmap(Path("junk.bmp")).Fault, "BMP"},
        {"short.jpg", LoadPictureAsBitmap(Path("short.jpg")).Fault, "JPEG"},
        {"empty.wmf", LoadPictureAsBitmap(Path("empty.wmf")).Fault, "pusty"},
        {"", TPictureError::WithDetail(TPictureErrorCode::Unreadable, QStringLiteral("Unable to read image data")),
         "nie można odczytać danych obrazu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault.Text().toStdString());
        ASSERT_FALSE(c.fault.IsNone());
        const QString polish = PolishPictureError(c.fault);
        EXPECT_FALSE(LooksEnglish(polish)) << polish.toStdString();
        if (*c.file) {
            EXPECT_FALSE(polish.contains(QLatin1String(c.file))) << polish.toStdString();
        }
        EXPECT_TRUE(polish.contains(QString::fromUtf8(c.mustHave), Qt::CaseInsensitive)) << polish.toStdString();
    }
    EXPECT_FALSE(LooksEnglish(PolishPictureError(
        TPictureError::WithDetail(TPictureErrorCode::LibraryFailed, QStringLiteral("some new reason")))));
    EXPECT_TRUE(PolishPictureError(TPictureError()).isEmpty());
}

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
        const QString polish = PolishFileError(cad.FileFailure());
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
    const QString polish = PolishFileError(cad.FileFailure());
    EXPECT_TRUE(polish.startsWith("Nie można zapisać pliku")) << polish.toStdString();
    EXPECT_FALSE(LooksEnglish(polish)) << polish.toStdString();
    EXPECT_TRUE(PolishFileError(TFileError()).isEmpty());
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

TEST_F(FileCommands, LibraryInsertAndSaveReasonsReachTheWindowInPolish)
{
    // A library with one rectangle, and its bytes spoilt in a few ways.
    TLibManager good;
    {
        TMyCAD scratch;
        scratch.NewLayer(QStringLiteral("Warstwa 1"), true);
        TMyShape* r = scratch.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
        r->ThePoints = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
        ASSERT_TRUE(good.AppendNewShape(QStringLiteral("Gniazdo"), {r}, TUserData(), 20, 10)) << good.LastError().toStdString();
    }
    const QByteArray bytes = good.LibStream();
    QByteArray badSize = QByteArray(kLibCurrentTag, kLibTagBytes) + QByteArray("\x01" "A\xff\xff\xff\xff", 6);
    QByteArray cut = bytes.left(kLibTagBytes + 4);
    QByteArray unknownClass = bytes;
    unknownClass.replace("TMyRectangle", "TMyNieznany_");

    // What the engine says about bytes that are no library, as the window words it.
    struct Case { const char* what; QByteArray data; const char* mustHave; };
    const Case refused[] = {
        {"short", "VEXA", "krótszy niż znacznik"},
        {"unknown tag", "ABCDEFGHIJ", "nieznany znacznik wersji"},
        {"old format", QByteArray(kLibOldFormatTag) + "xx", "starym formacie"},
        {"entry size", badSize, "rozmiar -1 symbolu nr 1"},
        {"cut", cut, "dane kończą się przedwcześnie"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        TLibManager lib;
        ASSERT_FALSE(lib.LoadFromBytes(c.data, Path("x.lib")));
        const QString polish = PolishLibError(lib.LastFailure());
        EXPECT_TRUE(polish.contains(QString::fromUtf8(c.mustHave))) << polish.toStdString();
        EXPECT_FALSE(LooksEnglish(polish)) << polish.toStdString();
    }

    // A refused library opened through the window.
    WriteBytes(Path("zepsuta.lib"), badSize);
    Form->OpenLibFile(Path("zepsuta.lib"));
    ASSERT_FALSE(Prompter.Errors.isEmpty());
    EXPECT_TRUE(Prompter.Errors.back().contains(QStringLiteral("jest uszkodzona"))) << Prompter.Errors.back().toStdString();
    EXPECT_FALSE(LooksEnglish(Prompter.Errors.back())) << Prompter.Errors.back().toStdString();

    // Symbols that cannot be placed: a damaged one and one the library does not hold.
    TMDICADChild* child = Open(WriteDrawing("plan.tvd"));
    ASSERT_NE(child, nullptr);
    TLibManager damaged;
    ASSERT_TRUE(damaged.LoadFromBytes(unknownClass, Path("d.lib")));
    const struct { const char* symbol; const char* mustHave; } inserts[] = {
        {"Gniazdo", "nieznany rodzaj obiektu „TMyNieznany_”"},
        {"Brak", "Biblioteka nie zawiera symbolu „Brak”"},
    };
    for (const auto& c : inserts) {
        SCOPED_TRACE(c.symbol);
        Prompter.Errors.clear();
        EXPECT_LT(child->InsertLibSymbolAt(damaged, QString::fromLatin1(c.symbol), 50, 50, 1.0), 0);
        ASSERT_EQ(Prompter.Errors.size(), 1);
        EXPECT_TRUE(Prompter.Errors[0].contains(QString::fromUtf8(c.mustHave))) << Prompter.Errors[0].toStdString();
        EXPECT_FALSE(LooksEnglish(Prompter.Errors[0])) << Prompter.Errors[0].toStdString();
    }

    // Saves to a path that is a folder, the drawing's and the library's.
    QDir(Fx.Dir.path()).mkdir(QStringLiteral("folder.tvd"));
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    ASSERT_FALSE(cad.SaveToFile(Path("folder.tvd")));
    const QString drawing = PolishFileError(cad.FileFailure());
    EXPECT_TRUE(drawing.contains(QStringLiteral("to jest folder"))) << drawing.toStdString();
    EXPECT_FALSE(LooksEnglish(drawing)) << drawing.toStdString();
    ASSERT_FALSE(good.SaveToFile(Path("folder.tvd")));
    const QString library = PolishLibError(good.LastFailure());
    EXPECT_TRUE(library.contains(QStringLiteral("to jest folder"))) << library.toStdString();
    EXPECT_FALSE(LooksEnglish(library)) << library.toStdString();
}

namespace {

// The numbers and the quoted names of the engine's sentence: what the user must be told too.
QStringList ValuesOf(const QString& engine)
{
    QStringList values;
    static const QRegularExpression value(QStringLiteral(R"re(-?\d+|"[^"]*")re"));
    for (auto it = value.globalMatch(engine); it.hasNext();) {
        QString v = it.next().captured(0);
        if (v.startsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        values << v;
    }
    return values;
}

} // namespace

// Every code the engine gives for a drawing, block, export or DXF failure, and every kind of
// byte reader fault, has its own Polish wording that names the values the engine names.
TEST(ErrorWording, EveryFileErrorCodeAndReadFaultIsWordedInPolishWithItsValues)
{
    const QString reason = qt_error_string(ENOSPC); // a system reason the editor words itself
    QSet<QString> wordings;
    for (int c = 1; c < kFileErrorCodes; ++c) {
        TFileError e(TFileErrorCode(c), QStringLiteral("plan.tvd"), reason, 4321);
        e.Fault = TReadFault(TReadFaultKind::EndsEarly, QStringLiteral("LayerName"));
        e.Size = 98765;
        e.Width = 7001;
        e.Height = 7002;
        e.Line = 345;
        e.ShapeNo = 12;
        e.ShapeClass = QStringLiteral("TMyLine");
        const QString engine = e.Text();
        const QString polish = PolishFileError(e);
        SCOPED_TRACE(engine.toStdString());
        ASSERT_FALSE(polish.isEmpty());
        EXPECT_FALSE(HasEnglishWords(polish)) << polish.toStdString();
        EXPECT_TRUE(polish.endsWith(QLatin1Char('.'))) << polish.toStdString();
        for (const QString& v : ValuesOf(engine))
            EXPECT_TRUE(polish.contains(v)) << v.toStdString() << " / " << polish.toStdString();
        wordings.insert(polish);
        // The same failure met while reading a block that was to be inserted.
        e.InBlock = true;
        EXPECT_EQ(PolishFileError(e), QStringLiteral("Bloku nie można wstawić. ") + polish);
    }
    // Two pairs share a wording on purpose: a drawing's and a block's unreadable file, and a
    // DXF file unreadable or refused by the drawing; every other code has its own.
    EXPECT_EQ(wordings.size(), kFileErrorCodes - 1 - 2);
    EXPECT_TRUE(PolishFileError(TFileError()).isEmpty());

    for (int k = 0; k < kReadFaultKinds; ++k) {
        TReadFault f(TReadFaultKind(k), QStringLiteral("LayerName"), 1234567, 7654321);
        f.Name = QStringLiteral("TMyWidget");
        const QString polish = PolishReadFault(f, 4321);
        SCOPED_TRACE(f.Text().toStdString());
        EXPECT_FALSE(HasEnglishWords(polish)) << polish.toStdString();
        EXPECT_TRUE(polish.endsWith(QStringLiteral(" (bajt 4321 pliku)"))) << polish.toStdString();
        for (const QString& v : ValuesOf(f.Text()))
            EXPECT_TRUE(polish.contains(v)) << v.toStdString() << " / " << polish.toStdString();
    }
}

TEST(ErrorWording, EveryLibraryErrorCodeIsWordedInPolish)
{
    for (int c = 1; c < kLibErrorCodes; ++c) {
        for (int d = 0; d < kLibDamages; ++d) {
            TLibError e{TLibErrorCode(c)};
            e.Damage = TLibDamage(d);
            e.Subject = QStringLiteral("symbole.tvl");
            e.Symbol = QStringLiteral("Gniazdo");
            e.Tag = QStringLiteral("VEXALIB9.9");
            e.ShapeClass = QStringLiteral("TMyLine");
            e.Reason = qt_error_string(ENOSPC);
            e.Fault = TReadFault(TReadFaultKind::CountDoesNotFit, QStringLiteral("symbol"), 40, 3);
            e.Offset = 77;
            e.Size = 40;
            e.Left = 3;
            e.Number = 5;
            for (const bool upgrading : {false, true}) {
                e.Upgrading = upgrading;
                const QString polish = PolishLibError(e);
                SCOPED_TRACE(e.Text().toStdString());
                ASSERT_FALSE(polish.isEmpty());
                EXPECT_FALSE(HasEnglishWords(polish)) << polish.toStdString();
                EXPECT_FALSE(polish.contains(QStringLiteral("Nieznany błąd"))) << polish.toStdString();
            }
        }
    }
}

// Every code the drawing control gives for a refused shape, layer, symbol, print or preview
// has its own Polish wording that names the values the engine names.
TEST(ErrorWording, EveryDrawingControlErrorCodeIsWordedInPolishWithItsValues)
{
    QSet<QString> wordings;
    for (int c = 1; c < kCadErrorCodes; ++c) {
        for (const bool withReason : {false, true}) {
            TCadError e(TCadErrorCode(c), 4321);
            e.Count = 98765;
            e.Width = 7001;
            e.Height = 7002;
            e.Scale = -0.25;
            e.Name = QStringLiteral("Instalacja 2");
            e.Lib = TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, QStringLiteral("Gniazdo"));
            // The printer layer's own (Polish) words, where it gave any.
            if (withReason)
                e.Reason = QStringLiteral("Nie można rozpocząć wydruku na drukarce „Biuro 7”.");
            const QString engine = e.Text();
            const QString polish = PolishCadError(e);
            SCOPED_TRACE(engine.toStdString());
            ASSERT_FALSE(polish.isEmpty());
            EXPECT_FALSE(HasEnglishWords(polish)) << polish.toStdString();
            EXPECT_TRUE(polish.endsWith(QLatin1Char('.'))) << polish.toStdString();
            EXPECT_FALSE(polish.contains(QStringLiteral("Nieznany"))) << polish.toStdString();
            for (const QString& v : ValuesOf(engine))
                EXPECT_TRUE(polish.contains(v)) << v.toStdString() << " / " << polish.toStdString();
            wordings.insert(polish);
        }
    }
    // Each code its own words; the two printer codes once more each with the printer's reason.
    EXPECT_EQ(wordings.size(), kCadErrorCodes - 1 + 1);
    EXPECT_TRUE(PolishCadError(TCadError()).isEmpty());
}

// The control's refusals carry their codes and values, as the window words them.
TEST(ErrorWording, TheControlsRefusalsCarryTheirValues)
{
    TMyCAD cad;
    EXPECT_LT(cad.AddImageShapeByCode(QStringLiteral("obraz"), {0, 0}, TBitmap24()), 0);
    EXPECT_EQ(PolishCadError(cad.LastFailure()), QStringLiteral("Obraz jest pusty."));
    ASSERT_GE(cad.NewLayer(QStringLiteral("Warstwa 1"), true), 0);
    EXPECT_LT(cad.NewLayer(QStringLiteral("Warstwa 1"), true), 0);
    EXPECT_EQ(PolishCadError(cad.LastFailure()), QStringLiteral("Warstwa o nazwie „Warstwa 1” już istnieje."));
    EXPECT_FALSE(cad.AddShape(nullptr, true, false));
    EXPECT_EQ(PolishCadError(cad.LastFailure()), QStringLiteral("Brak obiektu do dodania."));
    TImagePrinterDevice printer(QSize(800, 1100), 96, 96);
    EXPECT_FALSE(cad.Print(cad.VisibleLayerFilter(), -1.5, printer));
    EXPECT_EQ(PolishCadError(cad.LastFailure()), QStringLiteral("Skala wydruku -1,5 nie jest liczbą dodatnią."));
    printer.SetFailing(true);
    EXPECT_FALSE(cad.Print(cad.VisibleLayerFilter(), 1.0, printer));
    EXPECT_EQ(cad.LastFailure().Code, TCadErrorCode::PrinterNotStarted);
    EXPECT_EQ(PolishCadError(cad.LastFailure()), printer.LastError());
    QImage page;
    EXPECT_TRUE(cad.PrintPreview(cad.VisibleLayerFilter(), 1.0, page));
    EXPECT_FALSE(cad.LastFailure());
}
