// Small pictures the tests make themselves: metafiles written through libuemf's record
// writers, BMP and icon files through Qt, JPEG through our libjpeg writer.
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <QImage>
#include <functional>

#include <uemf.h>
#include <uwmf.h>

namespace fixtures {

// An enhanced metafile of w x h pixels at 96 pixels per inch (reference device and frame
// agree, so logical units of the default mapping are output pixels). `body` appends the
// records between header and end record; each record is handed over with Append.
struct TEmfBuilder {
    std::function<void(char*)> Append;
    EMFHANDLES* Handles = nullptr;
};
QByteArray MakeEmf(int w, int h, const std::function<void(TEmfBuilder&)>& body);

// A placeable Windows metafile of `inchesW` x `inchesH` at 1440 units per inch.
struct TWmfBuilder {
    std::function<void(char*)> Append;
    WMFHANDLES* Handles = nullptr;
};
QByteArray MakeWmf(float inchesW, float inchesH, const std::function<void(TWmfBuilder&)>& body);

// The standard drawing both metafile fixtures hold: a red filled rectangle over the left
// part and a blue line across the top right.
QByteArray SampleEmf();
QByteArray SampleWmf();

QByteArray MakeBmp(const QImage& image);
QByteArray MakeIcon(const QImage& image);
QByteArray MakeJpeg(const QImage& image);
// The same picture as a progressive JPEG (the library's standard scan script).
QByteArray MakeProgressiveJpeg(const QImage& image);

// A w x h image: left half red, right half blue.
QImage TwoColourImage(int w, int h);

// Byte helpers for patching fixtures.
void PutU16(QByteArray& b, int off, uint16_t v);
void PutU32(QByteArray& b, int off, uint32_t v);

// Pixel of a bitmap as QColor.
QColor PixelAt(const tarvok::TBitmap24& bmp, int x, int y);

} // namespace fixtures
