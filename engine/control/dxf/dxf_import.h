// DXF import into an open drawing: layers from the LAYER table, the entities (and the
// shapes of the first named block) turned into shapes, the DXF's extents mapped onto the
// control. The file is read whole into a list of its own first; only a file read to its
// end changes the drawing, and then its layers and shapes land as one undo step.
#pragma once

#include "engine/control/dxf/dxf_export.h"
#include "engine/control/dxf/dxf_read.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/sys/huge_pages.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace tarvok {

class TMyCAD;

// Extents as the header gives them: single-precision corners.
struct TRect2D {
    float Left = -1000, Bottom = -1000, W1 = 1, Right = 1000, Top = 1000, W2 = 1;
};

class TDXF2DImport {
public:
    // The file is read when ReadDXF runs; nothing is read without a target.
    TDXF2DImport(const QString& AFileName, TMyCAD* ACad);
    // The same over bytes already in memory (tests, the fuzz target).
    TDXF2DImport(const QByteArray& AData, TMyCAD* ACad);
    ~TDXF2DImport();
    TDXF2DImport(const TDXF2DImport&) = delete;
    TDXF2DImport& operator=(const TDXF2DImport&) = delete;

    // Reads the whole file into the target. False, with Error() saying why and the drawing
    // untouched, for a file that can't be read or is damaged, or that yields no shape.
    bool ReadDXF();

    const TFont& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const TFont& v) { FDefaultFont.Assign(v); }
    const TRect& DestRegion() const { return FDestRegion; }
    void SetDestRegion(const TRect& v) { FDestRegion = v; }
    const TRect2D& Extension() const { return FExtension; }
    bool HasExtension() const { return FHasExtension; }
    float OffSetX() const { return FOffSetX; }
    float OffSetY() const { return FOffSetY; }
    float Scalex() const { return FScalex; }
    float Scaley() const { return FScaley; }
    bool ReadFailed() const { return FReadFailed; }
    void SetReadFailed(bool v) { FReadFailed = v; }
    bool UnableToReadAllTheFile() const { return fUnableToReadAll; }
    bool Verbose() const { return FVerbose; }
    void SetVerbose(bool v) { FVerbose = v; }
    bool SetLayers() const { return FSetLayers; }
    void SetSetLayers(bool v) { FSetLayers = v; }
    const QStringList& LayerList() const { return FLayerList; }
    const QStringList& BlockList() const { return FBlockList; }

    // Why ReadDXF failed, as a code with its values and as the engine's sentence; none
    // after a success.
    const TFileError& Failure() const { return FFailure; }
    QString Error() const { return FFailure.Text(); }
    // Entities that gave no shape, by kind, in the order first met ("INSERT" -> 10).
    const QList<QPair<QString, int>>& Skipped() const { return FSkipped; }
    // Notes for the user under Verbose (unsupported entities).
    const QStringList& Messages() const { return FMessages; }
    // Shapes and layers the last ReadDXF added.
    int ShapesAdded() const { return FShapesAdded; }
    // A drawing holds at most TMyCAD::kMaxLayers layers: the table's layers past that are
    // not made, and the shapes of their entities go to DroppedLayersTarget() instead.
    int DroppedLayers() const { return int(FDroppedLayers.size()); }
    int DroppedLayerShapes() const { return FDroppedLayerShapes; }
    const QString& DroppedLayersTarget() const { return FDropTarget; }

    // The layer a DXF layer name becomes: the title block's name is kept for the drawing's
    // own title block, whose shapes it rebuilds.
    static QString DrawingLayerName(const QString& ADxfName);

    struct TStaged;
    // Held in one array on huge pages (grown by moving them, each a few words), not in
    // blocks of a few each: a million entities are a million staged shapes.
    using TStagedList = std::vector<TStaged, THugePageAllocator<TStaged>>;

private:
    bool readAll();
    void readHeader();
    void readTables();
    void readBlocks();
    void readEntities();
    // One entity in the entry, into `out` (its POLYLINE vertices read after it); false when
    // it gives no shape.
    bool readEntity(const TGroupTable& e, TStagedList& out);
    bool readPolyline(const TGroupTable& head, std::vector<TDxfPoint>& points);
    std::span<const TDxfPoint> pointsOf(const TStaged& s) const;
    // Makes the entry's layer current when the import knows it; true when it names one of
    // the dropped layers (whose shapes go to the drop target).
    bool useLayerOf(const TGroupTable& e);
    // What useLayerOf remembered holds for the code page and the layers known when it was
    // remembered: each section forgets it.
    void forgetLayersSeen();
    void skip(const QString& kind);
    QString text(const QByteArray& bytes) const;
    void mapExtents();
    bool apply();

    QByteArray FData;
    QString FFileName;
    bool FFromFile = false;
    TMyCAD* fCAD = nullptr;
    std::unique_ptr<TDXFRead> FDXFRead;
    TFont FDefaultFont;
    TRect FDestRegion;
    TRect2D FExtension;
    bool FHasExtension = false;
    float FOffSetX = 0, FOffSetY = 0;
    float FScalex = 1, FScaley = 1;
    bool FReadFailed = false;
    bool fUnableToReadAll = false;
    bool FVerbose = false;
    QStringList FLayerList, FBlockList;
    bool FSetLayers = true;

    TFileError FFailure;
    QList<QPair<QString, int>> FSkipped;
    QStringList FMessages;
    int FShapesAdded = 0;
    // Text decoding: UTF-8 from AC1021 on, else the code page the header names.
    bool FUtf8 = false;
    QByteArray FCodePage = "ANSI_1250";
    // The layers as the import sees them: the drawing's and the new ones; the current one.
    // Files name a layer in every entity and may list a hundred thousand: looked up by hash.
    QSet<QString> FKnownLayers;
    QString FCurrentLayer;
    // The table's layers the drawing has no room for, and the layer their shapes go to.
    QSet<QString> FDroppedLayers;
    QString FDropTarget;
    qsizetype FLayerRoom = 0;
    int FDroppedLayerShapes = 0;
    // Where each kind stands in FSkipped: a damaged file may name many kinds.
    QHash<QString, qsizetype> FSkippedAt;
    TStagedList FShapes;
    // The points of all staged shapes, one after another: not an allocation per entity.
    std::vector<TDxfPoint, THugePageAllocator<TDxfPoint>> FPoints;
    // The points of the entity being read.
    std::vector<TDxfPoint> FEntityPoints;
    // A layer name as an entity wrote it, and what it came to.
    struct TLayerSeen {
        bool Used = false;
        QByteArray Bytes;
        QString Name;
        bool Known = false;
        bool Dropped = false;
    };
    std::array<TLayerSeen, 8> FLayersSeen;
    size_t FLayersSeenNext = 0;
    // The entry of a POLYLINE's vertices, made once: an entry is a table of every code.
    std::unique_ptr<TGroupTable> FVertex = std::make_unique<TGroupTable>();
};

} // namespace tarvok
