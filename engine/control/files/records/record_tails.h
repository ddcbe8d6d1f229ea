// The tails of the shape records: the fields a class stores after the base record. The
// table in record_tails.cpp names, for each of the classes the factory knows, the reader
// and writer of its tail (none for classes without one); TMyShape's record operations
// follow the base record with the tail of the shape's exact class. A class keeps its tail
// code in its own file here and reads and writes its fields through its members.
#pragma once

#include "engine/shapes/cad_types.h"

#include <QString>
#include <QStringList>

#include <span>

namespace tarvok {

class TByteReader;
class TByteWriter;
class TMyShape;

struct TRecordTail {
    const char* ClassName;
    // Null for a class without a tail. A reader returns false with the reader's error.
    bool (*Load)(TMyShape& AShape, TByteReader& AStream);
    bool (*Save)(const TMyShape& AShape, TByteWriter& AStream);
};

// One entry per shape class, a class without a tail included.
std::span<const TRecordTail> RecordTails();
// The entry of that exact class name; null for a class the records do not know.
const TRecordTail* FindRecordTail(const QString& AClassName);

// ---- the tails, one file each ----
bool LoadLineTail(TMyShape&, TByteReader&);
bool SaveLineTail(const TMyShape&, TByteWriter&);
bool LoadRuleLineTail(TMyShape&, TByteReader&);
bool SaveRuleLineTail(const TMyShape&, TByteWriter&);
bool LoadLinkLineTail(TMyShape&, TByteReader&);
bool SaveLinkLineTail(const TMyShape&, TByteWriter&);
bool LoadLinkPointTail(TMyShape&, TByteReader&);
bool SaveLinkPointTail(const TMyShape&, TByteWriter&);
bool LoadElliArcTail(TMyShape&, TByteReader&);
bool SaveElliArcTail(const TMyShape&, TByteWriter&);
bool LoadTextTail(TMyShape&, TByteReader&);
bool SaveTextTail(const TMyShape&, TByteWriter&);
bool LoadImageTail(TMyShape&, TByteReader&);
bool SaveImageTail(const TMyShape&, TByteWriter&);

} // namespace tarvok
