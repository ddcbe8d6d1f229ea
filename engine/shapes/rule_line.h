// The dimension line: a line with arrow heads and a length label. Its label and ticks are
// added with the dimension line behaviour; until then it is a plain line.
#pragma once

#include "engine/shapes/lines.h"

namespace tarvok {

class TMyRuleLine : public TMyLine {
public:
    using TMyLine::TMyLine;
    QString ClassName() const override { return QStringLiteral("TMyRuleLine"); }
};

} // namespace tarvok
