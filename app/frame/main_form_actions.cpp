// The main window's commands: created from the command tables, placed in the menus and
// tool bars, and kept up to date by their update rules.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDebug>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>

namespace tarvok {

namespace {

QString Text(const char* s)
{
    return QString::fromUtf8(s);
}

// A command name outside the tables is a slip in the code that names it: it stops a debug
// build, and is reported in the others instead of being dropped without a word.
void UnknownCommand(const char* where, const QString& name)
{
    qCritical().noquote() << where << "names no command:" << name;
    Q_ASSERT_X(false, where, qPrintable(name));
}

// Puts the command on the bar. A command without a caption shows its image only: its hint
// names the button, for screen readers and as its tooltip, so no button is nameless.
void NameButton(QToolBar& bar, QAction& action)
{
    bar.addAction(&action);
    if (!action.text().isEmpty())
        return;
    QWidget* button = bar.widgetForAction(&action);
    const QString hint = action.toolTip();
    if (button && !hint.isEmpty()) {
        button->setAccessibleName(hint);
        button->setToolTip(hint);
    }
}

// What the lookup of such a name gives in a build that goes on: one action of the window
// that is never shown nor enabled and runs nothing, so the slip costs a message, not a crash.
QAction* UnknownCommandStandIn(QWidget& window)
{
    const QString name = QStringLiteral("UnknownCommandStandIn");
    auto* action = window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    if (!action) {
        action = new QAction(&window);
        action->setObjectName(name);
    }
    action->setVisible(false);
    action->setEnabled(false);
    return action;
}

} // namespace

void TMainForm::CreateActions()
{
    QHash<int, QActionGroup*> groups;
    TShortcutClaims shortcuts;
    for (const auto& table : AllActionTables()) {
        for (const TActionSpec& spec : table) {
            const QString name = QString::fromLatin1(spec.Name);
            auto* action = new QAction(Text(spec.Caption), this);
            action->setObjectName(name);
            action->setProperty("Category", Text(spec.Category));
            action->setShortcuts(shortcuts.Claim(name, Text(spec.Shortcut)));
            const QString hint = Text(spec.Hint);
            action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
            action->setStatusTip(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint);
            action->setCheckable(spec.Flags & kCheckable);
            if (spec.GroupIndex > 0) {
                QActionGroup*& group = groups[spec.GroupIndex];
                if (!group)
                    group = new QActionGroup(this);
                group->addAction(action);
            }
            if (spec.Flags & kHiddenUntilSet)
                action->setVisible(false);
            // Not built yet: disabled until a handler is bound.
            action->setEnabled(false);
            // Shortcuts work whether or not the command sits in a visible menu.
            addAction(action);
            connect(action, &QAction::triggered, this, [this, name] {
                const auto it = FActions.constFind(name);
                if (it != FActions.constEnd() && it->Execute)
                    it->Execute();
                UpdateActions();
            });
            FActions.insert(name, {action, &spec, {}});
            FActionOrder << name;
        }
    }
    for (const QString& conflict : shortcuts.Conflicts())
        qWarning().noquote() << "Shortcut left out:" << conflict;
}

void TMainForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainActionMainMenuBar"));
    QHash<QString, QMenu*> menus;
    for (const char* title : MenuOrder()) {
        QMenu* menu = bar->addMenu(Text(title));
        menus.insert(Text(title), menu);
    }
    for (const QString& name : FActionOrder) {
        const TActionEntry& entry = FActions[name];
        if (!entry.Spec->Menu || (entry.Spec->Flags & kHiddenInMenu))
            continue;
        // "menu>submenu": the submenu joins its menu where its first command stands.
        const QString path = Text(entry.Spec->Menu);
        QMenu* menu = menus.value(path);
        if (!menu && path.contains(QLatin1Char('>'))) {
            QMenu* parent = menus.value(path.section(QLatin1Char('>'), 0, 0));
            if (parent) {
                if ((entry.Spec->Flags & kSeparatorBefore) && !parent->actions().isEmpty())
                    parent->addSeparator();
                menu = parent->addMenu(path.section(QLatin1Char('>'), 1));
                menus.insert(path, menu);
            }
        }
        if (!menu)
            continue;
        if ((entry.Spec->Flags & kSeparatorBefore) && !menu->actions().isEmpty())
            menu->addSeparator();
        menu->addAction(entry.Action);
    }
    for (QMenu* menu : menus) {
        bool any = false;
        for (QAction* a : menu->actions())
            any = any || !a->isSeparator();
        menu->menuAction()->setVisible(any);
    }
}

void TMainForm::CreateToolBars()
{
    ZoomCmbBox = new QComboBox(this);
    ZoomCmbBox->setObjectName(QStringLiteral("ZoomCmbBox"));
    ZoomCmbBox->addItems({"25%", "50%", "100%", "150%", "200%", "400%", "800%", "1600%"});
    ZoomCmbBox->setCurrentIndex(-1);
    ZoomCmbBox->setEnabled(false);
    connect(ZoomCmbBox, &QComboBox::activated, this, [this] { ZoomCmbBoxChange(); });

    LineWidthEdit = new QSpinBox(this);
    LineWidthEdit->setObjectName(QStringLiteral("LineWidthEdit"));
    LineWidthEdit->setRange(0, 99);
    LineWidthEdit->setValue(1);
    // A box with no caption of its own: named for screen readers, its hint says what it sets.
    LineWidthEdit->setAccessibleName(QStringLiteral("Grubość linii wstawianych symboli"));
    LineWidthEdit->setToolTip(QStringLiteral("Grubość linii wstawianych symboli"));

    const QHash<QString, Qt::ToolBarArea> areas = {
        {QStringLiteral("LeftToolBar"), Qt::LeftToolBarArea},
        {QStringLiteral("StatusToolBar"), Qt::BottomToolBarArea},
    };
    for (const TToolBarSpec& spec : ToolBarTable()) {
        const QString name = QString::fromLatin1(spec.Name);
        auto* bar = new QToolBar(name, this);
        bar->setObjectName(name);
        addToolBar(areas.value(name, Qt::TopToolBarArea), bar);
        for (const char* item : spec.Items) {
            const QString it = QString::fromLatin1(item);
            if (it == QLatin1String("|"))
                bar->addSeparator();
            else if (it == QLatin1String("#ZoomCmbBox"))
                bar->addWidget(ZoomCmbBox);
            else if (it == QLatin1String("#LineWidthEdit"))
                bar->addWidget(LineWidthEdit);
            else
                NameButton(*bar, *Action(it));
        }
        if (name == QLatin1String("MainToolBar")) MainToolBar = bar;
        else if (name == QLatin1String("LeftToolBar")) LeftToolBar = bar;
        else if (name == QLatin1String("LibToolBar")) LibToolBar = bar;
        else if (name == QLatin1String("StatusToolBar")) StatusToolBar = bar;
        else if (name == QLatin1String("TextActionToolBar")) TextActionToolBar = bar;
        else if (name == QLatin1String("LayersActionToolBar")) LayersActionToolBar = bar;
        else if (name == QLatin1String("MeasActionToolBar")) MeasActionToolBar = bar;
    }
}

void TMainForm::BindFrameActions()
{
    BindAction(cmd::FileExit1, [this] { close(); });
    BindAction(cmd::LeftSiteShowAction, [this] { LeftSiteShowActionExecute(); });
    BindAction(cmd::RightSiteShowAction, [this] { RightSiteShowActionExecute(); });
    for (const TPanelSpec& spec : PanelTable()) {
        QAction* action = Action(QString::fromLatin1(spec.ShowAction));
        BindAction(action->objectName(), [this, action] { ShowPanelActionExecute(action); });
    }
    BindAction(cmd::DefaultLayoutAction, [this] { DefaultLayoutActionExecute(); });
    BindAction(cmd::LayoutWindowCloseAction, [] {});
}

QAction* TMainForm::Action(const QString& name) const
{
    const auto it = FActions.constFind(name);
    if (it != FActions.constEnd())
        return it->Action;
    UnknownCommand("Action", name);
    return UnknownCommandStandIn(*const_cast<TMainForm*>(this));
}

void TMainForm::BindAction(const QString& name, std::function<void()> execute)
{
    auto it = FActions.find(name);
    if (it == FActions.end()) {
        UnknownCommand("BindAction", name);
        return;
    }
    it->Execute = std::move(execute);
    it->Action->setEnabled(true);
}

bool TMainForm::IsBound(const QString& name) const
{
    const auto it = FActions.constFind(name);
    return it != FActions.constEnd() && bool(it->Execute);
}

void TMainForm::RunAction(const QString& name)
{
    const auto it = FActions.constFind(name);
    if (it == FActions.constEnd()) {
        UnknownCommand("RunAction", name);
        return;
    }
    if (!it->Execute)
        return;
    it->Execute();
    // The frame's own steps change state as commands do; what follows sees it at once.
    UpdateActions();
}

void TMainForm::SetUpdateHandler(TUpdateRule rule, std::function<void(QAction*)> handler)
{
    FUpdateHandlers.insert(int(rule), std::move(handler));
}

QMenu* TMainForm::createPopupMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("DockPopupMenu"));
    for (const TPanelSpec& spec : PanelTable())
        menu->addAction(Action(QString::fromLatin1(spec.ShowAction)));
    menu->addSeparator();
    const char* const items[] = {cmd::LeftSiteShowAction, cmd::RightSiteShowAction, nullptr, cmd::DefaultLayoutAction};
    for (const char* name : items) {
        if (!name)
            menu->addSeparator();
        else
            menu->addAction(Action(QString::fromLatin1(name)));
    }
    return menu;
}

} // namespace tarvok
