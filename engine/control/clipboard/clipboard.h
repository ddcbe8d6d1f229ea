// The pictures the clipboard commands hand to the desktop: the selected shapes painted as
// they lie in the drawing at the current zoom, the painter moved so that the picture's
// left-top corner is the area's. The shapes themselves never move for it.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QByteArray>
#include <QImage>
#include <vector>

namespace tarvok {

class TCanvas;
class TMyShape;

// Every vector form the clipboard receives beside the raster picture.
inline constexpr char kSvgMimeType[] = "image/svg+xml";
inline constexpr char kEmfMimeType[] = "image/x-emf";

// Paints the shapes in the order given at their zoomed places through each shape's own
// painting; visibility and layers are not consulted.
void DrawShapesForPicture(TCanvas& ACanvas, const std::vector<TMyShape*>& AShapes);

// The shapes on a white raster of the area (zoomed pixels); null when the area is empty
// or larger than a bitmap may be.
QImage RenderShapesPicture(const std::vector<TMyShape*>& AShapes, const TRect& AArea);

// The same as an SVG document of the area's size; empty when the area is empty or too large.
QByteArray RenderShapesSvg(const std::vector<TMyShape*>& AShapes, const TRect& AArea);

// The same as an enhanced metafile of the area's size; empty when the area is empty or too large.
QByteArray RenderShapesEmf(const std::vector<TMyShape*>& AShapes, const TRect& AArea);

} // namespace tarvok
