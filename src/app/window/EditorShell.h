#pragma once

#include "app/actions/ActionId.h"
#include "bridge/DataAnalysisSetup.h"
#include "model/Compound.h"
#include "model/DataField.h"
#include "model/Lib.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QMenu;
class QWidget;

namespace pw::app {

class TActionRegistry;
class TDataAnalysisLink;
class TFrameHost;
class TfrLibrary;
class TKeyboard;
class TPrompts;
class TSettingsStore;
class TUrlOpener;

// The library file commands that other commands and the window's own closing sequence rely on; the
// file command group provides them.
class TLibraryFileOps {
public:
    virtual ~TLibraryFileOps() = default;
    // The Save As sequence on the active library; true when the library was written.
    virtual bool SaveActiveLibraryAs(bool AskReload) = 0;
    // Copies the compounds of the selected rows of `source` to the end of `target`.
    virtual void CopySelectedCompounds(TfrLibrary& source, TfrLibrary& target) = 0;
    // "Reload library?" about the library at Path: true for Yes.
    virtual bool AskReload(const std::string& Path) = 0;
};

// What the command groups get of the main window: its tabs, its services and the operations that act
// on all open libraries; never the window itself.
class TEditorShell {
public:
    virtual ~TEditorShell() = default;

    // Tabs. Every operation ignores a tab that holds no library frame.
    virtual TfrLibrary* GetActiveFrame() = 0;
    virtual TfrLibrary* FrameOfPage(int index) const = 0;
    virtual int PageCount() const = 0;
    virtual int ActivePageIndex() const = 0;
    virtual void SetActivePage(int index) = 0;
    virtual QString PageCaption(int index) const = 0;
    virtual void SetPageCaption(int index, const QString& caption) = 0;
    // Opens a library folder in a new tab when it is a library ("*.L" holding ROOT); null otherwise.
    // Throws when the library cannot be read (its tab is removed again).
    virtual TfrLibrary* OpenLibraryTab(const std::string& path) = 0;
    // Puts a frame built by a command into a new tab with the given caption, at `index` (the end when
    // negative), makes it active and gives its grid the focus.
    virtual TfrLibrary* AddLibraryTab(std::unique_ptr<TfrLibrary> frame, const QString& caption,
                                      int index = -1) = 0;
    virtual bool IsLibraryOpen(const std::string& path, bool SkipActive) = 0;
    // Destroys the tab with its frame and library.
    virtual void FreeTab(int index) = 0;
    virtual bool CloseActiveLibrary() = 0;
    virtual void AddRecentLibrary(const std::string& path) = 0;
    virtual void CheckModifiedOnDisk() = 0;
    virtual void UpdateStatusBar() = 0;

    // Operations on all open libraries.
    virtual void SortByField(TDataField field, bool desc) = 0;
    virtual void MatchCompound(const TCompound* compound, bool useCondense) = 0;

    // State and services.
    virtual QWidget& Window() = 0;
    // The grid context menu every frame uses; its "Copy to library" submenu is Actions().CopyToLibraryMenu().
    virtual QMenu* GridContextMenu() const = 0;
    virtual TActionRegistry& Actions() = 0;
    virtual TPrompts& Prompts() = 0;
    virtual TSettingsStore& Settings() = 0;
    virtual const TKeyboard& Keyboard() const = 0;
    virtual const std::string& UserName() const = 0;
    // The folder of the library last opened or saved; kept in the settings when the window closes.
    virtual std::string LibraryPath() const = 0;
    virtual void SetLibraryPath(const std::string& path) = 0;
    // The look-up templates, kept in the settings when the window closes.
    virtual QStringList InternetLookupUrls() const = 0;
    virtual void SetInternetLookupUrls(const QStringList& urls) = 0;
    // The start folders of the two import dialogs as stored; the program never changes them.
    virtual QString JcampImportFolder() const = 0;
    virtual QString MspImportFolder() const = 0;
    // Counts the libraries made by New Library and Copy to New Library; gives the new count.
    virtual int NextNewLibraryNumber() = 0;
    virtual const TDataAnalysisSetup& DataAnalysis() const = 0;
    // The folder that holds the program file.
    virtual std::string ProgramFolder() const = 0;
    virtual TLibHost LibHost() = 0;
    // What frames built by a command call back into (AddLibraryTab takes them).
    virtual TFrameHost& FrameHost() = 0;
    // Lets pending window messages run (repaints, timers) during long work; takes no user input.
    virtual void ProcessPendingMessages() = 0;
    // Waits that long while pending window messages run.
    virtual void Pause(int milliseconds) = 0;
    // The Data Analysis program and the library sorter.
    virtual TDataAnalysisLink& DataAnalysisLink() = 0;
    // Opens web pages in the user's browser.
    virtual TUrlOpener& UrlOpener() = 0;

    // The library file commands, once their group has registered them; null before.
    virtual TLibraryFileOps* FileOps() = 0;
    virtual void SetFileOps(TLibraryFileOps* ops) = 0;
};

} // namespace pw::app
