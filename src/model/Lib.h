#pragma once

#include "model/Compound.h"
#include "platform/Callbacks.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pw {

// What a library needs from whoever hosts it: progress display, non-fatal messages, the pause between
// retries of a file operation, and the identity that saves lock the library for.
struct TLibHost {
    ProgressFn Progress;
    ReportFn Report;
    PauseFn Pause;
    std::string UserName;
};

// The library in memory: an ordered list that owns its compounds, plus its identity on disk.
class TLib {
public:
    using TItems = std::vector<std::unique_ptr<TCompound>>;

    // A new, empty library that does not come from a folder.
    TLib();
    explicit TLib(TLibHost host);
    // Opens the library in folder ALibraryPath; throws and returns nothing on failure.
    TLib(bool AHeaderOnly, const std::string& ALibraryPath, TLibHost host = {});
    ~TLib();
    TLib(const TLib&) = delete;
    TLib& operator=(const TLib&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TCompound& operator[](int i) { return *FItems[static_cast<size_t>(i)]; }
    const TCompound& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
    const TItems& Items() const { return FItems; }
    TItems::const_iterator begin() const { return FItems.begin(); }
    TItems::const_iterator end() const { return FItems.end(); }

    TCompound& Add(std::unique_ptr<TCompound> compound);
    TCompound& Insert(int i, std::unique_ptr<TCompound> compound);
    void Delete(int i);
    std::unique_ptr<TCompound> Extract(int i);
    void Move(int from, int to);
    void Exchange(int a, int b);
    void Clear();
    void Reserve(int n) { FItems.reserve(static_cast<size_t>(n)); }
    // Orders the list with a strict weak ordering on compounds.
    template <class Less> void Sort(Less less) {
        std::sort(FItems.begin(), FItems.end(),
                  [&](const std::unique_ptr<TCompound>& a, const std::unique_ptr<TCompound>& b) {
                      return less(*a, *b);
                  });
    }

    // Drops the byte images of the load and all stamps: from now on only SaveAs may save the library.
    void FreeStreams();

    // Saving; each builds the new library in path + "X" and replaces path with it at the end.
    void SaveAs(const std::string& path);
    void SaveAsHeaderOnly(const std::string& path);
    void SaveAsWithoutProcessRequired(const std::string& path);
    // Completes or undoes a save of `path` that stopped while its old folder was moved aside, so that
    // `path` holds a whole library again; true when it moved a folder into place. Every save does this
    // first; a host calls it before opening a library folder that is missing.
    static bool RecoverInterruptedSave(const std::string& path, const PauseFn& pause);

    // Change detection against the load stamps and against the check stamps.
    bool ModifiedOnDisk() const;
    bool ModifiedOnDiskCheck() const;
    void ModifiedOnDiskCheckReset();

    // Cleans every entry's text fields; returns the number of entries changed.
    int CleanUpTextFields(bool bName, bool bInfo, bool bCompany, bool bReduceSpace, bool bReplaceLineBreaks,
                          bool bReplaceTabs);

    // The lock file "lock.txt" of a library folder.
    static bool LockBy(const std::string& path, const std::string& name);
    static std::string LockedBy(const std::string& path);
    static bool ClearLock(const std::string& path);
    static bool LockedByMeOrNone(const std::string& path, const std::string& me);
    // Locks `path` for `name` unless somebody else holds it; true when nobody else holds the lock afterwards
    // (a folder that does not exist yet counts as free).
    // Of two users taking a free folder at the same moment exactly one succeeds, which checking
    // LockedByMeOrNone before LockBy cannot promise.
    static bool TakeLock(const std::string& path, const std::string& name);
    bool LockBy(const std::string& name) { return LockBy(LibraryPath, name); }
    std::string LockedBy() const { return LockedBy(LibraryPath); }
    bool ClearLock() { return ClearLock(LibraryPath); }
    bool LockedByMeOrNone() const { return LockedByMeOrNone(LibraryPath, Host.UserName); }

    TLibHost Host;
    // Byte images of CONDENSE, CONDENSE.IND and FULL.D as loaded; null when absent.
    std::unique_ptr<TByteImage> msC;
    std::unique_ptr<TByteImage> msI;
    std::unique_ptr<TByteImage> msF;
    // Load stamps and check stamps of CONDENSE, CONDENSE.IND and FULL.D; 0: not set.
    TFileStamp ftC = 0, ftI = 0, ftF = 0;
    TFileStamp ftcC = 0, ftcI = 0, ftcF = 0;
    std::string LibraryPath;
    bool VarLengthFields = false;
    bool ProcessRequired = false;
    bool HeaderOnly = false;

    // The number of entries the library had when it was loaded (0 for a library not loaded from a folder).
    int LoadedCount() const { return FLoadedCount; }

private:
    void Load();
    TItems FItems;
    int FLoadedCount = 0; // entries of the folder as loaded
};

} // namespace pw
