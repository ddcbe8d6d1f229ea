/*
 * Parses a PDF held in memory with qpdf, sets entries in its information dictionary and writes the
 * whole document again into the same byte array. The array is assigned only after the write has
 * succeeded, so a failure leaves it alone.
 */
#include "app/frame/pdf_info.h"

// qpdf's current interface only, without its older smart pointer.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace tarvok {

bool SetPdfInfo(QByteArray& pdf, const std::vector<TPdfInfoEntry>& entries, QString& reason)
{
    reason.clear();
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // qpdf reads from these bytes without copying them, so pdf must stay unchanged until the
        // writer has finished.
        doc.processMemoryFile("PDF", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle trailer = doc.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A missing key comes back as a null object, so this test covers both an absent entry and
        // one of the wrong type.
        if (!info.isDictionary()) {
            info = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        for (const auto& [key, text] : entries)
            info.replaceKey("/" + key.toStdString(), QPDFObjectHandle::newUnicodeString(text.toStdString()));
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        // The pages' streams go over untouched: a large picture is not unpacked and packed again.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
        return true;
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace tarvok
