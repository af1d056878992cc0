#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pw::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp fills the X's in place and creates the folder.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/peakwright-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    FPath = pattern;
}

TempDir::~TempDir() {
    // Every call takes an error_code, so the destructor never throws; a failure just leaves files
    // behind.
    std::error_code error;
    // Locked test libraries are read-only; removal needs write permission on the folders only.
    for (auto it = std::filesystem::recursive_directory_iterator(FPath, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Each folder gets owner rights as it is reached, before the iterator enters it, so that
        // its entries can be listed and removed.
        if (it->is_directory(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    }
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    std::filesystem::remove_all(FPath, error);
}

std::string SharedDataDir() {
#ifdef PW_SHARED_DATA
    // The compiled-in path is returned only when it names an existing folder.
    if (std::filesystem::is_directory(PW_SHARED_DATA)) return PW_SHARED_DATA;
#endif
    return {};
}

} // namespace pw::test
