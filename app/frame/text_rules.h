// A table of texts to recognise and what each becomes: the engine's and the libraries'
// English reasons turned into the Polish the user reads.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <vector>

namespace tarvok {

struct TTextRule {
    QRegularExpression Pattern;
    std::function<QString(const QRegularExpressionMatch&)> Text;
};

using TTextRules = std::vector<TTextRule>;

// What the first rule whose pattern matches makes of the text; a null string when none does.
inline QString ApplyFirstRule(const TTextRules& rules, const QString& text)
{
    for (const TTextRule& rule : rules) {
        const QRegularExpressionMatch m = rule.Pattern.match(text);
        if (m.hasMatch())
            return rule.Text(m);
    }
    return QString();
}

} // namespace tarvok
