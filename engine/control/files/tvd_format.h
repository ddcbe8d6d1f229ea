// The drawing file (.tvd): a header of fixed texts, the drawing's settings, its user data,
// its layers and one record per shape. TDrawingFile reads and writes the whole container
// on behalf of TMyCAD, whose file operations (tvd_file.cpp) add the files around it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TByteReader;
class TMyCAD;
class TMyShape;
struct TFileRepair;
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

class TDrawingFile {
public:
    // Reads a drawing from the bytes into the control; see TMyCAD::LoadFromStream.
    // A file read to its end whose repairs were needed loads: the repairs go to AWarnings.
    static bool Load(TMyCAD& ACad, const char* AData, size_t ASize, QString& AError,
                     std::vector<TFileRepair>* AWarnings = nullptr);
    // Appends the drawing to the bytes; false (with the reason) when a shape record
    // cannot be written.
    static bool Save(const TMyCAD& ACad, QByteArray& AOut, QString& AError);

private:
    struct LoadState {
        int ShapeNo = -1;   // the shape being read; -1 outside the shape list
        QString ClassName;
        QStringList Renumbered;   // shapes whose stored id was taken or out of range (first few)
        int RenumberedCount = 0;
    };
    static bool readShapes(TMyCAD& ACad, TByteReader& AStream, int32_t ACount,
                           std::vector<std::unique_ptr<TMyShape>>& ARead, LoadState& AState);
    static void storeShapes(TMyCAD& ACad, std::vector<std::unique_ptr<TMyShape>>& ARead, LoadState& AState);
    static bool readBody(TMyCAD& ACad, TByteReader& AStream, const TRecordLayout& ALayout, LoadState& AState);
};

} // namespace tarvok
