// Which measurement lines of the loaded protocol show for the chosen node of its structure
// tree. The two filter holders are the editor's own state, never part of a row that could
// be written back.
#pragma once

#include "app/database/protocol_rows.h"

#include <optional>

namespace tarvok {

// Node types: 1000 is the protocol's root, above it structural nodes, up to 999 the kinds
// of measurement shown under them.
constexpr int kRootNodeType = 1000;

struct TMeasFilter {
    std::optional<int> kind_filter;
    std::optional<int> node_filter;

    // The holders after the tree's current node became this one.
    void NodeChosen(const TProtStructRow& node);
    bool Matches(const TMValueRow& line) const;
    // The filter as an expression of the data layer, for messages and logs.
    QString Expression() const;

    bool operator==(const TMeasFilter&) const = default;
};

} // namespace tarvok
