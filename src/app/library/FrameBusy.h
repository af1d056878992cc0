#pragma once

#include "app/library/FrameHost.h"

#include <QCursor>
#include <QGuiApplication>

namespace pw::app {

// While a frame reads or writes its library: the busy pointer shows and the disk watch rests. Both are
// restored when the scope is left, by an error too, or earlier through Release.
class TFrameBusy {
public:
    explicit TFrameBusy(TFrameHost& host) : FHost(host) {
        FHost.SetDiskWatchEnabled(false);
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TFrameBusy() { Release(); }
    TFrameBusy(const TFrameBusy&) = delete;
    TFrameBusy& operator=(const TFrameBusy&) = delete;

    void Release() {
        if (FReleased) return;
        FReleased = true;
        QGuiApplication::restoreOverrideCursor();
        FHost.SetDiskWatchEnabled(true);
    }

private:
    TFrameHost& FHost;
    bool FReleased = false;
};

} // namespace pw::app
