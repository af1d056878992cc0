/*
 * Checks TDataMs, scan by scan, against a tab-separated summary of one instrument run kept in the
 * shared data folder; the test skips when the folder or either file is absent. The first summary
 * lines hold header texts and the acquisition time text, and each scan line from index 8 on has
 * five fields. For every record it compares the retention time, the directory total signal, the
 * sum of the point abundances and the base peak. It then checks that the decoded header re-encodes
 * to the stored bytes and that the header's signal and retention ranges match the directory.
 */
#include "formats/DataMs.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

using namespace pw;

namespace {

// The base name shared by the data file and its summary.
const char* const kRun = "FSFA_Diffusion_Pre_nondev_010";

// One scan of the other reader's summary.
struct SummaryScan {
    // Parsed from the text that follows "base peak " in the first field.
    double BaseMass = 0;
    double Minutes = 0;
    uint32_t BasePeakIntensity = 0;
    // The summary's summed abundance, held in 64 bits.
    uint64_t Tic = 0;
    // The total signal as the other reader took it from the directory entry.
    uint32_t TotalSignalFromIndex = 0;
};

// Reads the whole file and drops a trailing carriage return from each line, so summaries with CRLF
// endings compare equal.
std::vector<std::string> Lines(const std::string& path) {
    const TByteImage bytes = ReadWholeFile(path);
    std::vector<std::string> lines;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// getline yields no field after a trailing separator, so a trailing empty field is not counted.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

} // namespace

// A GC/MS run from an instrument, checked scan by scan against another reader's summary of it.
TEST(DataMsRealFile, AgreesWithAnotherReadersSummary) {
    const std::string data = test::SharedDataDir();
    if (data.empty()) GTEST_SKIP() << "no shared data folder";
    const std::string folder = JoinPath(data, "datams");
    const std::string file = JoinPath(folder, std::string(kRun) + ".DATA.MS");
    const std::string summaryPath = JoinPath(folder, std::string(kRun) + ".expected_scan_summary.txt");
    if (!FileExists(file) || !FileExists(summaryPath)) GTEST_SKIP() << "no DATA.MS sample";

    const std::vector<std::string> lines = Lines(summaryPath);
    ASSERT_GT(lines.size(), 8u);
    std::vector<SummaryScan> scans;
    // Scan lines begin at index 8. Blank lines, such as one at the end, are skipped.
    for (size_t i = 8; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const auto fields = Split(lines[i], '\t');
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        SummaryScan scan;
        const size_t base = fields[0].find("base peak ");
        ASSERT_NE(base, std::string::npos) << lines[i];
        // 10 is the length of "base peak ".
        scan.BaseMass = std::atof(fields[0].c_str() + base + 10);
        scan.Minutes = std::atof(fields[1].c_str());
        scan.BasePeakIntensity = uint32_t(std::strtoul(fields[2].c_str(), nullptr, 10));
        scan.Tic = std::strtoull(fields[3].c_str(), nullptr, 10);
        scan.TotalSignalFromIndex = uint32_t(std::strtoul(fields[4].c_str(), nullptr, 10));
        scans.push_back(scan);
    }

    std::vector<std::string> reports;
    TDataMs reader(file, [&](const std::string& message) { reports.push_back(message); });
    EXPECT_EQ(reader.SampleName(), lines[1]);
    EXPECT_EQ(reader.FileString(), lines[2]);
    EXPECT_EQ(reader.MiscInfo(), lines[4]);
    EXPECT_EQ(reader.Chemist(), lines[5]);
    EXPECT_EQ(reader.InstrModel(), lines[6]);
    // Fixes the summary's time text, so the decoded AcqTime below is compared with a known value.
    EXPECT_EQ(lines[3], "9/22/2011 9:04:00 AM");
    EXPECT_EQ(reader.AcqTime(), (TDataMsTime{2011, 9, 22, 9, 4, 0}));

    const TDataMsHeader& header = reader.Header();
    EXPECT_EQ(header.File_Type, 2u);
    EXPECT_EQ(header.Seq_Index, 0);
    EXPECT_EQ(header.ALS_Bottle, 1);
    EXPECT_EQ(header.Replicate, 0);
    EXPECT_EQ(header.Dir_Entry_Type, 1);
    // Encoding the decoded header gives back the stored bytes.
    const TByteImage image = ReadWholeFile(file);
    uint8_t encoded[kDataMsHeaderSize];
    header.Encode(encoded);
    EXPECT_TRUE(std::equal(encoded, encoded + kDataMsHeaderSize, image.begin()));

    ASSERT_EQ(reader.NumSpectra(), 6532);
    ASSERT_EQ(scans.size(), 6532u);
    EXPECT_EQ(reader.Header().Num_Data_Records, 6532u);
    uint32_t maxSignal = 0, minSignal = UINT32_MAX;
    for (int32_t k = 0; k < reader.NumSpectra(); ++k) {
        SCOPED_TRACE(k);
        const SummaryScan& scan = scans[size_t(k)];
        ASSERT_TRUE(reader.ReadSpectrum(k));
        EXPECT_EQ(reader.SpectrumHead().Ret_Time, reader.RetTime(k));
        // The summary rounds minutes to two places.
        EXPECT_NEAR(reader.RetTime(k) / 60000.0, scan.Minutes, 0.005 + 1e-9);
        EXPECT_EQ(reader.TotalSignal(k), scan.TotalSignalFromIndex);
        uint64_t sum = 0;
        uint32_t largest = 0;
        double largestMass = 0;
        for (int32_t i = 0; i < reader.SpecPeakCount(); ++i) {
            sum += reader.SpecAbundance(i);
            // Strict > keeps the first of equal maxima in file order, which is how the summary
            // picks its base peak.
            if (reader.SpecAbundance(i) > largest) {
                largest = reader.SpecAbundance(i);
                largestMass = reader.SpecMass(i);
            }
        }
        EXPECT_EQ(sum, scan.Tic);
        EXPECT_EQ(largest, scan.BasePeakIntensity);
        EXPECT_DOUBLE_EQ(largestMass, scan.BaseMass);
        // The record's own base peak agrees with its points.
        EXPECT_EQ(DecodeDataMsAbundance(reader.SpectrumHead().B_P_Abundance), largest);
        maxSignal = std::max(maxSignal, reader.TotalSignal(k));
        minSignal = std::min(minSignal, reader.TotalSignal(k));
    }
    // The header's signal range must equal the extremes of the directory totals gathered above.
    EXPECT_EQ(reader.Header().Max_Signal, maxSignal);
    EXPECT_EQ(reader.Header().Min_Signal, minSignal);
    EXPECT_EQ(reader.Header().Start_Ret_Time, reader.RetTime(0));
    EXPECT_EQ(reader.Header().End_Ret_Time, reader.RetTime(6531));
    EXPECT_TRUE(reports.empty());
}
