// The symbol library panel ("Biblioteka symboli"): the library commands' tool bar above the
// group of library panels, one per open library. The main window's library code opens the
// libraries into the group and runs their commands.
#pragma once

#include <QWidget>

class QDockWidget;

namespace tarvok {

class TLibCategoryPanelGroup;
class TPanelHost;

class TLibraryPanel : public QWidget {
    Q_OBJECT
public:
    TLibraryPanel(TPanelHost& host, QDockWidget& dock);

    TLibCategoryPanelGroup* Group = nullptr;
};

} // namespace tarvok
