// A corruption sweep over a small document: every prefix and a table of mutations must either
// parse to a tree that writes back to itself or fail with EJsonError, never anything else.
#include "util/json_error.h"
#include "util/json_parser.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {
const QString kDocument = QString::fromUtf8(
    "{\"name\":\"Gniazdo \\u017c\\n\",\"pos\":[1.5,-2e3,0],\"ok\":true,\"none\":null,"
    "\"when\":\"2024-01-05T13:07:09.120+01:00\",\"sub\":{\"list\":[[],{}],\"t\":\"\\\"\\\\/\"}}");

// Parses; a success must write compact text that parses back to the same text.
bool ParsesCleanly(const QString& text)
{
    TJsonParser parser;
    TJsonPtr value;
    try {
        value = parser.Parse(text);
    } catch (const EJsonError& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Error at "))) << qPrintable(e.Message());
        return false;
    }
    const QString compact = value->ToString();
    EXPECT_EQ(parser.Parse(compact)->ToString(), compact) << qPrintable(text);
    return true;
}
} // namespace

TEST(JsonCorruption, EveryPrefixFailsCleanly)
{
    ASSERT_TRUE(ParsesCleanly(kDocument));
    for (qsizetype n = 0; n < kDocument.size(); ++n)
        EXPECT_FALSE(ParsesCleanly(kDocument.left(n))) << n;
}

TEST(JsonCorruption, MutatedCharactersNeverBreakTheReader)
{
    const QChar replacements[] = {u'"', u'\\', u'[', u']', u'{', u'}', u',', u':', u'-', u'0', u'e', u'.',
                                  u' ', u'\0', QChar(0xD800), u'x'};
    for (qsizetype i = 0; i < kDocument.size(); ++i) {
        for (QChar c : replacements) {
            QString mutated = kDocument;
            mutated[i] = c;
            ParsesCleanly(mutated);
        }
        ParsesCleanly(QString(kDocument).remove(i, 1));
        ParsesCleanly(QString(kDocument).insert(i, kDocument.mid(i, 7)));
    }
}
