/*
 * Adds the application title and passes the call to the three-argument ShowHelpTopic overload.
 */
#include "app/frame/help_topics.h"

#include "app/frame/app_title.h"
#include "platform/ui/help_service.h"

namespace tarvok {

void ShowHelpTopic(QWidget* parent, int topic)
{
    ShowHelpTopic(parent, ApplicationTitle(), topic);
}

} // namespace tarvok
