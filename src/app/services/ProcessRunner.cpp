/*
 * Runs one outside program, blocking the caller while the event loop keeps painting, and returns
 * its exit code only after a normal exit.
 */
#include "app/services/ProcessRunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace pw::app {

namespace {

// A bare name such as "pbmdbsort.exe" with working folder F becomes F/pbmdbsort.exe when that file
// exists. Otherwise the bare name is passed on for the usual program lookup.
QString ResolveProgram(const TProcessStart& start) {
    if (start.Program.contains(QLatin1Char('/')) || start.WorkingFolder.isEmpty()) return start.Program;
    const QString local = QDir(start.WorkingFolder).filePath(start.Program);
    return QFileInfo::exists(local) ? local : start.Program;
}

} // namespace

std::optional<int> TQtProcessRunner::RunAndWait(const TProcessStart& start) {
    QProcess process;
    process.setProgram(ResolveProgram(start));
    process.setArguments(start.Arguments);
    if (!start.WorkingFolder.isEmpty()) process.setWorkingDirectory(start.WorkingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // Only a start failure ends the wait here; for other errors QProcess still emits finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    process.start();
    // A timeout of -1 waits for the start without limit.
    if (!process.waitForStarted(-1)) return std::nullopt;
    if (FBusy) FBusy(true);
    // The wait is skipped when the process already ended. Excluding user input keeps menus and
    // keys from running commands in the middle of the call.
    if (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (FBusy) FBusy(false);
    if (process.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process.exitCode();
}

} // namespace pw::app
