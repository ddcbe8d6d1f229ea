// The parameter panel and its write-back.
#include "app/panels/param_panel.h"

#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/panel_host.h"
#include "app/panels/prop_mapping.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "platform/gdi/cp1250.h"
#include "platform/ui/prompter.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// The list's own keys: Enter writes back, and in a symbol window Insert adds a row and
// Ctrl+Delete removes the current one.
class TValueListEditor : public QTableWidget {
public:
    TValueListEditor(TParamPanel& panel, QWidget* parent) : QTableWidget(0, 2, parent), FPanel(panel) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FPanel.ValueListEditorKeyDown(key);
            return;
        }
        // This property is the one record of the key mode. Until ApplyParamKeyMode sets it, it
        // reads as false, so the keys start out fixed.
        if (property("KeysEditable").toBool()) {
            if (key == Qt::Key_Insert) {
                const int row = rowCount();
                insertRow(row);
                // A new row's cells hold no items, and editItem needs one to open. The row may
                // stay blank for now, as the write-back skips rows without a key.
                setItem(row, 0, new QTableWidgetItem());
                setItem(row, 1, new QTableWidgetItem());
                setCurrentCell(row, 0);
                editItem(item(row, 0));
                return;
            }
            if (key == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && currentRow() >= 0) {
                removeRow(currentRow());
                // Removing a row does not emit itemChanged, so the write-back has to be called
                // here.
                FPanel.ValueListEditorClick();
                return;
            }
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    TParamPanel& FPanel;
};

// Gives the text as it stands after a trip through code page 1250. Keys are tested for emptiness
// and repetition in this form, so two keys that differ on screen but come out equal here count as
// the same key.
QString ThroughCodePage(const QString& text)
{
    return FromCp1250(ToCp1250(text));
}

} // namespace

TParamPanel::TParamPanel(TPanelHost& host, QDockWidget& dock) : QWidget(&dock), FHost(host)
{
    setObjectName(QStringLiteral("ParamPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QToolBar* bar = host.TakeToolBar(QStringLiteral("MeasActionToolBar"));
    bar->setParent(this);
    layout->addWidget(bar);
    // Taken off the main window hidden; shown here unless it has no command yet.
    bar->setVisible(true);

    ValueListEditor = new TValueListEditor(*this, this);
    ValueListEditor->setObjectName(QStringLiteral("ValueListEditor"));
    ValueListEditor->setHorizontalHeaderLabels({QStringLiteral("Klucz"), QStringLiteral("Wartość")});
    ValueListEditor->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor->verticalHeader()->hide();
    ValueListEditor->setSelectionMode(QAbstractItemView::SingleSelection);
    ValueListEditor->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                     | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(ValueListEditor, 1);

    // A committed cell edit arrives here and is written back at once; the flag keeps items set by
    // FillParamList from being taken for edits.
    connect(ValueListEditor, &QTableWidget::itemChanged, this, [this] {
        if (!FFillingParams)
            ValueListEditorClick();
    });
}

bool TParamPanel::ParamKeysEditable() const
{
    return ValueListEditor->property("KeysEditable").toBool();
}

// Without an active window the keys are fixed. An unchanged mode returns early and leaves the
// items alone.
void TParamPanel::ApplyParamKeyMode()
{
    TMDICADChild* child = FHost.ActiveCADChild();
    const bool editable = child && child->SymbolMode;
    if (ParamKeysEditable() == editable)
        return;
    ValueListEditor->setProperty("KeysEditable", editable);
    // Whether a key can be edited is stored in its item when the list is filled, so a new mode
    // needs a refill. ParamListRows returns a copy, which lets the list be filled from its own
    // rows.
    FillParamList(ParamListRows());
}

void TParamPanel::FillParamList(const QList<std::pair<QString, QString>>& rows)
{
    const bool keysEditable = ParamKeysEditable();
    // A write-back started in the middle of filling would read a half-filled list and store it in
    // the drawing. The flag and the signal blocker both prevent that.
    FFillingParams = true;
    const QSignalBlocker quiet(ValueListEditor);
    ValueListEditor->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* key = new QTableWidgetItem(rows[i].first);
        // Table items are editable by default, so only the fixed mode has to change the flags;
        // values stay editable in both modes.
        if (!keysEditable)
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        // The table owns the items it is given and deletes the one previously in the cell.
        ValueListEditor->setItem(i, 0, key);
        ValueListEditor->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    FFillingParams = false;
}

QList<std::pair<QString, QString>> TParamPanel::ParamListRows() const
{
    QList<std::pair<QString, QString>> rows;
    // A cell that was never set has a null item and reads as an empty string.
    for (int i = 0; i < ValueListEditor->rowCount(); ++i) {
        const QTableWidgetItem* key = ValueListEditor->item(i, 0);
        const QTableWidgetItem* value = ValueListEditor->item(i, 1);
        rows.append({key ? key->text() : QString(), value ? value->text() : QString()});
    }
    return rows;
}

void TParamPanel::ValueListEditorKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ValueListEditorClick();
}

// Builds and checks the records first, then compares them with the stored ones, and only a
// difference is written. The target is the first working shape if it is a TMyCombine, or the
// window's own data when there is no working shape; a first shape of another class gets nothing.
void TParamPanel::ValueListEditorClick()
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child || !child->Ready)
        return;
    TMyCAD& cad = child->Cad();

    // Rows without a key are not data yet; a key given twice would hide one of its values.
    TArrUserDataRecord records;
    // Keys are compared exactly, so "a" and "A" are two keys. Rows A=1, an empty key with 2, and
    // B=3 give the two records A and B.
    QSet<QString> keys;
    for (const auto& [key, value] : ParamListRows()) {
        const QString k = ThroughCodePage(key);
        if (k.isEmpty())
            continue;
        if (keys.contains(k)) {
            CurrentPrompter().ShowError(FHost.MessageParent(), ApplicationTitle(),
                                        QStringLiteral("Klucz \"%1\" występuje na liście więcej niż raz.").arg(k));
            // Leaves before anything is written, so the drawing keeps its old records and the list
            // keeps the typed rows.
            return;
        }
        keys.insert(k);
        records.push_back({k, ThroughCodePage(value)});
    }

    bool changed = false;
    TMyShape* first = cad.WorkingShapes.empty() ? nullptr : cad.WorkingShapes.front();
    if (!first) {
        if (child->DrawingData.UserDataRecord() != records) {
            child->DrawingData.SetUserDataRecord(records);
            changed = true;
        }
    } else if (first->ClassName() == QLatin1String("TMyCombine")) {
        // The keys the list never shows keep their values.
        TArrUserDataRecord all = records;
        // Hidden records go behind the visible ones: a stored hidden H followed by A=1, with A
        // edited to 2, is saved as A=2, then H.
        for (const TUserDataRecord& r : first->UserData().UserDataRecord())
            if (IsHiddenParamKey(r.Key))
                all.push_back(r);
        // Only the visible records are compared with the list. With the hidden ones included, a
        // symbol that has any would look changed on every call.
        TArrUserDataRecord visibleNow;
        for (const TUserDataRecord& r : first->UserData().UserDataRecord())
            if (!IsHiddenParamKey(r.Key))
                visibleNow.push_back(r);
        if (visibleNow != records) {
            TUndoStep step(cad, TUndoAction::Change, {first});
            first->UserData().SetUserDataRecord(all);
            // Must follow SetUserDataRecord, because it reads the new "Symbol" value to keep the
            // information text in line with that key.
            first->SetInfo(first->UserData().GetValueByKey(QStringLiteral("Symbol")));
            step.Commit();
            changed = true;
        }
    }
    // A click that changes nothing leaves the drawing unchanged.
    if (!changed)
        return;
    child->Modified = true;
    // The drawing's own keys are painted by no shape.
    if (first)
        cad.RepaintShapes({first});
    else
        cad.RepaintView();
    // After the edit has closed: the name line and the caption show the new state.
    QTimer::singleShot(0, this, [this] { FHost.RefreshPropPanels(); });
}

} // namespace tarvok
