#pragma once

#include "app/actions/ActionId.h"
#include "app/actions/ActionTable.h"

#include <QObject>

#include <array>
#include <exception>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace pw::app {

// The program state the enabled commands depend on.
struct TActionStates {
    bool DataAnalysisFound = false;
};

// Creates every command of the main window once, with its caption and keys, and the menus that show
// them. Command groups give the commands their handlers; a command without a handler stays disabled.
// A handler that throws ends in the error box and the program goes on.
class TActionRegistry : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<void()>;
    using TErrorHandler = std::function<void(const std::exception&)>;

    // The commands' keys work anywhere in `window`.
    TActionRegistry(QWidget& window, TErrorHandler onError);

    QAction* Action(TActionId id) const { return FActions[static_cast<size_t>(id)]; }
    void SetHandler(TActionId id, THandler handler);
    bool HasHandler(TActionId id) const { return static_cast<bool>(FHandlers[static_cast<size_t>(id)]); }
    // Runs a command as its menu item would, if it is enabled.
    void Execute(TActionId id);
    // Whether `key` is a key of an enabled editing command, which gets it also while a cell editor has
    // the focus (EditingCommands).
    bool IsEditingCommandKey(const QKeySequence& key) const;

    // The one place that decides which commands are enabled.
    void UpdateEnabled(const TActionStates& states);

    void BuildMainMenu(QMenuBar& bar);
    QMenu* BuildGridContextMenu(QWidget* parent);
    QMenu* BuildTabContextMenu(QWidget* parent);
    // The main menu's Library menu (its recent-library items are refreshed when it opens) and the grid
    // context menu's "Copy to library" submenu (filled each time the menu opens); null until built.
    QMenu* LibraryMenu() const { return FLibraryMenu; }
    QMenu* CopyToLibraryMenu() const { return FCopyToLibraryMenu; }

private:
    void Fill(QMenu& menu, std::span<const TMenuEntry> entries);
    void Run(TActionId id);

    std::array<QAction*, kActionCount> FActions{};
    std::array<THandler, kActionCount> FHandlers{};
    TActionStates FStates;
    TErrorHandler FOnError;
    QMenu* FLibraryMenu = nullptr;
    QMenu* FCopyToLibraryMenu = nullptr;
};

} // namespace pw::app
