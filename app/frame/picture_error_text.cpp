#include "app/frame/picture_error_text.h"

#include "app/frame/text_rules.h"
#include "platform/sys/file_writer.h"

namespace tarvok {

namespace {

using TMatch = QRegularExpressionMatch;

const TTextRules& Rules()
{
    static const TTextRules rules = [] {
        TTextRules r;
        const auto add = [&r](const char* pattern, std::function<QString(const TMatch&)> text) {
            r.push_back({QRegularExpression(QString::fromLatin1(pattern)), std::move(text)});
        };
        const auto fixed = [&add](const char* pattern, const char* text) {
            const QString polish = QString::fromUtf8(text);
            add(pattern, [polish](const TMatch&) { return polish; });
        };
        add(R"re(^(?:metafile )?picture too large \((\d+) x (\d+) pixels\)$)re", [](const TMatch& m) {
            return QStringLiteral("obraz jest zbyt duży (%1 x %2 pikseli)").arg(m.captured(1), m.captured(2));
        });
        add(R"re(^picture too large for its run-length data \((\d+) x (\d+) pixels\)$)re", [](const TMatch& m) {
            return QStringLiteral("obraz jest zbyt duży jak na swoje dane (%1 x %2 pikseli)").arg(m.captured(1), m.captured(2));
        });
        add(R"re(^JPEG picture too large \(more than (\d+) pixels\)$)re", [](const TMatch& m) {
            return QStringLiteral("obraz JPEG jest zbyt duży (ponad %1 pikseli)").arg(m.captured(1));
        });
        fixed(R"re(^picture too large$)re", "obraz jest zbyt duży");
        fixed(R"re(^picture file too large$)re", "plik obrazu jest zbyt duży");
        fixed(R"re(^not enough memory for the picture$)re", "zabrakło pamięci na obraz");
        fixed(R"re(^BMP data truncated$)re", "dane obrazu BMP są niekompletne");
        fixed(R"re(^BMP header damaged$)re", "nagłówek obrazu BMP jest uszkodzony");
        fixed(R"re(^JPEG data too short$)re", "dane obrazu JPEG są niekompletne");
        fixed(R"re(^JPEG data truncated or damaged)re", "dane obrazu JPEG są niekompletne lub uszkodzone");
        fixed(R"re(^corrupt JPEG data)re", "dane obrazu JPEG są uszkodzone");
        fixed(R"re(^empty picture$)re", "obraz jest pusty");
        fixed(R"re(^metafile has no size$)re", "metaplik nie określa rozmiaru obrazu");
        fixed(R"re(^metafile header damaged$)re", "nagłówek metapliku jest uszkodzony");
        fixed(R"re(^not an? (?:enhanced|Windows) metafile$)re", "plik nie jest metaplikiem");
        fixed(R"re(^the file is empty$)re", "plik jest pusty");
        fixed(R"re(^not a BMP, icon, JPEG or metafile picture$)re",
              "plik nie jest obrazem BMP, ikoną, obrazem JPEG ani metaplikiem");
        fixed(R"re(^unsupported picture type$)re", "ten rodzaj pliku nie jest obsługiwany (tylko BMP, ICO, JPG, WMF, EMF)");
        add(R"re(^cannot open: (.*)$)re", [](const TMatch& m) {
            return QStringLiteral("nie można otworzyć pliku: %1").arg(FileErrorReason(m.captured(1)));
        });
        // The image library's own reason, also when a picture is over its memory limit.
        fixed(R"re(^Unable to read image data$)re", "nie można odczytać danych obrazu");
        return r;
    }();
    return rules;
}

} // namespace

QString PolishPictureError(const QString& reason, const QString& fileName)
{
    QString text = reason.trimmed();
    if (text.isEmpty())
        return QString();
    // The loader names the file: "<name>: <why>", or "<why>: <name>" for the checks it makes
    // before reading, and "cannot open <name>: <why>".
    if (!fileName.isEmpty()) {
        const QString prefix = fileName + QStringLiteral(": ");
        const QString suffix = QStringLiteral(": ") + fileName;
        const QString open = QStringLiteral("cannot open ") + prefix;
        if (text.startsWith(open))
            text = QStringLiteral("cannot open: ") + text.mid(open.size());
        else if (text.startsWith(prefix))
            text = text.mid(prefix.size());
        else if (text.endsWith(suffix))
            text.chop(suffix.size());
    }
    QString polish = ApplyFirstRule(Rules(), text);
    if (polish.isNull())
        polish = QStringLiteral("dane obrazu mają niepoprawną postać");
    polish[0] = polish[0].toUpper();
    return polish + QLatin1Char('.');
}

} // namespace tarvok
