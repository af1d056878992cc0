#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace pw::app {

// A request to end the program from outside (SIGTERM, SIGHUP, SIGINT: a session that ends, a terminal
// closed, Ctrl+C) runs `onRequest` on the GUI thread, so the program closes the way the user would close
// it and releases its library locks, instead of dying with them held.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(std::function<void()> onRequest, QObject* parent = nullptr);
    ~TTerminationSignals() override;

private:
    QSocketNotifier* FNotifier = nullptr;
    std::function<void()> FOnRequest;
};

} // namespace pw::app
