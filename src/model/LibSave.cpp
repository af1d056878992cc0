#include "model/Lib.h"

#include "formats/PbmWriter.h"
#include "model/LibFolder.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/Identity.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

namespace pw {

namespace {

constexpr size_t kCondenseRecordSize = 116;

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The header rewrites keep the numbering of the load: HEADER.IND has a slot for HeaderIndex 1..N only.
void CheckLoadedNumbering(const TLib& lib, const std::string& what) {
    std::vector<bool> seen(static_cast<size_t>(lib.Count()) + 1, false);
    for (const auto& compound : lib) {
        const int32_t k = compound->HeaderIndex();
        if (k < 1 || k > lib.Count() || seen[static_cast<size_t>(k)])
            throw PwError("Entries were added, deleted or duplicated since the library was opened, so it "
                          "cannot be saved " +
                          what + ". Open the library normally, repeat these changes and save it completely.");
        seen[static_cast<size_t>(k)] = true;
    }
}

// The entry count of the library folder as its HEADER.IND gives it.
int64_t HeaderIndCount(const std::string& folder) {
    const std::string path = FindFileNoCase(folder, "HEADER.IND");
    const TByteImage image = ReadWholeFile(path);
    if (image.size() < 8) throw FileError(path, "the file is too short to hold the entry count");
    return static_cast<int32_t>(GetBE32(image.data() + 4));
}

void WriteImage(const std::string& path, const TByteImage& image) {
    TOutputFile file(path, 1 << 16);
    file.Write(image.data(), image.size());
    file.Close();
}

std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folders one save works on, every link resolved: a library reached through a link is saved into
// the folder the link leads to, beside which the temporary folder then lies; the link stays as it is.
struct TSaveFolders {
    std::string Target; // may not exist yet
    std::string Temp;
    std::string Backup;
};

TSaveFolders SaveFoldersOf(const std::string& path) {
    TSaveFolders folders;
    if (PathExists(path)) {
        if (!DirectoryExists(path))
            throw FileError(path, FileExists(path) || !PathExists(path) ? "this is a file, not a folder"
                                                                        : "this is not a folder");
        folders.Target = RealPath(path);
    } else {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0)
            throw FileError(path, "this is a link to a folder that does not exist");
        const std::string parent = ParentOf(path);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // A missing parent is created by the save; there is nothing to resolve then.
        folders.Target = DirectoryExists(parent) ? JoinPath(RealPath(parent), name) : path;
    }
    folders.Temp = SaveTempFolderOf(folders.Target);
    folders.Backup = SaveBackupFolderOf(folders.Target);
    return folders;
}

// Whether folder `inner` is `outer` or lies in it, by resolved path and by identity.
bool WithinFolder(const std::string& inner, const std::string& outer) {
    if (inner.empty() || !PathExists(outer)) return false;
    if (SameFile(inner, outer)) return true;
    const std::string resolved = RealPath(outer);
    return inner.size() > resolved.size() && inner.compare(0, resolved.size(), resolved) == 0 &&
           inner[resolved.size()] == '/';
}

// A save never deletes or replaces a folder that is not a library: it may hold anybody's files.
void CheckTarget(const std::string& named, const TSaveFolders& folders) {
    if (DirectoryExists(folders.Target) && !MayWriteAsLibrary(folders.Target) && !MayWriteAsLibrary(named))
        throw PwError(named + " is a folder that holds no library (no ROOT or HEADER.IND in a folder named "
                              "*.L); a save would delete what it holds. Choose another folder.");
}

[[noreturn]] void ThrowSaveRunning(const std::string& temp) {
    throw PwError("Another save of this library is running at this moment (its temporary folder " + temp +
                  " is in use). Try again when it has finished.");
}

// Makes the temporary folder this save's own for as long as `claim` lives; true when it was there
// already (left by a save that ended without finishing).
bool ClaimTempFolder(const std::string& temp, TFolderClaim& claim) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        CallFileOpHook("create", temp);
        if (::mkdir(temp.c_str(), 0777) == 0) {
            if (!claim.Add(temp)) ThrowSaveRunning(temp);
            return false;
        }
        if (errno != EEXIST)
            throw FileError(temp, "cannot create folder: " + std::string(std::strerror(errno)));
        struct stat st {};
        if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            throw FileError(temp, "this is in the way of the save's temporary folder and is not a folder; "
                                  "move it elsewhere");
        try {
            if (claim.Add(temp)) return true;
        } catch (const FileError&) {
            if (PathExists(temp)) throw;
            continue; // its save removed it meanwhile
        }
        if (PathExists(temp)) ThrowSaveRunning(temp);
    }
    ThrowSaveRunning(temp);
}

// Claims the temporary folder when it is there already (false when it is not); it was left by a save
// that ended without finishing.
bool ClaimExistingTempFolder(const std::string& temp, TFolderClaim& claim) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode))
        throw FileError(temp, "this is in the way of the save's temporary folder and is not a folder; move "
                              "it elsewhere");
    try {
        if (claim.Add(temp)) return true;
    } catch (const FileError&) {
        if (PathExists(temp)) throw;
        return false; // its save removed it meanwhile
    }
    if (!PathExists(temp)) return false;
    ThrowSaveRunning(temp);
}

// A folder left by an earlier save is deleted only when it holds nothing but library files.
void CheckLeftover(const std::string& folder) {
    const std::vector<std::string> foreign = ForeignEntries(folder, IsLibraryFileName);
    if (!foreign.empty()) {
        std::string names;
        for (size_t i = 0; i < foreign.size() && i < 3; ++i)
            names += (i ? ", " : "") + foreign[i];
        if (foreign.size() > 3) names += ", ...";
        throw PwError(folder + " was left by an earlier save but holds more than library files (" + names +
                      "), so it is kept. Move it elsewhere and save again.");
    }
}

void RemoveLeftover(const std::string& folder, const PauseFn& pause) {
    CheckLeftover(folder);
    DeleteFolderWithRetries(folder, pause);
    if (PathExists(folder)) throw FileError(folder, "cannot delete the folder left by an earlier save");
}

// Completes or undoes a save of `folders.Target` that stopped between its two renames; true when it
// moved a folder into place. The caller holds the claim of the temporary folder (when there is one).
bool RecoverSave(const TSaveFolders& folders, const PauseFn& pause) {
    if (!DirectoryExists(folders.Backup) || FolderClaimedElsewhere(folders.Backup)) return false;
    return RecoverFolderReplace(folders.Temp, folders.Target, pause, [&](const std::string& backup) {
        RemoveLeftover(backup, pause);
        return false; // removed already
    });
}

// Puts the finished temporary folder in place of the target and locks it for the saving user. The new
// folder already carries that lock when it moves in: a target that showed up unlocked, even for a
// moment, could be taken by another user.
void Finish(TLib& lib, const TSaveFolders& folders, TFolderClaim& claim, const std::string& path) {
    // A host that gives no identity still locks for the user running the program, never for nobody.
    const std::string me = lib.Host.UserName.empty() ? CurrentUserIdentity() : lib.Host.UserName;
    try {
        WriteLibraryLock(folders.Temp, me, false);
    } catch (const std::exception&) {
        // saved unlocked, as LockBy reports failures by its result only
    }
    // The old folder is claimed too: after an exchange it lies under the temporary name until deleted.
    if (DirectoryExists(folders.Target) && !claim.Add(folders.Target)) ThrowSaveRunning(folders.Temp);
    ReplaceFolderWithRetries(folders.Temp, folders.Target, lib.Host.Pause);
    claim.Release();
    lib.LibraryPath = path;
    TLib::LockBy(path, me);
}

// Runs one save: makes the temporary folder its own, recovers what an interrupted earlier save left,
// refuses folders it must not touch, and on failure gives LibraryPath back its old value (the folder the
// library still comes from, untouched by the failed save) and names the target in the error.
// `body` writes the new library into the temporary folder (the library comes from `source`, resolved; empty
// when it has no folder) and may return what to do once the save has succeeded.
using TSaveBody = std::function<std::function<void()>(const std::string& temp, const std::string& source)>;
void RunSave(TLib& lib, const std::string& target, const TSaveBody& body) {
    const std::string path = WithoutTrailingSeparator(target);
    const std::string original = lib.LibraryPath;
    // The temporary folder this save made its own, while nothing but this save needs what it holds; the
    // claim outlives the clean-up after a failure.
    TFolderClaim claim;
    std::string ownTemp;
    auto dropOwnTemp = [&] {
        if (!ownTemp.empty()) DeleteFolderWithRetries(ownTemp, {});
    };
    try {
        if (path.empty()) throw PwError("No folder given to save the library in");
        if (!original.empty() && !PathExists(original))
            TLib::RecoverInterruptedSave(original, lib.Host.Pause);
        const std::string source = DirectoryExists(original) ? RealPath(original) : "";
        const TSaveFolders folders = SaveFoldersOf(path);
        CheckTarget(path, folders);
        // Checked before anything is deleted: the folders a save clears must not hold its own source.
        for (const std::string& own : {folders.Temp, folders.Backup})
            if (WithinFolder(source, own))
                throw PwError("The library lies in " + own + ", a folder that a save to " + path +
                              " uses for itself. Save it under another name.");
        // A temporary folder that is there already is claimed before the recovery looks at it, and made
        // only after it: the recovery takes one beside a backup for a complete library.
        bool leftover = ClaimExistingTempFolder(folders.Temp, claim);
        if (RecoverSave(folders, lib.Host.Pause)) {
            // The temporary folder of that save became the target: this save needs a new one.
            claim.Release();
            leftover = false;
        }
        if (!leftover) leftover = ClaimTempFolder(folders.Temp, claim);
        if (leftover) {
            CheckLeftover(folders.Temp);
            EmptyFolder(folders.Temp);
        }
        ownTemp = folders.Temp;
        const std::function<void()> afterwards = body(folders.Temp, source);
        // From the swap on the temporary folder may be all that holds the new library.
        ownTemp.clear();
        Finish(lib, folders, claim, path);
        if (afterwards) afterwards();
    } catch (const PwError& error) {
        lib.LibraryPath = original;
        dropOwnTemp();
        throw PwError(path + ": the library was not saved. " + error.what());
    } catch (...) {
        lib.LibraryPath = original;
        dropOwnTemp();
        throw;
    }
}

// From this many entries a complete rewrite writes FULL.D on a second thread while this one writes the
// header and condensed files; below it the thread would cost more than it saves.
constexpr int kFullThreadFrom = 4096;

// How far ahead the write loops ask for the compounds they reach next: the compounds lie scattered
// over the heap, and waiting for each in turn costs more than encoding it. A compound is asked for
// twice as far ahead as the blocks it points to, whose addresses must be in the cache by then.
constexpr size_t kLookAhead = 8;

// The helpers below must be inlined: a call to a function that only prefetches is dropped by the
// compiler as having no effect.

// The numbering and the condensed-record fields, which sit at the end of a compound.
[[gnu::always_inline]] inline void PrefetchNumbers(const TCompound* c) {
    __builtin_prefetch(reinterpret_cast<const char*>(c + 1) - 1, 1);
}

// What WriteHeader reads of compound `i`: its fields, and the texts they point to.
template <class List> [[gnu::always_inline]] inline void PrefetchForHeader(const List& items, size_t i) {
    if (i + 2 * kLookAhead < items.size()) {
        const TCompound* c = &*items[i + 2 * kLookAhead];
        const char* from = reinterpret_cast<const char*>(&c->Index);
        const char* to = reinterpret_cast<const char*>(c + 1);
        for (const char* p = from; p < to; p += 64)
            __builtin_prefetch(p);
    }
    if (i + kLookAhead < items.size()) {
        const TCompound* c = &*items[i + kLookAhead];
        for (const std::string* text : {&c->Name(), &c->MiscInfo(), &c->Formula()})
            __builtin_prefetch(text->data());
    }
}

// What the condensed record of compound `k` is made of: its condensed spectrum and the fields at its end.
template <class List> [[gnu::always_inline]] inline void PrefetchForCondense(const List& items, size_t k) {
    if (k + 2 * kLookAhead < items.size()) {
        const TCompound* c = &*items[k + 2 * kLookAhead];
        __builtin_prefetch(&c->Condensed);
        __builtin_prefetch(reinterpret_cast<const char*>(&c->Condensed + 1) - 1);
        PrefetchNumbers(c);
    }
    if (k + kLookAhead < items.size()) __builtin_prefetch(items[k + kLookAhead]->Condensed.data());
}

// Writes every full spectrum and closes FULL.D, on a thread of its own for a large library. Finish waits
// for it and passes on its error (which names the file); leaving early stops the thread and waits for
// it, so that it never outlives the writer.
class TFullSpectraWriter {
public:
    TFullSpectraWriter(TPbmWriter& writer, const TLib::TItems& items) : FWriter(writer), FItems(items) {
        if (items.size() < static_cast<size_t>(kFullThreadFrom)) return;
        try {
            FThread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: Finish writes the spectra on this one.
        }
    }
    ~TFullSpectraWriter() {
        FStop = true;
        if (FThread.joinable()) FThread.join();
    }
    TFullSpectraWriter(const TFullSpectraWriter&) = delete;
    TFullSpectraWriter& operator=(const TFullSpectraWriter&) = delete;

    void Finish() {
        if (!FThread.joinable()) return Write();
        FThread.join();
        if (FError) std::rethrow_exception(FError);
    }

private:
    void Run() {
        try {
            Write();
        } catch (...) {
            FError = std::current_exception();
        }
    }
    void Write() {
        const size_t n = FItems.size();
        for (size_t i = 0; i < n && !FStop.load(std::memory_order_relaxed); ++i) {
            if (i + 2 * kLookAhead < n) __builtin_prefetch(&FItems[i + 2 * kLookAhead]->Full);
            if (i + kLookAhead < n) __builtin_prefetch(FItems[i + kLookAhead]->Full.data());
            FWriter.WriteFull(FItems[i]->Full);
        }
        if (!FStop) FWriter.FullClose();
    }

    TPbmWriter& FWriter;
    const TLib::TItems& FItems;
    std::atomic<bool> FStop = false;
    std::exception_ptr FError;
    std::thread FThread;
};

void WriteHeaders(TLib& lib, const std::string& temp) {
    const int n = lib.Count();
    TPbmWriter writer(temp, n);
    writer.HeaderOpen();
    for (const auto& compound : lib) {
        ReportProgress(lib.Host.Progress, compound->HeaderIndex(), n, false);
        writer.WriteHeader(*compound);
    }
    ReportProgress(lib.Host.Progress, n, n, true);
    writer.HeaderClose();
}

// Steps shared by the two header rewrites: the current folder copied to the temporary one, the header
// files written into it. Files the save writes anew (and the lock) are not copied first.
void CopyAndWriteHeaders(TLib& lib, const std::string& temp, const std::string& source, bool sourceRequired,
                         const std::vector<std::string>& rewritten) {
    if (sourceRequired || !source.empty())
        CopyFolderWithRetries(source.empty() ? lib.LibraryPath : source, temp, lib.Host.Pause, rewritten);
    lib.LibraryPath = temp;
    ClearLibraryLock(temp);
    WriteHeaders(lib, temp);
}

} // namespace

bool TLib::RecoverInterruptedSave(const std::string& path, const PauseFn& pause) {
    const std::string target = WithoutTrailingSeparator(path);
    if (target.empty()) return false;
    const TSaveFolders folders = SaveFoldersOf(target);
    // A save that is still running is left alone: it finishes its swap itself.
    TFolderClaim claim;
    if (DirectoryExists(folders.Temp) && !claim.Add(folders.Temp)) return false;
    return RecoverSave(folders, pause);
}

void TLib::SaveAs(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp, const std::string&) -> std::function<void()> {
        // A header-only library holds no spectra: a complete rewrite would replace every one by nothing.
        if (HeaderOnly)
            throw PwError("The library was opened header-only and holds no spectra, so it cannot be "
                          "rewritten completely. Open it normally to save these changes.");
        const int n = Count();
        // The new numbering no longer matches the byte images of the load.
        FreeStreams();
        LibraryPath = temp;
        // Sorting compact keys instead of compound pointers keeps the sort of a large library in cache;
        // ties keep list order, so the numbering is the same every time.
        struct TKey {
            float HighFlagMass;
            uint16_t KVMax;
            uint32_t Position;
        };
        std::vector<TKey> keys(FItems.size());
        for (size_t i = 0; i < FItems.size(); ++i) {
            if (i + kLookAhead < FItems.size()) PrefetchNumbers(FItems[i + kLookAhead].get());
            TCompound& c = *FItems[i];
            c.SetHeaderIndex(static_cast<int32_t>(i + 1));
            const float mass = c.HighFlagMass();
            // A NaN would break the ordering the sort relies on; the writer refuses such an entry anyway.
            keys[i] = {std::isnan(mass) ? HUGE_VALF : mass, c.KVMax(), static_cast<uint32_t>(i)};
        }
        std::sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
            if (a.HighFlagMass != b.HighFlagMass) return a.HighFlagMass < b.HighFlagMass;
            if (a.KVMax != b.KVMax) return a.KVMax < b.KVMax;
            return a.Position < b.Position;
        });
        std::vector<TCompound*> sorted(FItems.size());
        for (size_t j = 0; j < keys.size(); ++j) {
            if (j + kLookAhead < keys.size()) PrefetchNumbers(FItems[keys[j + kLookAhead].Position].get());
            sorted[j] = FItems[keys[j].Position].get();
            sorted[j]->SetCondenseIndex(static_cast<int32_t>(j + 1));
        }
        {
            TPbmWriter writer(temp, n);
            writer.FullOpen();
            writer.HeaderOpen();
            writer.CondenseOpen();
            TFullSpectraWriter full(writer, FItems);
            try {
                for (size_t i = 0; i < FItems.size(); ++i) {
                    PrefetchForCondense(FItems, i);
                    ReportProgress(Host.Progress, static_cast<int64_t>(i + 1) / 2, n, false);
                    writer.PlaceCondense(*FItems[i]);
                }
            } catch (const PwError&) {
                // Of several refused entries, name the one of the lowest record, as writing in record
                // order would.
                uint8_t record[kCondenseRecordSize];
                for (const TCompound* compound : sorted)
                    TPbmWriter::EncodeCondense(*compound, record);
                throw;
            }
            for (size_t i = 0; i < FItems.size(); ++i) {
                PrefetchForHeader(FItems, i);
                ReportProgress(Host.Progress, n / 2 + static_cast<int64_t>(i + 1) / 2, n, false);
                writer.WriteHeader(*FItems[i]);
            }
            writer.CondenseClose();
            full.Finish();
            writer.HeaderClose();
            ReportProgress(Host.Progress, n, n, true);
        }
        return {};
    });
}

void TLib::SaveAsHeaderOnly(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp, const std::string& source) -> std::function<void()> {
        CheckLoadedNumbering(*this, "header-only");
        if (HeaderIndCount(LibraryPath) != Count())
            throw PwError("Entries were added or deleted since the library was opened, so it cannot be "
                          "saved header-only. Open the library normally, repeat these changes and save it "
                          "completely.");
        CopyAndWriteHeaders(*this, temp, source, true, {"HEADER", "HEADER.IND", "ROOT", "lock.txt"});
        return {};
    });
}

void TLib::SaveAsWithoutProcessRequired(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp, const std::string& source) -> std::function<void()> {
        if (!msC || !msI)
            throw PwError("The library files as loaded are no longer in memory; the library can only be "
                          "saved completely.");
        CheckLoadedNumbering(*this, "without rebuilding its condensed data");
        // Entries deleted from the end keep the numbering of the rest, but their records would stay.
        if (Count() != LoadedCount())
            throw PwError("Entries were added or deleted since the library was opened, so it cannot be saved "
                          "without rebuilding its condensed data. Save it completely.");
        const size_t records = msC->size() / kCondenseRecordSize;
        std::vector<bool> seen(records + 1, false);
        for (const auto& compound : FItems) {
            const int32_t c = compound->CondenseIndex();
            if (c < 1 || static_cast<size_t>(c) > records || seen[static_cast<size_t>(c)])
                throw PwError("Entry " + std::to_string(compound->HeaderIndex()) + " has condensed record " +
                              std::to_string(c) + ", which the library's CONDENSE file (" +
                              std::to_string(records) + " records) does not hold once. Save it completely.");
            seen[static_cast<size_t>(c)] = true;
        }
        // The images carry everything but the header; a source folder that vanished only loses other files.
        std::vector<std::string> rewritten = {"HEADER",   "HEADER.IND", "ROOT",
                                              "lock.txt", "CONDENSE",   "CONDENSE.IND"};
        if (msF) rewritten.push_back("FULL.D");
        CopyAndWriteHeaders(*this, temp, source, false, rewritten);
        for (const auto& compound : FItems) {
            const int32_t spectrumIndex =
                compound->Off() ? -compound->HeaderIndex() : compound->HeaderIndex();
            PutBE32(msC->data() + (static_cast<size_t>(compound->CondenseIndex()) - 1) * kCondenseRecordSize,
                    static_cast<uint32_t>(spectrumIndex));
        }
        const std::string condense = FindFileNoCase(temp, "CONDENSE");
        const std::string condenseInd = FindFileNoCase(temp, "CONDENSE.IND");
        const std::string full = FindFileNoCase(temp, "FULL.D");
        WriteImage(condense, *msC);
        WriteImage(condenseInd, *msI);
        if (msF) WriteImage(full, *msF);
        // Stamps are taken now but kept only once the new files are in place: a failed save must not
        // leave the library comparing its folder with files that were never moved there.
        const TFileStamp stampC = LastWriteTime(condense);
        const TFileStamp stampI = LastWriteTime(condenseInd);
        const TFileStamp stampF = msF ? LastWriteTime(full) : ftF;
        return [=, this] {
            ftcC = ftC = stampC;
            ftcI = ftI = stampI;
            ftcF = ftF = stampF;
        };
    });
}

} // namespace pw
