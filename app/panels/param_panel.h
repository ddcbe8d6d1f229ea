// The parameter panel ("Parametry"): the key/value list of the selected symbol or of the
// drawing window below the measurement commands' tool bar, and its write-back. An edit is
// written back as soon as it is committed, so a typed value is never lost to the next
// refresh; keys change only in a symbol window.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QDockWidget;
class QTableWidget;

namespace tarvok {

class TPanelHost;

class TParamPanel : public QWidget {
    Q_OBJECT
public:
    TParamPanel(TPanelHost& host, QDockWidget& dock);

    QTableWidget* ValueListEditor = nullptr;

    // The list written back into the selected symbol or the window's own data.
    void ValueListEditorClick();
    void ValueListEditorKeyDown(int key);

    // Shows the rows; the keys editable only while the list's keys are.
    void FillParamList(const QList<std::pair<QString, QString>>& rows);
    // Keys editable, added and deleted in a symbol window; fixed in any other.
    void ApplyParamKeyMode();
    bool ParamKeysEditable() const;
    QList<std::pair<QString, QString>> ParamListRows() const;

private:
    TPanelHost& FHost;
    bool FFillingParams = false; // the list is being filled, not edited
};

} // namespace tarvok
