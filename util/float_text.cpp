/*
 * Converts between double and text through std::to_chars and std::from_chars, which ignore the
 * locale. Writing takes the digits and exponent from a scientific form and places the point
 * itself; reading accepts a text only if all of it is consumed.
 */
#include "util/float_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tarvok {

QString FloatToText(double Value)
{
    if (Value == 0)
        return std::signbit(Value) ? QStringLiteral("-0") : QStringLiteral("0");
    // Rounded to 15 significant digits: "d.dddddddddddddde+XX".
    char buf[64];
    // 14 decimals plus the digit before the point make 15.
    const auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    if (negative)
        sci.erase(0, 1);
    const auto ePos = sci.find('e');
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent <= 14 && exponent >= -5) {
        if (exponent >= 0) {
            const size_t intDigits = size_t(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits + std::string(intDigits - digits.size(), '0');
            } else {
                // 1234.5 has exponent 3 and digits "12345": four go before the point.
                out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
            }
        } else {
            // 0.00123 has exponent -3, so two zeros come before "123".
            out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool TextToFloat(QStringView Text, double& Value)
{
    const QStringView t = Text.trimmed();
    if (t.isEmpty() || t.size() > 1000)
        return false;
    std::string s;
    s.reserve(size_t(t.size()));
    for (QChar c : t) {
        if (c.unicode() > 127)
            return false;
        s.push_back(char(c.unicode()));
    }
    const char* begin = s.data();
    // from_chars takes no leading plus, so it is skipped here; "+-5" must not pass as -5.
    if (*begin == '+') {
        ++begin;
        if (begin == s.data() + s.size() || *begin == '-')
            return false;
    }
    double v = 0;
    // from_chars also reads "inf" and "nan", which the isfinite test refuses. Value is written
    // only on success.
    const auto res = std::from_chars(begin, s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return false;
    Value = v;
    return true;
}

} // namespace tarvok
