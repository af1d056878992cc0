/*
 * Tests the cleanup text fields dialog against a settings store kept in a temporary XML file. It
 * checks the captions, the grouping of the boxes and that all six start ticked. Box states and the
 * dialog position are stored on Cancel as well as on OK, and they come back when a new store reads
 * the same file.
 */
#include "app/dialogs/CleanupTextFieldsDialog.h"

#include "app/services/SettingsKeys.h"
#include "app/services/SettingsStore.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace pw::app::test {
namespace {

// Each test gets its own TempDir, so the store file starts absent and the dialog shows its
// defaults.
class CleanupDialog : public ::testing::Test {
protected:
    QString File() const { return QString::fromStdString(Dir / "Peakwright.XML"); }
    pw::test::TempDir Dir;
};

TEST_F(CleanupDialog, HasItsCaptionGroupsAndSixTickedBoxes) {
    TSettingsStore settings(File());
    TfmCleanupTextFields dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), "Cleanup text fields");
    EXPECT_EQ(dialog.findChild<QGroupBox*>("gbFields")->title(), "Fields");
    EXPECT_EQ(dialog.findChild<QGroupBox*>("gbAction")->title(), "Action");
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {&dialog.NameBox(), "Name"},
        {&dialog.InfoBox(), "Info"},
        {&dialog.CompanyBox(), "Company"},
        {&dialog.ReduceSpacesBox(), "Reduce spaces"},
        {&dialog.ReplaceLineBreaksBox(), "Replace line breaks"},
        {&dialog.ReplaceTabsBox(), "Replace tabs"},
    };
    for (const auto& [box, caption] : boxes) {
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(box->isChecked()) << caption;
    }
    // The box parents show that the name box sits in the Fields group and the tabs box in the
    // Action group.
    EXPECT_EQ(dialog.NameBox().parentWidget()->objectName(), "gbFields");
    EXPECT_EQ(dialog.ReplaceTabsBox().parentWidget()->objectName(), "gbAction");
    EXPECT_TRUE(dialog.OkButton().isDefault());
}

TEST_F(CleanupDialog, ABoxChangedAndCancelledIsKeptAfterARestart) {
    {
        TSettingsStore settings(File());
        TfmCleanupTextFields dialog(settings);
        dialog.show();
        // The dialog is shown and moved so that its position is stored and can be checked after
        // the restart.
        dialog.move(123, 77);
        dialog.CompanyBox().setChecked(false);
        dialog.CancelButton().click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(settings.Boolean(SettingKeys::CleanupCompany()));
        // Sync writes the store to the file before it goes out of scope; the second store reads it
        // back as after a restart.
        ASSERT_TRUE(settings.Sync());
    }
    TSettingsStore settings(File());
    TfmCleanupTextFields dialog(settings);
    EXPECT_FALSE(dialog.CompanyBox().isChecked());
    EXPECT_TRUE(dialog.NameBox().isChecked());
    EXPECT_EQ(dialog.pos(), QPoint(123, 77));
    // Choices returns the six box states as flags, and they must match the restored boxes.
    const TCleanupChoices choices = dialog.Choices();
    EXPECT_FALSE(choices.Company);
    EXPECT_TRUE(choices.Name && choices.Info && choices.ReduceSpaces && choices.ReplaceLineBreaks &&
                choices.ReplaceTabs);
}

TEST_F(CleanupDialog, OkStoresTheBoxesToo) {
    TSettingsStore settings(File());
    TfmCleanupTextFields dialog(settings);
    dialog.show();
    dialog.ReplaceTabsBox().setChecked(false);
    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(settings.Boolean(SettingKeys::CleanupReplaceTabs()));
    EXPECT_TRUE(settings.Boolean(SettingKeys::CleanupName()));
}

} // namespace
} // namespace pw::app::test
