// The images of the text formatting commands, drawn here so the tool bar needs no files.
#pragma once

#include <QIcon>
#include <QString>

namespace tarvok {

// The image of a text command by its name; an empty icon for any other name.
QIcon TextActionIcon(const QString& actionName);

} // namespace tarvok
