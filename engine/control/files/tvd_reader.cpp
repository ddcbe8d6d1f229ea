// Reads a drawing. The header is checked before anything is touched: a file whose version
// tag has no known layout leaves the drawing as it was. After that the drawing is cleared
// and filled as the file goes; a failure keeps what was read whole (the shape being read
// is dropped) and the drawing is left consistent: relations that do not hold are
// dropped, the current layer exists, and the id counters lie past every id in use.
#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "engine/control/files/records/picture_field.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/user_data_field.h"
#include "engine/control/store/shape_relations_repair.h"
#include "engine/control/files/tvd_format.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>

namespace tarvok {

namespace {
// Names are the shapes' identities to the application (title block, numbering), so a
// name that an earlier shape of the file carries gets a suffix instead of ending the load.
// The drawing's name index answers whether a name is taken.
class TUniqueNames {
public:
    explicit TUniqueNames(const TMyCAD& cad) : m_cad(cad) {}
    // The name itself, or the name with the first free "_<n>" suffix.
    QString Take(const QString& name)
    {
        if (name.isEmpty() || !m_cad.GetShapeByName(name))
            return name;
        int& next = m_nextSuffix[name];
        if (next < 2)
            next = 2;
        QString candidate;
        do {
            candidate = name + QLatin1Char('_') + QString::number(next++);
        } while (m_cad.GetShapeByName(candidate));
        return candidate;
    }

private:
    const TMyCAD& m_cad;
    QHash<QString, int> m_nextSuffix;
};
} // namespace

bool TDrawingFile::Load(TMyCAD& cad, const char* data, size_t size, QString& error)
{
    TByteReader r(data, size);
    r.FixedText("signature", 64);   // checked by LoadFromFile, as callers of streams expect
    r.Skip("engine description", 64);
    const QString tag = r.FixedText("version tag", 16);
    r.Skip("format date", 10);
    r.Skip("spare header bytes", 64);
    if (r.Failed()) {
        error = QStringLiteral("Not a complete drawing file: %1.").arg(r.Error());
        return false;
    }
    const TRecordLayout* layout = FindRecordLayout(tag);
    if (!layout) {
        error = QStringLiteral("Unknown drawing file version \"%1\" at offset %2; the drawing was not read.")
                    .arg(tag).arg(kTvdVersionTagOffset);
        return false;
    }
    r.Layout = layout;

    cad.FIsLoading = true;
    cad.FMemShapes.clear();
    cad.FZoom = 1.0;
    cad.ClearWorkingShapes();
    cad.DeleteAllShapes();
    cad.FMyLayers.clear();
    cad.FCurrentLayerId = -1;
    // The drawing's pairs are the file's alone: a key left from before would hide the
    // file's value for it.
    cad.FUserData.ClearAll();
    cad.FDiskFileVersion = tag;

    LoadState state;
    bool ok = readBody(cad, r, *layout, state);
    if (!ok) {
        const QString where = state.ShapeNo >= 0
            ? QStringLiteral("shape %1 (%2): ").arg(state.ShapeNo).arg(state.ClassName.isEmpty() ? QStringLiteral("?") : state.ClassName)
            : QString();
        error = QStringLiteral("The drawing file is damaged: %1%2. The shapes before it were kept.").arg(where, r.Error());
    }

    // Whatever was read stays, consistent.
    if (cad.GetLayerNoById(cad.FCurrentLayerId) < 0) {
        const int32_t fallback = cad.FMyLayers.empty() ? -1 : cad.FMyLayers.front().LayerId;
        if (ok) {
            ok = false;
            error = QStringLiteral("The drawing file is damaged: the current layer %1 does not exist.")
                        .arg(cad.FCurrentLayerId);
        }
        cad.FCurrentLayerId = fallback;
    }
    const TRelationRepair repair = RepairShapeRelations(cad);
    if (ok && repair.Count > 0) {
        ok = false;
        error = QStringLiteral("The drawing file is damaged: %1%2; such relations were removed.")
                    .arg(repair.Problems.value(0))
                    .arg(repair.Count > 1 ? QStringLiteral(" (and %1 more)").arg(repair.Count - 1) : QString());
    }
    int32_t maxShapeId = 0;
    for (const auto& s : cad.FMyShapes)
        maxShapeId = std::max(maxShapeId, s->ShapeId);
    int32_t maxLayerId = 0;
    for (const LayerRec& l : cad.FMyLayers)
        maxLayerId = std::max(maxLayerId, l.LayerId);
    cad.NextShapeId = maxShapeId + 1;
    cad.FNextLayerId = maxLayerId + 1;
    cad.Repaint();
    cad.ClearAllUndoStuff();
    cad.FIsLoading = false;
    return ok;
}

bool TDrawingFile::readBody(TMyCAD& cad, TByteReader& r, const TRecordLayout& layout, LoadState& state)
{
    cad.SetColorOfBackGround(r.Int32("ColorOfBackGround"));
    const size_t sizeAt = r.Pos();
    const int32_t width = r.Int32("width");
    const int32_t height = r.Int32("height");
    if (!r.Failed() && (width < 0 || height < 0 || width > kTvdMaxPixelSide || height > kTvdMaxPixelSide))
        return r.FailAt(sizeAt, QStringLiteral("the drawing size %1 x %2 is out of range").arg(width).arg(height));
    const uint8_t unit = r.Enum("TheUNIT", 6);
    if (r.Failed())
        return false;
    // The control takes the stored size (its window is told), then its page follows the
    // new size as after any resize of the control.
    cad.setPixelSizeInternal(width, height);
    cad.SetPixelSize(width, height);
    cad.SetTheUNIT(TUnits(unit));

    TBitmap24 background;
    if (!ReadBitmapFromStream(r, "background picture", background))
        return false;
    cad.SetBkBitmap(background);
    const size_t modeAt = r.Pos();
    const uint32_t mode = uint32_t(r.Int32("BkBitmapMode")) & 0xFFu;
    if (!r.Failed() && mode > 3)
        return r.FailAt(modeAt, QStringLiteral("BkBitmapMode: value %1 is out of range").arg(mode));
    const double ratio = r.Double("Ratio");
    if (r.Failed())
        return false;
    cad.SetBkBitmapMode(TBkBitmapMode(mode));
    cad.SetRatio(ratio);

    if (layout.DrawingTagAndUserData) {
        cad.Tag = r.Int32("Tag");
        if (!AppendUserDataFromStream(r, cad.FUserData))
            return false;
    }

    const size_t layersAt = r.Pos();
    const int32_t layerCount = r.Count("layer count", 4 + 4 + 4);
    if (!r.Failed() && layerCount > TMyCAD::kMaxLayers)
        return r.FailAt(layersAt, QStringLiteral("layer count: %1 is more than a drawing holds").arg(layerCount));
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
            return r.FailAt(idAt, QStringLiteral("layer id %1 is out of range").arg(id));
        if (layerIds.contains(id))
            return r.FailAt(idAt, QStringLiteral("layer id %1 is used twice").arg(id));
        layerIds.insert(id);
        cad.FMyLayers.push_back({name, id, visible});
    }
    cad.FCurrentLayerId = r.Int32("CurrentLayerId");

    const size_t shapesAt = r.Pos();
    const int32_t shapeCount = r.Count("shape count", 16 + MinBaseRecordBytes(layout));
    if (r.Failed())
        return false;
    if (shapeCount > 0 && cad.FMyLayers.empty())
        return r.FailAt(shapesAt, QStringLiteral("the drawing holds %1 shapes but no layer").arg(shapeCount));
    cad.FMyShapes.reserve(size_t(shapeCount));
    cad.FById.reserve(shapeCount);
    cad.FByName.reserve(shapeCount);
    TUniqueNames names(cad);
    for (int32_t i = 0; i < shapeCount; ++i) {
        state.ShapeNo = i;
        state.ClassName.clear();
        const size_t recordAt = r.Pos();
        state.ClassName = r.FixedText("shape class name", 16);
        if (r.Failed())
            return false;
        std::unique_ptr<TMyShape> shape = cad.CreateShapeByClassName(state.ClassName, &cad);
        if (!shape)
            return r.FailAt(recordAt, QStringLiteral("the shape class \"%1\" is unknown").arg(state.ClassName));
        if (!shape->LoadFromStream(r))
            return r.Failed() ? false : r.FailAt(recordAt, QStringLiteral("the record could not be read"));
        if (shape->ShapeId == INT32_MAX)
            return r.FailAt(recordAt, QStringLiteral("the shape id %1 is out of range").arg(shape->ShapeId));
        shape->CenterPoint = shape->ComputeCenterPoint(4);
        const QString name = names.Take(shape->Name());
        if (name != shape->Name())
            shape->SetName(name);
        if (!cad.PutShapeAt(i, std::move(shape), true))
            return r.FailAt(recordAt, cad.LastError());
    }
    state.ShapeNo = -1;
    return true;
}

} // namespace tarvok
