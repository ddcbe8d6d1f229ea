// A tool-bar icon painted in code on a transparent 16 x 16 pixel square.
#pragma once

#include <QIcon>

#include <functional>

class QPainter;

namespace tarvok {

// draw paints on an antialiased painter over the whole square.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw);

} // namespace tarvok
