#include "model/Lib.h"

namespace pw {

namespace {

struct TDiskStamps {
    TFileStamp C = 0, I = 0, F = 0;
};

// Current last-write times of the three files that a save rewrites; FileError when CONDENSE or
// CONDENSE.IND is missing, 0 for a missing FULL.D.
TDiskStamps ReadDiskStamps(const std::string& folder) {
    TDiskStamps stamps;
    stamps.C = LastWriteTime(FindFileNoCase(folder, "CONDENSE"));
    stamps.I = LastWriteTime(FindFileNoCase(folder, "CONDENSE.IND"));
    const std::string full = FindFileNoCase(folder, "FULL.D");
    stamps.F = FileExists(full) ? LastWriteTime(full) : 0;
    return stamps;
}

// A stamp of 0 switches the test of its file off; such a file is not even looked at, so a library whose
// stamps were dropped never raises an error from the periodic check.
bool Differs(const std::string& folder, const char* name, TFileStamp known) {
    if (known <= 0) return false;
    const std::string path = FindFileNoCase(folder, name);
    if (std::string(name) == "FULL.D" && !FileExists(path)) return true; // it disappeared after the stamp
    return LastWriteTime(path) != known;
}

bool ModifiedSince(const std::string& folder, TFileStamp c, TFileStamp i, TFileStamp f) {
    if (!DirectoryExists(folder)) return false;
    return Differs(folder, "CONDENSE", c) || Differs(folder, "CONDENSE.IND", i) ||
           Differs(folder, "FULL.D", f);
}

} // namespace

bool TLib::ModifiedOnDisk() const {
    return ModifiedSince(LibraryPath, ftC, ftI, ftF);
}

bool TLib::ModifiedOnDiskCheck() const {
    return ModifiedSince(LibraryPath, ftcC, ftcI, ftcF);
}

void TLib::ModifiedOnDiskCheckReset() {
    const TDiskStamps stamps = ReadDiskStamps(LibraryPath);
    ftcC = stamps.C;
    ftcI = stamps.I;
    ftcF = stamps.F;
}

} // namespace pw
