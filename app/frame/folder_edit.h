// A folder field that takes typing and has a "..." button for the desktop's folder
// dialog, which opens at the computer's root folder.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tarvok {

class TFolderEdit : public QWidget {
    Q_OBJECT

public:
    explicit TFolderEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QLineEdit* Edit = nullptr;
    QToolButton* BrowseBtn = nullptr;

private:
    void Browse();
};

} // namespace tarvok
