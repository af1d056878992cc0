/*
 * Builds one QAction per command from the command table and sends each action's trigger to a
 * handler slot. Every action starts disabled. SetHandler stores a handler and reapplies the last
 * states, so a command is enabled only once it has a handler and, if it needs Data Analysis, that
 * program was found. Menus are filled from the table's entry lists with these same actions, so a
 * command in several menus shares its enabled state and keys. An exception derived from
 * std::exception that a handler throws goes to the error callback instead of leaving the slot.
 */
#include "app/actions/ActionRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace pw::app {

namespace {

// Splits text such as "Return; Enter" into two sequences. Empty text gives an empty list, which
// leaves the action without keys.
QList<QKeySequence> ShortcutsOf(const TActionSpec& spec) {
    QList<QKeySequence> keys;
    for (const QString& text :
         QString::fromLatin1(spec.Shortcuts).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        keys << QKeySequence(text, QKeySequence::PortableText);
    return keys;
}

} // namespace

TActionRegistry::TActionRegistry(QWidget& window, TErrorHandler onError)
    : QObject(&window), FOnError(std::move(onError)) {
    for (int i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<TActionId>(i);
        const TActionSpec& spec = ActionSpec(id);
        auto* action = new QAction(QString::fromLatin1(spec.Caption), &window);
        action->setObjectName(QString::fromLatin1(spec.ObjectName));
        action->setShortcuts(ShortcutsOf(spec));
        // Because the action is also added to the window, its keys work anywhere in it. This also
        // holds for the key-only commands, which are in no menu.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        // The lambda captures id by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, id] { Run(id); });
        window.addAction(action);
        FActions[static_cast<size_t>(i)] = action;
    }
}

void TActionRegistry::SetHandler(TActionId id, THandler handler) {
    FHandlers[static_cast<size_t>(id)] = std::move(handler);
    // Reapplying the stored states enables the new handler's command at once, without waiting for
    // the next state change.
    UpdateEnabled(FStates);
}

void TActionRegistry::Execute(TActionId id) {
    // Uses the same enabled check as a menu click, so a disabled command also does nothing when
    // called from code.
    if (Action(id)->isEnabled()) Run(id);
}

bool TActionRegistry::IsEditingCommandKey(const QKeySequence& key) const {
    return std::ranges::any_of(EditingCommands(), [&](TActionId id) {
        const QAction* action = Action(id);
        // Only enabled editing commands claim a key. A key of a disabled command is left to the
        // cell editor.
        return action->isEnabled() && action->shortcuts().contains(key);
    });
}

void TActionRegistry::Run(TActionId id) {
    const THandler& handler = FHandlers[static_cast<size_t>(id)];
    // A command without a handler does nothing.
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        // Exceptions not derived from std::exception are not caught here.
        if (FOnError) FOnError(error);
    }
}

void TActionRegistry::UpdateEnabled(const TActionStates& states) {
    FStates = states;
    for (int i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<TActionId>(i);
        // For example, RegenerateCondensed has NeedsDataAnalysis set, so while DataAnalysisFound
        // is false it stays disabled even if it has a handler.
        const bool available = !ActionSpec(id).NeedsDataAnalysis || states.DataAnalysisFound;
        Action(id)->setEnabled(HasHandler(id) && available);
    }
}

void TActionRegistry::Fill(QMenu& menu, std::span<const TMenuEntry> entries) {
    for (const TMenuEntry& entry : entries) {
        switch (entry.Kind) {
        case TMenuEntry::TKind::Action:
            menu.addAction(Action(entry.Id));
            break;
        case TMenuEntry::TKind::Separator:
            menu.addSeparator();
            break;
        case TMenuEntry::TKind::CopyToLibrarySubmenu:
            // The submenu starts empty and disabled, and its pointer is kept so it can be filled
            // later.
            FCopyToLibraryMenu = menu.addMenu(QStringLiteral("Copy to library"));
            FCopyToLibraryMenu->setObjectName(QStringLiteral("CopyToLibrary1"));
            FCopyToLibraryMenu->setEnabled(false);
            break;
        }
    }
}

void TActionRegistry::BuildMainMenu(QMenuBar& bar) {
    for (const TMenuSpec& spec : MainMenuSpecs()) {
        QMenu* menu = bar.addMenu(QString::fromLatin1(spec.Title));
        menu->setObjectName(QString::fromLatin1(spec.ObjectName));
        Fill(*menu, spec.Entries);
        // The Library menu is found by comparing its entry span's data pointer with that of the
        // first main-menu spec. So the Library spec must stay first in MainMenuSpecs.
        if (spec.Entries.data() == MainMenuSpecs().front().Entries.data()) FLibraryMenu = menu;
    }
}

QMenu* TActionRegistry::BuildGridContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    Fill(*menu, GridContextMenuEntries());
    return menu;
}

QMenu* TActionRegistry::BuildTabContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenuTabs"));
    Fill(*menu, TabContextMenuEntries());
    return menu;
}

} // namespace pw::app
