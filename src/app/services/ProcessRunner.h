#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pw::app {

// A program to start: a program without a folder is looked for in the working folder first, as the
// instrument software's programs expect.
struct TProcessStart {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
};

// Starts outside programs and waits for them.
class TProcessRunner {
public:
    virtual ~TProcessRunner() = default;
    // The exit code; nothing when the program could not be started or did not end normally.
    virtual std::optional<int> RunAndWait(const TProcessStart& start) = 0;
};

// Real processes. While one runs, the program's windows keep painting but take no commands: `busy`
// is told when the wait begins and ends.
class TQtProcessRunner : public TProcessRunner {
public:
    explicit TQtProcessRunner(std::function<void(bool)> busy) : FBusy(std::move(busy)) {}
    std::optional<int> RunAndWait(const TProcessStart& start) override;

private:
    std::function<void(bool)> FBusy;
};

} // namespace pw::app
