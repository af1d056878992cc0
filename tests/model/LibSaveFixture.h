/*
 * Shared helpers for the library save tests: a host that names the test user, one call that runs
 * any of the three kinds of save, field-by-field checks that two libraries hold the same entries,
 * and a byte snapshot of a folder. Tests take a snapshot before a save and compare it afterwards
 * to tell an untouched folder from one the save replaced.
 */
#pragma once

#include "model/Lib.h"
#include "platform/FileSystem.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace pw::test {

// The user whose name the saves of these tests write in lock files, and a host that says so.
inline const char* const kUser = "tester@LAB7";

inline TLibHost Host() {
    TLibHost host;
    host.UserName = kUser;
    return host;
}

// The three ways to save a library; a complete save frees the streams first.
enum class TSaveKind { Complete, HeaderOnly, WithoutProcess };

// Each case returns straight from the save call, so nothing falls through to the next kind; a
// value outside the three enumerators saves nothing.
inline void Save(TLib& lib, TSaveKind kind, const std::string& path) {
    switch (kind) {
    case TSaveKind::Complete:
        lib.FreeStreams();
        return lib.SaveAs(path);
    case TSaveKind::HeaderOnly:
        return lib.SaveAsHeaderOnly(path);
    case TSaveKind::WithoutProcess:
        return lib.SaveAsWithoutProcessRequired(path);
    }
}

// The size check is an ASSERT, so when the peak counts differ the helper returns before indexing
// any peak; k is used only to label the failure messages.
inline void ExpectSameSpectrum(const TMassRespArray& a, const TMassRespArray& b, int k, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what << " of entry " << k;
    for (size_t i = 0; i < a.size(); ++i) {
        // Peaks are packed: copy the values out before the checks bind references to them.
        const float massA = a[i].Mass, massB = b[i].Mass, respA = a[i].Resp, respB = b[i].Resp;
        const uint16_t flagA = a[i].Flag, flagB = b[i].Flag;
        EXPECT_EQ(massA, massB) << what << " of entry " << k << " peak " << i;
        EXPECT_EQ(respA, respB) << what << " of entry " << k << " peak " << i;
        EXPECT_EQ(flagA, flagB) << what << " of entry " << k << " peak " << i;
    }
}

// Entries are compared by position, so the same entries in another order fail; a count mismatch
// stops the helper before the loop. With spectra false, checks end after CondenseIndex, leaving
// the spectrum fields and the three peak lists unchecked.
inline void ExpectSameEntries(const TLib& expected, const TLib& actual, bool spectra = true) {
    ASSERT_EQ(actual.Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) {
        const TCompound& a = expected[i];
        const TCompound& b = actual[i];
        // Messages number entries from 1, so index 0 is reported as entry 1.
        const int k = i + 1;
        EXPECT_EQ(b.Name(), a.Name()) << k;
        EXPECT_EQ(b.MiscInfo(), a.MiscInfo()) << k;
        EXPECT_EQ(b.Formula(), a.Formula()) << k;
        EXPECT_EQ(b.Company(), a.Company()) << k;
        EXPECT_EQ(b.CasNumber(), a.CasNumber()) << k;
        EXPECT_EQ(b.MolWeight(), a.MolWeight()) << k;
        EXPECT_EQ(b.BoilingPoint(), a.BoilingPoint()) << k;
        EXPECT_EQ(b.MeltingPoint(), a.MeltingPoint()) << k;
        EXPECT_EQ(b.RetentionIndex(), a.RetentionIndex()) << k;
        EXPECT_EQ(b.UserIndex(), a.UserIndex()) << k;
        EXPECT_EQ(b.RetentionTime(), a.RetentionTime()) << k;
        EXPECT_EQ(b.Off(), a.Off()) << k;
        EXPECT_EQ(b.HeaderIndex(), a.HeaderIndex()) << k;
        EXPECT_EQ(b.CondenseIndex(), a.CondenseIndex()) << k;
        if (!spectra) continue;
        EXPECT_EQ(b.HighFlagMass(), a.HighFlagMass()) << k;
        EXPECT_EQ(b.SK2MI(), a.SK2MI()) << k;
        EXPECT_EQ(b.LowMass(), a.LowMass()) << k;
        EXPECT_EQ(b.KVMax(), a.KVMax()) << k;
        ExpectSameSpectrum(a.Condensed, b.Condensed, k, "condensed spectrum");
        ExpectSameSpectrum(a.Full, b.Full, k, "full spectrum");
        ExpectSameSpectrum(a.Norm, b.Norm, k, "normalised spectrum");
    }
}

// The files directly in a folder with their bytes, "lock.txt" left out; empty for a missing folder.
inline std::map<std::string, TByteImage> FolderSnapshot(const std::string& folder) {
    std::map<std::string, TByteImage> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Leaving out lock.txt lets taking or clearing a lock leave two snapshots equal; names
        // that FileExists does not report as files are skipped before their bytes are read.
        if (name == "lock.txt" || !FileExists(JoinPath(folder, name))) continue;
        files[name] = ReadWholeFile(JoinPath(folder, name));
    }
    ::closedir(dir);
    // Keyed by file name, so two snapshots compare equal whatever order readdir returned the names
    // in.
    return files;
}

} // namespace pw::test
