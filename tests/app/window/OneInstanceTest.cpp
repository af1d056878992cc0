/*
 * Starts the built editor as separate processes to check how it keeps to one running instance.
 * Each test runs under a USERNAME of its own and a temporary configuration folder, on the
 * offscreen platform. StartFirst waits until the first instance accepts local socket connections
 * on the instance key; only then do the tests start a second copy or request termination. The
 * fixture's destructor kills the first process if it still runs.
 */
#include "app/services/SingleInstance.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

namespace pw::app {
namespace {

// The identity, and so the instance key, of a user that only this test uses.
class PrivateUser {
public:
    // USERNAME is also set in this test process, so that TSingleInstance::DefaultKey computed here
    // gives the same key the child processes use. The old value is put back on destruction.
    explicit PrivateUser(const QByteArray& name) : FOld(qgetenv("USERNAME")) { qputenv("USERNAME", name); }
    ~PrivateUser() { qputenv("USERNAME", FOld); }

private:
    QByteArray FOld;
};

// The real editor started as a user of its own, with its own configuration folder.
class EditorProcess : public ::testing::Test {
protected:
    EditorProcess() {
        environment.insert(QStringLiteral("USERNAME"), QString::fromLatin1(user));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir.Path()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // Starts the editor and waits until it answers later starts.
    void StartFirst() {
        first.setProcessEnvironment(environment);
        first.start(QStringLiteral(PW_EDITOR_PROGRAM), {});
        ASSERT_TRUE(first.waitForStarted());
        const QString key = TSingleInstance::DefaultKey();
        // The loop retries a connection to the key for up to 20 seconds, until the first
        // instance's server answers.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket probe;
                probe.connectToServer(key);
                return probe.waitForConnected(100);
            }(),
            20000);
    }
    // The destructor body runs before any member is destroyed, so the process is gone before the
    // temporary folder is removed and before USERNAME is put back.
    ~EditorProcess() override {
        first.kill();
        first.waitForFinished();
    }

    ::pw::test::TempDir dir;
    // The process id makes the user name, and so the key, unique to this test run.
    QByteArray user = "pwtest" + QByteArray::number(QCoreApplication::applicationPid());
    // Members are built in declaration order, so user is ready before identity reads it, and
    // environment is captured after USERNAME is changed.
    PrivateUser identity{user};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess first;
};

TEST_F(EditorProcess, ASecondStartBringsTheFirstForwardAndEndsWithExitCodeZero) {
    StartFirst();
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(PW_EDITOR_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(EditorProcess, ATerminationRequestClosesTheEditorAsTheUserWould) {
    StartFirst();
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir / "Peakwright.XML"))) << "the settings were stored";
}

} // namespace
} // namespace pw::app
