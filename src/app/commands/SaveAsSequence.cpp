// The Save As sequence of the file commands: the folder dialog with the checks made before a library
// is written over, the save itself, and the processing of a library that needs it.

#include "app/commands/CommandScopes.h"
#include "app/commands/FileCommands.h"
#include "app/library/LibraryFrame.h"
#include "app/services/DataAnalysisLink.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "model/Lib.h"
#include "platform/FileShare.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <QPointer>

#include <filesystem>

namespace pw::app {

namespace {

const QString kNotALibrary = QStringLiteral("Select a valid Agilent MSD ChemStation spectra library");
const QString kCannotOverwrite = QStringLiteral("Can not overwrite library. Locked by ");

bool Exists(const std::string& folder, const char* name) {
    return FileExists(FindFileNoCase(folder, name));
}

// A library whose files vanished from under it was changed by another process as much as one whose
// files were rewritten.
bool ChangedOnDisk(const TLib& lib) {
    try {
        return lib.ModifiedOnDisk();
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

TfrLibrary* TFileCommands::CheckModifiedOnDiskKeeping(TfrLibrary* frame) {
    const int page = PageOf(frame);
    QPointer<TfrLibrary> kept = frame;
    FShell.CheckModifiedOnDisk();
    // The watch may have shown another tab, or read this library again into a new tab at its place.
    const int now = kept ? PageOf(kept) : page;
    if (now >= 0 && now < FShell.PageCount()) FShell.SetActivePage(now);
    return FShell.GetActiveFrame();
}

bool TFileCommands::MayOverwriteLibrary(TfrLibrary& frame, const std::string& path) {
    const QString question =
        ChangedOnDisk(frame.Lib())
            ? QStringLiteral("Library on disk was modified by another process. Overwrite?")
            : QStringLiteral("Are you sure? Overwrite existing library?");
    if (!FPrompts.ConfirmYesNo(question)) return false;
    if (!TLib::LockedByMeOrNone(path, FShell.UserName())) {
        FPrompts.ErrorBox(kCannotOverwrite + QString::fromStdString(TLib::LockedBy(path)));
        return false;
    }
    return true;
}

bool TFileCommands::CondenseFreeToOverwrite(const std::string& path) {
    const std::string condense = FindFileNoCase(path, "CONDENSE");
    if (!FileExists(condense)) return true;
    if (SetFileNormal(condense) && CanOpenExclusively(condense)) return true;
    FPrompts.ErrorBox(kCannotOverwrite + QStringLiteral("another application"));
    SetFileReadOnly(condense);
    return false;
}

bool TFileCommands::MayWriteTo(TfrLibrary& frame, const std::string& path) {
    if (!HasLibraryExtension(path)) {
        FPrompts.Message(kNotALibrary);
        return false;
    }
    if (FShell.IsLibraryOpen(path, true)) return false;
    if (Exists(path, "ROOT") && !MayOverwriteLibrary(frame, path)) return false;
    return CondenseFreeToOverwrite(path);
}

void TFileCommands::LetGoOfFolder(const std::string& readFrom, const std::string& savedTo) {
    // The library now lives in the folder it was saved to; the lock this user held on the folder it was
    // read from would only keep others out of a library nobody has open any more.
    std::error_code error;
    if (!HasFolderPart(readFrom) || std::filesystem::equivalent(readFrom, savedTo, error)) return;
    const std::string holder = TLib::LockedBy(readFrom);
    if (!holder.empty() && TLib::LockedByMeOrNone(readFrom, FShell.UserName())) TLib::ClearLock(readFrom);
}

bool TFileCommands::SaveActiveLibraryAs(bool AskReload) {
    TStatusRefresh refresh(FShell);
    bool result = false;
    // Runs from the window's closing sequence too: a failure ends here, in the error box.
    try {
        TfrLibrary* frame = CheckModifiedOnDiskKeeping(FShell.GetActiveFrame());
        if (!frame) return false;
        std::string path = frame->GetPath();
        if (!HasFolderPart(path))
            path = WithTrailingDelimiter(FShell.LibraryPath()) + ChangeExtension(path, ".L");
        TLibraryFolderRequest request{QStringLiteral("Save Library"), PathToQt(FolderPart(path)),
                                      PathToQt(LastComponent(path))};
        for (;;) {
            const std::optional<QString> chosen = FPrompts.ChooseLibraryFolder(request);
            if (!chosen) return false;
            // Shown again, the dialog keeps the folder and name the user left in it.
            request.Directory.clear();
            request.LibraryFolderName.reset();
            frame = CheckModifiedOnDiskKeeping(frame);
            if (!frame) return false;
            path = PathFromQt(*chosen);
            if (MayWriteTo(*frame, path)) break;
        }
        const std::string readFrom = frame->GetPath();
        {
            TBusyCursor busy;
            // The frame refuses when somebody else took the folder's lock meanwhile (it said so):
            // nothing was written, and the library keeps its tab, name and changes.
            if (!SaveActiveLibraryTo(path)) return false;
        }
        LetGoOfFolder(readFrom, path);
        FShell.AddRecentLibrary(path);
        FShell.SetPageCaption(PageOf(frame), PathToQt(NameWithoutExtension(path)));
        FShell.SetLibraryPath(FolderPart(path));
        result = true;
        if (FShell.DataAnalysisLink().ShiftKeyDown() || frame->ProcessRequired())
            ProcessSavedLibrary(*frame, path, AskReload);
    } catch (const std::exception& error) {
        FPrompts.ErrorBox(QString::fromUtf8(error.what()));
    }
    return result;
}

void TFileCommands::ProcessSavedLibrary(TfrLibrary& frame, const std::string& path, bool askReload) {
    FShell.FreeTab(PageOf(&frame));
    // Without the sorter the library simply stays as it was saved.
    FShell.DataAnalysisLink().RunLibrarySorter(path);
    if (askReload && AskReload(path)) FShell.OpenLibraryTab(path);
}

bool TFileCommands::SaveActiveLibraryTo(const std::string& Path) {
    TStatusRefresh refresh(FShell);
    TfrLibrary* frame = FShell.GetActiveFrame();
    return frame && HasLibraryExtension(Path) && frame->SaveAs(Path);
}

bool TFileCommands::AskReload(const std::string& Path) {
    return FPrompts.ConfirmYesNo(QStringLiteral("Reload library?\n") + PathToQt(Path));
}

} // namespace pw::app
