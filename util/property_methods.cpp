/*
 * Keeps the signatures of event types by metatype id and renders them as declaration text; a type
 * must be registered before a lookup can find it.
 */
#include "util/property_methods.h"

#include <QHash>
#include <QStringList>

namespace tarvok {

namespace {
QHash<int, TMethodTypeInfo>& Registry()
{
    // Built on first use, so types can also be registered from static initialisers.
    static QHash<int, TMethodTypeInfo> registry;
    return registry;
}
} // namespace

void RegisterMethodType(QMetaType Type, TMethodTypeInfo Info)
{
    if (Type.isValid())
        Registry().insert(Type.id(), std::move(Info));
}

const TMethodTypeInfo* MethodTypeInfo(QMetaType Type)
{
    if (!Type.isValid())
        return nullptr;
    const auto it = Registry().constFind(Type.id());
    // The result points into the registry, so a later RegisterMethodType can invalidate it; use it
    // at once or copy it.
    return it == Registry().constEnd() ? nullptr : &*it;
}

QString ParameterText(const TParamInfo& Param)
{
    QString text;
    if (Param.Flags & pfVar)
        text += QLatin1String("var ");
    if (Param.Flags & pfConst)
        text += QLatin1String("const ");
    if (Param.Flags & pfArray)
        text += QLatin1String("array of ");
    return text + Param.Name + QLatin1String(": ") + Param.TypeName;
}

QString MethodDeclarationText(const TMethodTypeInfo& Info)
{
    const bool function = Info.Kind != mkProcedure;
    const bool result = Info.Kind == mkFunction || Info.Kind == mkClassFunction;
    QStringList params;
    // Without parameters the brackets remain: a plain procedure gives "procedure () of object;".
    for (const TParamInfo& p : Info.Params)
        params << ParameterText(p);
    QString text = (function ? QLatin1String("function (") : QLatin1String("procedure (")) + params.join(QLatin1String("; "))
        + QLatin1Char(')');
    if (result)
        text += QLatin1String(": ") + Info.ResultType;
    return text + QLatin1String(" of object;");
}

} // namespace tarvok
