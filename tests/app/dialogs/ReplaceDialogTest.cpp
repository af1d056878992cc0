/*
 * Checks the find-and-replace dialog TfmReplace on its own: its first texts and check boxes, that
 * hiding the replace row makes the frame shorter, and that the two buttons set the dialog result.
 * Each test builds a new dialog, so no state passes from one test to the next.
 */
#include "app/dialogs/ReplaceDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pw::app::test {
namespace {

TEST(ReplaceDialog, StartsWithEmptyTextsAndIgnoreCaseTicked) {
    TfmReplace dialog;
    EXPECT_EQ(dialog.windowTitle(), "Peakwright");
    EXPECT_EQ(dialog.FindText(), "");
    EXPECT_EQ(dialog.ReplaceText(), "");
    EXPECT_TRUE(dialog.IgnoreCase());
    EXPECT_FALSE(dialog.WholeWord());
    EXPECT_EQ(dialog.IgnoreCaseBox().text(), "Ignore case");
    EXPECT_EQ(dialog.WholeWordBox().text(), "Whole word");
    EXPECT_TRUE(dialog.OkButton().isDefault());
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Find");
}

TEST(ReplaceDialog, TheReplaceRowShowsOnlyForReplace) {
    TfmReplace dialog;
    auto* label = dialog.findChild<QLabel*>("lblReplace");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Replace");
    dialog.ShowReplaceField(false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.Replace().isVisible());
    EXPECT_FALSE(label->isVisible());
    // The height with the replace row hidden is kept so the later check can show the frame grew
    // when the row came back.
    const int findHeight = dialog.height();
    dialog.hide();
    dialog.ShowReplaceField(true);
    dialog.show();
    EXPECT_TRUE(dialog.Replace().isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_GT(dialog.height(), findHeight) << "the frame follows its rows";
}

TEST(ReplaceDialog, OkAcceptsAndCancelRejects) {
    TfmReplace dialog;
    dialog.show();
    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Shown again because the Ok click closed it; the Cancel click then overwrites the result that
    // Ok left.
    dialog.show();
    dialog.CancelButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace pw::app::test
