#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "model/LibSaveFixture.h"
#include "model/Synthetic.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/OutputFile.h"
#include "support/FileOpGuards.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pw;
using pw::test::ExchangeGuard;
using pw::test::ExpectSameEntries;
using pw::test::FolderSnapshot;
using pw::test::HookGuard;
using pw::test::Host;
using pw::test::kUser;

namespace {

std::unique_ptr<TLib> MakeLibraryFolder(const std::string& path, int n, uint32_t seed = 1) {
    auto lib = MakeSyntheticLib({n, 12, seed});
    lib->Host = Host();
    lib->SaveAs(path);
    return lib;
}

} // namespace

// Another save holds the temporary folder: this one stops at once and touches neither that folder nor
// the target.
TEST(LibSaveSafety, SecondSaveOfOneTargetStopsAtOnce) {
    test::TempDir dir;
    const std::string path = dir / "A.L";
    MakeLibraryFolder(path, 5);
    const auto before = FolderSnapshot(path);
    ASSERT_EQ(::mkdir((path + "X").c_str(), 0755), 0);
    test::WriteText(path + "X/HEADER", "being written by the other save");
    TFolderClaim other;
    ASSERT_TRUE(other.Add(path + "X"));

    TLib lib(false, path, Host());
    for (bool complete : {false, true}) {
        try {
            complete ? lib.SaveAs(path) : lib.SaveAsWithoutProcessRequired(path);
            ADD_FAILURE() << "saved";
        } catch (const PwError& error) {
            EXPECT_NE(std::string(error.what()).find("Another save of this library is running"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(test::ReadText(path + "X/HEADER"), "being written by the other save");
        EXPECT_EQ(FolderSnapshot(path), before);
    }
    other.Release();
    lib.SaveAs(path); // a claim that ended marks a leftover, which the next save clears
    EXPECT_FALSE(PathExists(path + "X"));
}

// A library reached through a link is saved into the folder the link leads to; the link stays a link.
// A save that fails half-way leaves that folder as it was.
TEST(LibSaveSafety, LibraryOpenedThroughALinkIsNeverWrittenInPlace) {
    test::TempDir dir;
    const std::string real = dir / "real.L";
    const std::string link = dir / "link.L";
    MakeLibraryFolder(real, 6);
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(TLib::LockBy(link, kUser));
    const auto before = FolderSnapshot(real);
    TLib lib(true, link, Host());
    lib[0].SetName("renamed");
    {
        HookGuard hook([](const char* operation, const std::string& path) {
            if (std::string(operation) == "write" && path.find("HEADER") != std::string::npos)
                throw FileError(path, "No space left on device");
        });
        EXPECT_THROW(lib.SaveAsHeaderOnly(link), PwError);
    }
    EXPECT_EQ(FolderSnapshot(real), before);
    EXPECT_EQ(TLib::LockedBy(real), kUser);

    lib.SaveAsHeaderOnly(link);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(lib.LibraryPath, link);
    EXPECT_EQ(TLib(true, real, Host())[0].Name(), "renamed");
    EXPECT_FALSE(PathExists(link + "X"));
    EXPECT_FALSE(PathExists(real + "X"));
}

// Folders are compared by identity, not by the spelling of their paths: a library lying in a folder that
// the save would clear for itself is refused before anything is deleted.
TEST(LibSaveSafety, SourceInTheSavesOwnFoldersIsNeverDeleted) {
    const struct {
        const char* Folder; // where the library lies
        const char* Opened; // how it was opened
        bool TargetExists;
    } cases[] = {
        {"Q.LX", "./Q.LX", false},
        {"Q.LX", "sub/../Q.LX", true},
        {"Q.LX.old", "Q.LX.old", true},
        {"Q.LX.old", "./Q.LX.old/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opened);
        test::TempDir dir;
        ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        if (c.TargetExists) MakeLibraryFolder(dir / "Q.L", 3);
        WritePbmLibrary(dir / c.Folder, *MakeSyntheticLib({4, 10, 5}));
        const auto before = FolderSnapshot(dir / c.Folder);
        TLib lib(true, dir / c.Opened, Host());
        EXPECT_THROW(lib.SaveAsHeaderOnly(dir / "Q.L"), PwError);
        EXPECT_EQ(FolderSnapshot(dir / c.Folder), before);
    }
}

// The new files and the temporary folder reach the disk before the swap, the parent folder after it,
// and only then is the old library deleted.
TEST(LibSaveSafety, SavesFlushBeforeAndAfterTheSwap) {
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "atomic exchange" : "two renames");
        ExchangeGuard guard(exchange);
        test::TempDir dir;
        const std::string path = dir / "A.L";
        const std::string temp = path + "X";
        MakeLibraryFolder(path, 5);
        TLib lib(false, path, Host());
        std::vector<std::pair<std::string, std::string>> operations;
        {
            HookGuard hook([&](const char* operation, const std::string& file) {
                operations.emplace_back(operation, file);
            });
            lib.SaveAsWithoutProcessRequired(path);
        }
        auto first = [&](const std::function<bool(const std::pair<std::string, std::string>&)>& is) {
            return std::find_if(operations.begin(), operations.end(), is) - operations.begin();
        };
        const auto swap = first(
            [&](const auto& op) { return op.first == "rename" && (op.second == temp || op.second == path); });
        ASSERT_LT(swap, static_cast<long>(operations.size()));
        for (const char* name :
             {"HEADER", "HEADER.IND", "CONDENSE", "CONDENSE.IND", "FULL.D", "ROOT", "lock.txt"}) {
            const auto synced =
                first([&](const auto& op) { return op.first == "sync" && op.second == temp + "/" + name; });
            EXPECT_LT(synced, swap) << name;
        }
        EXPECT_LT(first([&](const auto& op) { return op.first == "sync" && op.second == temp; }), swap);
        const auto parentSynced =
            first([&](const auto& op) { return op.first == "sync" && op.second == dir.Path(); });
        EXPECT_GT(parentSynced, swap);
        const auto firstDelete = first([&](const auto& op) { return op.first == "delete"; });
        EXPECT_LT(parentSynced, firstDelete);
    }
}

// Without an atomic exchange the target is missing between the two renames. No pause comes between
// them, and another user who looks at that moment finds the library locked, not free.
TEST(LibSaveSafety, SwapByTwoRenamesLeavesNoFreeFolderBetweenThem) {
    ExchangeGuard guard(false);
    test::TempDir dir;
    const std::string path = dir / "A.L";
    MakeLibraryFolder(path, 4);
    ASSERT_TRUE(TLib::LockBy(path, kUser));
    TLib lib(false, path, Host());
    std::vector<std::string> events;
    lib.Host.Pause = [&](int) { events.push_back("pause"); };
    bool otherTook = true;
    std::string holderSeen;
    {
        HookGuard hook([&](const char* operation, const std::string& file) {
            if (std::string(operation) != "rename") return;
            events.push_back("rename " + file);
            if (file == path + "X" && !PathExists(path)) {
                holderSeen = TLib::LockedBy(path);
                otherTook = TLib::TakeLock(path, "other@PC2");
            }
        });
        lib.SaveAsWithoutProcessRequired(path);
    }
    EXPECT_EQ(holderSeen, kUser);
    EXPECT_FALSE(otherTook);
    const auto second = std::find(events.begin(), events.end(), "rename " + path + "X");
    ASSERT_NE(second, events.end());
    ASSERT_NE(second, events.begin());
    EXPECT_EQ(*(second - 1), "rename " + path);
    EXPECT_EQ(TLib::LockedBy(path), kUser);
}

// Whatever the reader makes of a stored field, a save without edits writes the same bytes back: a
// molecular weight of 2^32 - 1 thousandths, the "no retention time" marks of other programs, an
// exclusion flag other than 1.
TEST(LibSaveSafety, UneditedFieldsKeepTheirStoredBytes) {
    const struct {
        size_t Offset;
        uint32_t Raw;
    } fields[] = {{6, 0xFFFFFFFF},  {6, 4294967000},  {6, 16777217},
                  {30, 0xBFF71644}, {30, 0x4416F7BF}, {34, 5}};
    using Save = std::function<void(TLib&, const std::string&)>;
    const std::pair<bool, Save> saves[] = {
        {true, [](TLib& l, const std::string& p) { l.SaveAsHeaderOnly(p); }},
        {false, [](TLib& l, const std::string& p) { l.SaveAsWithoutProcessRequired(p); }},
        {false,
         [](TLib& l, const std::string& p) {
             l.FreeStreams();
             l.SaveAs(p);
         }},
    };
    for (const auto& field : fields) {
        for (const auto& [headerOnly, save] : saves) {
            SCOPED_TRACE("offset " + std::to_string(field.Offset) + " raw " + std::to_string(field.Raw));
            test::TempDir dir;
            const std::string path = dir / "A.L";
            MakeLibraryFolder(path, 3);
            TByteImage header = ReadWholeFile(path + "/HEADER");
            PutBE32(header.data() + 4 + field.Offset, field.Raw); // first record, right after the tag
            WriteWholeFile(path + "/HEADER", header.data(), header.size());
            TLib lib(headerOnly, path, Host());
            ASSERT_NO_THROW(save(lib, path));
            const TByteImage saved = ReadWholeFile(path + "/HEADER");
            const TByteImage index = ReadWholeFile(path + "/HEADER.IND");
            const size_t record = GetBE32(index.data() + 8) - 1;
            EXPECT_EQ(GetBE32(saved.data() + record + field.Offset), field.Raw);
        }
    }
}

// A load builds no more than its files can hold: a directory that points every entry at one record of
// 32,763 peaks, or a HEADER.IND that points every entry at one long header record, is refused.
TEST(LibSaveSafety, SharedRecordsCannotBlowUpALoad) {
    test::TempDir dir;
    const std::string path = dir / "A.L";
    auto lib = MakeSyntheticLib({300, 5, 2});
    (*lib)[0].Full.assign(32763, TMassResp{50, 100, 0});
    WritePbmLibrary(path, *lib);
    {
        // Every directory entry of FULL.D names the first record.
        TByteImage full = ReadWholeFile(path + "/FULL.D");
        const size_t directory = (GetBE32(full.data() + 260) - 1) * 2;
        for (size_t k = 1; k < 300; ++k)
            std::copy_n(full.data() + directory, 4, full.data() + directory + 12 * k);
        WriteWholeFile(path + "/FULL.D", full.data(), full.size());
    }
    try {
        TLib read(false, path, Host());
        ADD_FAILURE() << "loaded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path + "/FULL.D");
    }

    WritePbmLibrary(path, *MakeSyntheticLib({300, 5, 2}));
    TByteImage index = ReadWholeFile(path + "/HEADER.IND");
    for (size_t k = 1; k < 300; ++k)
        std::copy_n(index.data() + 8, 4, index.data() + 8 + 4 * k);
    WriteWholeFile(path + "/HEADER.IND", index.data(), index.size());
    TByteImage header = ReadWholeFile(path + "/HEADER");
    PutBE16(header.data() + 4, 65535); // the first record claims the whole rest of the file
    header.resize(4 + 65535);
    WriteWholeFile(path + "/HEADER", header.data(), header.size());
    try {
        TLib read(true, path, Host());
        ADD_FAILURE() << "loaded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path + "/HEADER");
    }
}

// A pipe in the place of a library file is refused with its name; the load never waits for a writer.
TEST(LibSaveSafety, PipeInPlaceOfALibraryFileIsRefused) {
    for (const char* name : {"HEADER", "HEADER.IND", "CONDENSE", "CONDENSE.IND", "FULL.D"}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const std::string path = dir / "A.L";
        MakeLibraryFolder(path, 3);
        TLib::ClearLock(path);
        ASSERT_EQ(::unlink(JoinPath(path, name).c_str()), 0);
        ASSERT_EQ(::mkfifo(JoinPath(path, name).c_str(), 0644), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                TLib lib(false, path, TLibHost{});
            } catch (const FileError& error) {
                ::_exit(error.Path() == JoinPath(path, name) &&
                                std::string(error.what()).find("not a regular file") != std::string::npos
                            ? 0
                            : 2);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(4);
        }
        int status = 0;
        for (int waited = 0; waited < 200 && ::waitpid(child, &status, WNOHANG) == 0; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the load still waits after 10 s";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
