// Ready-made content brought into a drawing: a whole drawing file inserted as a block, and
// one symbol of a library inserted as a single symbol shape. Both are staged: the content
// is read and checked apart from the drawing, then added in one go and one undo step.
#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_factory.h"
#include "platform/gdi/rounding.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>

namespace tarvok {

namespace {
constexpr qint64 kMaxBlockBytes = qint64(1) << 31;

bool hasDrawingSignature(const QByteArray& data)
{
    if (data.size() < kTvdSignatureBytes)
        return false;
    TByteReader r(data.constData(), size_t(kTvdSignatureBytes));
    return r.FixedText("signature", kTvdSignatureBytes) == QLatin1String(kTvdSignature);
}

// A library symbol's shapes come from another drawing: the numbers they hold name shapes
// of that drawing, so none of them is kept.
void dropRelations(TMyShape& s)
{
    s.ParentShapeNo = -1;
    s.ChildShapesNo.clear();
    s.LinkShapesNo.clear();
    if (auto* line = dynamic_cast<TMyLinkLine*>(&s)) {
        line->RemoveSrcLink();
        line->RemoveDestLink();
    }
}

TMyPoint boxCentre(const TMyRect& b) { return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}; }
} // namespace

// Inserts a whole drawing file as new shapes with new ids and names ("Shape" + id),
// their groups and connections kept among themselves and at their stored places; the
// block's page settings and user data join the drawing's. The block is read whole and
// checked before the drawing changes: false, with FileError() saying why, leaves the
// drawing untouched. One ACT_ADD step; the new top-level shapes are selected.
bool TMyCAD::AddBlockfromVEXAFile(const QString& AFileName, TBlockLayerMode AMode)
{
    FFileFailure = TFileError();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailed(TFileError(TFileErrorCode::BlockCannotOpen, AFileName, file.errorString()));
    return AddBlockFromStream(file, AMode);
}

bool TMyCAD::AddBlockFromStream(QIODevice& AStream, TBlockLayerMode AMode)
{
    FFileFailure = TFileError();
    if (!AStream.isSequential() && AStream.size() > kMaxBlockBytes) {
        TFileError tooLarge(TFileErrorCode::BlockTooLarge);
        tooLarge.Size = AStream.size();
        return fileFailed(tooLarge);
    }
    if (!AStream.isSequential() && !AStream.seek(0))
        return fileFailed(TFileError(TFileErrorCode::BlockCannotRead, QString(), AStream.errorString()));
    QByteArray data;
    char chunk[1 << 16];
    for (;;) {
        const qint64 n = AStream.read(chunk, sizeof chunk);
        if (n < 0)
            return fileFailed(TFileError(TFileErrorCode::BlockCannotRead, QString(), AStream.errorString()));
        if (n == 0)
            break;
        if (data.size() + n > kMaxBlockBytes)
            return fileFailed(TFileError(TFileErrorCode::BlockTooLarge));
        data.append(chunk, qsizetype(n));
    }
    return AddBlockFromBytes(data, AMode);
}

bool TMyCAD::AddBlockFromBytes(const QByteArray& AData, TBlockLayerMode AMode)
{
    FFileFailure = TFileError();
    if (!hasDrawingSignature(AData))
        return fileFailed(TFileError(TFileErrorCode::BlockNotADrawing));
    // The block is read into a drawing of its own, with all the checks of a drawing load;
    // a block that does not read whole inserts nothing.
    TStagedDrawing block;
    if (!TDrawingFile::Read(block, AData.constData(), size_t(AData.size()))) {
        block.Error.InBlock = true;
        return fileFailed(block.Error);
    }
    return insertBlock(*block.Drawing, AMode);
}

// Adds the shapes of a block read into its own drawing.
bool TMyCAD::insertBlock(const TMyCAD& block, TBlockLayerMode mode)
{
    const int32_t count = GetShapesCount();
    const int32_t m = block.GetShapesCount();
    if (storeBusy())
        return fileFailed(TFileError(TFileErrorCode::DrawingBusy));
    if (m > 0 && mode == TBlockLayerMode::Merge && !checkLayerForAdd())
        return fileFailed(TFileError(TFileErrorCode::NoLayer));
    if (NextShapeId > INT32_MAX - m || count > INT32_MAX - m)
        return fileFailed(TFileError(TFileErrorCode::NoShapeIds));
    freeIdRun(m);
    if (NextShapeId > INT32_MAX - m)
        return fileFailed(TFileError(TFileErrorCode::NoShapeIds));

    // The block's page: colour, unit, scale and picture replace the drawing's; its size
    // only widens the page.
    SetColorOfBackGround(block.FColorOfBackGround);
    const int width = std::max(Round(double(FWidth) / FZoom), block.FWidth);
    const int height = std::max(Round(double(FHeight) / FZoom), block.FHeight);
    if (width != Round(double(FWidth) / FZoom) || height != Round(double(FHeight) / FZoom)) {
        const int w = Round(width * FZoom);
        const int h = Round(height * FZoom);
        setPixelSizeInternal(w, h);
        SetPixelSize(w, h);
    }
    SetTheUNIT(block.FTheUNIT);
    SetBkBitmap(block.FBkBitmap);
    SetBkBitmapMode(block.FBkBitmapMode);
    SetRatio(block.FRatio);
    const TRecordLayout* layout = FindRecordLayout(block.FDiskFileVersion);
    if (layout && layout->DrawingTagAndUserData) {
        Tag = block.Tag;
        for (const TUserDataRecord& u : block.FUserData.UserDataRecord())
            FUserData.AddKeyandValue(u.Key, u.Value);
    }

    // The drawing's layer for each block layer position; -1 where there is none.
    std::vector<int32_t> layerAt;
    if (mode == TBlockLayerMode::Import) {
        const size_t own = FMyLayers.size();
        for (size_t p = own; p < block.FMyLayers.size(); ++p)
            NewLayer(QStringLiteral("Block") + block.FMyLayers[p].LayerName, true);
        for (size_t p = 0; p < block.FMyLayers.size(); ++p)
            layerAt.push_back(p < FMyLayers.size() ? FMyLayers[p].LayerId : -1);
    }
    auto targetLayer = [&](int32_t blockLayerId) {
        for (size_t p = block.FMyLayers.size(); p-- > 0;)
            if (block.FMyLayers[p].LayerId == blockLayerId && layerAt[p] >= 0)
                return layerAt[p];
        // A shape whose layer has no place in the drawing would be on no layer at all.
        return FCurrentLayerId;
    };

    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;
    std::vector<int32_t> newNo(static_cast<size_t>(m));
    for (int32_t j = 0; j < m; ++j)
        newNo[size_t(j)] = count + j;
    for (int32_t j = 0; j < m; ++j) {
        std::unique_ptr<TMyShape> s = clipboardCopy(*block.FStore.Shapes()[size_t(j)]);
        bool added = false;
        if (s) {
            s->RenumberRelations(newNo);
            s->ShapeId = NextShapeId;
            s->SetName(QStringLiteral("Shape") + QString::number(s->ShapeId));
            if (mode == TBlockLayerMode::Import)
                s->LayerId = targetLayer(s->LayerId);
            added = AddShape(std::move(s), mode == TBlockLayerMode::Import, false);
        }
        if (!added) {
            // Never half a block: what was added goes again.
            std::vector<char> remove(FStore.Shapes().size(), 0);
            std::fill(remove.begin() + count, remove.end(), char(1));
            removeMarked(remove);
            // The store followed what it took away.
            RepaintView();
            return fileFailed(TFileError(TFileErrorCode::ShapeNotCopied));
        }
    }
    std::vector<TMyShape*> tops;
    for (int32_t j = count; j < count + m; ++j) {
        TMyShape* s = FStore.Shapes()[size_t(j)].get();
        if (!s->HasParentShape())
            tops.push_back(s);
    }
    if (!tops.empty()) {
        TUndoStep(*this, TUndoAction::Add, tops).Commit();
        for (TMyShape* s : tops)
            AddWorkingShape(s);
    }
    Global_Changed = true;
    RepaintShapes(tops);
    return true;
}

// Inserts a library symbol centred on (CenterX, CenterY), control pixels at the current
// zoom, on the current layer: one shape as it stands, else a TMyCombine holding the
// entry's shapes (nested groups flattened) and its link points. The symbol carries the
// entry's key/value data. Its id, or -1 with nothing inserted (LastError() says why).
// The new shapes belong to this drawing; AOwner is accepted for the callers' sake.
int TMyCAD::AddUserDefineShapefromLib(TLibManager& ALib, const QString& ASymbolName, int CenterX, int CenterY,
                                      TMyCAD* /*AOwner*/)
{
    FFailure = TCadError();
    // The library says why its symbol was not placed, as data for the window's words.
    const auto refuseInsert = [this, &ALib](TLibError why) {
        FFailure = TCadError(TCadErrorCode::SymbolRefused);
        FFailure.Lib = why;
        ALib.NoteFailure(std::move(why));
        return -1;
    };
    // Why the drawing refused a shape of the symbol, from what it holds now.
    const auto refusedByDrawing = [this, &refuseInsert] {
        return refuseInsert(TLibError(FStore.Busy() ? TLibErrorCode::DrawingBusy
                                      : FMyLayers.empty() ? TLibErrorCode::NoLayer
                                                          : TLibErrorCode::NoShapeIds));
    };
    if (storeBusy())
        return refusedByDrawing();
    TArrMyPoint links;
    TUserData data;
    TShapeList entry;
    int w = 0, h = 0;
    if (!ALib.GetCmbShape(ASymbolName, links, data, entry, w, h, true))
        return refuseInsert(ALib.LastFailure());
    if (entry.empty() && links.empty())
        return refuseInsert(TLibError::ForSymbol(TLibErrorCode::SymbolEmpty, ASymbolName));
    if (!checkLayerForAdd())
        return refusedByDrawing();
    const bool single = entry.size() == 1 && links.empty();
    int32_t needed = 1;
    if (!single)
        for (const auto& s : entry)
            needed += dynamic_cast<const TMyGroup*>(s.get()) ? 0 : 1;
    freeIdRun(needed);
    if (NextShapeId > INT32_MAX - needed)
        return refuseInsert(TLibError(TLibErrorCode::NoShapeIds));

    // The entry's box, centred on the point at the current zoom.
    std::vector<TMyShape*> raw;
    for (const auto& s : entry)
        raw.push_back(s.get());
    const TMyRect box = ShapesPointBounds(raw);
    const double b = (double(box.Right) - box.Left) * FZoom / 2;
    const double d = (double(box.Bottom) - box.Top) * FZoom / 2;
    const TMyPoint corner{float(CenterX - b), float(CenterY - d)};
    const TArrMyPoint corners = {corner, {float(CenterX + b), float(CenterY - d)}, {float(CenterX + b), float(CenterY + d)},
                                 {float(CenterX - b), float(CenterY + d)}};
    const float dx = float(corner.X / FZoom);
    const float dy = float(corner.Y / FZoom);
    for (const auto& s : entry) {
        for (TMyPoint& p : s->ThePoints)
            p = {p.X + dx, p.Y + dy};
        s->TextOutPoint = {s->TextOutPoint.X + dx, s->TextOutPoint.Y + dy};
    }

    std::unique_ptr<TMyShape> symbol;
    // The entry's shapes were read for this insertion alone: they are taken, not copied.
    if (single) {
        symbol = clipboardAdopt(std::move(entry.front()));
    } else {
        symbol = CreateShapeByClassName(QStringLiteral("TMyCombine"), this);
        if (symbol)
            for (const TMyPoint& p : corners)
                symbol->ThePoints.push_back({float(p.X / FZoom), float(p.Y / FZoom)});
    }
    if (!symbol)
        return refuseInsert(TLibError::ForSymbol(TLibErrorCode::SymbolNotCopied, ASymbolName));
    dropRelations(*symbol);
    symbol->LinkPoints.clear();
    for (const TMyPoint& p : links)
        symbol->LinkPoints.push_back({float((p.X * FZoom + corner.X) / FZoom), float((p.Y * FZoom + corner.Y) / FZoom)});
    symbol->ShapeId = NextShapeId;
    symbol->SetName(QStringLiteral("Shape") + QString::number(symbol->ShapeId));
    const TMyRect own = MyPointsBounds(symbol->ThePoints);
    symbol->CenterPoint = boxCentre(own);
    symbol->TextOutPoint = {symbol->CenterPoint.X, own.Bottom + 10};
    for (const TUserDataRecord& u : data.UserDataRecord())
        if (!symbol->UserData().AddKeyandValue(u.Key, u.Value))
            symbol->UserData().ChangeValueByKey(u.Key, u.Value);
    const int32_t symbolId = symbol->ShapeId;
    const int32_t first = GetShapesCount();
    TMyShape* symbolShape = symbol.get();
    if (!AddShape(std::move(symbol), false, false))
        return refusedByDrawing();

    if (!single) {
        for (auto& s : entry) {
            if (dynamic_cast<const TMyGroup*>(s.get()))
                continue;
            std::unique_ptr<TMyShape> child = clipboardAdopt(std::move(s));
            bool added = false;
            if (child) {
                dropRelations(*child);
                child->ShapeId = NextShapeId;
                child->SetName(QStringLiteral("Shape") + QString::number(child->ShapeId));
                child->ParentShapeNo = symbolShape->ShapeNo;
                child->CenterPoint = boxCentre(MyPointsBounds(child->ThePoints));
                const int32_t no = GetShapesCount();
                added = AddShape(std::move(child), false, false);
                if (added)
                    symbolShape->ChildShapesNo.push_back(uint32_t(no));
            }
            if (!added) {
                TLibError why = child ? TLibError(FStore.Busy() ? TLibErrorCode::DrawingBusy : TLibErrorCode::NoShapeIds)
                                      : TLibError::ForSymbol(TLibErrorCode::SymbolNotCopied, ASymbolName);
                std::vector<char> remove(FStore.Shapes().size(), 0);
                std::fill(remove.begin() + first, remove.end(), char(1));
                removeMarked(remove);
                RepaintView();
                return refuseInsert(std::move(why));
            }
        }
    }

    if (OnShapeAdded) {
        TMyShape* reported = symbolShape;
        OnShapeAdded(reported, GetShapesCount());
    }
    // A handler may have changed the drawing; the symbol is looked up again.
    TMyShape* placed = GetShapeByID(symbolId);
    if (placed) {
        TUndoStep(*this, TUndoAction::Add, {placed}).Commit();
        ClearWorkingShapes();
        AddWorkingShape(placed);
    }
    // The symbol's tree is all that changed, unless the handler took it away.
    if (placed)
        RepaintShapes({placed});
    else
        Repaint();
    return placed ? symbolId : -1;
}

} // namespace tarvok
