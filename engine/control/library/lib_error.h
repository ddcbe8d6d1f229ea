// Why a symbol library could not be read, changed or saved, or one of its symbols placed in
// a drawing, as data: what kind of failure and about what. The engine's English sentence is
// made from it (Text), and the application makes its own words from the same fields.
#pragma once

#include "engine/control/files/read_fault.h"

#include <QString>
#include <cstdint>

namespace tarvok {

enum class TLibErrorCode {
    None,
    // reading the file
    CannotOpen,       // Subject: the path; Reason: what the system said
    TooLarge,         // Subject: the path; Size: its bytes
    CannotRead,       // Subject: the path; Reason: what the system said
    NotALibrary,      // Subject: the path (empty: bytes in memory); Tag: its first bytes, empty when shorter
    OldFormat,        // Subject, Tag: a library of the old format, whose symbols cannot be read
    NotOldFormat,     // Subject: asked for as a library of the old format, it is none
    Damaged,          // Subject: the entries do not lie whole (see the damage fields)
    // reading a symbol
    SymbolDamaged,    // Symbol: its record is damaged (see the damage fields)
    NoLayout,         // Tag: a version tag that gives no layout for the symbols' shapes
    NoSuchSymbol,     // Symbol
    ShapeNotCopied,   // Symbol, ShapeClass
    IconTooLarge,     // Number: the icon's side in pixels
    // changing and saving
    OldFormatLocked,  // a library of the old format cannot be changed, saved or upgraded
    NothingToStore,
    ShapeNotStorable, // ShapeClass; Reason: the record writer's, empty when the shape cannot be copied
    NoSuchPosition,   // Number: the byte position asked for
    CannotWrite,      // Subject: the path; Reason: the file writer's (Polish where the system's is a known one)
    // placing a symbol in a drawing
    SymbolEmpty,      // Symbol
    DrawingBusy,
    NoLayer,
    NoShapeIds,
    SymbolNotCopied,  // Symbol
};
// How many codes there are, None among them.
constexpr int kLibErrorCodes = int(TLibErrorCode::SymbolNotCopied) + 1;

// What was damaged in a library or one of its symbols.
enum class TLibDamage {
    Reader,           // Fault and Offset from the byte reader
    EntrySize,        // EntryNo, Symbol: its size Size does not fit the Left bytes that follow
    UnknownClass,     // ShapeClass at Offset
    ShapeUnreadable,  // ShapeNo
    PointsOutOfRange, // ShapeNo at Offset
};
constexpr int kLibDamages = int(TLibDamage::PointsOutOfRange) + 1;

struct TLibError {
    TLibError() = default;
    explicit TLibError(TLibErrorCode ACode) : Code(ACode) {}

    TLibErrorCode Code = TLibErrorCode::None;
    TLibDamage Damage = TLibDamage::Reader;
    // The failure came up while the library was brought to the current version.
    bool Upgrading = false;
    QString Subject;
    QString Symbol;
    QString Tag;
    QString ShapeClass;
    QString Reason;
    TReadFault Fault;
    int64_t Offset = -1;
    int64_t Size = -1;
    int64_t Left = -1;
    int64_t Number = -1;
    int EntryNo = -1;
    int ShapeNo = -1;

    explicit operator bool() const { return Code != TLibErrorCode::None; }
    // The engine's sentence for it; empty for None.
    QString Text() const;

    // Shorthands for the common kinds.
    static TLibError About(TLibErrorCode ACode, const QString& ASubject, const QString& AReason = QString());
    static TLibError ForSymbol(TLibErrorCode ACode, const QString& ASymbol);
};

} // namespace tarvok
