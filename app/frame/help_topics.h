// The help buttons' road to the help file beside the program, with the application title
// on any message (see platform/ui/help_service.h).
#pragma once

class QWidget;

namespace tarvok {

void ShowHelpTopic(QWidget* parent, int topic);

} // namespace tarvok
