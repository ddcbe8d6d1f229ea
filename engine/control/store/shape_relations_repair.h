// Makes the shape relations of a drawing consistent after it was read from a file: every
// parent, child, attached line and line end in range and agreeing from both sides, no
// parent cycles. A relation that does not hold is dropped (an end becomes free, a child
// top-level), never invented. Linear in the shapes and their relations.
#pragma once

#include <QStringList>

namespace tarvok {

class TMyCAD;

struct TRelationRepair {
    QStringList Problems;   // the first few, one line each
    int Count = 0;          // how many relations were dropped in all
};

TRelationRepair RepairShapeRelations(TMyCAD& ACad);

} // namespace tarvok
