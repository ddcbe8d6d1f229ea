// Reads a drawing into a staged control, then hands it over. A file whose header or version
// tag is not a drawing's leaves the target as it was. A body that breaks off keeps what was
// read whole (the shape being read is dropped) and is left consistent before the target
// takes it: relations that do not hold are dropped, the current layer exists, and the id
// counters lie past every id in use.
#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "engine/control/files/records/picture_field.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/user_data_field.h"
#include "engine/control/store/shape_index.h"
#include "engine/control/store/shape_relations_repair.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/clipboard/clipboard_copies.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/routing/kept_route_symbols.h"
#include "engine/control/routing/route_symbols.h"
#include "engine/shapes/shape_pool.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>

namespace tarvok {

// Names are the shapes' identities to the application (title block, numbering), so a
// name that an earlier shape of the file carries gets a suffix instead of ending the load.
// The names taken are those of the shapes read so far, looked up by their hash in one flat
// table: the strings stay in the shapes. Every named shape read is in it, so the table is
// the drawing's name index once the shapes are stored; unnamed ones clash with nothing and
// are left out, as the store leaves them out.
class TDrawingFile::TUniqueNames {
public:
    explicit TUniqueNames(size_t expected) { m_taken.Reserve(expected); }
    // Gives the shape the first free "_<n>" suffix when an earlier shape has its name. The
    // shape is named when the next one is handed in, or at Finish: in a large table the
    // slot its name starts at is a cache miss, fetched meanwhile.
    void Take(TMyShape& shape)
    {
        TMyShape* const previous = m_pending;
        const uint64_t previousKey = m_pendingKey;
        m_pending = nullptr;
        if (!shape.Name().isEmpty()) {
            m_pending = &shape;
            m_pendingKey = key(shape.Name());
            m_taken.Prefetch(m_pendingKey);
        }
        if (previous)
            takeNow(*previous, previousKey);
    }
    // Names the shape handed in last; the names are final only after this.
    void Finish()
    {
        if (m_pending)
            takeNow(*m_pending, m_pendingKey);
        m_pending = nullptr;
    }
    TShapeIndex& Index()
    {
        Finish();
        return m_taken;
    }

private:
    void takeNow(TMyShape& shape, uint64_t nameKey)
    {
        const QString& name = shape.Name();
        if (taken(nameKey, name)) {
            int& next = m_nextSuffix[name];
            if (next < 2)
                next = 2;
            QString candidate;
            do {
                candidate = name + QLatin1Char('_') + QString::number(next++);
            } while (taken(key(candidate), candidate));
            shape.SetName(candidate);
            m_taken.Insert(key(shape.Name()), &shape);
            return;
        }
        m_taken.Insert(nameKey, &shape);
    }
    static uint64_t key(const QString& name) { return TShapeStore::NameKey(name); }
    bool taken(uint64_t nameKey, const QString& name) const
    {
        bool found = false;
        m_taken.ForKey(nameKey, [&](const TMyShape* s) { found = found || s->Name() == name; });
        return found;
    }
    TShapeIndex m_taken;
    QHash<QString, int> m_nextSuffix;
    TMyShape* m_pending = nullptr;
    uint64_t m_pendingKey = 0;
};

TStagedDrawing::TStagedDrawing(const TMyCAD* defaults) : Drawing(std::make_unique<TMyCAD>())
{
    if (!defaults)
        return;
    // What a shape made by the target would start from; a record that does not store a
    // field leaves it at that.
    TMyCAD& d = *Drawing;
    d.SetPen(defaults->Pen());
    d.SetBrush(defaults->Brush());
    d.SetFont(defaults->Font());
    d.SetPenStyleJoinType(defaults->PenStyleJoinType());
    d.SetPenStyleEndCapType(defaults->PenStyleEndCapType());
    d.SetDragEnable(defaults->DragEnable());
    d.SetResizeEnable(defaults->ResizeEnable());
    d.SetRotateEnable(defaults->RotateEnable());
    d.SetHotShow(defaults->HotShow());
    d.SetLinkLineDrawStyle(defaults->LinkLineDrawStyle());
    d.SetArcMode(defaults->ArcMode());
    d.SetArrowAngle(defaults->ArrowAngle());
    d.SetArrowLength(defaults->ArrowLength());
    d.SetArrowOffset(defaults->ArrowOffset());
    d.SetArrowStyle(defaults->ArrowStyle());
    d.SetMergeLineShape(defaults->MergeLineShape());
}

TStagedDrawing::~TStagedDrawing() = default;

bool TDrawingFile::Read(TStagedDrawing& stage, const char* data, size_t size, bool mayGiveBack)
{
    TMyCAD& cad = *stage.Drawing;
    TByteReader r(data, size);
    if (mayGiveBack)
        r.AllowGivingBack();
    r.FixedText("signature", 64);   // checked by LoadFromFile, as callers of streams expect
    r.Skip("engine description", 64);
    const QString tag = r.FixedText("version tag", 16);
    r.Skip("format date", 10);
    r.Skip("spare header bytes", 64);
    if (r.Failed()) {
        stage.Error = TFileError::Read(TFileErrorCode::Incomplete, r.Fault(), int64_t(r.FailOffset()));
        return false;
    }
    const TRecordLayout* layout = FindRecordLayout(tag);
    if (!layout) {
        stage.Error = TFileError(TFileErrorCode::UnknownVersion, tag, QString(), int64_t(kTvdVersionTagOffset));
        return false;
    }
    r.Layout = layout;

    stage.Read = TStagedDrawing::Body;
    cad.FIsLoading = true;
    cad.FMyLayers.clear();
    cad.FCurrentLayerId = -1;
    cad.FDiskFileVersion = tag;

    LoadState state;
    stage.Whole = readBody(stage, r, *layout, state);
    state.ClampedPenCount = r.ClampedCount;
    state.ClampedPens = r.Clamped;
    if (!stage.Whole) {
        stage.Error = TFileError::Read(TFileErrorCode::Damaged, r.Fault(), int64_t(r.FailOffset()));
        stage.Error.ShapeNo = state.ShapeNo;
        stage.Error.ShapeClass = state.ClassName;
    }
    mend(stage, state);
    cad.FIsLoading = false;
    return stage.Whole;
}

// Whatever was read stays, consistent: the current layer exists, relations hold and the
// id counters lie past every id in use.
void TDrawingFile::mend(TStagedDrawing& stage, const LoadState& state)
{
    TMyCAD& cad = *stage.Drawing;
    std::vector<TFileRepair> notes;
    if (cad.GetLayerNoById(cad.FCurrentLayerId) < 0) {
        const int32_t fallback = cad.FMyLayers.empty() ? -1 : cad.FMyLayers.front().LayerId;
        if (fallback >= 0)
            notes.push_back({TFileRepair::CurrentLayer, 1,
                             {QStringLiteral("The current layer %1 does not exist; layer %2 is current instead.")
                                  .arg(cad.FCurrentLayerId)
                                  .arg(fallback)}});
        cad.FCurrentLayerId = fallback;
    }
    if (state.RenumberedCount > 0)
        notes.push_back({TFileRepair::ShapeIds, state.RenumberedCount, state.Renumbered});
    if (state.ClampedPenCount > 0)
        notes.push_back({TFileRepair::PenWidths, state.ClampedPenCount, state.ClampedPens});
    // Relations that did not hold are mended, not a reason to refuse a file read whole.
    const TRelationRepair repair = RepairShapeRelations(cad);
    if (repair.Count > 0)
        notes.push_back({TFileRepair::Relations, repair.Count, repair.Problems});
    // A file that broke off reports the break, not the mends of what was left.
    if (stage.Whole)
        stage.Repairs = std::move(notes);
    int32_t maxShapeId = 0;
    for (const auto& s : cad.FStore.Shapes())
        maxShapeId = std::max(maxShapeId, s->ShapeId);
    int32_t maxLayerId = 0;
    for (const LayerRec& l : cad.FMyLayers)
        maxLayerId = std::max(maxLayerId, l.LayerId);
    cad.NextShapeId = maxShapeId + 1;
    cad.FNextLayerId = maxLayerId + 1;
}

void TDrawingFile::Adopt(TMyCAD& cad, TStagedDrawing& stage)
{
    if (!(stage.Read & TStagedDrawing::Body))
        return;
    TMyCAD& read = *stage.Drawing;
    cad.FIsLoading = true;
    cad.FClipboard.Clear();
    cad.FZoom = 1.0;
    cad.ClearWorkingShapes();
    cad.DeleteAllShapes();
    cad.FMyLayers = std::move(read.FMyLayers);
    cad.FCurrentLayerId = read.FCurrentLayerId;
    // The drawing's pairs are the file's alone: a key left from before would hide the
    // file's value for it.
    cad.FUserData.Assign(read.FUserData);
    cad.FDiskFileVersion = read.FDiskFileVersion;

    // Only the settings the file gave replace the control's.
    if (stage.Read & TStagedDrawing::BackgroundColour)
        cad.SetColorOfBackGround(read.FColorOfBackGround);
    if (stage.Read & TStagedDrawing::PageSize) {
        // The control takes the stored size (its window is told), then its page follows
        // the new size as after any resize of the control.
        cad.setPixelSizeInternal(read.FWidth, read.FHeight);
        cad.SetPixelSize(read.FWidth, read.FHeight);
        cad.SetTheUNIT(read.FTheUNIT);
    }
    if (stage.Read & TStagedDrawing::BackgroundPicture)
        cad.SetBkBitmap(read.FBkBitmap);
    if (stage.Read & TStagedDrawing::PictureModeAndRatio) {
        cad.SetBkBitmapMode(read.FBkBitmapMode);
        cad.SetRatio(read.FRatio);
    }
    if (stage.Read & TStagedDrawing::DrawingTag)
        cad.Tag = read.Tag;

    cad.FKeptBounds.Drop();
    cad.FStore.Swap(read.FStore);
    cad.FRouteSymbols.Swap(read.FRouteSymbols);
    for (const auto& s : cad.FStore.Shapes())
        s->SetOwner(&cad);
    cad.NextShapeId = read.NextShapeId;
    cad.FNextLayerId = read.FNextLayerId;
    stage.Read = 0;
    cad.Repaint();
    cad.ClearAllUndoStuff();
    cad.FIsLoading = false;
}

bool TDrawingFile::readBody(TStagedDrawing& stage, TByteReader& r, const TRecordLayout& layout, LoadState& state)
{
    TMyCAD& cad = *stage.Drawing;
    const TColor colour = r.Int32("ColorOfBackGround");
    if (r.Failed())
        return false;
    cad.SetColorOfBackGround(colour);
    stage.Read |= TStagedDrawing::BackgroundColour;
    const size_t sizeAt = r.Pos();
    const int32_t width = r.Int32("width");
    const int32_t height = r.Int32("height");
    if (!r.Failed() && (width < 0 || height < 0 || width > kTvdMaxPixelSide || height > kTvdMaxPixelSide))
        return r.FailAt(sizeAt, TReadFault(TReadFaultKind::DrawingSizeOutOfRange, QString(), width, height));
    const uint8_t unit = r.Enum("TheUNIT", 6);
    if (r.Failed())
        return false;
    cad.setPixelSizeInternal(width, height);
    cad.SetPixelSize(width, height);
    cad.SetTheUNIT(TUnits(unit));
    stage.Read |= TStagedDrawing::PageSize;

    TBitmap24 background;
    if (!ReadBitmapFromStream(r, "background picture", background))
        return false;
    cad.SetBkBitmap(background);
    stage.Read |= TStagedDrawing::BackgroundPicture;
    const size_t modeAt = r.Pos();
    const uint32_t mode = uint32_t(r.Int32("BkBitmapMode")) & 0xFFu;
    if (!r.Failed() && mode > 3)
        return r.FailAt(modeAt, TReadFault(TReadFaultKind::ValueOutOfRange, QStringLiteral("BkBitmapMode"), mode));
    const double ratio = r.Double("Ratio");
    if (r.Failed())
        return false;
    cad.SetBkBitmapMode(TBkBitmapMode(mode));
    cad.SetRatio(ratio);
    stage.Read |= TStagedDrawing::PictureModeAndRatio;

    if (layout.DrawingTagAndUserData) {
        const int32_t tag = r.Int32("Tag");
        if (r.Failed())
            return false;
        cad.Tag = tag;
        stage.Read |= TStagedDrawing::DrawingTag;
        if (!AppendUserDataFromStream(r, cad.FUserData))
            return false;
    }

    const size_t layersAt = r.Pos();
    const int32_t layerCount = r.Count("layer count", 4 + 4 + 4);
    if (!r.Failed() && layerCount > TMyCAD::kMaxLayers)
        return r.FailAt(layersAt, TReadFault(TReadFaultKind::LayerCountTooLarge, QStringLiteral("layer count"), layerCount));
    QSet<int32_t> layerIds;
    for (int32_t i = 0; i < layerCount && !r.Failed(); ++i) {
        const QString name = r.CountedText("LayerName");
        const size_t idAt = r.Pos();
        const int32_t id = r.Int32("LayerId");
        // Anything but 1 reads as hidden.
        const bool visible = r.Int32("Visible") == 1;
        if (r.Failed())
            return false;
        if (id < 0 || id == INT32_MAX)
            return r.FailAt(idAt, TReadFault(TReadFaultKind::LayerIdOutOfRange, QString(), id));
        if (layerIds.contains(id))
            return r.FailAt(idAt, TReadFault(TReadFaultKind::LayerIdTwice, QString(), id));
        layerIds.insert(id);
        cad.FMyLayers.push_back({name, id, visible});
    }
    cad.FCurrentLayerId = r.Int32("CurrentLayerId");

    const size_t shapesAt = r.Pos();
    const int32_t shapeCount = r.Count("shape count", 16 + MinBaseRecordBytes(layout));
    if (r.Failed())
        return false;
    if (shapeCount > 0 && cad.FMyLayers.empty())
        return r.FailAt(shapesAt, TReadFault(TReadFaultKind::ShapesWithoutLayer, QString(), shapeCount));
    // The shapes are read first and stored afterwards, whether the list ends or breaks
    // off: a shape whose id is taken or out of range gets one past the largest id read.
    std::vector<std::unique_ptr<TMyShape>> read;
    // The list becomes the store's: room for what a window adds to the drawing it opens
    // (a title block) without moving a large list at once.
    read.reserve(size_t(shapeCount) + size_t(shapeCount) / 64 + 64);
    TUniqueNames names(size_t(std::max(shapeCount, 0)));
    // The shape classes are a base shape and a few fields more.
    const TShapeBlocksAhead ahead(size_t(std::max(shapeCount, 0)) * sizeof(TMyShape) * 5 / 4);
    const bool whole = readShapes(cad, r, shapeCount, read, names, state);
    names.Finish();
    storeShapes(cad, read, names, state);
    if (whole)
        state.ShapeNo = -1;
    return whole;
}

bool TDrawingFile::readShapes(TMyCAD& cad, TByteReader& r, int32_t shapeCount,
                              std::vector<std::unique_ptr<TMyShape>>& read, TUniqueNames& names, LoadState& state)
{
    // A drawing has records of a handful of classes, mixed: one string for each class name.
    TByteReader::TKeptTexts classNames;
    for (int32_t i = 0; i < shapeCount; ++i) {
        state.ShapeNo = i;
        state.ClassName.clear();
        const size_t recordAt = r.Pos();
        r.GiveBackBefore(recordAt);
        state.ClassName = r.FixedText("shape class name", 16, classNames);
        if (r.Failed())
            return false;
        std::unique_ptr<TMyShape> shape = cad.CreateShapeByClassName(state.ClassName, &cad);
        if (!shape)
            return r.FailAt(recordAt, TReadFault::OfClass(TReadFaultKind::UnknownClass, state.ClassName));
        if (!shape->LoadFromStream(r))
            return r.Failed() ? false : r.FailAt(recordAt, TReadFault(TReadFaultKind::RecordUnreadable));
        shape->CenterPoint = shape->ComputeCenterPoint(4);
        // The class name read decides first: most records are of other classes.
        if (state.ClassName == QLatin1String("TMyCombine") && TRouteSymbols::IsCombine(*shape))
            state.Combines.push_back(i);
        names.Take(*shape);
        read.push_back(std::move(shape));
    }
    return true;
}

void TDrawingFile::storeShapes(TMyCAD& cad, std::vector<std::unique_ptr<TMyShape>>& read, TUniqueNames& names,
                               LoadState& state)
{
    // Valid ids are 0 ..INT32_MAX - 1, so that the id counter can always lie past them.
    TShapeIndex used;
    used.Reserve(read.size());
    const auto idKey = [](int32_t id) { return TShapeStore::IdKey(id); };
    const auto isUsed = [&](int32_t id) { return used.First(idKey(id)) != nullptr; };
    int32_t maxId = -1;
    std::vector<size_t> clashing;
    // In a large table each id's slot is a cache miss: fetched a few shapes ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < read.size(); ++i) {
        if (i + kAhead < read.size())
            used.Prefetch(idKey(read[i + kAhead]->ShapeId));
        const int32_t id = read[i]->ShapeId;
        if (id < 0 || id == INT32_MAX || isUsed(id)) {
            clashing.push_back(i);
            continue;
        }
        used.Insert(idKey(id), read[i].get());
        maxId = std::max(maxId, id);
    }
    int32_t next = maxId;
    for (size_t i : clashing) {
        const int32_t old = read[i]->ShapeId;
        if (next < INT32_MAX - 1) {
            ++next;
        } else {
            // Past the largest id there is none left: the lowest free one below it.
            next = 0;
            while (isUsed(next))
                ++next;
        }
        used.Insert(idKey(next), read[i].get());
        read[i]->ShapeId = next;
        ++state.RenumberedCount;
        if (state.Renumbered.size() < 10)
            state.Renumbered << QStringLiteral("Shape %1 (\"%2\") had the id %3, which %4; it has the id %5 now.")
                                    .arg(i)
                                    .arg(read[i]->Name())
                                    .arg(old)
                                    .arg(old < 0 || old == INT32_MAX ? QStringLiteral("is out of range")
                                                                     : QStringLiteral("another shape has"))
                                    .arg(next);
    }
    // The ids and names were indexed as the shapes were read: the store takes those tables
    // instead of indexing a large drawing once more. The shapes were made with this drawing
    // as their owner.
    if (cad.FStore.TakeRead(read, used, names.Index())) {
        // The combines were named as they were read, while each was at hand: the first route
        // measures those instead of walking the whole drawing.
        cad.FRouteSymbols.Seed(cad, std::move(state.Combines));
        cad.FKeptBounds.Drop();
        return;
    }
    cad.FStore.Reserve(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        cad.PutShapeAt(int(i), std::move(read[i]), true);
}

} // namespace tarvok
