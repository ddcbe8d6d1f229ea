// The machine's physical memory as the about box shows it: the total in kilobytes and how
// much of it is in use, in percent.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tarvok {

struct TMemoryStatus {
    uint64_t TotalKB = 0;
    int LoadPercent = 0; // memory in use, 0 to 100
};

// None where the system does not say.
std::optional<TMemoryStatus> SystemMemoryStatus();
// From the text of /proc/meminfo: MemTotal, and MemAvailable for what is free; none when
// MemTotal is missing or zero.
std::optional<TMemoryStatus> MemoryStatusFromMeminfo(const QByteArray& text);

} // namespace tarvok
