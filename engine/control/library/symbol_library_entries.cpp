// The content of library entries: reading one in the layout of the library's tag (scaled
// from the unit box to the symbol's nominal size), writing one in the current layout
// (normalised into the unit box), the upgrade of older libraries and the icons.
#include "engine/control/library/symbol_library.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/user_data_field.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/shape_factory.h"
#include "platform/gdi/cp1250.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"

#include <QLatin1StringView>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvok {

namespace {
// Compared with the class name read from a record and with a live shape's ClassName(), so reading
// and writing agree on which shapes are link points.
const QLatin1StringView kLinkPointClass("TMyLinkPoint");
// An icon larger than this is not an icon.
constexpr double kMaxIconSide = 4096;

// The product is formed in double and tested after narrowing to float, because a value that is
// finite as a double can still overflow a float. On false the point is left as it was.
bool scalePoint(TMyPoint& p, double sx, double sy)
{
    const double x = double(p.X) * sx;
    const double y = double(p.Y) * sy;
    if (!std::isfinite(float(x)) || !std::isfinite(float(y)))
        return false;
    p = {float(x), float(y)};
    return true;
}

// Stops at the first point that fails, with the points before it already scaled, so a shape that
// returns false must be thrown away, as readEntry does.
bool scaleShape(TMyShape& s, double sx, double sy)
{
    for (TMyPoint& p : s.ThePoints)
        if (!scalePoint(p, sx, sy))
            return false;
    return scalePoint(s.TextOutPoint, sx, sy);
}

// Moves the box corner to 0 and divides by the extent: with Left 10 and w 40, x = 30 becomes 0.5.
// w and h must not be zero; encodeEntry keeps them at 1 or more.
void normalisePoint(TMyPoint& p, const TMyRect& box, double w, double h)
{
    p = {float((double(p.X) - box.Left) / w), float((double(p.Y) - box.Top) / h)};
}
} // namespace

// One zoom serves both axes, so the symbol keeps its proportions; the longer side fills Square
// less 2 and the result is centred. For 100 x 60 in a Square of 32 the zoom is 30 / 100 = 0.3, Dx
// is (32 - 30) / 2 = 1 and Dy is (32 - 18) / 2 = 7. A zero side counts as 1, which keeps the
// division defined.
TLibIconPlacement LibIconPlacement(int AWidth, int AHeight, double Square)
{
    const double w = AWidth == 0 ? 1 : AWidth;
    const double h = AHeight == 0 ? 1 : AHeight;
    TLibIconPlacement p;
    p.Zoom = (Square - 2) / std::max(w, h);
    p.Side = Round(Square);
    p.Dx = Round((Square - w * p.Zoom) / 2);
    p.Dy = Round((Square - h * p.Zoom) / 2);
    return p;
}

// Decodes one entry straight from the library's bytes, with the layout chosen by the library's
// tag. Scale turns unit-box points into nominal size; ConvertLinks turns link point shapes into
// bare points. On failure out may be partly filled, so callers drop it.
bool TLibManager::readEntry(const TEntry& e, bool Scale, bool ConvertLinks, TContent& out)
{
    const TLibVersion* version = FindLibVersion(Tag());
    const TRecordLayout* layout = version ? FindRecordLayout(QString::fromLatin1(version->RecordTag)) : nullptr;
    if (IsOldLib || !layout) {
        TLibError why(TLibErrorCode::NoLayout);
        why.Tag = Tag();
        return fail(why);
    }
    // The reader is given the bytes up to the entry's end, so a damaged entry cannot read on into
    // the next symbol.
    const size_t end = size_t(e.Pos) + size_t(e.Size);
    TByteReader r(FLibStream.constData(), end);
    r.Skip("symbol", size_t(e.Body));
    r.Layout = layout;
    m_cad->SetDiskFileVersion(QString::fromLatin1(version->RecordTag));
    m_cad->SetZoom(1.0);

    // What is damaged: the byte reader's reason, or one of the other kinds.
    auto damaged = [&](TLibDamage kind = TLibDamage::Reader, int shapeNo = -1, int64_t at = -1, const QString& cls = QString()) {
        TLibError why = TLibError::ForSymbol(TLibErrorCode::SymbolDamaged, e.Name);
        why.Damage = kind;
        why.ShapeNo = shapeNo;
        why.ShapeClass = cls;
        if (kind == TLibDamage::Reader) {
            why.Fault = r.Fault();
            why.Offset = int64_t(r.FailOffset());
        } else {
            why.Offset = at;
        }
        return fail(why);
    };
    // Remembered before the two sizes are read, so that a size out of range is reported where the
    // pair starts and not behind it.
    const size_t sizeAt = r.Pos();
    out.Width = r.Int32("BaseWidth");
    out.Height = r.Int32("BaseHeight");
    // Zero is accepted here; scaling by a zero width then puts every x of the symbol at 0.
    if (!r.Failed() && (out.Width < 0 || out.Height < 0 || out.Width > kTvdMaxPixelSide || out.Height > kTvdMaxPixelSide))
        r.FailAt(sizeAt, TReadFault(TReadFaultKind::SizeOutOfRange, QString(), out.Width, out.Height));
    if (version->UserData && !r.Failed())
        AppendUserDataFromStream(r, out.UserData);
    // The second argument is the least room one shape can take: 16 bytes of class name plus the
    // smallest base record of this layout.
    const int32_t count = r.Count("shape count", 16 + MinBaseRecordBytes(*layout));
    if (r.Failed())
        return damaged();
    out.Shapes.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const size_t recordAt = r.Pos();
        const QString cls = r.FixedText("shape class name", 16);
        if (r.Failed())
            return damaged();
        std::unique_ptr<TMyShape> shape = CreateShapeByClassName(cls, m_cad.get());
        if (!shape)
            return damaged(TLibDamage::UnknownClass, i, int64_t(recordAt), cls);
        // A shape can refuse its record although the reader itself met no fault. That case is
        // reported by shape number, with no offset.
        if (!shape->LoadFromStream(r))
            return r.Failed() ? damaged() : damaged(TLibDamage::ShapeUnreadable, i);
        shape->SetName(QString());
        if (Scale && !scaleShape(*shape, out.Width, out.Height))
            return damaged(TLibDamage::PointsOutOfRange, i, int64_t(recordAt));
        // Comes after the scaling, so a converted link point is in the same units as the shapes.
        // It becomes the centre of its bounds and does not appear in Shapes.
        if (ConvertLinks && cls == kLinkPointClass) {
            const TMyRect b = MyPointsBounds(shape->ThePoints);
            out.LinkPoints.push_back({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
            continue;
        }
        out.Shapes.push_back(std::move(shape));
    }
    return true;
}

// Keeps the last entry read, so asking for the same symbol again costs no second decoding. The
// match is on the entry's bytes, the tag and ConvertLinks, not on its position: an entry merely
// shifted by an edit still matches, a changed one does not. The result belongs to m_lastRead and
// is valid only until another entry is read here.
const TLibManager::TContent* TLibManager::decoded(const TEntry& e, bool ConvertLinks)
{
    const QString tag = Tag();
    const QByteArrayView bytes(FLibStream.constData() + e.Pos, e.Size);
    if (m_lastRead && !IsOldLib && m_lastRead->ConvertLinks == ConvertLinks && m_lastRead->Tag == tag && m_lastRead->Bytes == bytes) {
        // What a fresh read leaves behind in the library's own drawing.
        if (const TLibVersion* version = FindLibVersion(tag))
            m_cad->SetDiskFileVersion(QString::fromLatin1(version->RecordTag));
        m_cad->SetZoom(1.0);
        return &m_lastRead->Content;
    }
    // Dropped before the new read, so a failed read leaves nothing kept.
    m_lastRead.reset();
    auto read = std::make_unique<TLastRead>();
    if (!readEntry(e, true, ConvertLinks, read->Content))
        return nullptr;
    // A deep copy, because the view points into FLibStream, whose bytes can be replaced by a later
    // edit.
    read->Bytes = bytes.toByteArray();
    read->Tag = tag;
    read->ConvertLinks = ConvertLinks;
    m_lastRead = std::move(read);
    return &m_lastRead->Content;
}

// The lists are emptied first, so after a failure the caller holds no shapes, link points or user
// data; AWidth and AHeight are set only on success. The shapes handed out are clones, which the
// caller may change without touching the kept entry.
bool TLibManager::readInto(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes,
                           int& AWidth, int& AHeight, bool IsconverttoLink)
{
    ALinkPoints.clear();
    AUserData.ClearAll();
    AShapes.clear();
    const TEntry* e = find(AName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, AName));
    const TContent* c = decoded(*e, IsconverttoLink);
    if (!c)
        return false;
    AShapes.reserve(c->Shapes.size());
    for (const auto& s : c->Shapes) {
        std::unique_ptr<TMyShape> copy = CloneShape(*s);
        if (!copy) {
            AShapes.clear();
            TLibError why = TLibError::ForSymbol(TLibErrorCode::ShapeNotCopied, AName);
            why.ShapeClass = s->ClassName();
            return fail(why);
        }
        AShapes.push_back(std::move(copy));
    }
    ALinkPoints = c->LinkPoints;
    AUserData = c->UserData;
    AWidth = c->Width;
    AHeight = c->Height;
    return true;
}

// The readers generated here all do the same: the layout follows from the library's tag, not from
// the name of the method called.
#define TARVOK_LIB_READER(Name)                                                                                     \
    bool TLibManager::Name(const QString& AName, TArrMyPoint& ALinkPoints, TUserData& AUserData, TShapeList& AShapes, \
                           int& AWidth, int& AHeight, bool IsconverttoLink)                                          \
    {                                                                                                                \
        return readInto(AName, ALinkPoints, AUserData, AShapes, AWidth, AHeight, IsconverttoLink);                   \
    }
TARVOK_LIB_READER(GetCmbShape)
TARVOK_LIB_READER(GetCmbShapeforX8)
TARVOK_LIB_READER(GetCmbShapeforX9)
TARVOK_LIB_READER(GetCmbShapeforXA)
TARVOK_LIB_READER(GetCmbShapeforXE)
TARVOK_LIB_READER(GetCmbShapeforXH)
TARVOK_LIB_READER(GetCmbShapeforXI)
#undef TARVOK_LIB_READER

bool TLibManager::encodeEntry(const QString& AName, const std::vector<const TMyShape*>& AShapes,
                              const TUserData& AUserData, int32_t BaseWidth, int32_t BaseHeight, bool Normalise,
                              QByteArray& out)
{
    // The box of everything but the link points; the link points are placed in it.
    TMyRect box{0, 0, 0, 0};
    // Tells "no shape yet" from a real box. Without it the starting zero box would be merged in
    // and pull the point (0, 0) into every symbol's bounds.
    bool any = false;
    // Must come before the loops, which dereference each pointer. An empty list passes and is
    // stored as an entry with no shapes.
    if (std::find(AShapes.begin(), AShapes.end(), nullptr) != AShapes.end())
        return fail(TLibError(TLibErrorCode::NothingToStore));
    for (const TMyShape* s : AShapes) {
        if (s->ClassName() == kLinkPointClass || s->ThePoints.empty())
            continue;
        const TMyRect b = MyPointsBounds(s->ThePoints);
        box = any ? TMyRect{std::min(box.Left, b.Left), std::min(box.Top, b.Top), std::max(box.Right, b.Right),
                            std::max(box.Bottom, b.Bottom)}
                  : b;
        any = true;
    }
    // At least 1, so a flat or empty symbol does not divide by zero. The extent is rounded: a
    // width of 40.4 gives w = 40, and the right edge is stored as 1.01.
    const double w = std::max(Round(double(box.Right) - box.Left), 1);
    const double h = std::max(Round(double(box.Bottom) - box.Top), 1);

    // The length goes in a single byte, so the name is cut to 255 bytes.
    const QByteArray name = ToCp1250(AName).left(255);
    TByteWriter wr(out);
    wr.Byte(uint8_t(name.size()));
    wr.Bytes(name);
    // Kept as an offset, not a pointer, since out may reallocate as it grows. It need not be near
    // the start: upgrade() appends entry after entry to one buffer.
    const qsizetype sizeAt = out.size();
    wr.Int32(0);
    wr.Int32(BaseWidth);
    wr.Int32(BaseHeight);
    WriteUserDataToStream(wr, AUserData);
    wr.Int32(int32_t(AShapes.size()));
    for (const TMyShape* s : AShapes) {
        // A copy is normalised and stored: the caller's shapes keep their places and names.
        std::unique_ptr<TMyShape> copy = CloneShape(*s);
        if (!copy) {
            TLibError why(TLibErrorCode::ShapeNotStorable);
            why.ShapeClass = s->ClassName();
            return fail(why);
        }
        copy->SetOwner(m_cad.get());
        copy->OnClick = nullptr;
        copy->SetName(QString());
        if (Normalise) {
            for (TMyPoint& p : copy->ThePoints)
                normalisePoint(p, box, w, h);
            normalisePoint(copy->TextOutPoint, box, w, h);
        }
        wr.FixedText(copy->ClassName(), 16);
        // A failure here leaves out half written, so callers encode into a buffer of their own and
        // touch the library only after success.
        if (!copy->SaveToStream(wr)) {
            TLibError why(TLibErrorCode::ShapeNotStorable);
            why.ShapeClass = s->ClassName();
            why.Reason = wr.Error();
            return fail(why);
        }
    }
    // Counts what follows the size field, without the name or the field itself. In a buffer that
    // began empty, a three-letter name puts the field at offset 4; with 104 bytes written the size
    // is 104 - 4 - 4 = 96.
    const int32_t size = int32_t(out.size() - sizeAt - 4);
    std::memcpy(out.data() + sizeAt, &size, 4);
    return true;
}

// New content goes in the current layout, so the entries already there must be in it too.
bool TLibManager::writable()
{
    if (IsOldLib)
        return fail(TLibError(TLibErrorCode::OldFormatLocked));
    return upgrade();
}

// Position must be the start of an existing entry, which the new one then precedes, or the end of
// the stream. It is checked before writable(), so a wrong position does not set off an upgrade.
bool TLibManager::InsertNewShape(int Position, const QString& AName, const std::vector<TMyShape*>& AShapes,
                                 const TUserData& AUserData, int BaseWidth, int BaseHeight)
{
    // The place is kept as an entry index: an upgrade moves the bytes.
    size_t index = 0;
    while (index < m_entries.size() && m_entries[index].Pos != Position)
        ++index;
    if (index == m_entries.size() && Position != int(FLibStream.size())) {
        TLibError why(TLibErrorCode::NoSuchPosition);
        why.Number = Position;
        return fail(why);
    }
    if (!writable())
        return false;
    Position = index < m_entries.size() ? m_entries[index].Pos : int(FLibStream.size());
    QByteArray bytes;
    if (!encodeEntry(AName, {AShapes.begin(), AShapes.end()}, AUserData, BaseWidth, BaseHeight, true, bytes))
        return false;
    splice(Position, 0, bytes);
    return true;
}

bool TLibManager::AppendNewShape(const QString& AName, const std::vector<TMyShape*>& AShapes,
                                 const TUserData& AUserData, int BaseWidth, int BaseHeight)
{
    // Upgrading first means the stream size passed below is that of the upgraded bytes, which
    // InsertNewShape accepts as the end.
    if (!writable())
        return false;
    return InsertNewShape(int(FLibStream.size()), AName, AShapes, AUserData, BaseWidth, BaseHeight);
}

bool TLibManager::RepalceExistShape(const QString& AName, const std::vector<TMyShape*>& AShapes,
                                    const TUserData& AUserData, int BaseWidth, int BaseHeight)
{
    // Must precede find(): an upgrade rebuilds the index, and an entry pointer taken earlier would
    // no longer hold.
    if (!writable())
        return false;
    const TEntry* e = find(AName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, AName));
    QByteArray bytes;
    if (!encodeEntry(AName, {AShapes.begin(), AShapes.end()}, AUserData, BaseWidth, BaseHeight, true, bytes))
        return false;
    splice(e->Pos, e->Size, bytes);
    return true;
}

// Every entry is read unscaled in its old layout and stored as read, so the normalised
// points keep their bits. The new bytes replace the old ones only once all are made.
bool TLibManager::upgrade()
{
    if (IsOldLib)
        return fail(TLibError(TLibErrorCode::OldFormatLocked));
    if (Tag() == QLatin1StringView(kLibCurrentTag))
        return true;
    QByteArray out(kLibCurrentTag, kLibTagBytes);
    for (const TEntry& e : m_entries) {
        TContent c;
        // Link points are not converted here, so they stay in Shapes and are written back as
        // shapes.
        if (!readEntry(e, false, false, c)) {
            TLibError why = FFailure;
            why.Upgrading = true;
            return fail(why);
        }
        std::vector<const TMyShape*> shapes;
        for (const auto& s : c.Shapes)
            shapes.push_back(s.get());
        if (!encodeEntry(e.Name, shapes, c.UserData, c.Width, c.Height, false, out))
            return false;
    }
    FLibStream = out;
    FModified = true;
    // The entries still hold positions in the old bytes until this runs.
    reindex();
    return true;
}

// Each of these goes straight to the current layout, whatever step its name tells, and ignores its
// argument.
bool TLibManager::Upgradefromx6tox8(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromx8tox9(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromx9toxa(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromxatoxe(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromxetoxh(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromxhtoxi(const QString&) { return upgrade(); }
bool TLibManager::Upgradefromxitoxj(const QString&) { return upgrade(); }

bool TLibManager::GetCmbShapeImage(const QString& AName, TBitmap24& ABitmap, TColor ABackground, double Square)
{
    ABitmap.Clear();
    // LibIconPlacement takes 2 off Square, so a side of 2 or less would give a zero or negative
    // zoom.
    if (!std::isfinite(Square) || Square <= 2 || Square > kMaxIconSide) {
        TLibError why(TLibErrorCode::IconTooLarge);
        // Converting a non-finite or huge double to an integer is undefined, so such values are
        // reported as -1.
        why.Number = std::isfinite(Square) && std::abs(Square) < 1e15 ? int64_t(Square) : -1;
        return fail(why);
    }
    const TEntry* e = find(AName);
    if (!e)
        return fail(TLibError::ForSymbol(TLibErrorCode::NoSuchSymbol, AName));
    // Read afresh and not through decoded(), so NormalizeBeforePaint works on shapes of this
    // call's own and the kept entry stays as read.
    TContent c;
    if (!readEntry(*e, true, false, c))
        return false;
    const TLibIconPlacement at = LibIconPlacement(c.Width, c.Height, Square);
    // Has to follow readEntry, which sets the zoom to 1. The drawing is shared by the whole
    // library, so the zoom goes back to 1 after painting.
    m_cad->SetZoom(at.Zoom);
    TImageCanvas canvas(at.Side, at.Side, ABackground);
    // The canvas moves, not the shapes: the offsets are whole pixels at the icon's zoom.
    canvas.SetOrigin({at.Dx, at.Dy});
    for (const auto& s : c.Shapes) {
        if (dynamic_cast<const TMyLinkPoint*>(s.get()))
            continue;
        s->NormalizeBeforePaint();
        s->Draw(canvas);
    }
    m_cad->SetZoom(1.0);
    ABitmap.Assign(canvas.Image());
    return true;
}

} // namespace tarvok
