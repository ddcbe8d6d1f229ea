// The program's help: the help file set at start-up, opened with the desktop's viewer for
// that kind of file. The viewer cannot be sent to a topic, so a dialog's help button opens
// the whole file as well; a missing file or a desktop without a viewer is said plainly.
#pragma once

#include <QString>

class QWidget;

namespace tarvok {

void SetApplicationHelpFile(const QString& path);
QString ApplicationHelpFile();

// The table of contents; topic: the dialog's help topic (kept for a viewer that can go
// there).
void ShowHelpContents(QWidget* parent, const QString& caption);
void ShowHelpTopic(QWidget* parent, const QString& caption, int topic);

} // namespace tarvok
