// The dimension line: a line with arrow heads and a length label. Its label and ticks are
// added with the dimension line behaviour; until then it is a plain line.
#pragma once

#include "engine/shapes/lines.h"

namespace tarvok {

enum class TTickStyle : uint8_t { tsLine, tsNone };

class TMyRuleLine : public TMyLine {
public:
    using TMyLine::TMyLine;
    QString ClassName() const override { return QStringLiteral("TMyRuleLine"); }

    // The user's label in place of the measured length, and the end ticks. Plain stores.
    bool ShowUserInfo() const { return FShowUserInfo; }
    void SetShowUserInfo(bool v) { FShowUserInfo = v; }
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle v) { FTickStyle = v; }
    const QString& UserInfo() const { return FUserInfo; }
    void SetUserInfo(const QString& v) { FUserInfo = v; }

protected:
    bool FShowUserInfo = false;
    TTickStyle FTickStyle = TTickStyle::tsLine;
    QString FUserInfo;
};

} // namespace tarvok
