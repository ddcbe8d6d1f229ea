// Key/value pairs as drawing and shape records store them: an int32 count, then each key
// and value as counted texts, in order.
#pragma once

namespace tarvok {

class TByteReader;
class TByteWriter;
class TUserData;

// Appends the pairs read to `AData`; a key that is already present keeps its first value.
// Linear in the number of pairs, however many there are.
bool AppendUserDataFromStream(TByteReader& AStream, TUserData& AData);
void WriteUserDataToStream(TByteWriter& AStream, const TUserData& AData);

} // namespace tarvok
