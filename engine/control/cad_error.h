// Why the drawing control refused a shape, a layer, a symbol, a print or a preview, as
// data: what kind of failure and its values. The engine's English sentence is made from it
// (Text, what LastError gives), and the application makes its own words from the same
// fields.
#pragma once

#include "engine/control/library/lib_error.h"

#include <QString>
#include <cstdint>

namespace tarvok {

enum class TCadErrorCode {
    None,
    // the shape store
    DrawingBusy,       // the drawing is in the middle of changing its shapes
    NoLayer,           // a drawing without layers takes no shapes
    NoShape,           // there was no shape to add
    NoSuchPlace,       // Number: the shape number asked for; Count: the shapes the drawing holds
    IdNotUsable,       // Number: the shape's id
    NoShapeIds,        // the id counter is at its end
    IdInUse,           // a shape coming back (undo, paste) whose id is taken; Number: the id, -1 when repeated among them
    EmptyPicture,      // a picture shape of no pixels
    // layers
    LayerExists,       // Name: the layer's name
    TooManyLayers,     // Number: the most a drawing holds
    // placing a library symbol
    SymbolRefused,     // Lib: the library's reason
    // printing and the print preview
    PrintScale,        // Scale: the print scale asked for
    PrinterNotStarted, // Reason: the printer's own words, empty when it gave none
    PrinterFailed,     // Reason: the printer's own words, empty when it gave none
    PreviewScale,      // Scale: the preview scale asked for
    PageEmpty,         // Scale: the preview scale, at which the page has no pixel
    PreviewNoMemory,   // Width, Height: the preview picture's pixels
};
// How many codes there are, None among them.
constexpr int kCadErrorCodes = int(TCadErrorCode::PreviewNoMemory) + 1;

struct TCadError {
    TCadError() = default;
    explicit TCadError(TCadErrorCode ACode, int64_t ANumber = -1) : Code(ACode), Number(ANumber) {}

    TCadErrorCode Code = TCadErrorCode::None;
    int64_t Number = -1;
    int64_t Count = -1;
    int Width = -1;
    int Height = -1;
    double Scale = 0;
    QString Name;
    QString Reason;
    TLibError Lib;

    explicit operator bool() const { return Code != TCadErrorCode::None; }
    // The engine's sentence for it; empty for None.
    QString Text() const;
};

} // namespace tarvok
