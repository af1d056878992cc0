#include "model/Lib.h"

#include "formats/PbmWriter.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/Identity.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace pw {

namespace {

constexpr size_t kCondenseRecordSize = 116;

std::string TempFolderOf(const std::string& path) {
    return path + "X";
}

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

// Puts the finished temporary folder in place of the target and locks it for the saving user. The new
// folder already carries that lock when it moves in: a target that showed up unlocked, even for a
// moment, could be taken by another user whose save would then share our temporary folder.
void Finish(TLib& lib, const std::string& temp, const std::string& path) {
    // A host that gives no identity still locks for the user running the program, never for nobody.
    const std::string me = lib.Host.UserName.empty() ? CurrentUserIdentity() : lib.Host.UserName;
    TLib::LockBy(temp, me);
    ReplaceFolderWithRetries(temp, path, lib.Host.Pause);
    lib.LibraryPath = path;
    TLib::LockBy(path, me);
}

// Runs one save: recovers what an interrupted earlier save left, refuses a temporary folder that is the
// library's own, and on failure gives LibraryPath back its old value (the folder the library still
// comes from, untouched by the failed save) and names the target in the error.
void RunSave(TLib& lib, const std::string& target, const std::function<void(const std::string& temp)>& body) {
    const std::string path = WithoutTrailingSeparator(target);
    const std::string original = lib.LibraryPath;
    try {
        if (path.empty()) throw PwError("No folder given to save the library in");
        const std::string temp = TempFolderOf(path);
        if (WithoutTrailingSeparator(original) == temp)
            throw PwError("The library lies in " + temp + ", the folder a save to " + path +
                          " writes first. Save it under another name.");
        TLib::RecoverInterruptedSave(path, lib.Host.Pause);
        if (!original.empty() && original != path) TLib::RecoverInterruptedSave(original, lib.Host.Pause);
        DeleteFolderWithRetries(temp, lib.Host.Pause);
        if (DirectoryExists(temp)) throw FileError(temp, "cannot delete the folder left by an earlier save");
        body(temp);
    } catch (const PwError& error) {
        lib.LibraryPath = original;
        throw PwError(path + ": the library was not saved. " + error.what());
    } catch (...) {
        lib.LibraryPath = original;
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
void CopyAndWriteHeaders(TLib& lib, const std::string& temp, bool sourceRequired,
                         const std::vector<std::string>& rewritten) {
    if (sourceRequired || DirectoryExists(lib.LibraryPath))
        CopyFolderWithRetries(lib.LibraryPath, temp, lib.Host.Pause, rewritten);
    lib.LibraryPath = temp;
    TLib::ClearLock(temp);
    WriteHeaders(lib, temp);
}

} // namespace

bool TLib::RecoverInterruptedSave(const std::string& path, const PauseFn& pause) {
    const std::string target = WithoutTrailingSeparator(path);
    return RecoverFolderReplace(TempFolderOf(target), target, pause);
}

void TLib::SaveAs(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp) {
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
        Finish(*this, temp, path);
    });
}

void TLib::SaveAsHeaderOnly(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp) {
        CheckLoadedNumbering(*this, "header-only");
        if (HeaderIndCount(LibraryPath) != Count())
            throw PwError("Entries were added or deleted since the library was opened, so it cannot be "
                          "saved header-only. Open the library normally, repeat these changes and save it "
                          "completely.");
        CopyAndWriteHeaders(*this, temp, true, {"HEADER", "HEADER.IND", "ROOT", "lock.txt"});
        Finish(*this, temp, path);
    });
}

void TLib::SaveAsWithoutProcessRequired(const std::string& path) {
    RunSave(*this, path, [&](const std::string& temp) {
        if (!msC || !msI)
            throw PwError("The library files as loaded are no longer in memory; the library can only be "
                          "saved completely.");
        CheckLoadedNumbering(*this, "without rebuilding its condensed data");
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
        CopyAndWriteHeaders(*this, temp, false, rewritten);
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
        Finish(*this, temp, path);
        ftcC = ftC = stampC;
        ftcI = ftI = stampI;
        ftcF = ftF = stampF;
    });
}

} // namespace pw
