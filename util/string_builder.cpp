/*
 * Keeps the text at the front of a QString whose full size is the capacity, with FLength marking
 * its end; both appends reserve room before copying.
 */
#include "util/string_builder.h"

#include "util/json_error.h"

namespace tarvok {

TStringBuilder::TStringBuilder(qsizetype Capacity)
{
    SetCapacity(Capacity);
}

void TStringBuilder::SetCapacity(qsizetype Value)
{
    if (Value < 0)
        throw EJsonError(QStringLiteral("Value can't be negative"));
    FText.resize(Value);
    // Otherwise Text and Append would count characters that were cut off.
    if (FLength > Value)
        FLength = Value;
}

void TStringBuilder::Reserve(qsizetype Needed)
{
    if (FText.size() >= Needed)
        return;
    // Doubling, unless one append alone needs more than twice the room.
    const qsizetype doubled = FText.size() * 2;
    // From 10, a need of 15 gives 20 and a need of 25 gives 50.
    FText.resize(doubled < Needed ? Needed * 2 : doubled);
}

void TStringBuilder::Append(QStringView Value)
{
    if (Value.isEmpty())
        return;
    Reserve(FLength + Value.size());
    std::copy(Value.begin(), Value.end(), FText.begin() + FLength);
    FLength += Value.size();
}

void TStringBuilder::Append(QLatin1StringView Value)
{
    if (Value.isEmpty())
        return;
    Reserve(FLength + Value.size());
    QChar* out = FText.data() + FLength;
    for (char c : Value)
        *out++ = QLatin1Char(c);
    FLength += Value.size();
}

} // namespace tarvok
