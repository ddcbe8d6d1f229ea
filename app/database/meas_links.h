// A symbol's link to a measurement line as it lives in the symbol's key/value data:
// reading the stored ids, storing a new link and removing it.
#pragma once

#include "engine/shapes/user_data.h"

#include <QString>


namespace tarvok {

struct TSymbolLink {
    int ProtID = -1; // -1 when missing or not an integer
    int MeasID = -1;
    QString Designation;
    QString Description;
};

TSymbolLink ReadSymbolLink(const TUserData& data);
// Adds each key when absent and changes it when present.
void StoreSymbolLink(TUserData& data, const TSymbolLink& link);
// Removes "MeasID", and "ProtID" when its text orders after "0" (ordinal, as every positive
// id does; "0", "-1" and an empty text stay).
void RemoveSymbolLink(TUserData& data);
bool ProtIdRemovedOnUnlink(const QString& stored);

} // namespace tarvok
