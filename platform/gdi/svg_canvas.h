// Pictures written as SVG documents through the canvas, for programs that take vector
// drawings from the clipboard: a canvas pixel is one SVG user unit.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tarvok {

class TCanvas;

// An SVG document of Width x Height units holding what Paint draws on the canvas it is
// given; empty for a size that is not positive.
QByteArray RenderSvg(int Width, int Height, const std::function<void(TCanvas&)>& Paint,
                     const QString& Title = QString());

} // namespace tarvok
