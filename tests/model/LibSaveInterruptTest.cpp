#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace pw;
using pw::test::FolderSnapshot;
using pw::test::kUser;
using pw::test::Save;
using pw::test::TSaveKind;

namespace {

enum class TTarget { SameFolder, NewFolder };
enum class TFailure { Once, FromThenOn }; // one operation fails, or every one from then on (a crash)

using TParam = std::tuple<TSaveKind, TTarget, TFailure, bool /* atomic exchange */>;

// The folder holds the complete library that the save meant to write: the edited header fields, and
// the spectra of the original entries.
::testing::AssertionResult HoldsNewLibrary(const std::string& path, const TLib& saved, const TLib& original) {
    try {
        TLib read(false, path, TLibHost{});
        if (read.Count() != saved.Count()) return ::testing::AssertionFailure() << "entry count differs";
        for (int i = 0; i < read.Count(); ++i) {
            if (read[i].Name() != saved[i].Name() || read[i].Off() != saved[i].Off())
                return ::testing::AssertionFailure() << "header of entry " << i + 1 << " differs";
            const auto& a = read[i].Full;
            const auto& b = original[i].Full;
            if (a.size() != b.size() ||
                (!a.empty() && (a.back().Mass != b.back().Mass || a[0].Resp != b[0].Resp)))
                return ::testing::AssertionFailure() << "full spectrum of entry " << i + 1 << " differs";
        }
        return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "does not load: " << error.what();
    }
}

class LibSaveInterrupt : public ::testing::TestWithParam<TParam> {
protected:
    void TearDown() override {
        SetFileOpHook(nullptr);
        UseFolderExchange(true);
    }
};

} // namespace

// Fails the n-th write, close, create, copy, rename, delete or permission change of a save, for every n
// the save reaches. Afterwards the target holds the old library untouched or the complete new one, or,
// when the save stopped between moving the old folder aside and moving the new one in, the recovery
// puts one of them back; the library in memory can still be saved.
TEST_P(LibSaveInterrupt, EveryPointLeavesAWholeLibrary) {
    const auto [kind, targetKind, failure, exchange] = GetParam();
    UseFolderExchange(exchange);
    int points = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        test::TempDir dir;
        const std::string source = dir / "A.L";
        const std::string target = targetKind == TTarget::SameFolder ? source : dir / "NEW.L";
        auto original = MakeSyntheticLib({4, 12, 3});
        original->Host.UserName = kUser;
        original->SaveAs(source);
        const auto before = FolderSnapshot(target);

        TLibHost host;
        host.UserName = kUser;
        TLib lib(kind == TSaveKind::HeaderOnly, source, host);
        lib[1].SetName("renamed");
        lib[2].SetOff(!lib[2].Off());
        const TFileStamp stampBefore = lib.ftC;

        int count = 0;
        SetFileOpHook([&](const char* operation, const std::string& path) {
            ++count;
            if (failure == TFailure::Once ? count == n : count >= n)
                throw FileError(path, std::string("injected failure of ") + operation);
        });
        bool failed = false;
        try {
            Save(lib, kind, target);
        } catch (const PwError&) {
            failed = true;
        }
        SetFileOpHook(nullptr);
        if (count < n) break; // the save is past its last operation
        ++points;

        if (failed) {
            EXPECT_EQ(lib.LibraryPath, source);
            if (kind == TSaveKind::WithoutProcess) {
                EXPECT_EQ(lib.ftC, stampBefore);
            }
        }
        if (DirectoryExists(target)) {
            if (FolderSnapshot(target) != before) {
                EXPECT_TRUE(HoldsNewLibrary(target, lib, *original));
            }
        } else if (targetKind == TTarget::SameFolder) {
            // Only the two renames of a replacement without atomic exchange can leave the target missing.
            EXPECT_FALSE(exchange);
            EXPECT_TRUE(TLib::RecoverInterruptedSave(target, nullptr));
            EXPECT_TRUE(FolderSnapshot(target) == before || HoldsNewLibrary(target, lib, *original));
        }

        if (failed) {
            Save(lib, kind, target);
            EXPECT_TRUE(HoldsNewLibrary(target, lib, *original));
            EXPECT_EQ(lib.LibraryPath, target);
            EXPECT_FALSE(DirectoryExists(target + "X"));
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(points, 10);
}

INSTANTIATE_TEST_SUITE_P(AllSaves, LibSaveInterrupt,
                         ::testing::Combine(::testing::Values(TSaveKind::Complete, TSaveKind::HeaderOnly,
                                                              TSaveKind::WithoutProcess),
                                            ::testing::Values(TTarget::SameFolder, TTarget::NewFolder),
                                            ::testing::Values(TFailure::Once, TFailure::FromThenOn),
                                            ::testing::Bool()));
