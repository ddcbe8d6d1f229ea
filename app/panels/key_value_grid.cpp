/*
 * Shows text pairs in a table and checks a key as soon as its cell changes. Each key item carries
 * its last accepted text under a private role; ItemChanged compares the new text with it, then
 * either puts the old one back or records the new one. Code that fills cells blocks the widget's
 * signals, so that only real edits reach that check.
 */
#include "app/panels/key_value_grid.h"

#include "app/frame/app_title.h"
#include "platform/ui/prompter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace tarvok {

namespace {

// The key as it stood before the edit, to give back a refused one.
constexpr int kCommittedKeyRole = Qt::UserRole + 1;

} // namespace

TKeyValueGrid::TKeyValueGrid(const QString& keyTitle, const QString& valueTitle, bool keysEditable, QWidget* parent)
    : QTableWidget(0, 2, parent), FKeysEditable(keysEditable)
{
    setObjectName(QStringLiteral("ValueListEditor"));
    setHorizontalHeaderLabels({keyTitle, valueTitle});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    horizontalHeader()->resizeSection(0, 180);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &TKeyValueGrid::ItemChanged);
}

void TKeyValueGrid::SetRows(const TParameterRows& rows)
{
    FFilling = true;
    const QSignalBlocker quiet(this);
    // Dropping to no rows first deletes the old items, so nothing from the previous list remains.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* key = new QTableWidgetItem(rows[i].first);
        key->setData(kCommittedKeyRole, rows[i].first);
        // Only the key is locked; values stay editable.
        if (!FKeysEditable)
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        setItem(i, 0, key);
        setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    FFilling = false;
}

TParameterRows TKeyValueGrid::Rows() const
{
    TParameterRows rows;
    for (int i = 0; i < rowCount(); ++i) {
        // A cell may have no item, which reads as empty text.
        const QTableWidgetItem* key = item(i, 0);
        const QTableWidgetItem* value = item(i, 1);
        rows.append({key ? key->text() : QString(), value ? value->text() : QString()});
    }
    return rows;
}

void TKeyValueGrid::AppendRow()
{
    const int row = rowCount();
    {
        // Blocked only within these braces, since the edit started below has to reach ItemChanged.
        const QSignalBlocker quiet(this);
        insertRow(row);
        auto* key = new QTableWidgetItem();
        // An empty accepted key means that leaving the new cell blank counts as no change and is
        // not refused.
        key->setData(kCommittedKeyRole, QString());
        setItem(row, 0, key);
        setItem(row, 1, new QTableWidgetItem());
    }
    setCurrentCell(row, 0);
    editItem(item(row, 0));
}

void TKeyValueGrid::keyPressEvent(QKeyEvent* event)
{
    if (FKeysEditable) {
        const int key = event->key();
        const bool lastRow = currentRow() == rowCount() - 1;
        if (key == Qt::Key_Insert || (key == Qt::Key_Down && (lastRow || rowCount() == 0))) {
            AppendRow();
            return;
        }
        // Delete without Ctrl goes on to the base class.
        if (key == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && currentRow() >= 0) {
            removeRow(currentRow());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void TKeyValueGrid::ItemChanged(QTableWidgetItem* changed)
{
    if (FFilling || !changed || changed->column() != 0)
        return;
    const QString key = changed->text();
    const QString before = changed->data(kCommittedKeyRole).toString();
    if (key == before)
        return;
    // Rows() already holds the new text, so the row number goes along to tell the edited key from
    // the others.
    if (const auto refused = CheckParameterKey(Rows(), changed->row(), key)) {
        {
            // The old text returns before the message appears, so the grid holds no refused key
            // while it is open.
            const QSignalBlocker quiet(this);
            changed->setText(before);
        }
        CurrentPrompter().ShowError(this, ApplicationTitle(), *refused);
        return;
    }
    // Storing data under a role also emits itemChanged, hence the block.
    const QSignalBlocker quiet(this);
    changed->setData(kCommittedKeyRole, key);
}

} // namespace tarvok
