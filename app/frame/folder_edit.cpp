/*
 * Joins a line edit and a browse button in one row; the path is kept only in the line edit, which
 * typing, setText and the dialog all change.
 */
#include "app/frame/folder_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tarvok {

TFolderEdit::TFolderEdit(QWidget* parent) : QWidget(parent)
{
    Edit = new QLineEdit(this);
    BrowseBtn = new QToolButton(this);
    BrowseBtn->setText(QStringLiteral("..."));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(Edit, 1);
    row->addWidget(BrowseBtn);
    // Focus given to the whole field, by a label's buddy for example, goes to the line edit.
    setFocusProxy(Edit);
    connect(BrowseBtn, &QToolButton::clicked, this, [this] { Browse(); });
}

QString TFolderEdit::text() const { return Edit->text(); }

void TFolderEdit::setText(const QString& text) { Edit->setText(text); }

void TFolderEdit::Browse()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QString(), QDir::rootPath());
    // Cancelling the dialog returns an empty string, and the old text then stays.
    if (!dir.isEmpty())
        Edit->setText(QDir::toNativeSeparators(dir));
}

} // namespace tarvok
