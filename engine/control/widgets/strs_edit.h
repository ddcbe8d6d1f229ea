// The modal dialog in which the user types the lines of a new text, and the text entry
// that shows it for a drawing control.
#pragma once

#include "engine/control/mouse/text_entry.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvok {

class TfrmStrings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStrings(QWidget* parent = nullptr);

    // The typed lines: none for an empty text, and a final line break adds no empty line.
    QStringList Strings() const { return GetStrings(); }
    QStringList GetStrings() const;

    QPlainTextEdit* redStrings = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void redStringsChange();
    void btnClearClick();
};

// Shows a new dialog for each entry, over the given window (none: centred on the screen).
class TDialogTextEntry : public TTextEntry {
public:
    explicit TDialogTextEntry(QWidget* AParent = nullptr) : m_parent(AParent) {}
    bool EnterText(QStringList& ALines) override;

private:
    QWidget* m_parent;
};

} // namespace tarvok
