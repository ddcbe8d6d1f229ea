// What the entries of a file format ask of the main window, and all they ask: the window
// their messages belong to, the recent-files list a saved drawing joins, and the panels
// that show a drawing's name and changed state. An entry knows the main window only
// through this, so a format is its row in the table and its own files.
#pragma once

class QString;
class QWidget;

namespace tarvok {

class TFormatHost {
public:
    virtual ~TFormatHost() = default;

    // The window an import's messages belong to.
    virtual QWidget* MessageParent() = 0;
    // A drawing saved under the path joins the recent-files list.
    virtual void AddRecentFile(const QString& path) = 0;
    // The panels follow the active window.
    virtual void RefreshPanels() = 0;
};

} // namespace tarvok
