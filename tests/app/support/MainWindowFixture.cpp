/*
 * Sets up a main window test on its own temporary folders. The constructor creates the program,
 * configuration and library folders and a settings store in the configuration folder. Start builds
 * TfmMain from the scripted prompts, the settings, the fake keyboard, the program folder and the
 * recording URL opener, and Stop destroys it. The helpers write synthetic libraries, an example
 * library beside the program folder, and an INI file pointing at an installation with "msda.exe".
 */
#include "app/support/MainWindowFixture.h"

#include "app/library/LibraryFrame.h"
#include "support/Files.h"
#include "support/SyntheticLibrary.h"

#include <QTest>

#include <filesystem>

namespace pw::app::test {

MainWindowFixture::MainWindowFixture()
    : ProgramFolder(Dir / "Build/Win32/Release"), ConfigFolder(Dir / "config") {
    std::filesystem::create_directories(ProgramFolder);
    std::filesystem::create_directories(ConfigFolder);
    std::filesystem::create_directories(LibraryFolder());
    // The store must exist before Start, which hands it to the window by reference.
    Settings = std::make_unique<TSettingsStore>(QString::fromStdString(ConfigFolder + "/Peakwright.XML"));
}

MainWindowFixture::~MainWindowFixture() {
    Stop();
}

TfmMain& MainWindowFixture::Start(bool show) {
    Window =
        std::make_unique<TfmMain>(TEditorServices{Prompts, *Settings, Keyboard, ProgramFolder, &UrlOpener});
    if (show) {
        Window->show();
        // A window that is never exposed is recorded as a failure, but it is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    return *Window;
}

void MainWindowFixture::Stop() {
    Window.reset();
}

std::string MainWindowFixture::MakeLibrary(const std::string& name, int entries) {
    const std::string path = LibraryFolder() + "/" + name;
    ::pw::test::WriteSyntheticLibrary(path, {entries});
    return path;
}

std::string MainWindowFixture::PlaceExample(int entries) {
    const std::string path = Dir / "Build/Example/_TEST_IN_.L";
    std::filesystem::create_directories(Dir / "Build/Example");
    ::pw::test::WriteSyntheticLibrary(path, {entries});
    return path;
}

void MainWindowFixture::PlaceDataAnalysis() {
    const std::string exe = Dir / "MSDCHEM/MSEXE";
    std::filesystem::create_directories(exe);
    ::pw::test::WriteText(exe + "/msda.exe", "");
    ::pw::test::WriteText(ConfigFolder + "/msdchem.ini", "[PCS]\r\nPath=" + (Dir / "MSDCHEM") + "\r\n");
}

TfrLibrary* MainWindowFixture::Frame(int index) const {
    // Null until Start has run, and again after Stop.
    return Window ? Window->FrameOfPage(index) : nullptr;
}

} // namespace pw::app::test
