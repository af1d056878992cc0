// The PBM folder reader on any six files, and the promise that a library that opens can be saved without
// edits to the same header field values: every numeric field to the same bytes, every text that fits its
// field to the same text.
#include "FuzzPbmFolder.h"
#include "formats/PbmFormat.h"
#include "formats/PbmSpectrum.h"
#include "formats/PbmWriter.h"
#include "model/Lib.h"
#include "platform/BigEndian.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Built once per process under /dev/shm when that directory exists, else /tmp. mkdtemp makes a
// unique parent, and F.L inside it is the library folder every input is written into. Any failure
// aborts, since no input could be tested without the folder.
const std::string& Folder() {
    static const std::string folder = [] {
        const char* shm = "/dev/shm";
        std::string pattern = std::string(pw::DirectoryExists(shm) ? shm : "/tmp") + "/pw-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        pattern += "/F.L";
        std::string command = "mkdir -p '" + pattern + "'";
        if (std::system(command.c_str()) != 0) std::abort();
        return pattern;
    }();
    return folder;
}

void CheckHeaderRoundTrip(const pw::TCompound& c, const pw::TByteImage& header, const pw::TByteImage& index,
                          int k) {
    // Entry k's header offset is read as a big-endian 32-bit value at 8 + 4(k-1), and it counts
    // from one. For example, k = 3 reads index bytes 16..19, and a stored 1 gives slot 0.
    const size_t slot = pw::GetBE32(index.data() + 8 + 4 * size_t(k - 1)) - 1;
    const uint8_t* stored = header.data() + slot;
    uint8_t record[pw::kPbmHeaderRecordSize];
    pw::TPbmWriter::EncodeHeader(c, record); // must not refuse a value the reader produced
    // Offset and length pairs covering bytes 2..13, 18..21 and 26..41. Only these numeric ranges
    // must match byte for byte. The texts are compared after decoding instead.
    static const std::pair<size_t, size_t> numeric[] = {{2, 12}, {18, 4}, {26, 16}};
    for (const auto& [offset, length] : numeric)
        if (std::memcmp(stored + offset, record + offset, length) != 0) {
            std::fprintf(stderr, "entry %d: header bytes %zu..%zu change on saving\n", k, offset,
                         offset + length);
            std::abort();
        }
    pw::TPbmSpectrum reread;
    // Reads the freshly encoded record back as entry k, so the texts are compared as a later open
    // would see them.
    reread.DecodeHeader({record, sizeof record}, sizeof record, "record", 0, static_cast<uint32_t>(k));
    const std::pair<const std::string*, const std::string*> texts[] = {{&c.Name(), &reread.Name()},
                                                                       {&c.Formula(), &reread.Formula()},
                                                                       {&c.MiscInfo(), &reread.MiscInfo()},
                                                                       {&c.Company(), &reread.Company()}};
    for (const auto& [original, saved] : texts)
        if (original->size() <= pw::kPbmTextFieldSize && *original != *saved) {
            std::fprintf(stderr, "entry %d: a text changes on saving\n", k);
            std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input overwrites all six files of the same folder, so nothing of the previous input is
    // left to open.
    const pw::fuzz::TPbmFolderInput input = pw::fuzz::UnpackPbmFolder(data, size);
    const std::string& folder = Folder();
    for (size_t i = 0; i < 6; ++i) {
        const std::string& bytes = input.Files[i];
        pw::WriteWholeFile(pw::JoinPath(folder, pw::fuzz::kPbmFolderFiles[i]),
                           reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    try {
        pw::TLib lib(input.HeaderOnly, folder);
        // HEADER and HEADER.IND as they were written, the first two files in kPbmFolderFiles
        // order. The round trip compares against these bytes.
        const pw::TByteImage header(input.Files[0].begin(), input.Files[0].end());
        const pw::TByteImage index(input.Files[1].begin(), input.Files[1].end());
        // Entries count from one, as the index slots do, while lib is indexed from zero.
        for (int k = 1; k <= lib.Count(); ++k) {
            const pw::TCompound& c = lib[k - 1];
            CheckHeaderRoundTrip(c, header, index, k);
            uint8_t record[pw::kPbmCondenseRecordSize];
            // Only encoded, never compared: the check is that the condense encoder accepts every
            // entry the reader produced without crashing.
            pw::TPbmWriter::EncodeCondense(c, record);
        }
    } catch (const pw::PwError&) {
        // refusing damaged files with a message is what the reader should do
    }
    return 0;
}
