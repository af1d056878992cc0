#pragma once

#include "app/library/FrameHost.h"
#include "app/window/EditorShell.h"
#include "app/window/ProgressCounter.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class QMenu;

namespace pw::app {

class TActionRegistry;
class TCommandGroups;
class TDataAnalysisLink;
class TQtProcessRunner;
class TDiskWatch;
class TLibraryTabs;
class TStatusPanels;
class TUrlOpener;
class TfmSpectra;

// What the main window is given by the program (or by a test) instead of finding it itself.
struct TEditorServices {
    TPrompts& Prompts;
    TSettingsStore& Settings;
    const TKeyboard& Keyboard;
    // The folder that holds the program file: the example library is looked for two levels above it.
    std::string ProgramFolder;
    // Opens web addresses; the desktop's browser when none is given.
    TUrlOpener* UrlOpener = nullptr;
};

// The editor's main window: one tab per open library, the menus and commands, the status bar, the
// start-up step, the watch for libraries changed on disk and the closing sequence. Commands live in
// their groups and reach the window only through TEditorShell; frames through TFrameHost.
class TfmMain : public QMainWindow, public TFrameHost, public TEditorShell {
    Q_OBJECT
public:
    explicit TfmMain(const TEditorServices& services, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The version shown in the caption: a letter, a point and two two-digit numbers.
    static QString VersionText();

    // Raises the window on a later start of the program.
    void BringToFront();
    // The start-up step, normally run once by the timer 200 ms after the window shows.
    void TimerStartupTimer();
    // Shows a failure in the error box; the program goes on.
    void ShowError(const std::exception& error);
    // The progress display of long library operations.
    void Progress(int64_t Position, int64_t Limit, bool done);
    TStatusPanels& StatusPanels() { return *FStatus; }
    TDiskWatch& DiskWatch() { return *FDiskWatch; }
    TLibraryTabs& Tabs() { return *FTabs; }
    QMenu* GridContextMenu() const override { return FGridMenu; }
    TfmSpectra& Spectra() { return *FSpectra; }
    QMenu* TabContextMenu() const { return FTabMenu; }
    QStringList RecentLibraries() const { return FRecentLibraries; }
    // The Library menu is about to open: its recent-library items show the existing folders.
    void Library1Click();

    // TFrameHost
    void UpdateStatusBar() override;
    void GridBroadcastColumns(TfrLibrary& source) override;
    void SortByField(TDataField field, bool desc) override;
    void MatchCompound(const TCompound* compound, bool useCondense) override;
    void SetCompound2(const TCompound& compound, bool useCondense) override;
    void ExecuteAction(TActionId id) override;
    bool IsEditingCommandKey(const QKeySequence& key) const override;
    void ForgetCompounds(const TCompoundSet& doomed) override;
    const std::string& UserName() const override { return FUserName; }
    void SetDiskWatchEnabled(bool enabled) override;
    TLibHost LibHost() override;
    TPrompts& Prompts() override { return FPrompts; }
    bool ShiftKeyDown() const override;
    bool ControlKeyDown() const override;

    // TEditorShell
    TfrLibrary* GetActiveFrame() override;
    TfrLibrary* FrameOfPage(int index) const override;
    int PageCount() const override;
    int ActivePageIndex() const override;
    void SetActivePage(int index) override;
    QString PageCaption(int index) const override;
    void SetPageCaption(int index, const QString& caption) override;
    TfrLibrary* OpenLibraryTab(const std::string& path) override;
    TfrLibrary* AddLibraryTab(std::unique_ptr<TfrLibrary> frame, const QString& caption,
                              int index = -1) override;
    bool IsLibraryOpen(const std::string& path, bool SkipActive) override;
    void FreeTab(int index) override;
    bool CloseActiveLibrary() override;
    void AddRecentLibrary(const std::string& path) override;
    void CheckModifiedOnDisk() override;
    QWidget& Window() override { return *this; }
    TActionRegistry& Actions() override { return *FActions; }
    TSettingsStore& Settings() override { return FSettings; }
    const TKeyboard& Keyboard() const override { return FKeyboard; }
    std::string LibraryPath() const override { return FLibraryPath; }
    void SetLibraryPath(const std::string& path) override { FLibraryPath = path; }
    QStringList InternetLookupUrls() const override { return FInternetLookupUrls; }
    void SetInternetLookupUrls(const QStringList& urls) override { FInternetLookupUrls = urls; }
    QString JcampImportFolder() const override { return FJcampImportFolder; }
    QString MspImportFolder() const override { return FMspImportFolder; }
    int NextNewLibraryNumber() override { return ++FNewLibCount; }
    const TDataAnalysisSetup& DataAnalysis() const override { return FDataAnalysis; }
    std::string ProgramFolder() const override { return FProgramFolder; }
    void ProcessPendingMessages() override;
    void Pause(int milliseconds) override;
    TDataAnalysisLink& DataAnalysisLink() override { return *FLink; }
    TFrameHost& FrameHost() override { return *this; }
    TUrlOpener& UrlOpener() override { return *FUrlOpener; }
    TLibraryFileOps* FileOps() override { return FFileOps; }
    void SetFileOps(TLibraryFileOps* ops) override { FFileOps = ops; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    // Puts a frame on its new page, makes it the active tab and gives its grid the focus.
    TfrLibrary* ShowFrame(QWidget& page, std::unique_ptr<TfrLibrary> frame);
    void RegisterWindowCommands();
    void ReadSettings();
    void StoreSettings();
    void PageControlChange();
    void MRClick(int item);
    bool MayCheckDiskNow() const;
    void RepaintActiveGrid();
    void SetBusy(bool busy);

    TPrompts& FPrompts;
    TSettingsStore& FSettings;
    const TKeyboard& FKeyboard;
    std::string FProgramFolder;
    std::string FUserName;
    TDataAnalysisSetup FDataAnalysis;
    std::string FLibraryPath;
    QStringList FRecentLibraries;
    QStringList FInternetLookupUrls;
    QString FJcampImportFolder;
    QString FMspImportFolder;
    int FNewLibCount = 0;
    TfrLibrary* FActiveLibFrame = nullptr;
    TProgressCounter FProgress;
    // Depth of the places that let pending messages run during long work.
    int FProcessingDepth = 0;
    bool FStarted = false;
    TLibraryFileOps* FFileOps = nullptr;

    TLibraryTabs* FTabs = nullptr;
    std::unique_ptr<TStatusPanels> FStatus;
    TActionRegistry* FActions = nullptr;
    TDiskWatch* FDiskWatch = nullptr;
    std::unique_ptr<TfmSpectra> FSpectra;
    std::unique_ptr<TCommandGroups> FCommands;
    std::unique_ptr<TQtProcessRunner> FRunner;
    std::unique_ptr<TDataAnalysisLink> FLink;
    std::unique_ptr<TUrlOpener> FDesktopUrlOpener;
    TUrlOpener* FUrlOpener = nullptr;
    QMenu* FGridMenu = nullptr;
    QMenu* FTabMenu = nullptr;
    QTimer FTimerStartup;
};

} // namespace pw::app
