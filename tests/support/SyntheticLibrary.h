#pragma once

#include "model/Synthetic.h"

#include <memory>
#include <string>

namespace pw::test {

// Writes the synthetic library of `options` into the folder `path` with the library writer, as the
// command line tool's synth does, and returns the compounds written, to compare with what reads back.
std::unique_ptr<TLib> WriteSyntheticLibrary(const std::string& path, const TSynthOptions& options);

} // namespace pw::test
