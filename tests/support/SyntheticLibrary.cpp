/*
 * Builds the synthetic library, writes every compound of it as one library, and returns it.
 */
#include "support/SyntheticLibrary.h"

#include "formats/PbmWriter.h"

#include <vector>

namespace pw::test {

std::unique_ptr<TLib> WriteSyntheticLibrary(const std::string& path, const TSynthOptions& options) {
    auto lib = MakeSyntheticLib(options);
    // The pointers borrow compounds owned by lib, which stays alive by being returned.
    std::vector<const TCompound*> entries;
    entries.reserve(static_cast<size_t>(lib->Count()));
    for (const auto& c : *lib)
        entries.push_back(c.get());
    WritePbmLibrary(path, entries);
    return lib;
}

} // namespace pw::test
