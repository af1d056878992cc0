// Writes the seed corpus of every fuzz target with our own writers: small libraries, their FULL.D as a
// DATA.MS file, their MSP export, lock files, and the grid's number and CAS texts.
#include "FuzzPbmFolder.h"
#include "exchange/MspExport.h"
#include "formats/PbmCodes.h"
#include "formats/PbmWriter.h"
#include "grid/ClipboardText.h"
#include "model/Lib.h"
#include "model/Synthetic.h"
#include "platform/DecimalText.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Returns the file's bytes unchanged, as a std::string.
std::string ReadFile(const std::string& path) {
    const pw::TByteImage bytes = pw::ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the bytes to CORPUS/TARGET/NAME and creates the target folder when it is missing.
void Seed(const std::string& corpus, const std::string& target, const std::string& name,
          const std::string& bytes) {
    const std::string folder = corpus + "/" + target;
    std::filesystem::create_directories(folder);
    pw::WriteWholeFile(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    // Takes exactly one argument, the corpus folder. Otherwise it prints the usage line and
    // returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::string corpus = argv[1];
    // The scratch folder is emptied first, so files left by an earlier run cannot end up in a
    // seed.
    const std::string scratch = std::filesystem::temp_directory_path() / "pw-fuzz-seeds";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    // Each row gives the entry count, the peaks per entry and the generator seed. A tag such as
    // "3x8" names that library's seeds.
    const struct {
        int Entries, Peaks;
        uint32_t Seed;
    } libraries[] = {{0, 1, 1}, {1, 3, 2}, {3, 8, 3}, {5, 2, 4}};
    for (const auto& l : libraries) {
        const std::string tag = std::to_string(l.Entries) + "x" + std::to_string(l.Peaks);
        auto lib = pw::MakeSyntheticLib({l.Entries, l.Peaks, l.Seed});
        // With more than one entry, the second one is switched off, so the seeds also hold an
        // excluded compound.
        if (l.Entries > 1) (*lib)[1].SetOff(true);
        const std::string folder = scratch + "/" + tag + ".L";
        pw::WritePbmLibrary(folder, *lib);
        pw::fuzz::TPbmFolderInput input;
        // Files are read in the order of kPbmFolderFiles. The indices 4 and 5 used below depend on
        // that order.
        for (const char* file : pw::fuzz::kPbmFolderFiles)
            input.Files.push_back(ReadFile(pw::JoinPath(folder, file)));
        input.Files[5].clear(); // ROOT is never read: no need to carry its 1660 bytes
        Seed(corpus, "pbm_folder", "library-" + tag, pw::fuzz::PackPbmFolder(input));
        // The same files are packed again with HeaderOnly set, which gives a second pbm_folder
        // seed per library.
        input.HeaderOnly = true;
        Seed(corpus, "pbm_folder", "library-" + tag + "-header-only", pw::fuzz::PackPbmFolder(input));
        // The fifth file of the folder list is seeded on its own for the datams target.
        Seed(corpus, "datams", "full-" + tag, input.Files[4]);
        pw::ExportToMsp(*lib, scratch + "/" + tag + ".msp");
        // The MSP seed is the exported file with one '.' byte in front of it.
        Seed(corpus, "msp", "export-" + tag, "." + ReadFile(scratch + "/" + tag + ".msp"));
    }
    // The lock texts cover plain ASCII, UTF-8 with and without a byte-order mark, UTF-16 in both
    // byte orders with a mark, and a single-byte code page. The UTF-16 strings pass the explicit
    // length 10 because they contain zero bytes.
    const std::pair<const char*, std::string> locks[] = {
        {"ascii", "anna@LAB-PC7"},
        {"utf8", "J\xC3\xB6rg@LABOR-3"},
        {"utf8-mark", "\xEF\xBB\xBFJ\xC3\xB6rg@LABOR-3"},
        {"utf16le-mark", std::string("\xFF\xFE"
                                     "a\0@\0P\0C\0",
                                     10)},
        {"utf16be-mark", std::string("\xFE\xFF\0a\0@\0P\0C", 10)},
        {"cp1252", "J\xF6rg@PC"},
    };
    for (const auto& [name, bytes] : locks)
        Seed(corpus, "lock_text", name, bytes);
    const double numbers[] = {0, 78.45, -300, 1234567.125, 0.001};
    int n = 0;
    // Each number is formatted with 3 decimals under both separators. A leading byte, 0 for '.'
    // and 1 for ',', records the separator. So 5 numbers give the seeds number-0 to number-9.
    for (const double number : numbers)
        for (const char separator : {'.', ','})
            Seed(corpus, "decimal", "number-" + std::to_string(n++),
                 std::string(1, separator == ',' ? '\1' : '\0') + pw::FormatFixed(number, 3, separator));
    // The values include a small 123 and the largest uint32_t, 4294967295, as edge cases.
    for (const uint32_t cas : {7732185u, 50000u, 4294967295u, 123u})
        Seed(corpus, "cas", "cas-" + std::to_string(cas), pw::FormatCas(cas));
    const std::vector<std::vector<std::string>> blocks = {
        {"Benzene", "71-43-2"}, {"with\ttab", "say \"hi\"", "it's", "two\nlines", "", "end"}};
    n = 0;
    // Cells are laid out row by row in two columns. The second block's six cells give 3 rows, and
    // (column 1, row 2) maps to index 2*2+1 = 5, which is "end". The blocks cover a tab, quotes,
    // an apostrophe, a line break and an empty cell.
    for (const auto& cells : blocks) {
        const int columns = 2;
        const int rows = static_cast<int>(cells.size()) / columns;
        Seed(corpus, "clipboard", "block-" + std::to_string(n++),
             pw::ClipboardBlockText(rows, columns, [&](int column, int row) {
                 return cells[static_cast<size_t>(row * columns + column)];
             }));
    }
    // Removes the scratch libraries and exports once every seed is written.
    std::filesystem::remove_all(scratch);
    return 0;
}
