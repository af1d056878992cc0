#pragma once

#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>

namespace pw::app {

// The five-second watch for libraries changed on disk by another process. It skips a tick while a
// modal window is open or the program is busy, pauses while it checks and while frames load or save,
// and goes on after a failed check.
class TDiskWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 5000;

    TDiskWatch(std::function<bool()> mayCheckNow, std::function<void()> check,
               std::function<void(const std::exception&)> onError, QObject* parent = nullptr);

    // Switched off and on again around loads and saves; pairs may nest.
    void SetEnabled(bool enabled);
    bool Running() const { return FTimer.isActive(); }
    // One tick, as the timer gives it.
    void Tick();

private:
    void Resume();

    QTimer FTimer;
    int FOffCount = 0;
    bool FChecking = false;
    std::function<bool()> FMayCheckNow;
    std::function<void()> FCheck;
    std::function<void(const std::exception&)> FOnError;
};

} // namespace pw::app
