/*
 * Tests of the library export commands, run through the main window's action registry with every
 * dialog answered in advance by the fixture's Prompts. Most tests open a library, queue a
 * save-dialog answer (nullopt cancels), execute an export action and compare the file on disk with
 * Expected. Expected runs the core export function directly on the same library folder. A
 * file-operation hook records or fails the deletes and writes the export makes, so the order of
 * its steps and what is left after a failure can be checked. The last test closes the export
 * options dialog in each possible way and checks both the stored setting and the next export.
 */
#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/support/MainWindowFixture.h"
#include "app/window/StatusPanels.h"
#include "exchange/MspExport.h"
#include "exchange/XmlExport.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/Files.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace pw::app::test {
namespace {

using A = TActionId;
namespace fs = std::filesystem;

class ExportCommandsTest : public MainWindowFixture {
protected:
    ExportCommandsTest() { fs::create_directories(Out); }
    // The hooks set by these tests capture their locals by reference, so the hook is cleared here
    // before those locals are gone.
    ~ExportCommandsTest() override { SetFileOpHook({}); }

    // The window with the library `name` open in the active tab.
    TfrLibrary& OpenLibrary(const std::string& name, int entries = 10) {
        // The library is made on disk before Start and opened into a tab after it; the reference
        // returned is whichever frame OpenLibraryTab left active.
        const std::string path = MakeLibrary(name, entries);
        Start();
        Window->OpenLibraryTab(path);
        return *Window->GetActiveFrame();
    }

    // What the core writes for the library at `path` with the given retention index choice.
    std::string Expected(const std::string& path,
                         void (*exportFn)(const TLib&, const std::string&, const TExportOptions&),
                         int retentionIndexField) {
        // Reads the library straight from disk, apart from the window, and writes the reference
        // export to Dir/expected, overwriting it on each call; any difference in options or rows
        // then shows up as a text mismatch with the command's file.
        const TLib lib(false, path);
        TExportOptions options;
        options.RetentionIndexField = retentionIndexField;
        exportFn(lib, Dir / "expected", options);
        return ::pw::test::ReadText(Dir / "expected");
    }

    // The folder the tests export to.
    const std::string Out = Dir / "exports";

    // Only regular files count, by bare name; subfolders such as a library folder are skipped. The
    // order is whatever directory_iterator yields, so callers compare sizes or one-element lists.
    std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(ExportCommandsTest, ProposesTheLibraryNameInItsFolderWithTheFormatsExtension) {
    struct Case {
        A Action;
        QString FileName;
        QString Filter;
        QString Suffix;
    };
    // One row per export format: the proposed name is the library folder's name with its .L
    // dropped plus the format's extension, which for the XML format has two parts, so NIST05.L
    // becomes NIST05.mslibrary.xml.
    const Case cases[] = {
        {A::ExportLibraryToJCAMP, "NIST05.txt", "JCAMP files (*.txt)", ".txt"},
        {A::ExportLibraryToMsl, "NIST05.msl", "MSL files (*.msl)", ".msl"},
        {A::ExportLibraryToMsp, "NIST05.msp", "MSP files (*.msp)", ".msp"},
        {A::ExportLibraryToCid, "NIST05.cid", "CID files (*.cid)", ".cid"},
        {A::ExportLibraryToMassHunterXml, "NIST05.mslibrary.xml", "MSLibrary XML files (*.mslibrary.xml)",
         ".mslibrary.xml"},
    };
    OpenLibrary("NIST05.L");
    for (const Case& c : cases) {
        // A cancelling answer is queued before each run, so the dialog's request is recorded but
        // nothing is written.
        Prompts.ChooseFileAnswer(std::nullopt);
        Window->Actions().Execute(c.Action);
        // back() is the request this iteration's command made, since one is added per run.
        const TFileRequest& request = Prompts.FileRequests().back();
        EXPECT_EQ(request.Mode, TFileRequest::TMode::Save);
        EXPECT_EQ(request.Title, QStringLiteral("Peakwright"));
        EXPECT_EQ(request.Folder, QString::fromStdString(LibraryFolder()));
        EXPECT_EQ(request.FileName, c.FileName);
        EXPECT_EQ(request.Filters, (QStringList{c.Filter, QStringLiteral("All files (*.*)")}));
        EXPECT_EQ(request.DefaultSuffix, c.Suffix);
        EXPECT_TRUE(request.ConfirmOverwrite);
    }
    // The opened library is itself a folder, which FilesIn skips, so any regular file here would
    // have come from one of the five cancelled exports.
    EXPECT_EQ(FilesIn(LibraryFolder()).size(), 0u) << "a cancelled dialog writes nothing";
}

TEST_F(ExportCommandsTest, ANewLibraryIsProposedInTheLibraryFolder) {
    Start();
    // A library made in memory has only the bare name Library2 as its path, so the folder proposed
    // comes from the window's library path instead.
    Window->SetLibraryPath(Dir / "database");
    auto frame = std::make_unique<TfrLibrary>(*Window);
    frame->Lib().LibraryPath = "Library2";
    Window->AddLibraryTab(std::move(frame), QStringLiteral("Library2"));
    Prompts.ChooseFileAnswer(std::nullopt);
    Window->Actions().Execute(A::ExportLibraryToCid);
    ASSERT_EQ(Prompts.FileRequests().size(), 1u);
    // The proposed folder carries a trailing slash.
    EXPECT_EQ(Prompts.FileRequests()[0].Folder, QString::fromStdString(Dir / "database/"));
    EXPECT_EQ(Prompts.FileRequests()[0].FileName, QStringLiteral("Library2.cid"));
}

TEST_F(ExportCommandsTest, OverwritingDeletesTheOldFileFirstThenWritesEveryRowSelected) {
    TfrLibrary& frame = OpenLibrary("NIST05.L", 12);
    const std::string target = Out + "/out.msp";
    ::pw::test::WriteText(target, std::string(100000, 'x'));
    std::vector<std::pair<std::string, std::string>> operations;
    // Records every delete and write, in order, with its path.
    SetFileOpHook(
        [&](const char* operation, const std::string& path) { operations.emplace_back(operation, path); });

    Prompts.ChooseFileAnswer(QString::fromStdString(target));
    Window->Actions().Execute(A::ExportLibraryToMsp);

    ASSERT_FALSE(operations.empty());
    // The first file operation must be the deletion of the chosen file, before anything is
    // written.
    EXPECT_EQ(operations.front(), (std::pair<std::string, std::string>{"delete", target}));
    // The default setting writes the retention index field, as the reference export with
    // riRetentionIndex does.
    EXPECT_EQ(::pw::test::ReadText(target), Expected(frame.GetPath(), &ExportToMsp, riRetentionIndex));
    EXPECT_EQ(FilesIn(Out), (std::vector<std::string>{"out.msp"})) << "no scratch file is left";
    // After the export the grid selection runs from column 0 to the last column over rows 1 to 12,
    // one row per entry of the 12-entry library.
    EXPECT_EQ(frame.Selection(), (TGridRect{0, 1, frame.ColCount() - 1, 12}));
    EXPECT_EQ(Window->StatusPanels().Text(2), QStringLiteral(" 12 of 12"));
}

TEST_F(ExportCommandsTest, AFailedExportLeavesNoFileUnderTheChosenName) {
    OpenLibrary("NIST05.L");
    const std::string target = Out + "/out.mslibrary.xml";
    SetFileOpHook([&](const char* operation, const std::string& path) {
        // Every write except to the chosen name fails, so the export breaks while writing its
        // scratch file.
        if (std::string(operation) == "write" && path != target) throw FileError(path, "disk full");
    });
    Prompts.ChooseFileAnswer(QString::fromStdString(target));
    Window->Actions().Execute(A::ExportLibraryToMassHunterXml);

    ASSERT_FALSE(Prompts.Shown().empty());
    EXPECT_EQ(Prompts.Shown().back().Kind, TPromptKind::Error);
    // Although the error is thrown with the scratch file's path, the message shown names the
    // chosen target.
    EXPECT_EQ(Prompts.Shown().back().Text, QString::fromStdString(target + ": disk full"));
    EXPECT_TRUE(FilesIn(Out).empty()) << "neither the file nor a scratch file remains";
}

// What a user does in the export options dialog.
enum class TClose { OkButton, CancelButton, EscapeKey, CloseBox };

// Builds a dialog answer that picks `item` in the combo box and closes the dialog in one of four
// ways. The item is used as the combo index, so the ri constants must match the combo's order. It
// returns true only when the dialog ended as Accepted, as the OK button does.
std::function<bool(QDialog&)> ChooseAndClose(int item, TClose how) {
    return [item, how](QDialog& dialog) {
        // Shown first so that the visibility check after closing tests the close itself, and so
        // the Escape key reaches a visible dialog.
        dialog.show();
        dialog.findChild<QComboBox*>(QStringLiteral("RetentionIndexField"))->setCurrentIndex(item);
        switch (how) {
        case TClose::OkButton:
            dialog.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
            break;
        case TClose::CancelButton:
            dialog.findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
            break;
        case TClose::EscapeKey:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case TClose::CloseBox:
            dialog.close();
            break;
        }
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result() == QDialog::Accepted;
    };
}

TEST_F(ExportCommandsTest, ExportOptionsAreStoredOnOkTakenBackOnCancelAndLeftAsShownByTheCloseBox) {
    struct Case {
        int Item;
        TClose How;
        int InEffect; // what the next export writes
        int Stored;
    };
    // Cancel and Escape restore the stored choice; OK stores it. The close box keeps the shown
    // choice for the next export but does not store it: after row four melting point is in effect
    // while retention time stays stored. Row five's Cancel then takes the export back to the
    // stored retention time.
    const Case cases[] = {
        {riBoilingPoint, TClose::CancelButton, riRetentionIndex, riRetentionIndex},
        {riBoilingPoint, TClose::EscapeKey, riRetentionIndex, riRetentionIndex},
        {riRetentionTime, TClose::OkButton, riRetentionTime, riRetentionTime},
        {riMeltingPoint, TClose::CloseBox, riMeltingPoint, riRetentionTime},
        {riUserIndex, TClose::CancelButton, riRetentionTime, riRetentionTime},
    };
    TfrLibrary& frame = OpenLibrary("NIST05.L");
    const std::string target = Out + "/out.cid";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        Prompts.DialogAnswer(ChooseAndClose(c.Item, c.How));
        Window->Actions().Execute(A::ExportOptions);
        // The stored value is checked right after the dialog, before the export reads it.
        EXPECT_EQ(Settings->Integer(SettingKeys::RetentionIndexField()), c.Stored);
        Prompts.ChooseFileAnswer(QString::fromStdString(target));
        Window->Actions().Execute(A::ExportLibraryToCid);
        EXPECT_EQ(::pw::test::ReadText(target), Expected(frame.GetPath(), &ExportToCid, c.InEffect));
    }

    // Shown again, the dialog starts from the stored choice; a restart keeps it.
    Prompts.DialogAnswer([](QDialog& dialog) {
        // The combo box is found without a name, as the first one in the dialog; returning false
        // leaves the stored choice unchanged.
        EXPECT_EQ(dialog.findChild<QComboBox*>()->currentIndex(), riRetentionTime);
        return false;
    });
    Window->Actions().Execute(A::ExportOptions);
    // The path is copied before Stop; after it only this copy is used.
    const std::string library = frame.GetPath();
    Stop();
    // A new settings store is read from the same file, so the export after Start proves the choice
    // was saved to disk and not only held in memory.
    Settings = std::make_unique<TSettingsStore>(Settings->FilePath());
    Start();
    Window->OpenLibraryTab(library);
    Prompts.ChooseFileAnswer(QString::fromStdString(target));
    Window->Actions().Execute(A::ExportLibraryToCid);
    EXPECT_EQ(::pw::test::ReadText(target), Expected(library, &ExportToCid, riRetentionTime));
}

} // namespace
} // namespace pw::app::test
