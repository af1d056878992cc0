/*
 * Tests the Fill Down, On and Off commands through the shared edit fixture. Each test opens a
 * library, selects grid cells by column and row, runs a command by its action id, and then
 * inspects the compounds and the frame's modified flag. Grid row 0 is the header, so compound i
 * sits in row i + 1.
 */
#include "app/commands/EditFixture.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>

namespace pw::app::test {
namespace {

using A = TActionId;
using CellCommands = EditFixture;

TEST_F(CellCommands, FillDownCopiesTheTopRowsRawValuesIntoEditableCells) {
    // Compound 1 is grid row 2, the top of the fill. A boiling point of -300 reads as no value.
    TfrLibrary& frame = Open(6, [](TLib& lib) {
        lib[1].SetName("Top");
        lib[1].SetBoilingPoint(-300);
        lib[1].SetOff(true);
        for (int i = 2; i < 5; ++i) {
            lib[i].SetBoilingPoint(100.0f + static_cast<float>(i));
            lib[i].SetUserIndex(2);
        }
    });
    // Held in memory only: a library file cannot store a negative index.
    frame.Lib()[1].SetUserIndex(-1.5);
    std::vector<std::string> formulas;
    for (const auto& compound : frame.Lib())
        formulas.push_back(compound->Formula());
    const std::string sixth = Names()[5];

    // Selects rows 2 to 5, that is compounds 1 to 4, from column 0 through the Include column.
    // Compounds 2 to 4 take compound 1's values, while compound 5 lies outside the selection and
    // must not change.
    Select(0, 2, Col(dfInclude), 5);
    QSignalSpy changes(frame.Grid().model(), &QAbstractItemModel::dataChanged);
    Run(A::FillDown);
    // The whole fill raises a single dataChanged signal.
    EXPECT_EQ(changes.count(), 1);
    for (int i = 2; i < 5; ++i) {
        const TCompound& compound = frame.Lib()[i];
        EXPECT_EQ(compound.Name(), "Top");
        EXPECT_EQ(compound.BoilingPoint(), -300.0f) << "no value stays no value";
        EXPECT_EQ(compound.UserIndex(), -1.5) << "the raw value, not the empty text shown";
        EXPECT_TRUE(compound.Off());
        // Formula and Index are not filled; each row keeps its own formula, and Index stays at row
        // number i + 1.
        EXPECT_EQ(compound.Formula(), formulas[static_cast<size_t>(i)]);
        EXPECT_EQ(compound.Index, i + 1);
    }
    EXPECT_EQ(Names()[5], sixth);
    EXPECT_TRUE(frame.Modified());
}

TEST_F(CellCommands, FillDownOfOneRowChangesNothing) {
    TfrLibrary& frame = OpenNamed({"A", "B"});
    // A one-row selection has no rows below its top row, so nothing is written and the modified
    // flag stays clear.
    Select(0, 1, frame.ColCount() - 1, 1);
    Run(A::FillDown);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(frame.Modified());
}

TEST_F(CellCommands, OnAndOffSetIncludeOfTheSelectedRowsOnly) {
    TfrLibrary& frame = Open(4);
    Select(Col(dfName), 2, Col(dfName), 3);
    Run(A::Off);
    EXPECT_FALSE(frame.Lib()[0].Off());
    EXPECT_TRUE(frame.Lib()[1].Off());
    EXPECT_TRUE(frame.Lib()[2].Off());
    EXPECT_FALSE(frame.Lib()[3].Off());
    EXPECT_TRUE(frame.Modified());

    // The flag is cleared so that the second Off shows that setting Include to a value it already
    // holds is not counted as a change.
    frame.SetModified(false);
    Run(A::Off);
    EXPECT_FALSE(frame.Modified()) << "nothing changed";
    Run(A::On);
    EXPECT_FALSE(frame.Lib()[1].Off());
    EXPECT_FALSE(frame.Lib()[2].Off());
    EXPECT_TRUE(frame.Modified());
}

} // namespace
} // namespace pw::app::test
