/*
 * Tests of the library import commands, which turn a JCAMP or MSP file into a library folder. When
 * the fixture's MSDCHEM folder is present, the editor writes macro files and runs that external
 * program and a sorter, checked through MacroText, MsdaLog and SorterLog. With the folder removed,
 * the editor builds the library itself behind the same questions. Each test queues the file
 * dialog, the library-folder dialog and any questions in advance. It then checks which questions
 * were asked, what became of an existing target folder and which tab ends up open.
 */
#include "app/actions/ActionRegistry.h"
#include "app/commands/DataAnalysisFixture.h"
#include "app/library/LibraryFrame.h"
#include "exchange/JCampExport.h"
#include "model/Synthetic.h"
#include "support/Files.h"

#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;
namespace fs = std::filesystem;

class ImportCommandsTest : public DataAnalysisFixture {
protected:
    ImportCommandsTest() {
        // The source is a minimal JCAMP file holding only a title and an end marker.
        fs::create_directories(Dir / "spectra");
        ::pw::test::WriteText(Source, "##TITLE=Water\r\n##END=\r\n");
        // The intermediate file of the MSP import goes to this test's own temporary folder.
        qputenv("TMPDIR", QByteArray::fromStdString(Dir / "tmp"));
        fs::create_directories(Dir / "tmp");
    }
    ~ImportCommandsTest() override { qunsetenv("TMPDIR"); }

    // The JCAMP import of `Source`, with the library folder dialog answered by `target`.
    void ImportJCamp(const std::string& target) {
        // The file dialog is answered before the library-folder dialog, the order in which the
        // import asks.
        Prompts.ChooseFileAnswer(QString::fromStdString(Source));
        Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(target));
        Window->Actions().Execute(A::ImportLibraryFromJCAMP);
    }

    const std::string Source = Dir / "spectra/water.jdx";
};

TEST_F(ImportCommandsTest, TranslationIntoAnOpenUnchangedLibraryReplacesItWithoutAskingAboutChanges) {
    const std::string target = MakeLibrary("Target.L");
    ::pw::test::WriteText(target + "/marker", "old library");
    StartWithDataAnalysis();
    Window->SetLibraryPath(Dir / "elsewhere");
    Window->OpenLibraryTab(target);

    // The only question for an open, unchanged target is the overwrite question.
    Prompts.Answer(TPromptAnswer::Ok);
    ImportJCamp(target);

    ASSERT_EQ(Prompts.FolderRequests().size(), 1u);
    const TLibraryFolderRequest& request = Prompts.FolderRequests()[0];
    EXPECT_EQ(request.Message, QStringLiteral("Save Library"));
    // The folder dialog starts at the window's library path, and the proposed folder name is the
    // source file's name without its extension, water.
    EXPECT_EQ(request.Directory, QString::fromStdString(Dir / "elsewhere"));
    EXPECT_EQ(request.LibraryFolderName, QStringLiteral("water"));
    EXPECT_EQ(Prompts.Texts(),
              (std::vector<QString>{QString::fromStdString("Import library exists, overwrite?\n" + target)}));
    // After the import the window's library path becomes the folder that holds the target.
    EXPECT_EQ(Window->LibraryPath(), LibraryFolder());

    // The macro is compared whole, with its CRLF line ends; it translates the source into the
    // target folder.
    EXPECT_EQ(MacroText(), "Name MyLib_JCamp\r\n"
                           "  VarLock off\r\n"
                           "  _dllpath$=_exepath$\r\n"
                           "  _button=1\r\n"
                           "  macro \"jcamp.mac\"\r\n"
                           "  macro \"LIB_EDIT2.MAC\"\r\n"
                           "  Translate \"" +
                               Source + "\", \"" + target +
                               "\"\r\n"
                               "Return\r\n");
    EXPECT_EQ(MacroText("LIB_EDIT2.MAC"), "Name Done\r\n On Error\r\n Bye\r\n close #1\r\n");
    // The external program ran once from the program folder with the macro argument, and the
    // sorter ran once on the target.
    EXPECT_EQ(MsdaLog(), Run(ProgramFolder, "1,,LIB_EDIT.MAC"));
    EXPECT_EQ(SorterLog(), Run(ProgramFolder, target));

    EXPECT_FALSE(fs::exists(target + "/marker")) << "the old folder was deleted first";
    ASSERT_EQ(Window->PageCount(), 1);
    EXPECT_EQ(Window->GetActiveFrame()->GetPath(), target);
    // The default-made library has 10 entries, so a count of 7 shows the tab holds the translated
    // library and not the old one.
    EXPECT_EQ(Window->GetActiveFrame()->Lib().Count(), 7) << "the translated library is open";
}

TEST_F(ImportCommandsTest, CancellingEitherQuestionLeavesTheTargetAlone) {
    const std::string target = MakeLibrary("Target.L");
    StartWithDataAnalysis();
    Window->OpenLibraryTab(target)->SetModified(true);

    // First run: cancel the overwrite question. Second run: accept it, then cancel the question
    // about the target's unsaved changes.
    Prompts.Answer(TPromptAnswer::Cancel);
    ImportJCamp(target);
    Prompts.Answer(TPromptAnswer::Ok);
    Prompts.Answer(TPromptAnswer::Cancel);
    ImportJCamp(target);

    // The last question asked is the one about changes, so the second run reached it and still
    // stopped there.
    EXPECT_EQ(Prompts.Texts().back(), QStringLiteral("Modification will be lost?"));
    EXPECT_EQ(Window->PageCount(), 1);
    EXPECT_TRUE(fs::exists(target + "/ROOT"));
    // An empty log proves the external program never ran in either attempt.
    EXPECT_EQ(MsdaLog(), "");
}

TEST_F(ImportCommandsTest, AnExistingFolderThatIsNoLibraryIsNeverDeleted) {
    const std::string target = LibraryFolder() + "/Data.L";
    fs::create_directories(target);
    ::pw::test::WriteText(target + "/results.csv", "precious");
    StartWithDataAnalysis();

    ImportJCamp(target);

    // The refusal is the only prompt, with no overwrite question, and it names the folder.
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Error);
    EXPECT_TRUE(Prompts.Shown()[0].Text.contains(QString::fromStdString(target)));
    EXPECT_EQ(::pw::test::ReadText(target + "/results.csv"), "precious");
    EXPECT_EQ(MsdaLog(), "");
}

// Whichever path translates: another user's library is left whole, and its open tab stays.
TEST_F(ImportCommandsTest, ALibraryLockedByAnotherUserIsNeitherDeletedNorReplaced) {
    for (const bool withDataAnalysis : {true, false}) {
        SCOPED_TRACE(withDataAnalysis ? "Data Analysis" : "native");
        // Before the native pass, the window is stopped and MSDCHEM removed, so the restart takes
        // the editor's own import.
        if (!withDataAnalysis) {
            Stop();
            fs::remove_all(Dir / "MSDCHEM");
        }
        // Each pass uses its own library name, so the first pass's locked folder does not affect
        // the second.
        const std::string target = MakeLibrary(withDataAnalysis ? "Shared.L" : "Shared2.L");
        ::pw::test::WriteText(target + "/marker", "in use");
        ASSERT_TRUE(TLib::LockBy(target, "colleague@LAB"));
        StartWithDataAnalysis();
        Window->OpenLibraryTab(target);
        // The log is cleared so only the prompts of this import are counted.
        Prompts.ClearLog();

        ImportJCamp(target);

        ASSERT_EQ(Prompts.Shown().size(), 1u) << "no overwrite question before the refusal";
        EXPECT_EQ(Prompts.Shown().back().Kind, TPromptKind::Error);
        EXPECT_EQ(Prompts.Shown().back().Text, QStringLiteral("Aborted! Library locked by colleague@LAB"));
        EXPECT_EQ(::pw::test::ReadText(target + "/marker"), "in use");
        EXPECT_EQ(Window->PageCount(), 1);
        EXPECT_EQ(MsdaLog(), "");
    }
}

TEST_F(ImportCommandsTest, MspFilesReachDataAnalysisAsTheIntermediateFile) {
    const std::string msp = Dir / "spectra/Benzenes.msp";
    ::pw::test::WriteText(msp, "Name: Benzene\r\nMW: 78\r\nNum Peaks: 2\r\n78 999; 77 200;\r\n\r\n");
    // The MSP file dialog starts from this stored setting.
    Settings->SetValue(SettingKeys::MspImportFolder(), QString::fromStdString(Dir / "spectra"));
    StartWithDataAnalysis();
    // No tab is open, so no overwrite or change question can come up.
    ASSERT_EQ(Window->PageCount(), 0);

    Prompts.ChooseFileAnswer(QString::fromStdString(msp));
    Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(LibraryFolder() + "/Benzenes.L"));
    Window->Actions().Execute(A::ImportLibraryFromMsp);

    const TFileRequest& request = Prompts.FileRequests().at(0);
    EXPECT_EQ(request.Mode, TFileRequest::TMode::Open);
    EXPECT_EQ(request.Folder, QString::fromStdString(Dir / "spectra"));
    EXPECT_EQ(request.Filters, (QStringList{"MSP files (*.msp *.txt)", "All files (*.*)"}));
    EXPECT_EQ(Prompts.FolderRequests().at(0).LibraryFolderName, QStringLiteral("Benzenes"));

    // The MSP file is first written as this intermediate JCAMP file in TMPDIR, and the macro
    // translates that file.
    const std::string intermediate = Dir / "tmp/~PW.hpj";
    EXPECT_NE(
        MacroText().find("  Translate \"" + intermediate + "\", \"" + LibraryFolder() + "/Benzenes.L\""),
        std::string::npos);
    // The copy found in the library folder holds the JCAMP text made from the MSP entry: its name
    // as the title and its two peaks as the point count.
    const std::string handedOver = ::pw::test::ReadText(LibraryFolder() + "/Benzenes.L/translated.hpj");
    EXPECT_NE(handedOver.find("##TITLE=Benzene\r\n"), std::string::npos);
    EXPECT_NE(handedOver.find("##NPOINTS= 2\r\n"), std::string::npos);
    ASSERT_EQ(Window->PageCount(), 1);
    EXPECT_EQ(Window->GetActiveFrame()->GetPath(), LibraryFolder() + "/Benzenes.L");
}

TEST_F(ImportCommandsTest, WithoutDataAnalysisTheEditorBuildsTheLibraryItselfBehindTheSameQuestions) {
    fs::remove_all(Dir / "MSDCHEM");
    const std::string msp = Dir / "spectra/Benzenes.msp";
    const std::string benzene = "Name: Benzene\r\nMW: 78\r\nNum Peaks: 2\r\n78 999; 77 200;\r\n\r\n";
    // The Toluene entry has no MW, no trailing blank line and no semicolon after its last peak,
    // yet it is still imported.
    const std::string toluene = "Name: Toluene\r\nNum Peaks: 2\r\n91 999; 92 600\r\n";
    ::pw::test::WriteText(msp, benzene + toluene);
    // The JCAMP source is replaced by an export of a synthetic library, whose 4 entries the second
    // case expects.
    ExportToJCamp(*MakeSyntheticLib({4}), Source);
    const std::string target = MakeLibrary("Target.L");
    StartWithDataAnalysis();
    Window->OpenLibraryTab(target);

    struct Case {
        A Action;
        std::string File;
        int Entries;
        std::vector<QString> Questions;
    };
    const QString overwrite = QString::fromStdString("Import library exists, overwrite?\n" + target);
    // Both cases replace the same open target in turn; the second finds the unprocessed library of
    // the first case open.
    const Case cases[] = {
        {A::ImportLibraryFromMsp, msp, 2, {overwrite}},
        // An imported library awaits processing, which counts as a change.
        {A::ImportLibraryFromJCAMP, Source, 4, {overwrite, QStringLiteral("Modification will be lost?")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Prompts.ClearLog();
        Prompts.ChooseFileAnswer(QString::fromStdString(c.File));
        Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(target));
        // One Ok is queued per question the case expects.
        for (size_t i = 0; i < c.Questions.size(); ++i)
            Prompts.Answer(TPromptAnswer::Ok);
        Window->Actions().Execute(c.Action);

        EXPECT_EQ(Prompts.Texts(), c.Questions);
        ASSERT_EQ(Window->PageCount(), 1) << "the old tab closed, the new library opened";
        const TfrLibrary& frame = *Window->GetActiveFrame();
        EXPECT_EQ(frame.GetPath(), target);
        EXPECT_EQ(frame.Lib().Count(), c.Entries);
        EXPECT_TRUE(frame.ProcessRequired()) << "its condensed spectra are still to be made";
    }
    // Neither case ran the external program, and the intermediate file is not left behind.
    EXPECT_EQ(MsdaLog(), "");
    EXPECT_FALSE(fs::exists(Dir / "tmp/~PW.hpj"));

    // An entry without peaks is left out, a source longer than Company is cut, and both are said once
    // the library is open.
    const std::string mixed = Dir / "spectra/Mixed.msp";
    ::pw::test::WriteText(mixed, benzene + "Name: No peaks\r\nMW: 12\r\n\r\n" +
                                     "Name: Xylene\r\nSource: Analytical Standards Ltd\r\nNum Peaks: 1\r\n"
                                     "91 999\r\n\r\n" +
                                     toluene);
    Prompts.ClearLog();
    Prompts.ChooseFileAnswer(QString::fromStdString(mixed));
    Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(LibraryFolder() + "/Benzenes.L"));
    // Benzenes.L does not exist yet, so no question comes before the note.
    Window->Actions().Execute(A::ImportLibraryFromMsp);
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    EXPECT_EQ(Prompts.Shown()[0].Kind, TPromptKind::Information);
    EXPECT_TRUE(Prompts.Shown()[0].Text.startsWith(
        QString::fromStdString("Entries imported: 3. Left out of " + mixed + ":\n" + mixed)));
    EXPECT_TRUE(Prompts.Shown()[0].Text.contains(QStringLiteral("No peaks")));
    EXPECT_TRUE(Prompts.Shown()[0].Text.contains(
        QStringLiteral("Imported with texts cut to what the library keeps:\n%1:9: entry 3 (Xylene): Company "
                       "cut from 24 to 12")
            .arg(QString::fromStdString(mixed))));
    // The new library opens in a second tab beside the target.
    EXPECT_EQ(Window->PageCount(), 2);

    // A file with nothing to import leaves the library it was to replace as it was.
    const std::string nothing = Dir / "spectra/Nothing.msp";
    ::pw::test::WriteText(nothing, "Name: No peaks\r\n\r\n");
    Prompts.ClearLog();
    Prompts.ChooseFileAnswer(QString::fromStdString(nothing));
    Prompts.ChooseLibraryFolderAnswer(QString::fromStdString(target));
    // The two answers cover the overwrite question and the question about the target's unprocessed
    // changes.
    Prompts.Answer(TPromptAnswer::Ok);
    Prompts.Answer(TPromptAnswer::Ok);
    Window->Actions().Execute(A::ImportLibraryFromMsp);
    EXPECT_TRUE(Prompts.Texts().back().startsWith(QString::fromStdString("No entry of " + nothing)));
    // The target on disk keeps the 4 entries written by the JCAMP case.
    EXPECT_EQ(TLib(false, target).Count(), 4);
}

} // namespace
} // namespace pw::app::test
