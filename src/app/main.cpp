#include "app/services/Keyboard.h"
#include "app/services/QtPrompts.h"
#include "app/services/QtText.h"
#include "app/services/SettingsStore.h"
#include "app/services/SingleInstance.h"
#include "app/window/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peakwright"));
    using namespace pw::app;

    TSingleInstance instance(TSingleInstance::DefaultKey());
    TfmMain* running = nullptr;
    if (instance.AnotherInstanceRuns([&running] {
            if (running) running->BringToFront();
        }))
        return 0;

    TSettingsStore settings(TSettingsStore::DefaultFilePath());
    TQtPrompts prompts;
    TKeyboard keyboard;
    TfmMain window({prompts, settings, keyboard, PathFromQt(QApplication::applicationDirPath())});
    prompts.SetParentWindow(&window);
    running = &window;
    window.show();
    return QApplication::exec();
}
