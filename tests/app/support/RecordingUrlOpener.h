#pragma once

#include "app/services/UrlOpener.h"

#include <QElapsedTimer>

#include <vector>

namespace pw::app::test {

// Records the addresses it is asked to open and when, instead of starting a browser.
class TRecordingUrlOpener : public TUrlOpener {
public:
    struct TOpened {
        QUrl Url;
        qint64 AtNs = 0;
    };

    TRecordingUrlOpener() { FClock.start(); }
    void Open(const QUrl& url) override { Opened.push_back({url, FClock.nsecsElapsed()}); }

    std::vector<TOpened> Opened;

private:
    QElapsedTimer FClock;
};

} // namespace pw::app::test
