// The images of the layers panel, drawn here so its tool bar and tree need no files: the
// tree's eye for a shown or hidden layer, and one image per layer command, so the panel's
// bar fits a narrow dock site.
#pragma once

#include <QIcon>
#include <QString>

namespace tarvok {

// The node image of a layer: an open eye when shown, struck through when hidden.
QIcon LayerImage(bool visible);

// The image of a layer command by its name; an empty icon for any other name.
QIcon LayerActionIcon(const QString& actionName);

} // namespace tarvok
