/*
 * Tests the main window's internet look-up commands. A CAS or name look-up fills URL templates
 * from the current compound and hands the addresses to a recording URL opener. A control-click on
 * a grid cell looks up that cell's row, and a dialog edits the template list. Each test starts the
 * window, opens a library tab and sets the compound's texts, then runs an action and compares the
 * addresses recorded. Pages after the first open later while the window keeps working, so results
 * are awaited with the QTRY macros instead of being read at once.
 */
#include "app/actions/ActionRegistry.h"
#include "app/library/LibraryFrame.h"
#include "app/support/MainWindowFixture.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace pw::app::test {
namespace {

using A = TActionId;

class LookupCommandsTest : public MainWindowFixture {
protected:
    // The window with a library whose first compound has this CAS number and name, on the current row.
    TCompound& OpenCompound(const std::string& cas, const std::string& name) {
        Start();
        TfrLibrary& frame = *Window->OpenLibraryTab(MakeLibrary("NIST05.L"));
        frame.SetCurrentCell(0, 1);
        TCompound& compound = frame.Lib()[0];
        compound.SetCasNumber(cas);
        compound.SetName(name);
        return compound;
    }

    // Returns the addresses in the order they were opened, fully percent-encoded, so a comparison
    // sees what the browser gets: a space, for example, as %20.
    QStringList Opened() const {
        QStringList urls;
        for (const auto& opened : UrlOpener.Opened)
            urls << opened.Url.toString(QUrl::FullyEncoded);
        return urls;
    }
};

// The default template list is used here. Its entries at indices 0, 2, 4 and so on are filled, and
// five opened pages means there are five such entries.
TEST_F(LookupCommandsTest, ACasLookUpOpensTheOddTemplatesInOrderHalfASecondApartWhileTheWindowWorks) {
    OpenCompound("7732-18-5", "Water");
    Window->Actions().Execute(A::LookupCAS);
    // Only the first page opens during Execute. The name look-up action is still enabled while the
    // rest are pending, which shows the window is not blocked.
    EXPECT_EQ(UrlOpener.Opened.size(), 1u) << "the first page opens at once";
    EXPECT_TRUE(Window->Actions().Action(A::LookupName)->isEnabled());
    // With 500 ms between pages, the fifth opens about 2 s after the first, well inside the 5000
    // ms wait.
    QTRY_COMPARE_WITH_TIMEOUT(UrlOpener.Opened.size(), size_t{5}, 5000);

    QStringList expected;
    const QStringList templates = SettingKeys::DefaultLookupUrls();
    // Every second template, starting with the first, with <CAS> replaced by the compound's
    // number.
    for (int i = 0; i < templates.size(); i += 2)
        expected << QString(templates[i]).replace(QStringLiteral("<CAS>"), QStringLiteral("7732-18-5"));
    EXPECT_EQ(Opened(), expected);
    // AtNs is in nanoseconds, so 500'000'000 means at least half a second between each pair of
    // neighbouring pages.
    for (size_t i = 1; i < UrlOpener.Opened.size(); ++i)
        EXPECT_GE(UrlOpener.Opened[i].AtNs - UrlOpener.Opened[i - 1].AtNs, 500'000'000) << i;
}

// The expected lists show several rules. An entry opens only when it holds the upper-case
// placeholder of the looked-up field. The entry with a leading '!', the lower-case placeholders
// and the empty entry open nothing. An empty CAS number opens no page at all.
TEST_F(LookupCommandsTest, TemplatesAndCompoundTextsAsTheBrowserGetsThem) {
    struct Case {
        std::string Cas;
        std::string Name;
        A Action;
        QStringList Urls;
    };
    const QStringList templates = {
        QStringLiteral("http://cas.example/?id=<CAS>"),
        QStringLiteral("  !http://off.example/?id=<CAS>&n=<NAME>"),
        QStringLiteral("http://lower.example/?id=<cas>&n=<name>"),
        QString(),
        QStringLiteral("http://name.example/?q=<NAME>"),
    };
    // In the %41 case, the escape in the name is read as 'A' before the text is encoded again,
    // which gives Acetic%20acid.
    const Case cases[] = {
        {"64-17-5", "Ethanol", A::LookupCAS, {"http://cas.example/?id=64-17-5"}},
        {"64-17-5", "Ethanol", A::LookupName, {"http://name.example/?q=Ethanol"}},
        {"", "Ethanol", A::LookupCAS, {}},
        {"", "Ethanol", A::LookupName, {"http://name.example/?q=Ethanol"}},
        {"", "%41cetic acid", A::LookupName, {"http://name.example/?q=Acetic%20acid"}},
        // Windows-1252 "Ä": the browser gets its UTF-8 bytes.
        {"", "\xC4thanol", A::LookupName, {"http://name.example/?q=%C3%84thanol"}},
    };
    // The texts start empty, and the template list set next replaces the defaults for every case.
    TCompound& compound = OpenCompound("", "");
    Window->SetInternetLookupUrls(templates);
    // Each look-up takes its addresses at once; their pages queue behind those of the one before.
    QStringList expected;
    for (const Case& c : cases) {
        compound.SetCasNumber(c.Cas);
        compound.SetName(c.Name);
        Window->Actions().Execute(c.Action);
        expected << c.Urls;
    }
    // The addresses must arrive exactly in case order, as the concatenation built above.
    QTRY_COMPARE_WITH_TIMEOUT(Opened(), expected, 5000);
}

// Grid row 3 is model row 2, which is the compound at Lib()[2]. Each click looks it up with the
// template for the clicked cell's field only.
TEST_F(LookupCommandsTest, ControlClicksOnTheCasAndNameCellsLookUpThatRow) {
    Start();
    TfrLibrary& frame = *Window->OpenLibraryTab(MakeLibrary("NIST05.L"));
    Window->SetInternetLookupUrls(
        {QStringLiteral("http://cas.example/?id=<CAS>"), QStringLiteral("http://name.example/?q=<NAME>")});
    frame.Lib()[2].SetCasNumber("71-43-2");
    frame.Lib()[2].SetName("Benzene");
    // Searches the column list for the one showing the field and returns the centre of that
    // column's cell in the given grid row.
    const auto cellCentre = [&frame](TDataField field, int row) {
        for (int col = 0; col < frame.ColCount(); ++col)
            if (frame.ColumnList()[col].DataField == field)
                return frame.Grid().visualRect(frame.Grid().model()->index(row - 1, col)).center();
        // A missing column fails the test but still returns a point, so the clicks that follow
        // run.
        ADD_FAILURE() << "no column shows field " << int(field);
        return QPoint();
    };
    // Control is set as held as well as passed with the click, so the modifier is seen wherever
    // the window reads it.
    Keyboard.Held = Qt::ControlModifier;
    QTest::mouseClick(frame.Grid().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellCentre(dfCasNumber, 3));
    QTest::mouseClick(frame.Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(dfName, 3));
    QTRY_COMPARE(Opened(), (QStringList{"http://cas.example/?id=71-43-2", "http://name.example/?q=Benzene"}));
}

// The same edit is made twice. Cancel (false) must leave the list as it was, and OK (true) must
// replace it. The trailing newline adds no empty entry.
TEST_F(LookupCommandsTest, TheTemplateDialogChangesTheListOnlyWithOk) {
    Start();
    const QStringList before = Window->InternetLookupUrls();
    for (const bool ok : {false, true}) {
        Prompts.DialogAnswer([ok, &before](QDialog& dialog) {
            auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("UrlList"));
            // The dialog shows the current list with one template per line.
            EXPECT_EQ(text->toPlainText(), before.join(QLatin1Char('\n')));
            text->setPlainText(QStringLiteral("http://one.example/<CAS>\n!http://two.example/<NAME>\n"));
            return ok;
        });
        Window->Actions().Execute(A::ConfigLookup);
        const QStringList edited = {"http://one.example/<CAS>", "!http://two.example/<NAME>"};
        EXPECT_EQ(Window->InternetLookupUrls(), ok ? edited : before);
    }
}

} // namespace
} // namespace pw::app::test
