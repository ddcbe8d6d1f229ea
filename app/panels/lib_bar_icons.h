// The pictures of the library panel's bar, drawn here so the bar needs no files: the two
// view styles and the two numbering commands, which the bar shows as pictures only so that
// every control fits the dock's default width.
#pragma once

#include <QIcon>
#include <QString>

namespace tarvok {

// The picture of that command by its name; an empty icon for any other name.
QIcon LibBarIcon(const QString& actionName);

} // namespace tarvok
