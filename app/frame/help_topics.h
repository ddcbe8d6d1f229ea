// The help buttons' road to the help file beside the program: the file is opened with the
// desktop's viewer for it (which has no way to jump to a topic number, so the file opens at
// its start); a missing file or one without a viewer is said so, with the topic asked for.
#pragma once

class QWidget;

namespace tarvok {

void ShowHelpTopic(QWidget* parent, int topic);

} // namespace tarvok
