// The stored values of TSettings as data: name, kind, member, load default and the range
// a value read from the key is held to. Load and save walk this table; the order is the
// load order, which matters once: the performer default uses UserName1 as just loaded.
#pragma once

#include "app/frame/settings.h"

#include <QVariant>

#include <variant>
#include <vector>

namespace tarvok {

enum class TSettingKind {
    Text,     // string
    Integer,  // 32-bit integer
    Flag,     // boolean written 0 or 1, read as true when not 0
    ExactOne, // boolean written 1 or 0, read as true only when exactly 1
    Float,    // 32-bit float in memory, written as a double
    Double,
    Binary,   // at most TSettings::kMaxBinaryBytes
    Secret,   // a password: kept in the secret store, never in the key
};

enum class TRangeRule {
    None,
    Clamp,          // a stored value outside [Min, Max] becomes the nearer bound
    DefaultOutside, // a stored value outside [Min, Max] takes the load default
};

enum TSettingFlag : unsigned {
    kNotSaved = 1,             // loaded, never written
    kAlwaysDefault = 2,        // every load sets the default, whatever is stored
    kNoTrailingSeparator = 4,  // a trailing path delimiter is removed after the load
};

using TSettingMember = std::variant<QString TSettings::*, int TSettings::*, bool TSettings::*,
                                    float TSettings::*, double TSettings::*, QByteArray TSettings::*>;
using TComputedDefault = QVariant (*)(const TSettings&, const TSettingsContext&);

struct TSettingDef {
    const char* Name;
    TSettingKind Kind;
    TSettingMember Member;
    QVariant Default;                    // used when Computed is null
    TComputedDefault Computed = nullptr;
    TRangeRule Range = TRangeRule::None;
    double Min = 0;
    double Max = 0;
    unsigned Flags = 0;
};

const std::vector<TSettingDef>& SettingsTable();

} // namespace tarvok
