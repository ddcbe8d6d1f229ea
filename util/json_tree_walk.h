// The walks over a whole value tree (copy, text, freeing) with a stack of their own
// instead of the call stack: a tree built in code may be nested far deeper than any
// parsed one, and no depth may crash them.
#pragma once

#include "util/json_value.h"

namespace tarvok {

struct TJsonTreeWalk {
    static TJsonPtr Clone(const TJson& Root);
    // Compact text when TabSize is negative, else indented as TJson::Write describes.
    static void Write(const TJson& Root, TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize);
    // Frees Root and everything under it (literals are never freed).
    static void Free(TJson* Root) noexcept;
};

} // namespace tarvok
