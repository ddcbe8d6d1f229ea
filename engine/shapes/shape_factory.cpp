#include "engine/shapes/shape_factory.h"

#include "engine/shapes/arc.h"
#include "engine/shapes/curves.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/text_box.h"

#include <QHash>

namespace tarvok {

namespace {
using Maker = std::unique_ptr<TMyShape> (*)(TShapeHost*);

template <typename T>
std::unique_ptr<TMyShape> make(TShapeHost* owner)
{
    return std::make_unique<T>(owner);
}

struct Entry {
    const char* name;
    Maker maker;
};

constexpr Entry kClasses[] = {
    {"TMyRectangle", &make<TMyRectangle>},   {"TMyLinkPoint", &make<TMyLinkPoint>},
    {"TMyLineLinkLine", &make<TMyLineLinkLine>}, {"TMyEllipse", &make<TMyEllipse>},
    {"TMyLine", &make<TMyLine>},             {"TMyFreeLine", &make<TMyFreeLine>},
    {"TMyRuleLine", &make<TMyRuleLine>},     {"TMyPolyLine", &make<TMyPolyLine>},
    {"TMyPolygon", &make<TMyPolygon>},       {"TMyPolyBezier", &make<TMyPolyBezier>},
    {"TMyText", &make<TMyText>},             {"TMyImage", &make<TMyImage>},
    {"TMyElliArc", &make<TMyElliArc>},       {"TMyLinkLine", &make<TMyLinkLine>},
    {"TMyCombine", &make<TMyCombine>},       {"TMyGroup", &make<TMyGroup>},
    {"TMyBLine", &make<TMyBLine>},
};

const QHash<QString, Maker>& makers()
{
    static const QHash<QString, Maker> table = [] {
        QHash<QString, Maker> t;
        for (const Entry& e : kClasses)
            t.insert(QString::fromLatin1(e.name), e.maker);
        return t;
    }();
    return table;
}
} // namespace

std::unique_ptr<TMyShape> CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner)
{
    const Maker maker = makers().value(AClassName, nullptr);
    return maker ? maker(AOwner) : nullptr;
}

const QStringList& ShapeClassNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Entry& e : kClasses)
            n << QString::fromLatin1(e.name);
        return n;
    }();
    return names;
}

} // namespace tarvok
