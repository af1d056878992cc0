#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pw::fuzz {

// The six files of a library folder packed into one input: a flags byte (bit 0: open header-only), then
// for each file in kPbmFolderFiles order a 32-bit little-endian length and that many bytes. A length
// beyond the end of the input takes what is left; files after the end are empty.
inline const char* const kPbmFolderFiles[] = {"HEADER",       "HEADER.IND", "CONDENSE",
                                              "CONDENSE.IND", "FULL.D",     "ROOT"};

struct TPbmFolderInput {
    bool HeaderOnly = false;
    std::vector<std::string> Files; // in kPbmFolderFiles order
};

inline TPbmFolderInput UnpackPbmFolder(const uint8_t* data, size_t size) {
    TPbmFolderInput input;
    size_t at = 0;
    if (size > 0) input.HeaderOnly = (data[at++] & 1) != 0;
    for (size_t file = 0; file < 6; ++file) {
        size_t length = 0;
        for (int i = 0; i < 4 && at < size; ++i)
            length |= size_t(data[at++]) << (8 * i);
        length = std::min(length, size - at);
        input.Files.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return input;
}

inline std::string PackPbmFolder(const TPbmFolderInput& input) {
    std::string packed(1, input.HeaderOnly ? '\1' : '\0');
    for (const std::string& file : input.Files) {
        for (int i = 0; i < 4; ++i)
            packed += static_cast<char>((file.size() >> (8 * i)) & 0xFF);
        packed += file;
    }
    return packed;
}

} // namespace pw::fuzz
