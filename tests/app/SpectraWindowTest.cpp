/*
 * Drives the spectra window through its public calls and checks what they change. It checks the
 * zoom both spectrum frames get, and the peak table model's rows, resets and locale-formatted
 * cells. It also covers column fit, compounds forgotten before destruction, placement saved to a
 * settings file, and the Ctrl+Home action. SpectraWindow builds each window on a fresh settings
 * file in a temporary directory and finds its frames and grid by object name.
 */
#include "app/spectra/SpectraWindow.h"
#include "app/library/CompoundSet.h"
#include "app/services/SettingsStore.h"
#include "app/spectra/SpectrumFrame.h"
#include "support/Spectra.h"
#include "support/TempDir.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace pw::app {
namespace {

// A compound whose full spectrum spans first..last in three peaks and whose condensed spectrum has two
// peaks just inside.
std::unique_ptr<TCompound> Spanning(float first, float last, const char* name = "c") {
    // For first 27 and last 520: full peaks at 27, 273.5 and 520, condensed peaks at 28 and 519,
    // so switching spectra moves the range ends.
    auto c = std::make_unique<TCompound>();
    c->SetName(name);
    c->Norm = test::Peaks({{first, 100}, {(first + last) / 2, 10000}, {last, 250}});
    c->Condensed = test::Peaks({{first + 1, 500}, {last - 1, 900}});
    return c;
}

struct SpectraWindow {
    // dir, settings and window are declared in the order they are built: the file path needs dir,
    // and the window needs settings.
    SpectraWindow() : settings(QString::fromStdString(dir / "Peakwright.XML")), window(settings) {
        upper = window.findChild<TfrSpectrum*>(QStringLiteral("frSpectrum1"));
        lower = window.findChild<TfrSpectrum*>(QStringLiteral("frSpectrum2"));
        grid = window.findChild<QTableView*>(QStringLiteral("Grid"));
        EXPECT_TRUE(upper && lower && grid);
    }
    // Rows are counted from 1 as in PeakTableText, where row 0 is the header; the model has no
    // header row, hence row - 1.
    QString Cell(int column, int row) const {
        return grid->model()->index(row - 1, column).data().toString();
    }

    test::TempDir dir;
    TSettingsStore settings;
    TfmSpectra window;
    TfrSpectrum* upper = nullptr;
    TfrSpectrum* lower = nullptr;
    QTableView* grid = nullptr;
};

TEST(TfmSpectra, StartsEmptyAndTitled) {
    SpectraWindow w;
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Peakwright"));
    EXPECT_EQ(w.window.size(), QSize(908, 479));
    EXPECT_FALSE(w.upper->Plot().HasData());
    EXPECT_FALSE(w.lower->Plot().HasData());
    EXPECT_EQ(w.grid->model()->rowCount(), 0);
    EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mass"));
    EXPECT_EQ(w.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Resp"));
}

TEST(TfmSpectra, SameCompoundAndFlagChangeNothingTheOtherFlagRecomputesTheRange) {
    SpectraWindow w;
    const auto c = Spanning(27, 520);
    QSignalSpy resets(w.grid->model(), &QAbstractItemModel::modelReset);
    w.window.SetCompound2(*c, false);
    EXPECT_EQ(resets.count(), 1);
    // With no upper compound, the upper plot's empty DataRect 0..0 pulls Left to 0, and 520 beats
    // 400 on the right.
    EXPECT_EQ(w.lower->Plot().ZoomRect(), SingleRect(0, 10000, 520, 0));

    // A marker zoom: only a real change of compound or flag may overwrite it.
    w.lower->SetZoom(SingleRect(1, 2, 3, 4));
    w.window.SetCompound2(*c, false);
    EXPECT_EQ(resets.count(), 1) << "the table is left alone";
    EXPECT_EQ(w.lower->Plot().ZoomRect(), SingleRect(1, 2, 3, 4)) << "no new zoom";

    w.window.SetCompound2(*c, true);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(w.lower->Plot().Data().size(), 2u) << "the condensed spectrum";
    // The condensed peaks end at 519, so the right edge moves from 520 to 519.
    EXPECT_EQ(w.lower->Plot().ZoomRect(), SingleRect(0, 10000, 519, 0));
    EXPECT_EQ(w.grid->model()->rowCount(), 2) << "one row per peak of the lower plot";
}

TEST(TfmSpectra, BothPlotsShareOneRangeOfAtLeast40To400) {
    const struct {
        const char* name;
        float upperFirst, upperLast; // no upper compound when both are 0
        float lowerFirst, lowerLast;
        TSingleRect range;
    } cases[] = {
        {"widened to every peak", 50, 300, 27, 520, SingleRect(27, 10000, 520, 0)},
        {"both inside", 45, 350, 45, 350, SingleRect(40, 10000, 400, 0)},
        {"no reference yet: the empty upper plot starts at 0", 0, 0, 60, 200, SingleRect(0, 10000, 400, 0)},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        SpectraWindow w;
        const auto reference = Spanning(tc.upperFirst, tc.upperLast, "reference");
        const auto current = Spanning(tc.lowerFirst, tc.lowerLast, "current");
        // Cases whose upper ends are both 0 skip SetCompound1 and leave the upper plot empty.
        if (tc.upperLast > 0) w.window.SetCompound1(*reference, false);
        w.window.SetCompound2(*current, false);
        EXPECT_EQ(w.upper->Plot().ZoomRect(), tc.range);
        EXPECT_EQ(w.lower->Plot().ZoomRect(), tc.range);
    }
}

TEST(TfmSpectra, PeakTableHasAHeaderAndOneRowPerPeakInTheUsersLocale) {
    // The default locale is global, so the old one is kept to be put back at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SpectraWindow w;
    // Full peaks at 27.25, 273.875 and 520.5 with responses 100, 10000 and 250; the cells use the
    // German decimal comma.
    const auto c = Spanning(27.25f, 520.5f, "Toluene");
    const auto reference = Spanning(50, 60);
    w.window.SetCompound2(*c, false);
    w.window.SetCompound1(*reference, false);
    // SetCompound1 after SetCompound2 must leave the table's rows as they are.
    ASSERT_EQ(w.grid->model()->rowCount(), 3) << "setting compound 1 leaves the table alone";
    EXPECT_EQ(w.Cell(0, 1), QStringLiteral("27,3"));
    EXPECT_EQ(w.Cell(1, 1), QStringLiteral("100"));
    EXPECT_EQ(w.Cell(0, 3), QStringLiteral("520,5"));
    EXPECT_EQ(w.Cell(1, 2), QStringLiteral("10000"));
    QLocale::setDefault(before);
}

TEST(TfmSpectra, PeakTableColumnsFitBesideTheScrollBar) {
    SpectraWindow w;
    TCompound many;
    // 200 rows force the vertical scroll bar, as asserted below, which the columns must fit
    // beside.
    for (int i = 0; i < 200; ++i)
        many.Norm.push_back({static_cast<float>(30 + i), 10000, 0});
    w.window.SetCompound2(many, false);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(w.grid->verticalScrollBar()->isVisible());
    EXPECT_LE(w.grid->columnViewportPosition(1) + w.grid->columnWidth(1), w.grid->viewport()->width())
        << "a response cut off at the edge reads as another number";
}

TEST(TfmSpectra, ForgottenCompoundsAreNeverReadAgain) {
    SpectraWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    {
        // lib owns both compounds and destroys them at the closing brace, after ForgetCompounds
        // has told the window.
        TLib lib;
        TCompound& reference = lib.Add(Spanning(50, 300, "reference"));
        TCompound& current = lib.Add(Spanning(27, 520, "current"));
        w.window.SetCompound1(reference, false);
        w.window.SetCompound2(current, false);
        w.window.ForgetCompounds(TCompoundSet::AllOf(lib));
    }
    // The plots draw their own copies; the table no longer lists the destroyed compound.
    const QImage image = w.window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(w.lower->Plot().HasData());
    EXPECT_EQ(w.grid->model()->rowCount(), 0);

    const auto next = Spanning(60, 200);
    w.window.SetCompound2(*next, false);
    EXPECT_EQ(w.grid->model()->rowCount(), 3);
    // The upper plot still holds its copy spanning 50..300, so with the lower 60..200 the range
    // stays at the 40..400 minimum.
    EXPECT_EQ(w.lower->Plot().ZoomRect(), SingleRect(40, 10000, 400, 0)) << "the upper plot keeps 50..300";
}

TEST(TfmSpectra, ForgettingOtherCompoundsKeepsTheTable) {
    SpectraWindow w;
    TLib lib;
    lib.Add(Spanning(60, 200, "kept"));
    lib.Add(Spanning(61, 201, "deleted"));
    w.window.SetCompound2(lib[0], false);
    // The table must keep lib[0]'s three rows, so the forgotten set is expected to leave lib[0]
    // out.
    w.window.ForgetCompounds(TCompoundSet::Range(lib, 1, 1));
    EXPECT_EQ(w.grid->model()->rowCount(), 3);
}

// Gives false when the window system does not report the window active within QTest's wait.
bool Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

TEST(TfmSpectra, PlacementIsSavedOnDeactivationAndRestoredByTheNextWindow) {
    test::TempDir dir;
    const QString file = QString::fromStdString(dir / "Peakwright.XML");
    const QPoint position(123, 87);
    const QSize size(500, 300);
    {
        TSettingsStore settings(file);
        TfmSpectra window(settings);
        ASSERT_TRUE(Activate(window));
        window.move(position);
        window.resize(size);
        QWidget other;
        // Activating another widget deactivates the spectra window, when its placement is saved;
        // QTRY_VERIFY waits until that has happened.
        ASSERT_TRUE(Activate(other));
        QTRY_VERIFY(!window.isActiveWindow());
    }
    // A second store on the same file reads what the first window wrote before it was destroyed.
    TSettingsStore settings(file);
    TfmSpectra window(settings);
    EXPECT_EQ(window.pos(), position);
    EXPECT_EQ(window.size(), size);
}

TEST(TfmSpectra, CtrlHomeAnswersOnlyWhileTheWindowIsActive) {
    SpectraWindow w;
    const auto c = Spanning(27, 520);
    w.window.SetCompound2(*c, false);
    auto* action = w.window.findChild<QAction*>(QStringLiteral("ActionCtrlHome"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Home));
    // The window is not active yet, so the action is disabled.
    EXPECT_FALSE(action->isEnabled());

    w.window.ShowAndFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_TRUE(action->isEnabled());
    // A cell away from the first, so the jump to (0, 0) can be seen.
    w.grid->setCurrentIndex(w.grid->model()->index(2, 1));
    action->trigger();
    EXPECT_EQ(w.grid->currentIndex(), w.grid->model()->index(0, 0));

    QWidget other;
    ASSERT_TRUE(Activate(other));
    QTRY_VERIFY(!action->isEnabled());
}

} // namespace
} // namespace pw::app
