#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace pw::app {

// Lets only the first program of a user run. A later start finds the first one through a local socket,
// asks it to bring its window to the front and ends; the first one raises its own window, which window
// managers allow more readily than a foreign program raising it.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the instance group; one per user.
    explicit TSingleInstance(QString key, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The key for the current user.
    static QString DefaultKey();

    // True when another instance runs; it has been asked to come to the front. Otherwise this
    // instance becomes the one that later starts find; `onRaise` runs for each of them.
    bool AnotherInstanceRuns(std::function<void()> onRaise);

private:
    bool AskRunningInstance();
    bool Listen();

    QString FKey;
    QLocalServer* FServer = nullptr;
    std::function<void()> FOnRaise;
};

} // namespace pw::app
