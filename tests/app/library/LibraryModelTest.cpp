/*
 * Tests TLibraryModel, the Qt item model over a library, against a synthetic library of eight
 * compounds renamed c0 to c7. Every model here is watched by QAbstractItemModelTester in warning
 * mode, and a message handler turns those warnings into test failures, so any inconsistent row,
 * column or change signal fails the test doing it. The tests cover the mapping between model rows
 * and grid rows, the custom roles the delegate reads, edits and their signals, deleting and
 * inserting compounds, batches of texts, copies placed after their originals, and changes of
 * columns.
 */
#include "app/library/LibraryModel.h"
#include "app/library/LibraryRoles.h"
#include "grid/FieldInfo.h"
#include "model/Synthetic.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw::app {
namespace {

// The model tester reports through warnings of its category; each one fails the running test.
void FailOnModelTesterWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only warnings and worse from categories starting with qt.modeltest count. Everything else is
    // ignored here and not passed on to the previous handler.
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
        ADD_FAILURE() << "model tester: " << message.toStdString();
}

struct ModelTesterWatch {
    // Installs the handler and keeps the previous one, which the destructor restores. As the
    // fixture's first member, Watch is active before the tester is built and is restored only
    // after the tester is destroyed.
    ModelTesterWatch() : Previous(qInstallMessageHandler(FailOnModelTesterWarning)) {}
    ~ModelTesterWatch() { qInstallMessageHandler(Previous); }
    QtMessageHandler Previous;
};

// A model over a small in-memory library, checked throughout by Qt's model tester.
class LibraryModelTest : public ::testing::Test {
protected:
    // Member order matters: Lib precedes Cells and Model, which are built over it, and Tester
    // needs Model. The names are set on the compounds directly, after the model exists, so results
    // can be written as plain strings such as "c0 c1 ".
    LibraryModelTest()
        : Watch(), Lib(MakeSyntheticLib({8, 20, 5})), Cells(Columns, *Lib), Model(*Lib, Columns, Cells),
          Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Warning) {
        for (int i = 0; i < Lib->Count(); ++i)
            (*Lib)[i].SetName(std::string("c").append(std::to_string(i))); // not "c" + ...: GCC 12 -Wrestrict
    }

    // Gives -1 for a field not in the column list, so tests only ask for fields the list holds.
    int Col(TDataField field) const {
        for (int i = 0; i < Columns.Count(); ++i)
            if (Columns[i].DataField == field) return i;
        return -1;
    }
    std::string Names() const {
        std::string names;
        for (const auto& c : *Lib)
            names += c->Name() + " ";
        return names;
    }
    static std::vector<std::unique_ptr<TCompound>> NewCompounds(std::vector<std::string> names) {
        std::vector<std::unique_ptr<TCompound>> compounds;
        for (auto& name : names) {
            compounds.push_back(std::make_unique<TCompound>());
            compounds.back()->SetName(name);
        }
        return compounds;
    }

    ModelTesterWatch Watch;
    std::unique_ptr<TLib> Lib;
    TColumnList Columns;
    TGridCells Cells;
    TLibraryModel Model;
    QAbstractItemModelTester Tester;
};

TEST_F(LibraryModelTest, ModelRowsAreTheCompoundsBelowTheHeaderRow) {
    EXPECT_EQ(Model.rowCount(), Lib->Count());
    EXPECT_EQ(Model.columnCount(), Columns.Count());
    EXPECT_EQ(Model.headerData(Col(dfBoilingPoint), Qt::Horizontal).toString(), "BP");
    EXPECT_EQ(Model.index(0, Col(dfName)).data().toString(), "c0");
    // The model's row plus one, because grid row 0 is the header. Conversely, CellIndex at grid
    // row 3 is model row 2.
    EXPECT_EQ(TLibraryModel::GridRow(Model.index(0, 0)), 1);
    EXPECT_EQ(Model.CellIndex(Col(dfName), 3).row(), 2);
}

TEST_F(LibraryModelTest, RolesTellTheDelegateHowACellLooksAndEdits) {
    (*Lib)[0].SetCasNumber("64-17-6");
    (*Lib)[0].SetOff(true);
    const QModelIndex cas = Model.index(0, Col(dfCasNumber));
    const QModelIndex include = Model.index(0, Col(dfInclude));
    const QModelIndex formula = Model.index(0, Col(dfFormula));
    const QModelIndex bp = Model.index(0, Col(dfBoilingPoint));
    // Compound 0 gets a CAS number expected to be invalid, while compound 1 keeps its synthetic
    // one, which is expected valid.
    EXPECT_FALSE(cas.data(CasValidRole).toBool());
    EXPECT_TRUE(Model.index(1, Col(dfCasNumber)).data(CasValidRole).toBool());
    EXPECT_FALSE(include.data(IncludedRole).toBool());
    EXPECT_TRUE(include.data(EditableRole).toBool());
    // Include is switched by clicks, never by an editor.
    EXPECT_FALSE(Model.flags(include).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(Model.flags(formula).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(Model.flags(bp).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(bp.data(EditorKindRole).toInt(), int(TEditorKind::FloatingPoint));
    // Only the horizontal bits are compared, so any vertical alignment the model adds does not
    // matter.
    EXPECT_EQ(bp.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(Model.index(0, Col(dfName)).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    EXPECT_FALSE(Model.index(0, Col(dfName)).data(LinkLookRole).toBool());
    // The link look applies to Name and Full but never to Formula.
    Model.SetLinkLook(true);
    EXPECT_TRUE(Model.index(0, Col(dfName)).data(LinkLookRole).toBool());
    EXPECT_TRUE(Model.index(0, Col(dfFull)).data(LinkLookRole).toBool());
    EXPECT_FALSE(formula.data(LinkLookRole).toBool());
}

TEST_F(LibraryModelTest, EditsReportOnlyChangedValuesWithOneSignal) {
    QSignalSpy edited(&Model, &TLibraryModel::ValuesEdited);
    QSignalSpy changed(&Model, &QAbstractItemModel::dataChanged);
    // Surrounding spaces are trimmed before the value is stored. One edit gives exactly one
    // ValuesEdited and one dataChanged.
    EXPECT_TRUE(Model.setData(Model.index(2, Col(dfName)), QStringLiteral("  Toluene  ")));
    EXPECT_EQ((*Lib)[2].Name(), "Toluene");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // Grid row 3 is compound 2, which is already "Toluene", so nothing is emitted.
    Model.SetText(Col(dfName), 3, "Toluene");
    EXPECT_EQ(edited.count(), 1) << "the same text again is no change";
    Model.SetText(Col(dfFormula), 3, "C7H8");
    EXPECT_EQ(edited.count(), 1) << "Formula is not editable";

    changed.clear();
    // Switches Off for grid rows 1 to 8, all eight compounds, in one dataChanged. Repeating it
    // changes nothing, returns false and emits nothing.
    EXPECT_TRUE(Model.SetOffOfRows(1, 8, true));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edited.count(), 2);
    EXPECT_FALSE(Model.SetOffOfRows(1, 8, true));
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(LibraryModelTest, DeletingAndInsertingKeepTheOrderOfTheRest) {
    struct Case {
        const char* what;
        int first, last;
        const char* after;
    };
    // First and last are model rows, both included. "Past the end" asks for 7 to 20 and removes
    // only c7, the last row.
    const Case cases[] = {
        {"head", 0, 1, "c2 c3 c4 c5 c6 c7 "},
        {"middle", 3, 5, "c0 c1 c2 c6 c7 "},
        {"tail", 6, 7, "c0 c1 c2 c3 c4 c5 "},
        {"past the end", 7, 20, "c0 c1 c2 c3 c4 c5 c6 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh library and model for each case, so each one starts from c0 to c7 with one
        // CompoundListChanged expected.
        auto lib = MakeSyntheticLib({8, 20, 5});
        for (int i = 0; i < lib->Count(); ++i)
            (*lib)[i].SetName(std::string("c").append(std::to_string(i)));
        TGridCells cells(Columns, *lib);
        TLibraryModel model(*lib, Columns, cells);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy listChanged(&model, &TLibraryModel::CompoundListChanged);
        model.DeleteCompounds(c.first, c.last);
        std::string names;
        for (const auto& compound : *lib)
            names += compound->Name() + " ";
        EXPECT_EQ(names, c.after);
        EXPECT_EQ(listChanged.count(), 1);
    }

    // Positions are model rows at the time of each call. After a and b go in at 0, position 5 is
    // just before c3, and Lib->Count() appends; 8 + 2 + 1 + 1 gives 12 rows.
    Model.InsertCompounds(0, NewCompounds({"a", "b"}));
    Model.InsertCompounds(5, NewCompounds({"m"}));
    Model.InsertCompounds(Lib->Count(), NewCompounds({"z"}));
    EXPECT_EQ(Names(), "a b c0 c1 c2 m c3 c4 c5 c6 c7 z ");
    EXPECT_EQ(Model.rowCount(), 12);
}

TEST_F(LibraryModelTest, ManyTextsAreStoredWithOneSignalOverTheCellsThatChanged) {
    const int name = Col(dfName);
    const int formula = Col(dfFormula);
    QSignalSpy changed(&Model, &QAbstractItemModel::dataChanged);
    QSignalSpy edited(&Model, &TLibraryModel::ValuesEdited);
    // Name in grid row 2 is already c1, and Formula is not editable, so neither text changes
    // anything.
    const std::vector<TCellText> same = {{name, 2, "c1"}, {formula, 3, "C9"}};
    EXPECT_FALSE(Model.SetTexts(same));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edited.count(), 0);

    const std::vector<TCellText> texts = {
        {name, 2, "x"}, {name, 5, "y"}, {formula, 7, "C9"}, {name, 3, "c2"}};
    EXPECT_TRUE(Model.SetTexts(texts));
    EXPECT_EQ(Names(), "c0 x c2 c3 y c5 c6 c7 ");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), Model.CellIndex(name, 2));
    EXPECT_EQ(changed[0][1].toModelIndex(), Model.CellIndex(name, 5));
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(LibraryModelTest, CopiesGoRightAfterTheirOriginals) {
    // Persistent indices must follow their compounds through the insertions.
    const QPersistentModelIndex c3(Model.index(3, 0)), c6(Model.index(6, 0));
    QSignalSpy listChanged(&Model, &TLibraryModel::CompoundListChanged);
    // The copies go after model rows 2, 3 and 4 in turn. c3 moves from row 3 to 4, and c6 has all
    // three copies above it, so it moves from 6 to 9.
    Model.InsertAfterEach(2, NewCompounds({"c2'", "c3'", "c4'"}));
    EXPECT_EQ(Names(), "c0 c1 c2 c2' c3 c3' c4 c4' c5 c6 c7 ");
    EXPECT_EQ(Model.rowCount(), 11);
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(c3.row(), 4) << "a reference to a row follows its compound";
    EXPECT_EQ(c6.row(), 9);
    // Row 10 is c7, the last row, so its copy is appended.
    Model.InsertAfterEach(10, NewCompounds({"c7'"}));
    EXPECT_EQ(Names(), "c0 c1 c2 c2' c3 c3' c4 c4' c5 c6 c7 c7' ");
    // Row 12 lies past the last of 12 rows, so nothing is inserted.
    Model.InsertAfterEach(12, NewCompounds({"past the end"}));
    EXPECT_EQ(Model.rowCount(), 12);
}

TEST_F(LibraryModelTest, ColumnChangesKeepTheModelConsistent) {
    TColumnList fewer;
    // A new list starts with its default columns, so it is cleared before the two are added.
    fewer.Clear();
    fewer.AddColumn(dfName);
    fewer.AddColumn(dfCasNumber);
    Model.SetColumns(fewer);
    EXPECT_EQ(Model.columnCount(), 2);
    EXPECT_EQ(Model.headerData(1, Qt::Horizontal).toString(), "CAS");
    TColumnList swapped = fewer;
    // Swapping keeps the column count, so only one headerDataChanged is expected, with no column
    // signals.
    swapped.Move(1, 0);
    QSignalSpy headers(&Model, &QAbstractItemModel::headerDataChanged);
    Model.SetColumns(swapped);
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), "CAS");
}

} // namespace
} // namespace pw::app
