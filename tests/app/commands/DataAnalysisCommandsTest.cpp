/*
 * Runs the Data Analysis commands of the main window against the fixture's recording programs and
 * checks what they leave behind: the macro file, the prompts shown, which programs ran with which
 * arguments, and which tabs stay open. Spectrum commands only write a macro. Regenerating closes
 * the library, runs Data Analysis and then the sorter on it, and offers to reopen it. The
 * integrated peaks command writes its macro and opens ~PEAKS.L once that library exists.
 */
#include "app/actions/ActionRegistry.h"
#include "app/commands/DataAnalysisFixture.h"
#include "app/library/LibraryFrame.h"
#include "support/Files.h"

#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;
namespace fs = std::filesystem;

class DataAnalysisCommandsTest : public DataAnalysisFixture {
protected:
    // A library whose first compound has a two-peak condensed and a one-peak full spectrum.
    TfrLibrary& OpenLibrary(const std::string& name = "NIST05.L") {
        StartWithDataAnalysis();
        TfrLibrary& frame = *Window->OpenLibraryTab(MakeLibrary(name));
        // Two condensed peaks at 41 and 43 and one full peak at 50; the third value of each triple
        // does not appear in the expected macros.
        frame.Lib()[0].Condensed = {{41, 1200, 3}, {43, 9999, 0}};
        frame.Lib()[0].Full = {{50, 100, 0}};
        // Row 1 is the first compound, so the spectrum commands read these peaks.
        frame.SetCurrentCell(0, 1);
        return frame;
    }
};

TEST_F(DataAnalysisCommandsTest, SpectrumCommandsWriteTheCurrentCompoundsSpectrumAndStartNothing) {
    // The shared start of every spectrum macro, with CR LF line ends.
    const std::string head = "Name MyLib_Edit\r\n"
                             "  If Check(\"FUNCTION\",\"Mat2MS\")=0 Then\r\n"
                             "    DLLINSTALL (_dllpath$+\"Mat2MS.DLL\")\r\n"
                             "  EndIf\r\n";
    // The DIM size is the peak count; each mass is written with one decimal while the abundance
    // stays whole.
    const std::string condensed = head + "  DIM XYpairs,2,2\r\n"
                                         "  XYpairs[1,1]=41.0\r\n"
                                         "  XYpairs[1,2]=1200\r\n"
                                         "  XYpairs[2,1]=43.0\r\n"
                                         "  XYpairs[2,2]=9999\r\n"
                                         "  X=Mat2MS(XYPairs)\r\n"
                                         "  Draw 1,X\r\n";
    const std::string full = head + "  DIM XYpairs,1,2\r\n"
                                    "  XYpairs[1,1]=50.0\r\n"
                                    "  XYpairs[1,2]=100\r\n"
                                    "  X=Mat2MS(XYPairs)\r\n"
                                    "  Draw 1,X\r\n";
    // The search commands differ from the copy commands only by this appended call.
    const std::string search = "  Macro \"libsrch.mac\",go\r\n";
    struct Case {
        A Action;
        std::string Macro;
    };
    const Case cases[] = {
        {A::CopyCondensedSpectrumToChemStation, condensed + "Return\r\n"},
        {A::SearchCondensedSpectrumInChemStation, condensed + search + "Return\r\n"},
        {A::CopyFullSpectrumToChemStation, full + "Return\r\n"},
        {A::SearchFullSpectrumInChemStation, full + search + "Return\r\n"},
    };
    OpenLibrary();
    // Each command rewrites the whole macro file, so every case sees only its own text.
    for (const Case& c : cases) {
        ASSERT_TRUE(Window->Actions().Action(c.Action)->isEnabled());
        Window->Actions().Execute(c.Action);
        EXPECT_EQ(MacroText(), c.Macro);
    }
    EXPECT_EQ(MsdaLog(), "") << "a running Data Analysis cannot be reached here; none is started";

    // With the file removed first, any file found afterwards must have been written by the next
    // command.
    fs::remove(ExePath() + "LIB_EDIT.MAC");
    // A new, empty library becomes the active tab; its row 1 holds no compound.
    auto empty = std::make_unique<TfrLibrary>(*Window);
    empty->Lib().LibraryPath = "Library1";
    Window->AddLibraryTab(std::move(empty), QStringLiteral("Library1"));
    Window->Actions().Execute(A::CopyFullSpectrumToChemStation);
    EXPECT_FALSE(fs::exists(ExePath() + "LIB_EDIT.MAC")) << "no compound on the current row";
}

TEST_F(DataAnalysisCommandsTest, RegeneratingAModifiedLibraryOnlyWarns) {
    TfrLibrary& frame = OpenLibrary();
    frame.SetModified(true);
    // One queued answer, for the single warning expected.
    Prompts.Answer(TPromptAnswer::Close);
    Window->Actions().Execute(A::RegenerateCondensed);
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Text, QStringLiteral("Library was modified. First save the library."));
    EXPECT_EQ(Prompts.Shown()[0].Buttons, TPromptButtons(TPromptButton::Close));
    // No macro was written and the library stays open.
    EXPECT_EQ(MacroText(), "");
    EXPECT_EQ(Window->PageCount(), 1);
}

TEST_F(DataAnalysisCommandsTest, RegeneratingClosesTheLibraryRunsDataAnalysisAndTheSorterThenOffersReload) {
    // One pass answers the reload question Yes and the other No; each pass opens its own library.
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        const std::string path = OpenLibrary(reload ? "Reloaded.L" : "Closed.L").GetPath();
        // Answers are used in order: the first confirms regenerating, the second answers the
        // reload question.
        Prompts.Answer(TPromptAnswer::Yes);
        Prompts.Answer(reload ? TPromptAnswer::Yes : TPromptAnswer::No);
        Window->Actions().Execute(A::RegenerateCondensed);

        EXPECT_EQ(
            Prompts.Texts(),
            (std::vector<QString>{QStringLiteral("Regenerate condensed from full spectra (slow, ~10/s)?\n"
                                                 "(excluded compounds will be removed)"),
                                  QString::fromStdString("Reload library?\n" + path)}));
        const std::string macro = MacroText();
        EXPECT_TRUE(macro.starts_with("Name FixLib\r\n"));
        EXPECT_NE(macro.find("\r\n  L$ = \"" + path + "\"\r\n  QUAL_EDIT$"), std::string::npos);
        // Data Analysis runs once in the program folder with the macro as its argument, then the
        // sorter runs once on the library path.
        EXPECT_EQ(MsdaLog(), Run(ProgramFolder, "1,,LIB_EDIT.MAC"));
        EXPECT_EQ(SorterLog(), Run(ProgramFolder, path));
        EXPECT_EQ(Window->PageCount(), reload ? 1 : 0);
        if (reload) {
            EXPECT_EQ(Window->GetActiveFrame()->GetPath(), path);
        }
        // The logs are removed so the next pass compares against its own single run.
        Stop();
        Prompts.ClearLog();
        fs::remove(Dir / "msda.log");
        fs::remove(Dir / "sorter.log");
    }
}

TEST_F(DataAnalysisCommandsTest, IntegratedPeaksWithoutAnInstallationWriteTheMacroToTheConfigurationFolder) {
    // Without this folder the start-up step finds no installation.
    fs::remove_all(Dir / "MSDCHEM");
    StartWithDataAnalysis();
    Window->SetLibraryPath(LibraryFolder());
    ASSERT_TRUE(Window->Actions().Action(A::CreateFromIntegratedPeaks)->isEnabled());

    Window->Actions().Execute(A::CreateFromIntegratedPeaks);
    // With no installation the macro goes to the configuration folder instead of the executable
    // folder.
    const std::string macro = ::pw::test::ReadText(ConfigFolder + "/LIB_EDIT.MAC");
    EXPECT_TRUE(macro.starts_with("Name MyLib_GetInt\r\n"));
    EXPECT_TRUE(macro.ends_with("  EndWhile\r\nReturn\r\n"));
    EXPECT_EQ(Window->PageCount(), 0) << "no ~PEAKS.L was made: nothing opens, nothing is said";

    const std::string peaks = MakeLibrary("~PEAKS.L");
    // Now that ~PEAKS.L exists, the same command opens it in a tab.
    Window->Actions().Execute(A::CreateFromIntegratedPeaks);
    ASSERT_EQ(Window->PageCount(), 1);
    EXPECT_EQ(Window->GetActiveFrame()->GetPath(), peaks);

    // Open already: the disk watch looks at it instead of a second tab.
    Window->Actions().Execute(A::CreateFromIntegratedPeaks);
    EXPECT_EQ(Window->PageCount(), 1);
    EXPECT_TRUE(Prompts.Shown().empty());
}

} // namespace
} // namespace pw::app::test
