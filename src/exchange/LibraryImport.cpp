/*
 * Imports an MSP or JCAMP-DX file into a new library saved at the target path. It refuses a
 * library locked by another user and reads the whole file, using a decoded copy when DecodeText
 * produces one. It picks the reader from the first non-blank line and lets the collector gather
 * compounds, refusals and shortened texts. The library is saved only when at least one compound
 * was added. Progress climbs to half of the scale while reading and to the full scale while
 * saving.
 */
#include "exchange/LibraryImport.h"

#include "exchange/JCampImport.h"
#include "exchange/MspImport.h"
#include "platform/Error.h"
#include "platform/FileText.h"
#include "platform/Identity.h"

namespace pw {

namespace {

constexpr int64_t kProgressScale = 1000;
// For example, 20 MB read of a 40 MB text reports 20 x 500 / 40 = 250 of 1000.
constexpr int64_t kReadShare = 500; // of kProgressScale: reading the file; the rest is the save
// The position callback acts only once the reader is 8 MiB past the last step, so pages are
// released and progress reported at most once per step.
constexpr size_t kReleaseStep = 8 << 20;

} // namespace

TImportSummary ImportToLibrary(const std::string& sourceFile, const std::string& targetLibraryPath,
                               const TImportOptions& options) {
    const std::string me = options.UserName.empty() ? CurrentUserIdentity() : options.UserName;
    if (!TLib::LockedByMeOrNone(targetLibraryPath, me))
        throw PwError("Aborted! Library locked by " + TLib::LockedBy(targetLibraryPath));

    TLibHost host;
    host.Pause = options.Pause;
    host.UserName = me;
    TLib lib(host);
    TImportCollector collector(lib, options.Report, sourceFile);
    TImportSummary summary;
    {
        TFileText file(sourceFile);
        std::string decoded;
        const bool isDecoded = DecodeText(file.Text(), options.Encoding, decoded);
        // Once the decoded copy holds the text, the file's pages are let go at once, and the
        // piecewise release below is skipped.
        if (isDecoded) file.Release();
        const std::string_view text = isDecoded ? std::string_view(decoded) : file.Text();
        // The pages read through are given back as the compounds grow, so the text and the library are
        // never held whole side by side.
        size_t released = 0;
        const TTextPositionFn position = [&](size_t at) {
            if (at < released + kReleaseStep) return;
            released = at;
            if (!isDecoded) file.ReleaseBefore(at);
            ReportProgress(options.Progress,
                           static_cast<int64_t>(at * kReadShare / std::max<size_t>(text.size(), 1)),
                           kProgressScale, false);
        };
        summary.Format = LooksLikeJCamp(text) ? TImportFormat::JCamp : TImportFormat::Msp;
        if (summary.Format == TImportFormat::JCamp)
            ReadJCampCompounds(text, collector, position);
        else
            ReadMspCompounds(text, collector, position);
    }
    summary.Written = lib.Count();
    summary.Refused = std::move(collector.Refusals());
    summary.Shortened = std::move(collector.Shortened());
    // With nothing added, no library is written and the target is left as it was.
    if (summary.Written == 0) {
        ReportProgress(options.Progress, kProgressScale, kProgressScale, true);
        return summary;
    }
    lib.Host.Progress = [&](int64_t position, int64_t limit, bool) {
        ReportProgress(options.Progress,
                       kReadShare + position * (kProgressScale - kReadShare) / std::max<int64_t>(limit, 1),
                       kProgressScale, false);
    };
    lib.SaveAs(targetLibraryPath);
    ReportProgress(options.Progress, kProgressScale, kProgressScale, true);
    return summary;
}

} // namespace pw
