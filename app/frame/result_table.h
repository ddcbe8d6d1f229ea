// One result line handed between the measurement dialog and its callers: a type code fixed
// at creation and two texts. The owner frees it.
#pragma once

#include <QString>

namespace tarvok {

class TResultTable {
public:
    explicit TResultTable(int typeCode) : TypeCode(typeCode) {}

    int TypeCode;
    QString Caption;
    QString Text2;
};

} // namespace tarvok
