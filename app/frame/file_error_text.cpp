#include "app/frame/file_error_text.h"

#include "app/frame/text_rules.h"

#include "platform/sys/file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace tarvok {

namespace {

using TMatch = QRegularExpressionMatch;
using TRule = TTextRule;

QString Quoted(const QString& s) { return QStringLiteral("„%1”").arg(s); }

// What the operating system said, as far as a user needs it.
QString SystemReason(const QString& text)
{
    return FileErrorReason(text);
}

// The byte reader's reasons: "<field>: <why> at offset <n>" or "<why> at offset <n>".
const std::vector<TRule>& ReasonRules()
{
    static const std::vector<TRule> rules = [] {
        std::vector<TRule> r;
        const auto add = [&r](const char* pattern, std::function<QString(const TMatch&)> text) {
            r.push_back({QRegularExpression(QString::fromLatin1(pattern)), std::move(text)});
        };
        add(R"re(the data ends early$)re", [](const TMatch&) { return QStringLiteral("dane kończą się przedwcześnie"); });
        add(R"re(not a finite number$)re", [](const TMatch&) { return QStringLiteral("liczba ma niepoprawną wartość"); });
        add(R"re(the drawing size (-?\d+) x (-?\d+) is out of range$)re", [](const TMatch& m) {
            return QStringLiteral("rozmiar rysunku %1 x %2 jest spoza dopuszczalnego zakresu").arg(m.captured(1), m.captured(2));
        });
        add(R"re(the size (-?\d+) x (-?\d+) is out of range$)re", [](const TMatch& m) {
            return QStringLiteral("rozmiar %1 x %2 jest spoza dopuszczalnego zakresu").arg(m.captured(1), m.captured(2));
        });
        add(R"re(layer count: (-?\d+) is more than a drawing holds$)re", [](const TMatch& m) {
            return QStringLiteral("liczba warstw %1 jest większa, niż rysunek może mieć").arg(m.captured(1));
        });
        add(R"re(layer id (-?\d+) is out of range$)re", [](const TMatch& m) {
            return QStringLiteral("numer warstwy %1 jest spoza dopuszczalnego zakresu").arg(m.captured(1));
        });
        add(R"re(layer id (-?\d+) is used twice$)re", [](const TMatch& m) {
            return QStringLiteral("numer warstwy %1 występuje dwukrotnie").arg(m.captured(1));
        });
        add(R"re(the drawing holds (\d+) shapes but no layer$)re", [](const TMatch& m) {
            return QStringLiteral("rysunek zawiera obiekty (%1), ale nie ma żadnej warstwy").arg(m.captured(1));
        });
        add(R"re(the shape id (-?\d+) is out of range$)re", [](const TMatch& m) {
            return QStringLiteral("numer obiektu %1 jest spoza dopuszczalnego zakresu").arg(m.captured(1));
        });
        add(R"re(the record could not be read$)re", [](const TMatch&) { return QStringLiteral("nie można odczytać zapisu obiektu"); });
        add(R"re(this class has no shape record$)re", [](const TMatch&) { return QStringLiteral("nieznany rodzaj obiektu"); });
        add(R"re(gives no layout for shape records$)re", [](const TMatch&) {
            return QStringLiteral("wersja pliku nie określa zapisu obiektów");
        });
        add(R"re(a picture of (\d+) bytes does not fit in the (\d+) bytes left$)re", [](const TMatch& m) {
            return QStringLiteral("obraz o rozmiarze %1 bajtów nie mieści się w pozostałych %2 bajtach pliku").arg(m.captured(1), m.captured(2));
        });
        add(R"re(a picture of (\d+) bytes is too large$)re", [](const TMatch& m) {
            return QStringLiteral("obraz o rozmiarze %1 bajtów jest zbyt duży").arg(m.captured(1));
        });
        add(R"re(value (-?[\d.]+) is out of range$)re", [](const TMatch& m) {
            return QStringLiteral("wartość %1 jest spoza dopuszczalnego zakresu").arg(m.captured(1));
        });
        add(R"re((-?\d+) is negative$)re", [](const TMatch& m) { return QStringLiteral("długość %1 jest ujemna").arg(m.captured(1)); });
        add(R"re((\d+) is too large$)re", [](const TMatch& m) { return QStringLiteral("długość %1 jest zbyt duża").arg(m.captured(1)); });
        add(R"re((\d+) does not fit in the (\d+) bytes left$)re", [](const TMatch& m) {
            return QStringLiteral("długość %1 przekracza pozostałe %2 bajtów pliku").arg(m.captured(1), m.captured(2));
        });
        return r;
    }();
    return rules;
}

// A reason of the byte reader ("<field>: <why>"), with the byte it stopped at (-1: none).
QString PolishReasonAt(const QString& reason, qint64 offset)
{
    const QString place = offset >= 0 ? QStringLiteral(" (bajt %1 pliku)").arg(offset) : QString();
    const QString known = ApplyFirstRule(ReasonRules(), reason);
    return (known.isNull() ? QStringLiteral("dane mają niepoprawną postać") : known) + place;
}

// The same reason as one text, its place at its end.
QString PolishReason(QString text)
{
    static const QRegularExpression offset(QStringLiteral(R"re( at offset (\d+)$)re"));
    const TMatch at = offset.match(text);
    if (!at.hasMatch())
        return PolishReasonAt(text, -1);
    text.truncate(at.capturedStart());
    return PolishReasonAt(text, at.captured(1).toLongLong());
}

QString Sentence(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    if (!s.endsWith(QLatin1Char('.')))
        s += QLatin1Char('.');
    return s;
}

// The DXF reader's reasons.
QString DxfReason(const QString& why)
{
    static const QRegularExpression code(QStringLiteral(R"re(^the group code "(.*)" is not a number$)re"));
    static const QRegularExpression longLine(QStringLiteral(R"re(^the line is longer than (\d+) bytes$)re"));
    if (const TMatch m = code.match(why); m.hasMatch())
        return QStringLiteral("kod grupy %1 nie jest liczbą").arg(Quoted(m.captured(1)));
    if (const TMatch m = longLine.match(why); m.hasMatch())
        return QStringLiteral("wiersz jest dłuższy niż %1 bajtów").arg(m.captured(1));
    if (why == QLatin1String("the file ends inside a group"))
        return QStringLiteral("plik kończy się w środku grupy");
    if (why == QLatin1String("the file ends inside a POLYLINE"))
        return QStringLiteral("plik kończy się w środku polilinii");
    if (why == QLatin1String("the file ends before its EOF group"))
        return QStringLiteral("plik kończy się przed znacznikiem EOF");
    return QStringLiteral("dane mają niepoprawną postać");
}

// The sentences the engine's readers and writers frame their reasons with.
const std::vector<TRule>& FrameRules()
{
    static const std::vector<TRule> rules = [] {
        std::vector<TRule> r;
        const auto add = [&r](const char* pattern, std::function<QString(const TMatch&)> text) {
            r.push_back({QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::DotMatchesEverythingOption),
                         std::move(text)});
        };
        add(R"re(^Cannot open "(.*)": (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Nie można otworzyć pliku %1: %2.").arg(Quoted(m.captured(1)), SystemReason(m.captured(2)));
        });
        add(R"re(^Cannot open the block "(.*)": (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Nie można otworzyć pliku bloku %1: %2.").arg(Quoted(m.captured(1)), SystemReason(m.captured(2)));
        });
        add(R"re(^"(.*)" is not a drawing file\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik %1 nie jest rysunkiem programu.").arg(Quoted(m.captured(1)));
        });
        add(R"re(^The drawing file is too large \((\d+) bytes\)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik rysunku jest zbyt duży (%1 bajtów).").arg(m.captured(1));
        });
        add(R"re(^The (drawing file|block) is too large\.$)re", [](const TMatch& m) {
            return m.captured(1) == QLatin1String("block") ? QStringLiteral("Plik bloku jest zbyt duży.")
                                                           : QStringLiteral("Plik rysunku jest zbyt duży.");
        });
        add(R"re(^The (drawing could not|block cannot) be read: (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Nie można odczytać pliku: %1.").arg(SystemReason(m.captured(2)));
        });
        add(R"re(^Not a complete drawing file: (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik rysunku jest niekompletny: %1.").arg(PolishReason(m.captured(1)));
        });
        add(R"re(^Unknown drawing file version "(.*)" at offset (\d+); the drawing was not read\.$)re", [](const TMatch& m) {
            return QStringLiteral("Nieznana wersja pliku rysunku %1 (bajt %2 pliku); rysunek nie został wczytany.")
                .arg(Quoted(m.captured(1)), m.captured(2));
        });
        add(R"re(^The drawing file is damaged: the current layer (-?\d+) does not exist\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik rysunku jest uszkodzony: bieżąca warstwa nr %1 nie istnieje. "
                                  "Bieżącą warstwą została pierwsza warstwa rysunku.")
                .arg(m.captured(1));
        });
        add(R"re(^The drawing file is damaged: .*; such relations were removed\.$)re", [](const TMatch&) {
            return QStringLiteral("Plik rysunku jest uszkodzony: część powiązań między obiektami była błędna "
                                  "i została usunięta.");
        });
        add(R"re(^The drawing file is damaged: (?:shape (\d+) \(([^)]*)\): )?(.*)\. The shapes before it were kept\.$)re",
            [](const TMatch& m) {
                const QString where = m.captured(1).isEmpty()
                    ? QString()
                    : QStringLiteral(" przy obiekcie nr %1 (%2)").arg(m.captured(1), m.captured(2));
                return QStringLiteral("Plik rysunku jest uszkodzony%1: %2. Obiekty zapisane przed tym miejscem "
                                      "zostały wczytane.")
                    .arg(where, PolishReason(m.captured(3)));
            });
        add(R"re(^The block is not a drawing file\.$)re", [](const TMatch&) {
            return QStringLiteral("Plik bloku nie jest rysunkiem programu.");
        });
        add(R"re(^The block cannot be inserted: (.*)$)re", [](const TMatch& m) {
            return (QStringLiteral("Bloku nie można wstawić. ") + PolishFileError(m.captured(1))).trimmed();
        });
        add(R"re(^The drawing is busy; the block was not inserted\.$)re", [](const TMatch&) {
            return QStringLiteral("Rysunek jest zajęty inną operacją; blok nie został wstawiony.");
        });
        add(R"re(^The drawing has no shape ids left for the block\.$)re", [](const TMatch&) {
            return QStringLiteral("W rysunku zabrakło wolnych numerów obiektów dla bloku.");
        });
        add(R"re(^Cannot write "(.*)": (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Nie można zapisać pliku %1: %2.").arg(Quoted(m.captured(1)), SystemReason(m.captured(2)));
        });
        add(R"re(^Writing "(.*)" failed: (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Zapis pliku %1 nie powiódł się: %2.").arg(Quoted(m.captured(1)), SystemReason(m.captured(2)));
        });
        add(R"re(^Writing the drawing failed: (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Zapis rysunku nie powiódł się: %1.").arg(SystemReason(m.captured(1)));
        });
        add(R"re(^The picture of (-?\d+) x (-?\d+) pixels is too large to export\.$)re", [](const TMatch& m) {
            return QStringLiteral("Obraz o rozmiarze %1 x %2 pikseli jest zbyt duży, aby go zapisać. "
                                  "Zmniejsz powiększenie rysunku.")
                .arg(m.captured(1), m.captured(2));
        });
        add(R"re(^The JPEG picture could not be made: (.*)\.$)re", [](const TMatch&) {
            return QStringLiteral("Nie udało się utworzyć obrazu JPEG.");
        });
        add(R"re(^The DXF file is damaged \(line (\d+)\): (.*)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik DXF jest uszkodzony (wiersz %1): %2.").arg(m.captured(1), DxfReason(m.captured(2)));
        });
        add(R"re(^Invalid DXF file: a POLYLINE ends without SEQEND \(line (\d+)\)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik DXF jest uszkodzony (wiersz %1): polilinia nie kończy się znacznikiem SEQEND.")
                .arg(m.captured(1));
        });
        add(R"re(^Binary DXF files are not supported.*$)re", [](const TMatch&) {
            return QStringLiteral("Binarne pliki DXF nie są obsługiwane. Zapisz rysunek jako tekstowy plik DXF.");
        });
        add(R"re(^The DXF file is empty\.$)re", [](const TMatch&) { return QStringLiteral("Plik DXF jest pusty."); });
        add(R"re(^The DXF file is too large \((\d+) bytes\)\.$)re", [](const TMatch& m) {
            return QStringLiteral("Plik DXF jest zbyt duży (%1 bajtów).").arg(m.captured(1));
        });
        add(R"re(^The DXF file holds nothing this program can import\.$)re", [](const TMatch&) {
            return QStringLiteral("Plik DXF nie zawiera obiektów, które program potrafi zaimportować. "
                                  "Rysunek nie został zmieniony.");
        });
        add(R"re(^The DXF file cannot be (?:imported|read)(?:: (.*))?\.$)re", [](const TMatch&) {
            return QStringLiteral("Nie można zaimportować pliku DXF. Rysunek nie został zmieniony.");
        });
        add(R"re(^Shape (\d+) \(([^)]*)\) cannot be saved: (.*)$)re", [](const TMatch& m) {
            return QStringLiteral("Obiektu nr %1 (%2) nie można zapisać.").arg(m.captured(1), m.captured(2));
        });
        return r;
    }();
    return rules;
}

} // namespace

QString PolishFileError(const QString& engineText)
{
    const QString text = engineText.trimmed();
    if (text.isEmpty())
        return QString();
    // The file writer already speaks Polish.
    static const QRegularExpression polish(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|^Nie "));
    if (polish.match(text).hasMatch())
        return text;
    if (const QString known = ApplyFirstRule(FrameRules(), text); !known.isNull())
        return known;
    return Sentence(QStringLiteral("plik jest uszkodzony: ") + PolishReason(text));
}

QString PolishReadReason(const QString& reason, qint64 offset) { return PolishReasonAt(reason, offset); }

QString PolishLoadError(const TFileError& error)
{
    switch (error.Code) {
    case TFileErrorCode::None:
        return QString();
    case TFileErrorCode::CannotOpen:
        return QStringLiteral("Nie można otworzyć pliku %1: %2.").arg(Quoted(error.Subject), SystemReason(error.Reason));
    case TFileErrorCode::TooLarge:
        return error.Size >= 0 ? QStringLiteral("Plik rysunku jest zbyt duży (%1 bajtów).").arg(error.Size)
                               : QStringLiteral("Plik rysunku jest zbyt duży.");
    case TFileErrorCode::CannotRead:
        return QStringLiteral("Nie można odczytać pliku: %1.").arg(SystemReason(error.Reason));
    case TFileErrorCode::NotADrawing:
        return QStringLiteral("Plik %1 nie jest rysunkiem programu.").arg(Quoted(error.Subject));
    case TFileErrorCode::Incomplete:
        return QStringLiteral("Plik rysunku jest niekompletny: %1.").arg(PolishReasonAt(error.Reason, error.Offset));
    case TFileErrorCode::UnknownVersion:
        return QStringLiteral("Nieznana wersja pliku rysunku %1 (bajt %2 pliku); rysunek nie został wczytany.")
            .arg(Quoted(error.Subject))
            .arg(error.Offset);
    case TFileErrorCode::Damaged: {
        const QString where = error.ShapeNo >= 0
            ? QStringLiteral(" przy obiekcie nr %1 (%2)")
                  .arg(error.ShapeNo)
                  .arg(error.ShapeClass.isEmpty() ? QStringLiteral("?") : error.ShapeClass)
            : QString();
        return QStringLiteral("Plik rysunku jest uszkodzony%1: %2. Obiekty zapisane przed tym miejscem "
                              "zostały wczytane.")
            .arg(where, PolishReasonAt(error.Reason, error.Offset));
    }
    }
    return QString();
}

QString UnreadableFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("plik nie istnieje");
    if (info.isDir())
        return QStringLiteral("to jest folder, nie plik");
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return QString();
    if (!info.isReadable() || file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("brak uprawnień do odczytu");
    return SystemReason(file.errorString());
}

} // namespace tarvok
