// A check that a message the user reads shows none of the engine's English.
#pragma once

#include <QRegularExpression>
#include <QString>

namespace tarvok::testing {

// English words that no Polish wording of the editor uses; one of them shows the engine's
// words through.
inline bool HasEnglishWords(const QString& text)
{
    static const QRegularExpression english(
        QStringLiteral(R"re(\b(the|is|not|no|of|be|has|file|drawing|cannot|could|failed|too|large|damaged|block|shape|)re"
                       R"re(layer|picture|bytes|left|read|ends|line|holds|unknown|offset|library|group|value|range)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(text).hasMatch();
}

} // namespace tarvok::testing
