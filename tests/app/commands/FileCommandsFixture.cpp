/*
 * Helpers of the file-command fixture that read the window's tabs or prepare files on disk.
 * Captions and Paths each hold one slot per page, in page order, with an empty path where a page
 * has no library frame. The other helpers act directly on a library folder or the program folder.
 */
#include "app/commands/FileCommandsFixture.h"

#include "app/support/StandInProgram.h"
#include "model/Lib.h"
#include "support/Files.h"

#include <chrono>
#include <filesystem>

namespace pw::app::test {

std::vector<QString> FileCommandsFixture::Captions() const {
    std::vector<QString> captions;
    for (int i = 0; i < Window->PageCount(); ++i)
        captions.push_back(Window->PageCaption(i));
    return captions;
}

std::vector<std::string> FileCommandsFixture::Paths() const {
    std::vector<std::string> paths;
    for (int i = 0; i < Window->PageCount(); ++i)
        paths.push_back(Frame(i) ? Frame(i)->GetPath() : std::string());
    return paths;
}

void FileCommandsFixture::RewriteCondense(const std::string& library) {
    namespace fs = std::filesystem;
    const std::string condense = library + "/CONDENSE";
    const fs::perms before = fs::status(condense).permissions();
    // Write permission is added only for the rewrite and the earlier permissions are restored
    // after it, so a read-only CONDENSE stays read-only.
    fs::permissions(condense, fs::perms::owner_write, fs::perm_options::add);
    ::pw::test::WriteText(condense, ::pw::test::ReadText(condense));
    // The new time is set five seconds ahead so that it differs from the old one even where file
    // times are coarse and the rewrite falls within the same tick.
    fs::last_write_time(condense, fs::file_time_type::clock::now() + std::chrono::seconds(5));
    fs::permissions(condense, before);
}

int FileCommandsFixture::EntriesOnDisk(const std::string& library) {
    return TLib(false, library).Count();
}

void FileCommandsFixture::PlaceSorter() {
    WriteStandInProgram(ProgramFolder + "/pbmdbsort.exe", SorterLog());
}

std::string FileCommandsFixture::SorterLog() const {
    return Dir / "sorter.log";
}

} // namespace pw::app::test
