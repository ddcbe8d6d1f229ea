// Writes a drawing in the current layout: the header, the settings (the pixel size at
// zoom 1), the drawing's tag and user data, the layers and every shape by class name.
#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "engine/control/files/records/picture_field.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/user_data_field.h"
#include "engine/control/files/tvd_format.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {
// The bytes gathered a chunk at a time: one copy per chunk instead of an append per field.
class TArraySink final : public TByteSink {
public:
    explicit TArraySink(QByteArray& AOut) : FOut(AOut) {}
    bool Put(const char* AData, size_t ASize) override
    {
        FOut.append(AData, qsizetype(ASize));
        return true;
    }

private:
    QByteArray& FOut;
};
} // namespace

bool TDrawingFile::Save(const TMyCAD& cad, QByteArray& out, TFileError& error)
{
    const qsizetype start = out.size();
    // Most records are a few hundred bytes; one reservation saves many regrowths.
    out.reserve(start + kTvdHeaderBytes + 256 * qsizetype(cad.GetShapesCount()) + 1024);
    TArraySink sink(out);
    TByteWriter w(sink);
    const bool saved = Save(cad, w, error);
    w.Flush();
    return saved;
}

bool TDrawingFile::Save(const TMyCAD& cad, TByteWriter& w, TFileError& error)
{
    w.FixedText(QLatin1String(kTvdSignature), 64);
    w.FixedText(QLatin1String(kTvdEngineDescription), 64);
    w.FixedText(QLatin1String(kCurrentVersionTag), 16);
    w.FixedText(QLatin1String(kTvdFormatDate), 10);
    w.FixedText(QString(), 64);

    w.Int32(cad.FColorOfBackGround);
    w.Int32(Round(double(cad.FWidth) / cad.FZoom));
    w.Int32(Round(double(cad.FHeight) / cad.FZoom));
    w.Byte(uint8_t(cad.FTheUNIT));
    WriteBitmapToStream(w, &cad.FBkBitmap);
    w.Int32(int32_t(cad.FBkBitmapMode));
    w.Double(cad.FRatio);
    w.Int32(cad.Tag);
    WriteUserDataToStream(w, cad.FUserData);

    w.Int32(int32_t(cad.FMyLayers.size()));
    for (const LayerRec& l : cad.FMyLayers) {
        w.CountedText(l.LayerName);
        w.Int32(l.LayerId);
        w.Int32(l.Visible ? 1 : 0);
    }
    w.Int32(cad.FCurrentLayerId);

    w.Int32(int32_t(cad.FStore.Shapes().size()));
    for (const auto& shape : cad.FStore.Shapes()) {
        w.FixedText(shape->ClassName(), 16);
        if (!shape->SaveToStream(w)) {
            error = TFileError(TFileErrorCode::ShapeNotSaved, QString(), w.Error());
            error.ShapeNo = shape->ShapeNo;
            error.ShapeClass = shape->ClassName();
            return false;
        }
        // A disk that is full takes nothing more: the rest need not be written.
        if (w.SinkFailed())
            return false;
    }
    return !w.SinkFailed();
}

} // namespace tarvok
