#include "app/panels/numbers_format.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tarvok {

QString FormatDesignation(const QString& prefix, int64_t number, const QString& suffix, int places)
{
    // The magnitude as unsigned, so even the smallest 64-bit number has its digits.
    const bool negative = number < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    QString digits = QString::number(magnitude);
    if (places > digits.size())
        digits.prepend(QString(places - digits.size(), QLatin1Char('0')));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return prefix + digits + suffix;
}

QString NumbersSample(const QString& prefix, int start, int step, const QString& suffix, int places)
{
    QString sample;
    for (int i = 0; i < 5; ++i)
        sample += FormatDesignation(prefix, int64_t(start) + int64_t(step) * i, suffix, places) + QStringLiteral(", ");
    return sample + QStringLiteral("...");
}

float AngleAroundCentre(float centreX, float centreY, float pointX, float pointY)
{
    const double dx = double(pointX) - centreX;
    const double dy = double(pointY) - centreY;
    // On either axis through the centre the angle is 0, right and above as well as below.
    if (dx == 0 || dy == 0)
        return 0;
    // The x offset in the ordinate's place: the angle runs from straight below.
    return float(std::atan2(dx, dy) * 180 / std::numbers::pi);
}

std::array<QString, 2> NumbersDirectionItems(int method)
{
    switch (method) {
    case 0: return {QStringLiteral("Od góry"), QStringLiteral("Od dołu")};
    case 1: return {QStringLiteral("Od lewej"), QStringLiteral("Od prawej")};
    case 3: return {QStringLiteral("Zgodnie z ruchem zegara"), QStringLiteral("Przeciwnie do ruchu zegara")};
    default: return {QStringLiteral("Rosnąco"), QStringLiteral("Malejąco")};
    }
}

bool NumbersFitRange(int start, int step, int64_t count)
{
    if (count <= 0)
        return true;
    // The numbers run straight from the first to the last, so the two ends decide.
    const long double last = static_cast<long double>(start) + static_cast<long double>(step) * (count - 1);
    return last >= std::numeric_limits<int32_t>::min() && last <= std::numeric_limits<int32_t>::max();
}

} // namespace tarvok
