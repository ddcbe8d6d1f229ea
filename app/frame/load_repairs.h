// The message that tells the user, in Polish, what the opening of a drawing mended in a
// file it read to the end (the drawing opened; nothing was lost).
#pragma once

#include "engine/control/files/file_error.h"

#include <QString>
#include <vector>

namespace tarvok {

// Empty when nothing was mended.
QString DrawingRepairText(const std::vector<TFileRepair>& ARepairs);

} // namespace tarvok
