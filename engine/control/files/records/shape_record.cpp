// The base record every shape stores, read in the layout of the reader's version tag and
// written in the current one, followed by the tail of the shape's class. Fields are stored
// straight into the shape: nothing moves, turns or relayouts it while it is read, and
// relations are taken as numbers, checked only once the whole drawing is in.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/tvd_format.h"
#include "engine/control/files/records/picture_field.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/control/files/records/user_data_field.h"
#include "engine/shapes/shape.h"

#include <memory>

namespace tarvok {

namespace {
// The width of one coordinate; a point takes twice this. It must agree with what readCoord
// consumes.
size_t pointCoordBytes(TCoordEncoding e)
{
    return e == TCoordEncoding::Extended ? 10 : e == TCoordEncoding::Single ? 4 : 0;
}

// With None nothing is consumed and the coordinate is 0.
float readCoord(TByteReader& r, TCoordEncoding e, const char* what)
{
    switch (e) {
    case TCoordEncoding::Extended: return r.Extended(what);
    case TCoordEncoding::Single: return r.Single(what);
    case TCoordEncoding::None: break;
    }
    return 0;
}

void readPoints(TByteReader& r, TCoordEncoding e, TArrMyPoint& points, const char* countName, const char* what)
{
    // The second argument is the least space one point needs, 20 bytes for Extended and 8 for
    // Single, which ties the count to the data left. For None it is 0, as no coordinates follow.
    const int32_t n = r.Count(countName, 2 * pointCoordBytes(e));
    // Every point starts at 0, 0, so with None the shape still gets its full number of points.
    points.assign(size_t(n), TMyPoint{});
    if (e == TCoordEncoding::None)
        return;
    for (TMyPoint& p : points) {
        p.X = readCoord(r, e, what);
        p.Y = readCoord(r, e, what);
        if (r.Failed())
            return;
    }
}

// Shape numbers are unsigned in memory and int32 in the stream; the casts keep the bits, so
// 4294967295 is stored as -1 and comes back unchanged.
void readNumbers(TByteReader& r, TMyShapeNo& numbers, const char* countName, const char* what)
{
    const int32_t n = r.Count(countName, 4);
    numbers.resize(size_t(n));
    for (uint32_t& no : numbers)
        no = uint32_t(r.Int32(what));
}

// Writes Single whatever encoding the shape was read from, because the current layout has that for
// points.
void writePoints(TByteWriter& w, const TArrMyPoint& points)
{
    w.Int32(int32_t(points.size()));
    for (const TMyPoint& p : points) {
        w.Single(p.X);
        w.Single(p.Y);
    }
}

void writeNumbers(TByteWriter& w, const TMyShapeNo& numbers)
{
    w.Int32(int32_t(numbers.size()));
    for (uint32_t no : numbers)
        w.Int32(int32_t(no));
}
} // namespace

// Reads the base fields in stream order, skipping groups the layout lacks, so those keep the
// values the shape came with. Many fields are stored as they are read: after a false return the
// shape may be partly filled and should not be used.
bool TMyShape::LoadFromStream(TByteReader& r)
{
    const TRecordLayout* L = r.Layout;
    if (!L)
        return r.Fail(TReadFault::OfClass(TReadFaultKind::NoRecordLayout, ClassName()));
    // The layout and the tail entry are both settled before the first byte is taken.
    const TRecordTail* tail = FindRecordTail(ClassName());
    if (!tail)
        return r.Fail(TReadFault::OfClass(TReadFaultKind::NoShapeRecord, ClassName()));

    // Most captions are the shape's name: the same bytes give one string for both.
    TByteReader::TKeptText nameText;
    const QString name = r.CountedText("Name", nameText);
    if (r.Failed())
        return false;
    SetName(name);
    ShapeId = r.Int32("ShapeId");
    ShapeNo = r.Int32("ShapeNo");
    LayerId = r.Int32("LayerId");
    ParentShapeNo = r.Int32("ParentShapeNo");
    readNumbers(r, ChildShapesNo, "child count", "child number");
    readNumbers(r, LinkShapesNo, "link-shape count", "link-shape number");
    readPoints(r, L->Points, ThePoints, "point count", "point");
    readPoints(r, L->Points, LinkPoints, "link-point count", "link point");
    TextOutPoint.X = readCoord(r, L->TextOut, "TextOutPoint");
    TextOutPoint.Y = readCoord(r, L->TextOut, "TextOutPoint");
    if (L->TagAndAngle) {
        FTag = r.Int32("Tag");
        FAngle = readCoord(r, L->TextOut, "Angle");
    }

    // Brush, font and pen values wait in locals until the whole base record has been read without
    // error, unlike the fields stored directly.
    TBitmap24 brushBitmap;
    if (!ReadBitmapFromStream(r, "brush bitmap", brushBitmap))
        return false;
    const TColor brushColor = r.Int32("brush colour");
    const auto brushStyle = TBrushStyle(r.Enum("brush style", 8));

    FCaption = r.CountedText("Caption", nameText);
    FColorBegin = r.Int32("ColorBegin");
    FColorEnd = r.Int32("ColorEnd");
    const QString fontName = r.RepeatedCountedText("font name");
    const uint8_t fontCharset = r.Byte("font charset");
    const TColor fontColor = r.Int32("font colour");
    const int32_t fontHeight = r.Int32("font height");
    const int32_t fontSize = r.Int32("font size");
    const auto fontPitch = TFontPitch(r.Enum("font pitch", 3));
    // Still read, to keep the position right for the font style.
    r.Int32("font pixels per inch");   // the writer's screen; not used
    const uint8_t fontStyle = r.Byte("font style");
    if (L->ReservedWords)
        r.Skip("reserved words", 8);
    FGradientStyle = TGradientStyle(r.Enum("GradientStyle", kGradientStyleCount));
    if (L->ReservedBytes)
        r.Skip("reserved bytes", 2);

    FInfo = r.CountedText("Info");
    const TColor penColor = r.Int32("pen colour");
    const auto penMode = TPenMode(r.Enum("pen mode", 16));
    const auto penStyle = TPenStyle(r.Enum("pen style", 9));
    int32_t penWidth = r.Int32("pen width");
    // An oversized pen is corrected and reported rather than failing the load. The list of
    // messages stops growing at ten while the counter goes on: 14 such pens, starting from an
    // empty list, give ten messages and a count of 14.
    if (penWidth > kTvdMaxPenWidth) {
        if (r.Clamped.size() < 10)
            r.Clamped << QStringLiteral("Shape %1 (%2) had the pen width %3, wider than any page; it is %4 now.")
                             .arg(ShapeNo)
                             .arg(ClassName())
                             .arg(penWidth)
                             .arg(kTvdMaxPenWidth);
        ++r.ClampedCount;
        penWidth = kTvdMaxPenWidth;
    }

    if (L->UserData && !AppendUserDataFromStream(r, FUserData))
        return false;
    if (L->FlipsAndVisible) {
        FIsFlipHorz = r.Bool("IsFlipHorz");
        FIsFlipVert = r.Bool("IsFlipVert");
        FVisible = r.Bool("Visible");
    }
    if (L->MultiInfo) {
        const int32_t n = r.Count("MultiInfo count", 4);
        // Lines are appended to those the shape already holds: two present and three read make
        // five.
        FMultiInfo.reserve(FMultiInfo.size() + n);
        for (int32_t i = 0; i < n && !r.Failed(); ++i)
            FMultiInfo.append(r.CountedText("MultiInfo line"));
        FMultiInfoAlignment = TAlignment(r.Enum("MultiInfoAlignment", 3));
    }
    if (L->LogAndLock) {
        FLogHeight = r.Int32("LogHeight");
        FLogUse = r.Bool("LogUse");
        FLogWidth = r.Int32("LogWidth");
        FLocked = r.Bool("Locked");
    }
    if (L->PenShapeAndRights) {
        FPenStyleEndCapType = TPenStyleEndCapType(r.Enum("PenStyleEndCapType", 4));
        FPenStyleJoinType = TPenStyleJoinType(r.Enum("PenStyleJoinType", 4));
        FHotShow = r.Bool("HotShow");
        FResizeEnable = r.Bool("ResizeEnable");
        FRotateEnable = r.Bool("RotateEnable");
    }
    // One test covers the whole run of reads above, since the reader remembers its failure. Past
    // this point the base record is complete.
    if (r.Failed())
        return false;

    // Brush, font and pen go through their setters (the owner is loading, so nothing is
    // handed down to children). The colour and style of a brush with a bitmap stay unused.
    if (!brushBitmap.Empty()) {
        FBrush.SetBitmap(std::make_shared<const TBitmap24>(std::move(brushBitmap)));
    } else {
        // A shape that came with a brush bitmap must lose it here, or it would outlive a record
        // that has none.
        if (FBrush.Bitmap())
            FBrush.SetBitmap(nullptr);
        FBrush.SetColor(brushColor);
        FBrush.SetStyle(brushStyle);
    }
    FFont.SetName(fontName);
    FFont.SetCharset(fontCharset);
    FFont.SetColor(fontColor);
    FFont.SetHeight(fontHeight);
    // The size follows the height. It is applied only where it says something else (a
    // file written at another resolution), so a height that no whole point size gives
    // survives a save and a load unchanged.
    if (FFont.Size() != fontSize)
        FFont.SetSize(fontSize);
    FFont.SetPitch(fontPitch);
    FFont.SetStyle(fontStyle);
    FPen.SetColor(penColor);
    FPen.SetMode(penMode);
    FPen.SetStyle(penStyle);
    FPen.SetWidth(penWidth);
    // Comes after the gradient colours and style, which were stored directly above, and after the
    // brush.
    RebuildGradBmp(false);

    // The reader now stands at the first tail byte. A class without a tail is finished and
    // succeeds.
    return tail->Load ? tail->Load(*this, r) : true;
}

// Writes every group without asking a layout, so the sequence must match what LoadFromStream reads
// for the "XP.j" row. A field added here needs a new row or flag there, otherwise all later fields
// shift.
bool TMyShape::SaveToStream(TByteWriter& w) const
{
    const TRecordTail* tail = FindRecordTail(ClassName());
    if (!tail)
        return w.Fail(QStringLiteral("%1: this class has no shape record").arg(ClassName()));
    w.CountedText(FName);
    w.Int32(ShapeId);
    w.Int32(ShapeNo);
    w.Int32(LayerId);
    w.Int32(ParentShapeNo);
    writeNumbers(w, ChildShapesNo);
    writeNumbers(w, LinkShapesNo);
    writePoints(w, ThePoints);
    writePoints(w, LinkPoints);
    w.Single(TextOutPoint.X);
    w.Single(TextOutPoint.Y);
    w.Int32(FTag);
    w.Single(Angle());

    // A brush without a bitmap gives a null pointer, stored as count 0. Colour and style follow in
    // either case, because the loader reads them unconditionally.
    WriteBitmapToStream(w, FBrush.Bitmap().get());
    w.Int32(FBrush.Color());
    w.Byte(uint8_t(FBrush.Style()));

    w.CountedText(FCaption);
    w.Int32(FColorBegin);
    w.Int32(FColorEnd);
    w.CountedText(FFont.Name());
    w.Byte(FFont.Charset());
    w.Int32(FFont.Color());
    w.Int32(FFont.Height());
    w.Int32(FFont.Size());
    w.Byte(uint8_t(FFont.Pitch()));
    w.Int32(FFont.PixelsPerInch());
    w.Byte(FFont.Style());
    // These two zeros are the eight reserved bytes the loader skips. The two reserved bytes after
    // the gradient style are absent, as the current row has that flag off.
    w.Int32(0);
    w.Int32(0);
    w.Byte(uint8_t(FGradientStyle));

    w.CountedText(Info());
    w.Int32(FPen.Color());
    w.Byte(uint8_t(FPen.Mode()));
    w.Byte(uint8_t(FPen.Style()));
    w.Int32(FPen.Width());

    WriteUserDataToStream(w, FUserData);
    w.Bool(FIsFlipHorz);
    w.Bool(FIsFlipVert);
    w.Bool(FVisible);
    // The count goes first so that the loader knows how many texts follow; an empty list is just a
    // 0 and the alignment.
    w.Int32(int32_t(FMultiInfo.size()));
    for (const QString& line : FMultiInfo)
        w.CountedText(line);
    w.Byte(uint8_t(FMultiInfoAlignment));
    w.Int32(FLogHeight);
    w.Bool(FLogUse);
    w.Int32(FLogWidth);
    w.Bool(FLocked);
    w.Byte(uint8_t(FPenStyleEndCapType));
    w.Byte(uint8_t(FPenStyleJoinType));
    w.Bool(FHotShow);
    w.Bool(FResizeEnable);
    w.Bool(FRotateEnable);

    return tail->Save ? tail->Save(*this, w) : true;
}

} // namespace tarvok
