/*
 * Maps a shape's class name to the pair of functions that read and write its extra fields. Several
 * classes share one pair, and some have an entry with null functions. Loading and saving a shape
 * both go through the lookup, so a class missing from the table can do neither.
 */
#include "engine/control/files/records/record_tails.h"

#include <QHash>

namespace tarvok {

namespace {
// A subclass without a tail of its own stores its parent's.
constexpr TRecordTail kTails[] = {
    {"TMyLine", &LoadLineTail, &SaveLineTail},
    {"TMyPolyLine", &LoadLineTail, &SaveLineTail},
    {"TMyFreeLine", &LoadLineTail, &SaveLineTail},
    {"TMyPolygon", &LoadLineTail, &SaveLineTail},
    {"TMyRuleLine", &LoadRuleLineTail, &SaveRuleLineTail},
    {"TMyLinkLine", &LoadLinkLineTail, &SaveLinkLineTail},
    {"TMyText", &LoadTextTail, &SaveTextTail},
    {"TMyImage", &LoadImageTail, &SaveImageTail},
    {"TMyLinkPoint", &LoadLinkPointTail, &SaveLinkPointTail},
    {"TMyLineLinkLine", &LoadLinkPointTail, &SaveLinkPointTail},
    {"TMyElliArc", &LoadElliArcTail, &SaveElliArcTail},
    {"TMyRectangle", nullptr, nullptr},
    {"TMyEllipse", nullptr, nullptr},
    {"TMyGroup", nullptr, nullptr},
    {"TMyCombine", nullptr, nullptr},
    {"TMyPolyBezier", nullptr, nullptr},
    {"TMyBLine", nullptr, nullptr},
};
} // namespace

std::span<const TRecordTail> RecordTails() { return kTails; }

const TRecordTail* FindRecordTail(const QString& AClassName)
{
    // Built on the first call and kept; the stored pointers stay valid because they point into the
    // static table. A null result means an unknown class, unlike an entry whose functions are
    // null.
    static const QHash<QString, const TRecordTail*> index = [] {
        QHash<QString, const TRecordTail*> h;
        for (const TRecordTail& t : RecordTails())
            h.insert(QString::fromLatin1(t.ClassName), &t);
        return h;
    }();
    return index.value(AClassName, nullptr);
}

} // namespace tarvok
