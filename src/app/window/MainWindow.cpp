/*
 * Implements the editor's main window. The constructor wires the tab strip, status panels, action
 * registry, disk watch, process runner and data-analysis link, then reads the settings and
 * registers the window's own commands. After the first show, a single-shot timer runs the start-up
 * step: it looks for the data-analysis program and tries to open the example library. Tabs come
 * and go through OpenLibraryTab, AddLibraryTab, FreeTab and CloseActiveLibrary, and the status bar
 * is refreshed from the active frame after each change. FProcessingDepth counts the places where
 * pending messages run during long work; disk checks and closing wait while it is above zero.
 */
#include "app/window/MainWindow.h"

#include "app/actions/ActionRegistry.h"
#include "app/commands/CommandGroups.h"
#include "app/library/CompoundSet.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DataAnalysisLink.h"
#include "app/services/Keyboard.h"
#include "app/services/ProcessRunner.h"
#include "app/services/ProgramInfo.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "app/services/SettingsStore.h"
#include "app/services/UrlOpener.h"
#include "app/spectra/SpectraWindow.h"
#include "app/window/AllLibraries.h"
#include "app/window/DiskWatch.h"
#include "app/window/LibraryTabs.h"
#include "app/window/RecentLibraries.h"
#include "app/window/StatusPanels.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"
#include "platform/PathText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>

namespace pw::app {

namespace {

// Milliseconds between the first showEvent and TimerStartupTimer.
constexpr int kStartupDelayMs = 200;

// Status bar texts follow the frame; a scope refreshes them on every way out.
class TStatusRefresh {
public:
    explicit TStatusRefresh(TfmMain& window) : FWindow(window) {}
    // Refreshes on destruction, so an early return or a throw from OpenLibraryTab (for example a
    // frame constructor that fails) still leaves the panels matching the active tab.
    ~TStatusRefresh() { FWindow.UpdateStatusBar(); }

private:
    TfmMain& FWindow;
};

} // namespace

// Order matters: FTabs exists before BuildMenus hands it the tab menu. ReadSettings restores the
// placement after the 1000x700 default size, so a stored placement is applied last.
TfmMain::TfmMain(const TEditorServices& services, QWidget* parent)
    : QMainWindow(parent), FPrompts(services.Prompts), FSettings(services.Settings),
      FKeyboard(services.Keyboard), FProgramFolder(services.ProgramFolder), FUrlOpener(services.UrlOpener) {
    // With no opener given, the window owns a desktop opener, and FUrlOpener points into
    // FDesktopUrlOpener; both live as long as the window.
    if (!FUrlOpener) {
        FDesktopUrlOpener = std::make_unique<TDesktopUrlOpener>();
        FUrlOpener = FDesktopUrlOpener.get();
    }
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(kProgramName);
    resize(1000, 700);
    FTabs = new TLibraryTabs(this);
    setCentralWidget(FTabs);
    FStatus = std::make_unique<TStatusPanels>(*statusBar());
    FActions = new TActionRegistry(*this, [this](const std::exception& error) { ShowError(error); });
    FDiskWatch = new TDiskWatch([this] { return MayCheckDiskNow(); }, [this] { CheckModifiedOnDisk(); },
                                [this](const std::exception& error) { ShowError(error); }, this);
    FRunner = std::make_unique<TQtProcessRunner>([this](bool busy) { SetBusy(busy); });
    FLink = std::make_unique<TDataAnalysisLink>(FDataAnalysis, FProgramFolder, *FRunner, FKeyboard,
                                                [this](int ms) { Pause(ms); });
    BuildMenus();
    ReadSettings();

    // Set again once the settings are read, so the caption gains the version text after the
    // program name.
    setWindowTitle(kProgramName + QStringLiteral(" - ") + VersionText());
    FUserName = CurrentUserIdentity();
    // Without a parent: the spectra window is a window of its own beside the main window.
    FSpectra = std::make_unique<TfmSpectra>(FSettings);
    RegisterWindowCommands();
    // Command groups are made last, after every member returned by the TEditorShell accessors has
    // been set.
    FCommands = std::make_unique<TCommandGroups>(*this);

    FTimerStartup.setSingleShot(true);
    FTimerStartup.setInterval(kStartupDelayMs);
    connect(&FTimerStartup, &QTimer::timeout, this, &TfmMain::TimerStartupTimer);
    connect(FTabs, &QTabWidget::currentChanged, this, &TfmMain::PageControlChange);
    // The active grid repaints whenever the application's active state changes, for example when
    // the user switches back from another program.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TfmMain::RepaintActiveGrid);
}

TfmMain::~TfmMain() {
    // Frames call back into the window while they are destroyed: destroy them while it is whole.
    while (FTabs->count() > 0)
        FTabs->FreePage(FTabs->count() - 1);
    // Reset explicitly, so the command groups go before any other member is destroyed.
    FCommands.reset();
}

QString TfmMain::VersionText() {
    return kVersionText;
}

void TfmMain::BuildMenus() {
    FActions->BuildMainMenu(*menuBar());
    FGridMenu = FActions->BuildGridContextMenu(this);
    FTabMenu = FActions->BuildTabContextMenu(this);
    FTabs->SetContextMenu(FTabMenu);
    // Each time the Library menu opens, Library1Click refreshes the recent-library items from
    // FRecentLibraries.
    connect(FActions->LibraryMenu(), &QMenu::aboutToShow, this, &TfmMain::Library1Click);
}

void TfmMain::RegisterWindowCommands() {
    // Index i of this array matches FRecentLibraries[i]; it holds kRecentLibraryCount entries.
    const TActionId recent[] = {TActionId::MRU1, TActionId::MRU2, TActionId::MRU3, TActionId::MRU4};
    for (int i = 0; i < kRecentLibraryCount; ++i) {
        FActions->SetHandler(recent[i], [this, i] { MRClick(i); });
        // Stays hidden until Library1Click finds a stored path for the item whose folder exists.
        FActions->Action(recent[i])->setVisible(false);
    }
    FActions->SetHandler(TActionId::ShowSpectra, [this] {
        // Does nothing while no library tab is open.
        if (PageCount() > 0) FSpectra->ShowAndFocus();
    });
}

void TfmMain::ReadSettings() {
    FSettings.RestorePlacement(SettingKeys::kMainWindowSection, *this);
    // Paths go through PathFromQt here and PathToQt in StoreSettings, so the stored form
    // round-trips.
    FLibraryPath = PathFromQt(FSettings.Text(SettingKeys::LibraryPath()));
    FRecentLibraries = FSettings.Lines(SettingKeys::RecentLibraries());
    FInternetLookupUrls = FSettings.Lines(SettingKeys::InternetLookupUrls());
    FJcampImportFolder = FSettings.Text(SettingKeys::JcampImportFolder());
    FMspImportFolder = FSettings.Text(SettingKeys::MspImportFolder());
}

void TfmMain::StoreSettings() {
    FSettings.SavePlacement(SettingKeys::kMainWindowSection, *this);
    FSettings.SetValue(SettingKeys::LibraryPath(), PathToQt(FLibraryPath));
    FSettings.SetValue(SettingKeys::RecentLibraries(), FRecentLibraries);
    FSettings.SetValue(SettingKeys::InternetLookupUrls(), FInternetLookupUrls);
    FSettings.SetValue(SettingKeys::JcampImportFolder(), FJcampImportFolder);
    FSettings.SetValue(SettingKeys::MspImportFolder(), FMspImportFolder);
    // A failed sync only shows an error box; the close that called this still goes on.
    if (!FSettings.Sync())
        FPrompts.ErrorBox(QStringLiteral("Cannot write the settings file ") + FSettings.FilePath());
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FStarted limits the start-up timer to the first show; later shows, such as restoring from
    // minimized, do not restart it.
    if (!FStarted) {
        FStarted = true;
        FTimerStartup.start();
    }
}

void TfmMain::TimerStartupTimer() {
    FTimerStartup.stop();
    // Actions are enabled or disabled by whether the data-analysis executable was found.
    FDataAnalysis = FindDataAnalysis(PathFromQt(FSettings.Folder()));
    FActions->UpdateEnabled({FDataAnalysis.MsdaExeExists});
    // The example library is looked for in an Example folder two FolderPart steps above the
    // program folder.
    const std::string example =
        FolderPart(FolderPart(FProgramFolder)) + kPathDelimiter + "Example" + kPathDelimiter + "_TEST_IN_.L";
    // A failing example only shows its error. A path that is no library folder opens nothing and
    // shows nothing. Either way, focus then goes to whatever tab is active.
    try {
        OpenLibraryTab(example);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    if (TfrLibrary* frame = GetActiveFrame()) frame->Grid().setFocus();
}

void TfmMain::ShowError(const std::exception& error) {
    FPrompts.ErrorBox(QString::fromUtf8(error.what()));
}

void TfmMain::BringToFront() {
    // Clears only the minimized flag, keeping a maximized or full-screen state, and adds the
    // active flag.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// ---- Tabs

TfrLibrary* TfmMain::GetActiveFrame() {
    // Every call rewrites the cached FActiveLibFrame from the current tab; the result is null when
    // no tab is open.
    FActiveLibFrame = FTabs->FrameOfPage(FTabs->currentIndex());
    return FActiveLibFrame;
}

TfrLibrary* TfmMain::FrameOfPage(int index) const {
    return FTabs->FrameOfPage(index);
}

int TfmMain::PageCount() const {
    return FTabs->count();
}

int TfmMain::ActivePageIndex() const {
    return FTabs->currentIndex();
}

void TfmMain::SetActivePage(int index) {
    FTabs->setCurrentIndex(index);
}

QString TfmMain::PageCaption(int index) const {
    return FTabs->tabText(index);
}

void TfmMain::SetPageCaption(int index, const QString& caption) {
    FTabs->setTabText(index, caption);
}

// Returns null, opening nothing, when the path is not a library folder after the recovery attempt.
// A frame constructor that throws leaves no empty page behind, and its exception goes on to the
// caller.
TfrLibrary* TfmMain::OpenLibraryTab(const std::string& path) {
    TStatusRefresh refresh(*this);
    // A save that stopped while the old folder was moved aside leaves no folder under the name.
    if (HasLibraryExtension(path) && !DirectoryExists(path))
        TLib::RecoverInterruptedSave(path, [this](int ms) { Pause(ms); });
    if (!IsLibraryFolder(path)) return nullptr;
    QWidget* page = FTabs->InsertPage(-1, PathToQt(NameWithoutExtension(path)));
    std::unique_ptr<TfrLibrary> frame;
    try {
        frame = std::make_unique<TfrLibrary>(*this, path);
    } catch (...) {
        // The page is found again by its widget rather than by the index it was inserted at.
        FTabs->FreePage(FTabs->indexOf(page));
        throw;
    }
    return ShowFrame(*page, std::move(frame));
}

// Takes a frame built elsewhere; an index of -1 appends the page at the end.
TfrLibrary* TfmMain::AddLibraryTab(std::unique_ptr<TfrLibrary> frame, const QString& caption, int index) {
    TStatusRefresh refresh(*this);
    return ShowFrame(*FTabs->InsertPage(index, caption), std::move(frame));
}

TfrLibrary* TfmMain::ShowFrame(QWidget& page, std::unique_ptr<TfrLibrary> frame) {
    TLibraryTabs::PlaceFrame(page, *frame);
    // The page now parents the frame, so ownership leaves the unique_ptr; the raw pointer stays
    // only as the cached active frame.
    FActiveLibFrame = frame.release();
    FActiveLibFrame->SetContextMenu(FGridMenu);
    // May fire currentChanged, which runs PageControlChange.
    FTabs->setCurrentWidget(&page);
    FActiveLibFrame->Grid().setFocus();
    return FActiveLibFrame;
}

// Paths match without regard to letter case. With SkipActive the current tab is left out, so an
// active library is not found to clash with itself. The user is told on a match.
bool TfmMain::IsLibraryOpen(const std::string& path, bool SkipActive) {
    for (int i = 0; i < FTabs->count(); ++i) {
        if (SkipActive && i == FTabs->currentIndex()) continue;
        const TfrLibrary* frame = FTabs->FrameOfPage(i);
        if (frame && SameTextIgnoringCase(frame->GetPath(), path)) {
            FPrompts.Message(QStringLiteral("The selected library is already opened."));
            return true;
        }
    }
    return false;
}

void TfmMain::FreeTab(int index) {
    // The cached pointer is cleared before the page destroys the frame, so it never points at a
    // freed frame.
    if (FTabs->FrameOfPage(index) == FActiveLibFrame) FActiveLibFrame = nullptr;
    FTabs->FreePage(index);
}

void TfmMain::PageControlChange() {
    // On any tab switch, every frame, not only the newly active one, forgets its mouse-down cell.
    for (TfrLibrary* frame : FTabs->Frames())
        frame->MouseDownCell = TGridCoord{};
    UpdateStatusBar();
}

// ---- Recent libraries

void TfmMain::AddRecentLibrary(const std::string& path) {
    // The path moves to the top of the stored list, following the rules of the free function of
    // the same name.
    FRecentLibraries = pw::app::AddRecentLibrary(FRecentLibraries, PathToQt(path));
}

void TfmMain::Library1Click() {
    const TActionId recent[] = {TActionId::MRU1, TActionId::MRU2, TActionId::MRU3, TActionId::MRU4};
    for (int i = 0; i < kRecentLibraryCount; ++i) {
        QAction* item = FActions->Action(recent[i]);
        item->setVisible(false);
        // Items beyond the stored list stay hidden and keep their old text and data.
        if (i >= FRecentLibraries.size()) continue;
        const QString path = FRecentLibraries[i];
        // A path is shown as it is: "&" is not a hot-key marker here.
        item->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(path);
        // An item whose folder no longer exists has its text and data set but stays hidden.
        item->setVisible(DirectoryExists(PathFromQt(path)));
    }
}

void TfmMain::MRClick(int item) {
    const TActionId recent[] = {TActionId::MRU1, TActionId::MRU2, TActionId::MRU3, TActionId::MRU4};
    // The item's data comes from Library1Click; an empty path does nothing.
    const std::string path = PathFromQt(FActions->Action(recent[item])->data().toString());
    if (path.empty()) return;
    // The path moves to the top even when its library is already open; in that case IsLibraryOpen
    // tells the user and nothing opens.
    AddRecentLibrary(path);
    if (!IsLibraryOpen(path, false)) OpenLibraryTab(path);
}

// ---- Status bar and progress

void TfmMain::UpdateStatusBar() {
    TfrLibrary* frame = GetActiveFrame();
    if (!frame) {
        FStatus->Clear();
        return;
    }
    // Panel order matches TStatusPanels: 0 saved state, 1 processing, 2 spectra count, 3 lock
    // holder, 4 path.
    const TLib& lib = frame->Lib();
    FStatus->SetText(0, frame->Modified() ? QStringLiteral("Modified") : QStringLiteral("Saved"));
    FStatus->SetText(1, QStringLiteral("Process") + (frame->ProcessRequired()
                                                         ? QStringLiteral(" required")
                                                         : QStringLiteral(" not required")));
    FStatus->SetText(2, QStringLiteral("%1 spectra").arg(lib.Count()));
    const std::string holder = lib.LockedBy();
    FStatus->SetText(3, QStringLiteral("Locked by: ") +
                            (holder.empty() ? QStringLiteral("[Not locked]") : QString::fromUtf8(holder)));
    FStatus->SetText(4, PathToQt(lib.LibraryPath));
}

void TfmMain::Progress(int64_t Position, int64_t Limit, bool done) {
    // Most reports give no text and leave the display untouched; TProgressCounter decides which
    // are shown.
    const std::optional<QString> text = FProgress.Report(Position, Limit, done);
    if (!text) return;
    FStatus->SetText(2, *text);
    // Paints the bar at once, because the work runs on this thread and holds back the normal
    // paint.
    FStatus->RepaintNow();
    // Long work runs on this thread: let the window paint, but take no commands meanwhile.
    ProcessPendingMessages();
}

// The callbacks capture this, so the host must not be used after the window is gone.
TLibHost TfmMain::LibHost() {
    TLibHost host;
    host.Progress = [this](int64_t position, int64_t limit, bool done) { Progress(position, limit, done); };
    host.Pause = [this](int ms) { Pause(ms); };
    host.UserName = FUserName;
    return host;
}

void TfmMain::ProcessPendingMessages() {
    // Raising the depth around processEvents makes the disk watch and closeEvent treat the window
    // as busy while nested messages run.
    ++FProcessingDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --FProcessingDepth;
}

void TfmMain::SetBusy(bool busy) {
    // An outside program runs: the window paints but takes no commands until it ends.
    setEnabled(!busy);
    // Calls with true and false must pair, or the depth stays off and disk checks and closing stay
    // blocked.
    FProcessingDepth += busy ? 1 : -1;
}

// A nested loop that waits while painting goes on; user input is held back, so the user can start
// no command during the pause.
void TfmMain::Pause(int milliseconds) {
    ++FProcessingDepth;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --FProcessingDepth;
}

// ---- Operations on every open library

void TfmMain::GridBroadcastColumns(TfrLibrary& source) {
    BroadcastColumns(source, FTabs->Frames());
}

void TfmMain::SortByField(TDataField field, bool desc) {
    // Does nothing with no tab open; otherwise every frame sorts, not only the active one.
    if (!GetActiveFrame()) return;
    for (TfrLibrary* frame : FTabs->Frames())
        frame->SortByField(field, desc);
}

void TfmMain::MatchCompound(const TCompound* compound, bool useCondense) {
    // A null compound returns before any frame or the spectra window is touched.
    if (!GetActiveFrame() || !compound) return;
    for (TfrLibrary* frame : FTabs->Frames())
        frame->Match(compound, useCondense);
    FSpectra->SetCompound1(*compound, useCondense);
}

void TfmMain::SetCompound2(const TCompound& compound, bool useCondense) {
    FSpectra->SetCompound2(compound, useCondense);
}

void TfmMain::ExecuteAction(TActionId id) {
    FActions->Execute(id);
}

bool TfmMain::IsEditingCommandKey(const QKeySequence& key) const {
    return FActions->IsEditingCommandKey(key);
}

void TfmMain::ForgetCompounds(const TCompoundSet& doomed) {
    // The spectra window drops the compounds in the set first, then every frame does.
    FSpectra->ForgetCompounds(doomed);
    for (TfrLibrary* frame : FTabs->Frames())
        frame->ForgetCompounds(doomed);
}

void TfmMain::SetDiskWatchEnabled(bool enabled) {
    FDiskWatch->SetEnabled(enabled);
}

bool TfmMain::ShiftKeyDown() const {
    return FKeyboard.ShiftDown();
}

bool TfmMain::ControlKeyDown() const {
    return FKeyboard.ControlDown();
}

void TfmMain::RepaintActiveGrid() {
    if (TfrLibrary* frame = GetActiveFrame()) frame->Repaint();
}

// ---- Watch for libraries changed on disk

bool TfmMain::MayCheckDiskNow() const {
    // Disk checks wait while long work lets messages run or while a modal dialog is open.
    return FProcessingDepth == 0 && !QApplication::activeModalWidget();
}

void TfmMain::CheckModifiedOnDisk() {
    for (int i = 0; i < FTabs->count(); ++i) {
        // QPointer turns null if the frame is destroyed while pending messages run, for example
        // when its tab is closed; such a frame is skipped.
        QPointer<TfrLibrary> frame = FTabs->FrameOfPage(i);
        if (!frame || !frame->Lib().ModifiedOnDiskCheck()) continue;
        // The changed library's tab is brought forward and allowed to paint before the question.
        SetActivePage(i);
        ProcessPendingMessages();
        if (!frame) continue;
        const bool reload =
            GetActiveFrame() == frame &&
            FPrompts.ConfirmYesNo(PathToQt(frame->GetPath()) +
                                  QStringLiteral(" was modified on disk by another process. Reload?"));
        if (reload)
            FActions->Execute(TActionId::Reload);
        else if (frame)
            frame->Lib().ModifiedOnDiskCheckReset();
    }
}

// ---- Closing

bool TfmMain::CloseActiveLibrary() {
    // Returns true when the tab is gone or no tab was open, and false on Cancel. A Yes whose save
    // does not succeed asks again.
    QPointer<TfrLibrary> frame = GetActiveFrame();
    if (!frame) return true;
    if (!frame->Modified()) {
        FreeTab(FTabs->currentIndex());
        return true;
    }
    for (;;) {
        const TPromptAnswer answer =
            FPrompts.Ask(TPromptKind::Confirmation, QStringLiteral("Save library?"),
                         TPromptButton::Yes | TPromptButton::No | TPromptButton::Cancel);
        if (answer == TPromptAnswer::No) {
            // The page is found from the frame's parent widget rather than from the current index.
            FreeTab(FTabs->indexOf(frame->parentWidget()));
            return true;
        }
        // Any answer other than Yes or No, such as Cancel, gives up the close.
        if (answer != TPromptAnswer::Yes) return false;
        if (FFileOps && FFileOps->SaveActiveLibraryAs(false)) {
            // The save may already have closed the tab (a library that had to be processed).
            if (frame) FreeTab(FTabs->indexOf(frame->parentWidget()));
            return true;
        }
    }
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // A close that arrives while long work lets messages run waits until the work is done.
    if (FProcessingDepth > 0) {
        event->ignore();
        return;
    }
    // The spectra window closes first, even if a later Cancel keeps the main window open.
    FSpectra->close();
    // Walks from the last tab down. Only modified libraries are asked about; unmodified tabs stay
    // until the destructor frees them.
    for (int i = FTabs->count() - 1; i >= 0; --i) {
        const TfrLibrary* frame = FTabs->FrameOfPage(i);
        if (!frame || !frame->Modified()) continue;
        SetActivePage(i);
        if (!CloseActiveLibrary()) {
            event->ignore();
            return;
        }
    }
    // Settings are stored only once every modified library has been saved or discarded.
    StoreSettings();
    event->accept();
}

} // namespace pw::app
