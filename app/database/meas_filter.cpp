#include "app/database/meas_filter.h"

namespace tarvok {

void TMeasFilter::NodeChosen(const TProtStructRow& node)
{
    // A node without a type is a structural one: it can't name a kind of measurement.
    const int type = node.type.value_or(kRootNodeType + 1);
    if (type == kRootNodeType) {
        node_filter.reset();
    } else if (type < kRootNodeType) {
        if (node.parent_node_type == kRootNodeType)
            node_filter.reset();
        else
            node_filter = node.parent_node_id;
        kind_filter = type;
    } else {
        node_filter = node.id;
    }
}

bool TMeasFilter::Matches(const TMValueRow& line) const
{
    // A NULL column equals nothing, as in the data layer's filter.
    const bool kindOk = kind_filter ? line.type_id == kind_filter : !line.type_id.has_value();
    const bool nodeOk = node_filter ? line.struct_id == node_filter : !line.struct_id.has_value();
    if (!node_filter && !kind_filter)
        return !line.struct_id.has_value();
    return kindOk && nodeOk;
}

QString TMeasFilter::Expression() const
{
    const QString k = kind_filter ? QString::number(*kind_filter) : QString();
    const QString n = node_filter ? QString::number(*node_filter) : QString();
    if (!node_filter && !kind_filter)
        return QStringLiteral("struct_id is null");
    if (!node_filter)
        return QStringLiteral("type_id = %1 AND struct_id is null").arg(k);
    if (!kind_filter)
        return QStringLiteral("type_id is null AND struct_id = %1").arg(n);
    return QStringLiteral("type_id = %1 AND struct_id = %2").arg(k, n);
}

} // namespace tarvok
