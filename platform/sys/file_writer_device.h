// A write-only QIODevice over the checked file writer, for writers that take a device (the PDF
// writer): they ignore short and failed writes, which the file writer keeps with their reason
// until its Commit().
#pragma once

#include <QIODevice>

namespace tarvok {

class TFileWriter;

class TFileWriterDevice : public QIODevice {
public:
    // Open for writing from the start; the writer must be open and outlive the device.
    explicit TFileWriterDevice(TFileWriter& writer);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    TFileWriter& FWriter;
};

} // namespace tarvok
