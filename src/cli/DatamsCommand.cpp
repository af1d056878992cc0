/*
 * Implements the "datams" command. It opens a DATA.MS reader on the path, prints the header fields
 * as "Name: value" lines, then prints one tab-separated row per spectrum. Reader reports are
 * counted through its callback, and any report sets the exit status to 1 after every row is
 * printed.
 */
#include "cli/CliCommand.h"
#include "formats/DataMs.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace pw::cli {

namespace {

// Prints the header texts, the acquisition time, then one tab-separated line per spectrum: number,
// RetTime, TotalSignal, peak count, base-peak mass and abundance ("-" for a spectrum that cannot be read).
int RunDatams(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (parsed.Positional().size() != 1) throw PwError("usage: peakwright-cli datams PATH");
    int failures = 0;
    // The reader calls this for each message it reports, and each message counts as one failure in
    // the closing summary and exit status.
    TDataMs reader(parsed.Positional()[0], [&](const std::string& message) {
        ++failures;
        std::cerr << message << "\n";
    });

    std::string out;
    auto field = [&](const char* name, const std::string& text) {
        out += name;
        out += ": ";
        out += Cp1252ToUtf8(text);
        out += '\n';
    };
    field("File", reader.FileName());
    field("FileNumber", reader.FileNumber());
    field("FileString", reader.FileString());
    field("SampleName", reader.SampleName());
    field("MiscInfo", reader.MiscInfo());
    field("Chemist", reader.Chemist());
    field("DateTime", reader.DateTimeText());
    field("InstrModel", reader.InstrModel());
    field("Inlet", reader.Inlet());
    field("AcqMethod", reader.AcqMethod());
    const TDataMsTime time = reader.AcqTime();
    // 160 bytes holds the formatted line for any int fields, and snprintf truncates rather than
    // overruns.
    char line[160];
    std::snprintf(line, sizeof line, "AcqTime: %04d-%02d-%02d %02d:%02d:%02d\n", time.Year, time.Month,
                  time.Day, time.Hour, time.Minute, time.Second);
    out += line;
    out += "NumSpectra: " + std::to_string(reader.NumSpectra()) + "\n";
    out += "Spectrum\tRetTime\tTotalSignal\tPeaks\tBaseMass\tBaseAbundance\n";
    // The buffered header goes to stdout before the rows, which printf also writes to stdout, so
    // the order holds.
    std::fwrite(out.data(), 1, out.size(), stdout);

    for (int32_t k = 0; k < reader.NumSpectra(); ++k) {
        // Time and total are read before the spectrum, so a row still shows them when ReadSpectrum
        // fails.
        const uint32_t retTime = reader.RetTime(k);
        const uint32_t total = reader.TotalSignal(k);
        if (!reader.ReadSpectrum(k)) {
            // Spectra are numbered from 1 in the output, although k counts from 0.
            std::printf("%d\t%u\t%u\t-\t-\t-\n", k + 1, retTime, total);
            continue;
        }
        // The base peak as the record's head stores it.
        const TDataMsSpectrumHead& head = reader.SpectrumHead();
        const double baseMass = DecodeDataMsMass(head.Base_Peak);
        const uint32_t baseAbundance = DecodeDataMsAbundance(head.B_P_Abundance);
        std::printf("%d\t%u\t%u\t%d\t%.2f\t%u\n", k + 1, retTime, total, reader.SpecPeakCount(), baseMass,
                    baseAbundance);
    }
    std::fflush(stdout);
    if (failures > 0) {
        std::cerr << failures << " of " << reader.NumSpectra() << " spectra could not be read\n";
        return 1;
    }
    return 0;
}

static const CliRegistration registration({"datams", "datams PATH   (a .D folder or a DATA.MS file)",
                                           RunDatams});

} // namespace

} // namespace pw::cli
