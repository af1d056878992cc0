#include "bridge/DataAnalysisSetup.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pw {
namespace {

// Each test writes ini files into its own temporary folder and passes that folder to
// FindDataAnalysis.
class DataAnalysisSetupTest : public ::testing::Test {
protected:
    void Ini(const std::string& name, const std::string& text) { test::WriteText(dir / name, text); }
    std::string Folder(const std::string& name) {
        // Creates the folder, with any missing parents, and returns its path for use in ini text.
        std::filesystem::create_directories(dir / name);
        return dir / name;
    }
    test::TempDir dir;
};

TEST_F(DataAnalysisSetupTest, NoIniFilesFindNothing) {
    // With no ini files, PcsPath stays empty, ExePath becomes "/MSEXE/" and the two macro names
    // take their defaults.
    const TDataAnalysisSetup setup = FindDataAnalysis(dir.Path());
    EXPECT_FALSE(setup.MsdaExeExists);
    EXPECT_EQ(setup.PcsPath, "");
    EXPECT_EQ(setup.ExePath, "/MSEXE/");
    EXPECT_EQ(setup.MacroFile, "LIB_EDIT.MAC");
    EXPECT_EQ(setup.Macro2File, "LIB_EDIT2.MAC");
}

TEST_F(DataAnalysisSetupTest, ShortExePathFallsBackToTheInstallationFolder) {
    const std::string pcs = Folder("MSDCHEM");
    Folder("MSDCHEM/MSEXE");
    test::WriteText(pcs + "/MSEXE/msda.exe", "");
    // "x" is not taken as a folder, so ExePath falls back to the Path folder plus "/MSEXE/", where
    // msda.exe exists. The CR LF line ends are read like plain ones.
    Ini("msdchem.ini", "[PCS]\r\nPath=" + pcs + "\r\n[PCS,1]\r\n_EXEPATH$=x\r\n");
    const TDataAnalysisSetup setup = FindDataAnalysis(dir.Path());
    EXPECT_EQ(setup.PcsPath, pcs);
    EXPECT_EQ(setup.ExePath, pcs + "/MSEXE/");
    EXPECT_TRUE(setup.MsdaExeExists);
}

TEST_F(DataAnalysisSetupTest, ExePathIsTakenAsWrittenWithoutAddingADelimiter) {
    const std::string pcs = Folder("chem");
    const std::string exe = Folder("bin");
    test::WriteText(exe + "/msda.exe", "");
    // Section and key names match in any letter case, and the quotes and blanks around the Path
    // value are dropped. Without a trailing "/", msda.exe is looked up as ".../binmsda.exe".
    Ini("msdchem.ini", "[pcs]\npath = \"" + pcs + "\"\n[PCS,1]\n_exepath$=" + exe + "\n");
    EXPECT_FALSE(FindDataAnalysis(dir.Path()).MsdaExeExists) << "no delimiter between folder and file";
    Ini("msdchem.ini", "[pcs]\npath = \"" + pcs + "\"\n[PCS,1]\n_exepath$=" + exe + "/\n");
    const TDataAnalysisSetup setup = FindDataAnalysis(dir.Path());
    EXPECT_EQ(setup.ExePath, exe + "/");
    EXPECT_TRUE(setup.MsdaExeExists);
}

TEST_F(DataAnalysisSetupTest, WinIniIsReadWhenMsdchemIniGivesNoFolder) {
    // msdchem.ini names a folder that does not exist, so win.ini is read. Its values are kept even
    // though its folder is missing too, and msda.exe is not found.
    Ini("msdchem.ini", "[PCS]\nPath=/does/not/exist\n");
    Ini("win.ini", "[PCS]\nPath=/also/missing\n[PCS,1]\n_EXEPATH$=/opt/da/\n");
    const TDataAnalysisSetup setup = FindDataAnalysis(dir.Path());
    EXPECT_EQ(setup.PcsPath, "/also/missing");
    EXPECT_EQ(setup.ExePath, "/opt/da/");
    EXPECT_FALSE(setup.MsdaExeExists);
}

} // namespace
} // namespace pw
