// The drawing file (.tvd): a header of fixed texts, the drawing's settings, its user data,
// its layers and one record per shape. TDrawingFile reads and writes the whole container
// on behalf of TMyCAD, whose file operations (tvd_file.cpp) add the files around it. It is
// read into a staged drawing first, so a load and a block insert share every check.
#pragma once

#include "engine/control/files/file_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TByteReader;
class TByteWriter;
class TMyCAD;
class TMyShape;
struct TRecordLayout;

inline constexpr const char* kTvdSignature = "Quillon Workpiece";
inline constexpr const char* kTvdEngineDescription = "TarvokDraw drawing engine";
inline constexpr const char* kTvdFormatDate = "20091209";
inline constexpr int kTvdSignatureBytes = 64;
inline constexpr int kTvdHeaderBytes = 218;
// The version tag sits after the signature and the engine description.
inline constexpr size_t kTvdVersionTagOffset = 128;
// A control's pixel size read from a file: beyond this side it is damage, not a page.
inline constexpr int32_t kTvdMaxPixelSide = 1 << 20;
// The widest pen a shape read from a file keeps: four times the long side of the largest
// sheet at screen resolution (the editor offers up to 99). Wider pens are damage; they
// are narrowed to this, so that painting arithmetic on them stays in range.
inline constexpr int32_t kTvdMaxPenWidth = 1 << 14;

// A drawing file read apart from the control it is meant for: a control of its own holds
// what was read (settings, user data, layers, shapes), checked and mended, until the
// target adopts it in one step (TDrawingFile::Adopt) or it is dropped (a block that did
// not read whole).
struct TStagedDrawing {
    // The new shapes take their defaults from ADefaults, as shapes made by that control
    // would; none: a new control's.
    explicit TStagedDrawing(const TMyCAD* ADefaults = nullptr);
    ~TStagedDrawing();
    TStagedDrawing(const TStagedDrawing&) = delete;
    TStagedDrawing& operator=(const TStagedDrawing&) = delete;

    // The groups of the drawing's settings read so far; only those replace the target's.
    enum TPart : unsigned {
        BackgroundColour = 1u << 0,
        PageSize = 1u << 1,        // the pixel size and the unit
        BackgroundPicture = 1u << 2,
        PictureModeAndRatio = 1u << 3,
        DrawingTag = 1u << 4,
        Body = 1u << 5,            // the header was sound: adopting replaces the drawing
    };

    std::unique_ptr<TMyCAD> Drawing;
    unsigned Read = 0;
    bool Whole = false;     // read to its end
    TFileError Error;       // why not, when not
    std::vector<TFileRepair> Repairs;
};

class TDrawingFile {
public:
    // Reads the bytes into ACad's place through a stage; see TMyCAD::LoadFromStream. A
    // file read to its end whose repairs were needed loads: they go to FileWarnings().
    // AMayGiveBack: the bytes are the caller's own buffer, read by nothing else, whose
    // pages may go back to the system once read (TByteReader::AllowGivingBack).
    static bool Load(TMyCAD& ACad, const char* AData, size_t ASize, bool AMayGiveBack = false);
    // Reads the bytes into the staged drawing: true when read whole. A drawing whose
    // header is sound but whose body breaks off keeps what was read whole, consistent.
    static bool Read(TStagedDrawing& AStage, const char* AData, size_t ASize, bool AMayGiveBack = false);
    // Puts what the stage read in the place of ACad's drawing, in one step, and leaves
    // the stage empty; nothing when its header was not sound.
    static void Adopt(TMyCAD& ACad, TStagedDrawing& AStage);
    // Appends the drawing to the bytes; false (with the reason) when a shape record
    // cannot be written.
    static bool Save(const TMyCAD& ACad, QByteArray& AOut, TFileError& AError);
    // The same through the writer, which may stream it; false also, with no reason in
    // AError, when the writer's sink refused bytes (the sink knows why).
    static bool Save(const TMyCAD& ACad, TByteWriter& AOut, TFileError& AError);

private:
    struct LoadState {
        int ShapeNo = -1;   // the shape being read; -1 outside the shape list
        QString ClassName;
        QStringList Renumbered;   // shapes whose stored id was taken or out of range (first few)
        int RenumberedCount = 0;
        QStringList ClampedPens;   // shapes whose pen width was out of range (first few)
        int ClampedPenCount = 0;
        std::vector<int32_t> Combines;   // the numbers of the combines read, for the routes
    };
    // The names of the shapes read so far, each made unique (tvd_reader.cpp).
    class TUniqueNames;
    static bool readShapes(TMyCAD& ACad, TByteReader& AStream, int32_t ACount,
                           std::vector<std::unique_ptr<TMyShape>>& ARead, TUniqueNames& ANames, LoadState& AState);
    static void storeShapes(TMyCAD& ACad, std::vector<std::unique_ptr<TMyShape>>& ARead, TUniqueNames& ANames,
                            LoadState& AState);
    static bool readBody(TStagedDrawing& AStage, TByteReader& AStream, const TRecordLayout& ALayout,
                         LoadState& AState);
    static void mend(TStagedDrawing& AStage, const LoadState& AState);
};

} // namespace tarvok
