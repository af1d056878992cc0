#pragma once

#include "app/services/Keyboard.h"
#include "app/services/SettingsStore.h"
#include "app/support/RecordingUrlOpener.h"
#include "app/support/ScriptedPrompts.h"
#include "app/window/MainWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pw::app::test {

// Keys held down as the test says.
class TFakeKeyboard : public TKeyboard {
public:
    Qt::KeyboardModifiers Modifiers() const override { return Held; }
    Qt::KeyboardModifiers Held = Qt::NoModifier;
};

// A main window on a private program folder, configuration folder and library folder, with scripted
// prompts and a scripted keyboard. The program folder is Build/Win32/Release, so the example library
// belongs at Build/Example/_TEST_IN_.L.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // Creates the window (and shows it); the start-up step is not run until the test runs it.
    TfmMain& Start(bool show = true);
    // Destroys the window without the closing questions.
    void Stop();
    // A synthetic library of `entries` compounds in the library folder.
    std::string MakeLibrary(const std::string& name, int entries = 10);
    std::string PlaceExample(int entries = 10);
    // An INI file in the configuration folder that points at an installation with "msda.exe".
    void PlaceDataAnalysis();
    std::string LibraryFolder() const { return Dir / "libs"; }
    TfrLibrary* Frame(int index) const;

    ::pw::test::TempDir Dir;
    std::string ProgramFolder;
    std::string ConfigFolder;
    TScriptedPrompts Prompts;
    TFakeKeyboard Keyboard;
    // Web pages the window opens.
    TRecordingUrlOpener UrlOpener;
    std::unique_ptr<TSettingsStore> Settings;
    std::unique_ptr<TfmMain> Window;
};

} // namespace pw::app::test
