#include "cli/CliLibrary.h"

#include "formats/PbmFormat.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Identity.h"
#include "platform/ReportCollector.h"

#include <iostream>

namespace pw::cli {

namespace {

void PrintReports(const TReportCollector& reports) {
    if (!reports.Empty()) std::cerr << reports.Summary() << "\n";
}

} // namespace

TLibHost CliLibHost() {
    TLibHost host;
    host.Report = [](const std::string& message) { std::cerr << message << "\n"; };
    host.UserName = CurrentUserIdentity();
    return host;
}

std::unique_ptr<TLib> OpenCliLibrary(const std::string& path, bool headerOnly) {
    // The editor names the missing FULL.D; on a command line the folder given is what was wrong.
    if (!DirectoryExists(path) || !FileExists(FindFileNoCase(path, kPbmRoot)))
        throw PwError("not a library folder: " + path);
    TReportCollector reports;
    TLibHost host = CliLibHost();
    host.Report = reports.Fn();
    try {
        auto lib = std::make_unique<TLib>(headerOnly, path, host);
        PrintReports(reports);
        // Later reports of this library (for example of a save) go straight to stderr.
        lib->Host.Report = CliLibHost().Report;
        return lib;
    } catch (...) {
        PrintReports(reports);
        throw;
    }
}

} // namespace pw::cli
