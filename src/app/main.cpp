#include "app/dialogs/LibraryDialog.h"
#include "app/services/Keyboard.h"
#include "app/services/QtPrompts.h"
#include "app/services/QtText.h"
#include "app/services/SettingsStore.h"
#include "app/services/SingleInstance.h"
#include "app/services/TerminationSignals.h"
#include "app/window/MainWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peakwright"));
    using namespace pw::app;

    TfmMain* running = nullptr;
    // Asked to end from outside: close as the user would, so that library locks are released. The
    // close waits for the event loop, which only runs once the window exists.
    TTerminationSignals termination([&running] {
        QTimer::singleShot(0, qApp, [&running] {
            if (running) running->close();
        });
    });

    TSingleInstance instance(TSingleInstance::DefaultKey());
    if (instance.AnotherInstanceRuns([&running] {
            if (running) running->BringToFront();
        }))
        return 0;

    TSettingsStore settings(TSettingsStore::DefaultFilePath());
    TQtPrompts prompts;
    TKeyboard keyboard;
    TfmMain window({prompts, settings, keyboard, PathFromQt(QApplication::applicationDirPath())});
    prompts.SetParentWindow(&window);
    TfmLibraryDialog libraryDialog(&window);
    prompts.SetLibraryFolderDialog(
        [&libraryDialog](const TLibraryFolderRequest& request) { return libraryDialog.Choose(request); });
    running = &window;
    window.show();
    return QApplication::exec();
}
