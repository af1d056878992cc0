#pragma once

#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/support/MainWindowFixture.h"
#include "app/support/QtPrint.h"

#include <QString>

#include <string>
#include <vector>

namespace pw::app::test {

// The main window with the file commands, and what their tests look at.
class FileCommandsFixture : public MainWindowFixture {
protected:
    // Runs a command as its menu item does.
    void Run(TActionId id) { Window->Actions().Execute(id); }
    // The library folder dialog will answer with this folder; nothing cancels it.
    void Choose(const std::string& folder) {
        Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(folder));
    }
    void Cancel() { Prompts.ChooseLibraryFolderAnswer(std::nullopt); }
    std::vector<QString> Captions() const;
    std::vector<std::string> Paths() const;
    // Another process rewrites the library's CONDENSE file (same bytes, a new time).
    static void RewriteCondense(const std::string& library);
    // The number of entries of the library folder as read from disk now.
    static int EntriesOnDisk(const std::string& library);
    // The program folder's stand-in library sorter, logging to SorterLog.
    void PlaceSorter();
    std::string SorterLog() const;
    static QString Q(const std::string& text) { return QString::fromStdString(text); }
};

} // namespace pw::app::test
