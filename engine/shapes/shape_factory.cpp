/*
 * Creates, clones and copies shapes of any listed class from one static table. Creation finds its
 * entry by class name, while cloning and copying find theirs by the run-time type of the source;
 * the entry's function pointer then does the work with the concrete class. Both lookups are built
 * once, on first use, and point into the table. A class without an entry yields null or false.
 */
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

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tarvok {

namespace {
using Maker = std::unique_ptr<TMyShape> (*)(TShapeHost*);
using Cloner = std::unique_ptr<TMyShape> (*)(const TMyShape&);
using Copier = void (*)(TMyShape&, const TMyShape&);

// Each entry knows its class's type, so a copy runs that class's own copy constructor or
// assignment: every field of every level of the class is copied, none can be forgotten.
struct Entry {
    const char* name;
    const std::type_info* type;
    Maker maker;
    Cloner cloner;
    Copier copier;
};

// The lambdas capture nothing, so they convert to the plain function pointers Entry stores. Their
// static_casts check nothing: callers must first match the dynamic type exactly, as CloneShape and
// CopyShapeValues do.
template <typename T>
Entry entry(const char* name)
{
    return {name, &typeid(T), [](TShapeHost* owner) -> std::unique_ptr<TMyShape> { return std::make_unique<T>(owner); },
            [](const TMyShape& src) -> std::unique_ptr<TMyShape> {
                return std::make_unique<T>(static_cast<const T&>(src));
            },
            [](TMyShape& dst, const TMyShape& src) { static_cast<T&>(dst) = static_cast<const T&>(src); }};
}

const std::vector<Entry>& classes()
{
    // The lookups keep addresses of these elements, so the vector must stay unchanged once built.
    // Its order is also the order ShapeClassNames returns.
    static const std::vector<Entry> table = {
        entry<TMyRectangle>("TMyRectangle"),   entry<TMyLinkPoint>("TMyLinkPoint"),
        entry<TMyLineLinkLine>("TMyLineLinkLine"), entry<TMyEllipse>("TMyEllipse"),
        entry<TMyLine>("TMyLine"),             entry<TMyFreeLine>("TMyFreeLine"),
        entry<TMyRuleLine>("TMyRuleLine"),     entry<TMyPolyLine>("TMyPolyLine"),
        entry<TMyPolygon>("TMyPolygon"),       entry<TMyPolyBezier>("TMyPolyBezier"),
        entry<TMyText>("TMyText"),             entry<TMyImage>("TMyImage"),
        entry<TMyElliArc>("TMyElliArc"),       entry<TMyLinkLine>("TMyLinkLine"),
        entry<TMyCombine>("TMyCombine"),       entry<TMyGroup>("TMyGroup"),
        entry<TMyBLine>("TMyBLine"),
    };
    return table;
}

const QHash<QString, const Entry*>& byName()
{
    static const QHash<QString, const Entry*> table = [] {
        QHash<QString, const Entry*> t;
        for (const Entry& e : classes())
            t.insert(QString::fromLatin1(e.name), &e);
        return t;
    }();
    return table;
}

const Entry* byType(const TMyShape& shape)
{
    static const std::unordered_map<std::type_index, const Entry*> table = [] {
        std::unordered_map<std::type_index, const Entry*> t;
        for (const Entry& e : classes())
            t.emplace(std::type_index(*e.type), &e);
        return t;
    }();
    // typeid of a reference to a polymorphic object gives its dynamic type. An unlisted class
    // derived from TMyLine therefore finds nothing, instead of being cloned as a TMyLine with its
    // own fields lost.
    const auto it = table.find(std::type_index(typeid(shape)));
    return it == table.end() ? nullptr : it->second;
}
} // namespace

std::unique_ptr<TMyShape> CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner)
{
    const Entry* e = byName().value(AClassName, nullptr);
    return e ? e->maker(AOwner) : nullptr;
}

const QStringList& ShapeClassNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Entry& e : classes())
            n << QString::fromLatin1(e.name);
        return n;
    }();
    return names;
}

std::unique_ptr<TMyShape> CloneShape(const TMyShape& Source)
{
    const Entry* e = byType(Source);
    return e ? e->cloner(Source) : nullptr;
}

bool CopyShapeValues(TMyShape& Target, const TMyShape& Source)
{
    const Entry* e = byType(Source);
    // The copier's casts need equal types: a TMyEllipse source with a TMyRectangle target finds an
    // entry, yet returns false with the target untouched.
    if (!e || typeid(Target) != typeid(Source))
        return false;
    if (&Target != &Source)
        e->copier(Target, Source);
    return true;
}

} // namespace tarvok
