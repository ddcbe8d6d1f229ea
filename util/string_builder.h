// A growable UTF-16 character buffer: the JSON writer appends millions of small pieces, so
// the buffer grows geometrically and is copied out once at the end.
#pragma once

#include <QString>
#include <QStringView>

namespace tarvok {

class TStringBuilder {
public:
    explicit TStringBuilder(qsizetype Capacity = 0);

    void Clear() noexcept { FLength = 0; }
    void Append(QChar Value)
    {
        Reserve(FLength + 1);
        FText[FLength++] = Value;
    }
    void Append(QStringView Value);
    void Append(QLatin1StringView Value);

    qsizetype Capacity() const noexcept { return FText.size(); }
    // A smaller capacity cuts the text to it.
    void SetCapacity(qsizetype Value);
    qsizetype Length() const noexcept { return FLength; }
    QString Text() const { return FText.left(FLength); }

private:
    void Reserve(qsizetype Needed);

    QString FText; // its size is the capacity
    qsizetype FLength = 0;
};

} // namespace tarvok
