/*
 * Holds one library and the grid that shows it. The library is either opened from a folder or
 * created empty, then wrapped in grid cells, a model, a delegate and a grid view that fills the
 * frame. Cell reads and writes, sorts, matches, deletions and insertions go through the model.
 * Most of them first commit any open editor, so it cannot write older text into a row that now
 * shows another compound. The frame tracks Modified and ProcessRequired, reports each change of
 * Modified to the host, and tells itself and the host to drop references before compounds are
 * destroyed.
 */
#include "app/library/LibraryFrame.h"

#include "app/library/CompoundSet.h"
#include "app/library/FrameBusy.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryDelegate.h"
#include "app/library/LibraryGrid.h"
#include "app/library/LibraryModel.h"
#include "app/services/DecimalSeparator.h"
#include "app/services/Prompts.h"
#include "app/services/QtText.h"
#include "grid/Match.h"
#include "grid/SortByField.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "platform/ReportCollector.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pw::app {

TfrLibrary::TfrLibrary(TFrameHost& host, const std::string& libraryPath, QWidget* parent)
    : QWidget(parent), FHost(host) {
    std::string reports;
    // OpenLibrary may throw, and then construction fails before any grid exists. Load messages
    // collected in reports are shown as one warning after the grid is built.
    FLib = OpenLibrary(libraryPath, reports);
    BuildGrid();
    // The loaded library's flag is taken over. True also frees its streams and marks the frame
    // modified.
    SetProcessRequired(FLib->ProcessRequired);
    if (!reports.empty())
        FHost.Prompts().Ask(TPromptKind::Warning, CompoundTextToQt(reports), TPromptButton::Ok);
}

TfrLibrary::TfrLibrary(TFrameHost& host, QWidget* parent)
    : QWidget(parent), FHost(host), FLib(std::make_unique<TLib>(host.LibHost())) {
    BuildGrid();
}

std::unique_ptr<TLib> TfrLibrary::OpenLibrary(const std::string& libraryPath, std::string& reports) {
    // Holds the wait cursor and pauses the disk watch until this function returns or throws.
    TFrameBusy busy(FHost);
    TLibHost libHost = FHost.LibHost();
    // A save that stopped half-way may have left the library moved aside.
    if (!DirectoryExists(libraryPath)) TLib::RecoverInterruptedSave(libraryPath, libHost.Pause);
    // Only when this call reports a lock taken is the lock cleared again after a failed load.
    const bool locked = TLib::TakeLock(libraryPath, FHost.UserName());
    TReportCollector collector;
    // During loading, messages go to the local collector rather than to the user; its summary is
    // returned through reports.
    libHost.Report = collector.Fn();
    std::unique_ptr<TLib> lib;
    try {
        lib = std::make_unique<TLib>(FHost.ShiftKeyDown(), libraryPath, libHost);
    } catch (...) {
        if (locked) TLib::ClearLock(libraryPath);
        throw;
    }
    // Replaces the load-time host, whose Report feeds the collector that ends with this function.
    lib->Host = FHost.LibHost();
    reports = collector.Summary();
    return lib;
}

void TfrLibrary::BuildGrid() {
    // The order matters. The cells read the columns and the library, the model reads the cells,
    // the delegate takes its separator from the cells, and the grid needs both model and delegate.
    FCells = std::make_unique<TGridCells>(FColumns, *FLib, UserDecimalSeparator());
    FModel = new TLibraryModel(*FLib, FColumns, *FCells, this);
    auto* delegate = new TLibraryDelegate(QLatin1Char(FCells->DecimalSeparator()), this);
    FGrid = new TLibraryGrid(*this, *FModel, *delegate, this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);

    connect(FModel, &TLibraryModel::ValuesEdited, this, [this] { SetModified(true); });
    connect(FModel, &TLibraryModel::CompoundListChanged, this, [this] { SetProcessRequired(true); });
    ApplyWidths(FColumns.Widths(), true);
    // Row 1 is the first compound, since row 0 is the header; an empty library gets no current
    // cell.
    if (FLib->Count() > 0) SetCurrentCell(1, 1);
    FSettingColumns = false;
}

TfrLibrary::~TfrLibrary() {
    // The view goes first: nothing may paint or commit an editor into a library that is going away.
    EscapeEditor = true;
    if (FGrid) FGrid->CommitAndCloseEditor();
    delete FGrid;
    FGrid = nullptr;
    delete FModel;
    FModel = nullptr;
    // Built after the model is gone but before the library, so the pointers still name live
    // compounds while the references to them are cleared.
    const TCompoundSet all = TCompoundSet::AllOf(*FLib);
    ForgetCompounds(all);
    FHost.ForgetCompounds(all);
    ClearLockIfMine();
}

void TfrLibrary::ClearLockIfMine() {
    // A new library has only a display name until it is saved: no folder, no lock.
    const std::string& path = FLib->LibraryPath;
    if (!HasFolderPart(path)) return;
    // Cleared only when this user or nobody holds the lock; another user's lock stays.
    if (TLib::LockedByMeOrNone(path, FHost.UserName())) TLib::ClearLock(path);
}

QTableView& TfrLibrary::Grid() const {
    return *FGrid;
}

void TfrLibrary::SetContextMenu(QMenu* menu) {
    FGrid->SetContextMenu(menu);
}

std::vector<int> TfrLibrary::ColumnWidths() const {
    std::vector<int> widths;
    widths.reserve(static_cast<size_t>(ColCount()));
    for (int i = 0; i < ColCount(); ++i)
        widths.push_back(FGrid->horizontalHeader()->sectionSize(i));
    return widths;
}

void TfrLibrary::SetColumns(const TColumnList& columns, const std::vector<int>& widths) {
    SaveEditor();
    FSettingColumns = true;
    FModel->SetColumns(columns);
    // Given widths are used only when there is one for each column of the new set. Otherwise the
    // designed widths are applied with header fitting.
    if (widths.size() == static_cast<size_t>(ColCount()))
        ApplyWidths(widths, false);
    else
        ApplyWidths(FColumns.Widths(), true);
    FSettingColumns = false;
}

void TfrLibrary::ApplyWidths(const std::vector<int>& widths, bool fitHeaders) {
    QHeaderView* header = FGrid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int i = 0; i < ColCount(); ++i) {
        int width = widths[static_cast<size_t>(i)];
        // The designed widths were made for a smaller font: a header is never cut.
        if (fitHeaders)
            width = std::max(
                width, metrics.horizontalAdvance(FModel->headerData(i, Qt::Horizontal).toString()) + 10);
        // Nor are the entry numbers of a large library.
        if (fitHeaders && FColumns.DataField(i) == dfRowIndex) width = std::max(width, WidestIndexWidth());
        header->resizeSection(i, width);
    }
}

int TfrLibrary::WidestIndexWidth() const {
    int32_t widest = 0;
    for (const auto& compound : *FLib)
        widest = std::max(widest, compound->Index);
    QFont bold = FGrid->font();
    bold.setBold(true);
    // Measured bold because the current cell's text is painted bold. An empty library measures
    // "0".
    return QFontMetrics(bold).horizontalAdvance(QString::number(widest)) + 10;
}

std::string TfrLibrary::GridGetText(int ACol, int ARow, bool Formatted) const {
    return FCells->GridGetText(ACol, ARow, Formatted);
}

void TfrLibrary::GridSetText(int ACol, int ARow, std::string_view Value) {
    FModel->SetText(ACol, ARow, Value);
}

void TfrLibrary::GridSetTexts(std::span<const TCellText> cells) {
    // An open editor would later write its older text over the new one.
    SaveEditor();
    FModel->SetTexts(cells);
}

TCompound* TfrLibrary::GridRowToCompound(int ARow) const {
    return FCells->GridRowToCompound(ARow);
}

bool TfrLibrary::GridCanEdit(int ACol, int ARow) const {
    return FCells->GridCanEdit(ACol, ARow);
}

TEditorKind TfrLibrary::GetEditorType() const {
    // Only the current cell's column decides the editor kind.
    return FCells->EditorType(CurrentCell().X);
}

void TfrLibrary::SetModified(bool value) {
    // The host is told only about an actual change, not about repeated sets.
    if (FModified == value) return;
    FModified = value;
    FHost.UpdateStatusBar();
}

void TfrLibrary::SetProcessRequired(bool value) {
    FProcessRequired = value;
    // True frees the library's streams and marks the frame modified; false clears Modified as
    // well.
    if (value) FLib->FreeStreams();
    SetModified(value);
}

TGridRect TfrLibrary::Selection() const {
    return FGrid->SelectionRect();
}

void TfrLibrary::SetSelection(const TGridRect& block, TGridCoord current) {
    FGrid->SelectBlock(block, current);
}

TGridCoord TfrLibrary::CurrentCell() const {
    return FGrid->CurrentCell();
}

void TfrLibrary::SetCurrentCell(int ACol, int ARow) {
    // A one-cell block that is also the current cell.
    FGrid->SelectBlock({ACol, ARow, ACol, ARow}, {ACol, ARow});
}

void TfrLibrary::ScrollToMiddle(int ACol, int ARow) {
    const QModelIndex index = FModel->CellIndex(ACol, ARow);
    // A cell outside the model scrolls nothing.
    if (index.isValid()) FGrid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int TfrLibrary::LeftCol() const {
    // The column at the header's left edge, or 0 when none is there (-1).
    return std::max(FGrid->horizontalHeader()->logicalIndexAt(0), 0);
}

void TfrLibrary::SetLeftCol(int ACol) {
    if (ACol < 0 || ACol >= ColCount()) return;
    // Scrolls to the column's pixel position; a column out of range changes nothing.
    FGrid->horizontalScrollBar()->setValue(FGrid->horizontalHeader()->sectionPosition(ACol));
}

void TfrLibrary::Repaint() {
    if (FGrid) FGrid->RepaintCells();
}

bool TfrLibrary::EditorOpen() const {
    return FGrid && FGrid->OpenEditorWidget() != nullptr;
}

QWidget* TfrLibrary::Editor() const {
    return FGrid ? FGrid->OpenEditorWidget() : nullptr;
}

void TfrLibrary::OpenEditor() {
    const TGridCoord cell = CurrentCell();
    // A cell that cannot be edited opens nothing and leaves EditCell as it was.
    if (!GridCanEdit(cell.X, cell.Y)) return;
    EditCell = cell;
    FGrid->OpenEditorOn(cell.X, cell.Y);
}

void TfrLibrary::SaveEditor() {
    if (FGrid) FGrid->CommitAndCloseEditor();
}

void TfrLibrary::SortByField(TDataField DataField, bool Desc) {
    // An open editor belongs to a row, which is about to show another compound.
    SaveEditor();
    SortDataField = DataField;
    pw::SortByField(*FLib, DataField, Desc);
    FModel->CompoundsChanged();
}

void TfrLibrary::Match(const TCompound* Compound, bool UseCondense) {
    if (!Compound) return;
    pw::Match(*FLib, Compound, UseCondense);
    FModel->CompoundsChanged();
}

void TfrLibrary::DeleteRows(int top, int bottom) {
    SaveEditor();
    // Grid rows are one above list positions. Rows 0..3 of a two-compound library give first 0 and
    // last 1. Top below bottom, or an empty library, returns before anything changes.
    const int first = std::max(top, 1) - 1;
    const int last = std::min(bottom, FLib->Count()) - 1;
    if (first > last) return;
    const TCompoundSet doomed = TCompoundSet::Range(*FLib, first, last);
    // References are dropped before the model deletes the compounds, while the pointers still
    // point at them.
    ForgetCompounds(doomed);
    FHost.ForgetCompounds(doomed);
    FModel->DeleteCompounds(first, last);
}

void TfrLibrary::InsertCompounds(int position, std::vector<std::unique_ptr<TCompound>> compounds) {
    SaveEditor();
    FModel->InsertCompounds(position, std::move(compounds));
}

void TfrLibrary::InsertAfterEach(int first, std::vector<std::unique_ptr<TCompound>> compounds) {
    SaveEditor();
    // The view carries a selection through a reordering cell by cell: a large one is set aside and put
    // back on the same rows afterwards.
    const TGridRect selection = Selection();
    const TGridCoord current = CurrentCell();
    // Done only when the current cell is on a compound row; otherwise the selection is left to the
    // view.
    if (current.Y >= 1) SetCurrentCell(current.X, current.Y);
    FModel->InsertAfterEach(first, std::move(compounds));
    if (current.Y >= 1) SetSelection(selection, current);
}

bool TfrLibrary::SetOffOfRows(int top, int bottom, bool off) {
    return FModel->SetOffOfRows(top, bottom, off);
}

void TfrLibrary::CompoundsChanged() {
    FModel->CompoundsChanged();
}

void TfrLibrary::ForgetCompounds(const TCompoundSet& doomed) {
    // The frame's own reference, the last clicked compound, is cleared when it is among those to
    // be destroyed.
    if (doomed.Contains(ClickedCompound)) ClickedCompound = nullptr;
}

} // namespace pw::app
