// The dimension line's tail: the line's arrows, then its label switch, ticks and label.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/rule_line.h"

namespace tarvok {

// The line's part is read first because SaveRuleLineTail writes it first. The label fields are
// held in locals until the reader has passed all three, so a failure among them leaves the shape's
// own label settings as they were.
bool LoadRuleLineTail(TMyShape& AShape, TByteReader& r)
{
    if (!LoadLineTail(AShape, r))
        return false;
    auto& rule = static_cast<TMyRuleLine&>(AShape);
    const bool show = r.Bool("ShowUserInfo");
    const uint8_t ticks = r.Enum("TickStyle", 2);
    const QString info = r.CountedText("UserInfo");
    if (r.Failed())
        return false;
    rule.SetShowUserInfo(show);
    rule.SetTickStyle(TTickStyle(ticks));
    rule.SetUserInfo(info);
    return true;
}

// The order here must mirror LoadRuleLineTail, since nothing in the stream marks where one field
// ends and the next begins.
bool SaveRuleLineTail(const TMyShape& AShape, TByteWriter& w)
{
    SaveLineTail(AShape, w);
    const auto& rule = static_cast<const TMyRuleLine&>(AShape);
    w.Bool(rule.ShowUserInfo());
    w.Byte(uint8_t(rule.TickStyle()));
    w.CountedText(rule.UserInfo());
    return true;
}

} // namespace tarvok
