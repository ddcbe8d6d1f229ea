/*
 * Passes each block written to the device on to the file writer and refuses reads.
 */
#include "platform/sys/file_writer_device.h"

#include "platform/sys/file_writer.h"

namespace tarvok {

TFileWriterDevice::TFileWriterDevice(TFileWriter& writer) : FWriter(writer)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TFileWriterDevice::readData(char*, qint64) { return -1; }

qint64 TFileWriterDevice::writeData(const char* data, qint64 size)
{
    if (size <= 0)
        return 0;
    // Write answers only true or false, so a partial count is never reported.
    return FWriter.Write(QByteArray(data, qsizetype(size))) ? size : -1;
}

} // namespace tarvok
