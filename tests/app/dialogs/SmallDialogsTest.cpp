/*
 * Drives small dialogs through a started main window: Help and About are opened through the action
 * registry, while Export options and Internet lookup are built directly with the fixture's
 * settings and window as parent. Help is checked inside a DialogAnswer callback that is handed the
 * dialog the action opens. About's text is read back from the prompts the fixture recorded as
 * shown. The checks pin exact wording, read-only and wrap modes, and default buttons.
 */
#include "app/actions/ActionRegistry.h"
#include "app/dialogs/ExportOptionsDialog.h"
#include "app/dialogs/HelpDialog.h"
#include "app/dialogs/InternetLookupDialog.h"
#include "app/support/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace pw::app::test {
namespace {

using A = TActionId;

// Adds nothing to MainWindowFixture; TEST_F takes its suite name from this class.
class SmallDialogsTest : public MainWindowFixture {};

TEST_F(SmallDialogsTest, HelpShowsItsTenLinesAndClosesWithCloseButNotWithEscape) {
    Start();
    Prompts.DialogAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Help"));
        const QString text = dialog.findChild<QPlainTextEdit*>()->toPlainText();
        EXPECT_EQ(text,
                  QStringLiteral("Right click in cells to open the context menu\n"
                                 "Use Control key to hyperlink specific fields\n"
                                 "\n"
                                 "An Agilent PBM library contains Condense and Full spectra\n"
                                 "The number of mass peaks are displayed in the Condense and Full columns\n"
                                 "Double click on a spectra column cell, matches the spectrum with other "
                                 "spectra\n"
                                 "Double click on a Match column cell, sorts the rows on the match values\n"
                                 "\n"
                                 "Double click on the CAS cell performs an Internet lookup \n"
                                 "Invalid CAS number are colored red"));
        EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>()->isReadOnly());
        // Shown explicitly so the Escape key reaches a visible dialog and the visibility checks
        // that follow have meaning.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape does not close the help";
        dialog.findChild<QPushButton*>(QStringLiteral("btClose"))->click();
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result() == QDialog::Accepted;
    });
    Window->Actions().Execute(A::Help);
    // Confirms the action really opened the help dialog, so the checks inside the callback
    // actually ran.
    EXPECT_TRUE(Prompts.AllAnswered());
}

TEST_F(SmallDialogsTest, AboutNamesTheProgramItsVersionAndTheToolkitsLicence) {
    Start();
    Window->Actions().Execute(A::About);
    // About goes through the recorded prompts rather than a dialog callback, so exactly one prompt
    // must exist before its text is read.
    ASSERT_EQ(Prompts.Shown().size(), 1u);
    const QString text = Prompts.Shown()[0].Text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Peakwright ") + TfmMain::VersionText()));
    EXPECT_TRUE(text.contains(QStringLiteral("mass-spectral reference libraries")));
    // The toolkit version comes from qVersion() at run time, so the expected text follows
    // whichever Qt the test runs against.
    EXPECT_TRUE(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    EXPECT_TRUE(text.contains(QStringLiteral("GNU Lesser General Public License")));
}

TEST_F(SmallDialogsTest, ExportOptionsAndLookUpTemplatesShowTheirTexts) {
    Start();
    TfmExportOptions options(*Settings, Window.get());
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Export options"));
    EXPECT_EQ(options.findChild<QLabel*>()->text(), QStringLiteral("Retention Index field"));
    // Item texts are gathered in order, so the comparison checks both the entries and their
    // sequence.
    QStringList items;
    for (int i = 0; i < options.RetentionIndexField().count(); ++i)
        items << options.RetentionIndexField().itemText(i);
    EXPECT_EQ(items, (QStringList{"User Index", "Retention Index", "Boiling Point", "Melting Point",
                                  "Retention Time"}));
    // Index 1 in the list above is Retention Index.
    EXPECT_EQ(options.ItemIndex(), 1) << "nothing stored yet";
    EXPECT_TRUE(options.OkButton().isDefault());

    TfmInternetLookup lookup(Window.get());
    EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Peakwright"));
    EXPECT_EQ(lookup.findChild<QLabel*>()->text(),
              QStringLiteral("Internet Lookup URL's. Use <CAS> and <NAME> in the URL as placeholders for CAS "
                             "Number and Compound Name. Prepend with ! to disable the URL."));
    // With wrapping off, a long URL stays on one visible line.
    EXPECT_EQ(lookup.UrlList().lineWrapMode(), QPlainTextEdit::NoWrap);
}

} // namespace
} // namespace pw::app::test
