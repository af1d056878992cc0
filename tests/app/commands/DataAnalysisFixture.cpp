/*
 * Builds the Data Analysis test setting: an installation folder, a prepared library and two
 * recording programs, plus readers for the files they leave behind.
 */
#include "app/commands/DataAnalysisFixture.h"

#include "app/support/StandInProgram.h"
#include "support/Files.h"
#include "support/SyntheticLibrary.h"

#include <filesystem>

namespace pw::app::test {

namespace {

std::string ReadIfThere(const std::string& path) {
    // A missing file reads as empty, so a log equals "" when its program never ran.
    return std::filesystem::exists(path) ? ::pw::test::ReadText(path) : std::string();
}

} // namespace

DataAnalysisFixture::DataAnalysisFixture() {
    PlaceDataAnalysis();
    ::pw::test::WriteSyntheticLibrary(Prepared, {7});
    // sed prints one capture group of each `  Translate "source", "target"` line of the macro:
    // group 2 gives the target folder T, group 1 the file F to translate.
    const std::string translate = "sed -n 's/^  Translate \"\\(.*\\)\", \"\\(.*\\)\"\\r$/\\";
    const std::string macro = " '" + ExePath() + "LIB_EDIT.MAC'";
    WriteStandInProgram(ExePath() + "msda.exe", Dir / "msda.log", 0,
                        "T=$(" + translate + "2/p'" + macro + ")\n" + "F=$(" + translate + "1/p'" + macro +
                            ")\n"
                            "if [ -n \"$T\" ]; then cp -r '" +
                            Prepared + "' \"$T\" && cp \"$F\" \"$T/translated.hpj\"; fi");
    WriteStandInProgram(ProgramFolder + "/pbmdbsort.exe", Dir / "sorter.log");
}

TfmMain& DataAnalysisFixture::StartWithDataAnalysis() {
    TfmMain& window = Start();
    // Runs the start-up step at once instead of waiting for its timer.
    window.TimerStartupTimer();
    return window;
}

std::string DataAnalysisFixture::MacroText(const std::string& name) const {
    return ReadIfThere(ExePath() + name);
}

std::string DataAnalysisFixture::MsdaLog() const {
    return ReadIfThere(Dir / "msda.log");
}

std::string DataAnalysisFixture::SorterLog() const {
    return ReadIfThere(Dir / "sorter.log");
}

std::string DataAnalysisFixture::Run(const std::string& folder, const std::string& arguments) {
    // One run in the log's format: working folder, arguments, then a `--` line.
    return folder + "\n" + arguments + "\n--\n";
}

} // namespace pw::app::test
