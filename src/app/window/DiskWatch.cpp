/*
 * Runs a repeating timer that calls the check callback whenever the gate callback allows it. The
 * timer is stopped while a check runs, and any std::exception is passed to the error callback.
 * SetEnabled counts off requests, so the timer restarts only when every off has been matched and
 * no check is running.
 */
#include "app/window/DiskWatch.h"

namespace pw::app {

TDiskWatch::TDiskWatch(std::function<bool()> mayCheckNow, std::function<void()> check,
                       std::function<void(const std::exception&)> onError, QObject* parent)
    : QObject(parent), FMayCheckNow(std::move(mayCheckNow)), FCheck(std::move(check)),
      FOnError(std::move(onError)) {
    FTimer.setInterval(kIntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TDiskWatch::Tick);
    FTimer.start();
}

void TDiskWatch::SetEnabled(bool enabled) {
    FOffCount += enabled ? -1 : 1;
    // Clamping at zero means a surplus on request cannot cancel a later off request.
    if (FOffCount < 0) FOffCount = 0;
    if (FOffCount > 0)
        FTimer.stop();
    else
        Resume();
}

void TDiskWatch::Resume() {
    if (FOffCount == 0 && !FChecking) FTimer.start();
}

void TDiskWatch::Tick() {
    if (FChecking || !FMayCheckNow()) return;
    FTimer.stop();
    FChecking = true;
    try {
        FCheck();
    } catch (const std::exception& error) {
        FOnError(error);
    }
    FChecking = false;
    Resume();
}

} // namespace pw::app
