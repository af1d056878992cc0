/*
 * Adapts the shared library, column list and grid cells to a Qt table model. Reads go through the
 * grid cells, with each model row shifted by one to its grid row. Writes come in two kinds: text
 * and Off changes stay in place and raise dataChanged plus ValuesEdited. List changes (delete,
 * insert, interleave) rearrange the owning pointers with in-place reversals and cycle walks, and
 * are wrapped in the matching begin/end or layout signals before CompoundListChanged.
 */
#include "app/library/LibraryModel.h"

#include "app/library/LibraryRoles.h"
#include "app/services/QtText.h"
#include "grid/CasNumber.h"
#include "grid/FieldInfo.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace pw::app {

namespace {

// The Default alignment falls through to the same left, vertically centred alignment as Left.
Qt::Alignment ToQt(TCellAlign align) {
    switch (align) {
    case TCellAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TCellAlign::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TCellAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TCellAlign::Default:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The fields whose cells take a Control-click look-up, and so the only ones that get LinkLookRole.
bool IsLinkField(TDataField field) {
    return field == dfName || field == dfCasNumber || field == dfFull || field == dfCondense;
}

// Reverses list positions first..last - 1 with swaps of the owning pointers.
void Reverse(TLib& lib, int first, int last) {
    // last is exclusive on entry and is stepped back once, so the swaps meet in the middle; a
    // range of 0 or 1 positions swaps nothing.
    for (--last; first < last; ++first, --last)
        lib.Exchange(first, last);
}

// Moves the `count` compounds at the end of the list to `position`: linear in the list length, where
// inserting one by one would be quadratic.
void MoveTailTo(TLib& lib, int position, int count) {
    // Rotates by three reversals. For A B C D E with position 1 and count 2: A C B D E, then A C B
    // E D, then A D E B C, so D E now sit at position 1.
    const int n = lib.Count();
    Reverse(lib, position, n - count);
    Reverse(lib, n - count, n);
    Reverse(lib, position, n);
}

// Orders list positions first..first + 2 * count - 1, holding `count` compounds followed by `count`
// others, as first, other, second, other, ...: each cycle of the permutation is walked once.
void Interleave(TLib& lib, int first, int count) {
    // Target slot `to` takes from slot to/2 when even and count + to/2 when odd. For count 2 over
    // a b x y the sources are 0, 2, 1, 3, giving a x b y.
    const auto source = [count](int to) { return to % 2 == 0 ? to / 2 : count + to / 2; };
    std::vector<bool> placed(static_cast<size_t>(2 * count));
    for (int start = 0; start < 2 * count; ++start) {
        if (placed[static_cast<size_t>(start)]) continue;
        for (int to = start;;) {
            placed[static_cast<size_t>(to)] = true;
            const int from = source(to);
            // The cycle closes when the next source is its own start; that slot already holds the
            // right compound after the swaps along the way.
            if (from == start) break;
            lib.Exchange(first + to, first + from);
            to = from;
        }
    }
}

} // namespace

TLibraryModel::TLibraryModel(TLib& lib, TColumnList& columns, TGridCells& cells, QObject* parent)
    : QAbstractTableModel(parent), FLib(lib), FColumns(columns), FCells(cells) {}

int TLibraryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FLib.Count();
}

int TLibraryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FColumns.Count();
}

QVariant TLibraryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = GridRow(index);
    // A grid row with no compound, such as one past the list, yields an empty value for every
    // role.
    const TCompound* compound = FCells.GridRowToCompound(row);
    if (!compound) return {};
    const TDataField field = FCells.FieldOf(col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CompoundTextToQt(FCells.GridGetText(col, row, true));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ToQt(FCells.Alignment(col, row)));
    case FieldRole:
        return static_cast<int>(field);
    case EditableRole:
        return FCells.GridCanEdit(col, row);
    case EditorKindRole:
        return static_cast<int>(FCells.EditorType(col));
    case CasValidRole:
        // Every non-CAS cell reports valid, so the delegate only ever flags CAS cells.
        return field != dfCasNumber || CasNumberValid(compound->CasNumber());
    case IncludedRole:
        return !compound->Off();
    case LinkLookRole:
        return FLinkLook && IsLinkField(field);
    default:
        return {};
    }
}

QVariant TLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.Count()) return {};
    // Header text comes from grid row 0, the same cell source as the body rows.
    if (role == Qt::DisplayRole) return CompoundTextToQt(FCells.GridGetText(section, 0, true));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == FieldRole) return static_cast<int>(FCells.FieldOf(section));
    return {};
}

Qt::ItemFlags TLibraryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = index.column();
    // A cell whose editor kind is None stays read-only even when the grid cells allow the change.
    if (FCells.GridCanEdit(col, GridRow(index)) && FCells.EditorType(col) != TEditorKind::None)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TLibraryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Reports success for any EditRole write, whether or not SetText found the stored value
    // changed.
    SetText(index.column(), GridRow(index), QtToCompoundText(value.toString()));
    return true;
}

bool TLibraryModel::SetText(int ACol, int ARow, std::string_view value) {
    if (!FCells.GridSetText(ACol, ARow, value)) return false;
    const QModelIndex cell = CellIndex(ACol, ARow);
    emit dataChanged(cell, cell);
    emit ValuesEdited();
    return true;
}

bool TLibraryModel::SetTexts(std::span<const TCellText> cells) {
    // Starts inverted, so with no changed cell Left stays above Right and the method returns false
    // without signals. Cells (2,5) and (4,3) give the rectangle 2..4 by 3..5. Unchanged cells
    // inside it are repainted too.
    TGridRect changed{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TCellText& cell : cells) {
        if (!FCells.GridSetText(cell.Col, cell.Row, cell.Text)) continue;
        changed.Left = std::min(changed.Left, cell.Col);
        changed.Top = std::min(changed.Top, cell.Row);
        changed.Right = std::max(changed.Right, cell.Col);
        changed.Bottom = std::max(changed.Bottom, cell.Row);
    }
    if (changed.Left > changed.Right) return false;
    emit dataChanged(CellIndex(changed.Left, changed.Top), CellIndex(changed.Right, changed.Bottom));
    emit ValuesEdited();
    return true;
}

bool TLibraryModel::SetOffOfRows(int top, int bottom, bool off) {
    // Grid row 0 is the header and the last grid row equals the compound count, so the range is
    // clamped to 1..Count.
    top = std::max(top, 1);
    bottom = std::min(bottom, FLib.Count());
    bool changed = false;
    for (int row = top; row <= bottom; ++row) {
        TCompound& compound = *FCells.GridRowToCompound(row);
        if (compound.Off() != off) changed = true;
        compound.SetOff(off);
    }
    // Repaints every column of the range even when no compound changed; ValuesEdited is held back
    // unless one did.
    if (top <= bottom && FColumns.Count() > 0)
        emit dataChanged(CellIndex(0, top), CellIndex(FColumns.Count() - 1, bottom));
    if (changed) emit ValuesEdited();
    return changed;
}

void TLibraryModel::DeleteCompounds(int first, int last) {
    // first and last are list positions, which equal model rows; out-of-range ends are clamped and
    // an empty range does nothing.
    first = std::max(first, 0);
    last = std::min(last, FLib.Count() - 1);
    if (first > last) return;
    const int count = last - first + 1;
    beginRemoveRows(QModelIndex(), first, last);
    // The doomed block goes to the end first, where removing it costs nothing per compound.
    const int n = FLib.Count();
    // For A B C D E with first 1 and last 2: reversing 1..4 gives A E D C B, reversing 1..2 gives
    // A D E C B, and deleting the last two leaves A D E.
    Reverse(FLib, first, n);
    Reverse(FLib, first, n - count);
    for (int i = 0; i < count; ++i)
        FLib.Delete(FLib.Count() - 1);
    endRemoveRows();
    emit CompoundListChanged();
}

void TLibraryModel::InsertCompounds(int position, std::vector<std::unique_ptr<TCompound>> compounds) {
    if (compounds.empty()) return;
    // Positions outside the list are clamped, so a negative position inserts at the front and a
    // large one appends.
    position = std::clamp(position, 0, FLib.Count());
    const int count = static_cast<int>(compounds.size());
    beginInsertRows(QModelIndex(), position, position + count - 1);
    // Reserving once keeps the appends from regrowing the list compound by compound.
    FLib.Reserve(FLib.Count() + count);
    for (auto& compound : compounds)
        FLib.Add(std::move(compound));
    MoveTailTo(FLib, position, count);
    endInsertRows();
    emit CompoundListChanged();
}

void TLibraryModel::InsertAfterEach(int first, std::vector<std::unique_ptr<TCompound>> compounds) {
    const int count = static_cast<int>(compounds.size());
    // Needs `count` originals starting at first; otherwise nothing is inserted and the vector's
    // compounds are dropped with it.
    if (count == 0 || first < 0 || first + count > FLib.Count()) return;
    // The copies go in as one block after the originals, then the block is interleaved: an insertion and
    // a reordering, each told to the view once.
    beginInsertRows(QModelIndex(), first + count, first + 2 * count - 1);
    FLib.Reserve(FLib.Count() + count);
    for (auto& compound : compounds)
        FLib.Add(std::move(compound));
    MoveTailTo(FLib, first + count, count);
    endInsertRows();

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The slots are swapped before the persistent indexes are remapped; each index keeps its row
    // number and is only given its new place.
    Interleave(FLib, first, count);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int offset = index.row() - first;
        if (offset < 0 || offset >= 2 * count) {
            after.append(index);
            continue;
        }
        // Inside the block, originals at offset k move to 2k and copies at offset count + k move
        // to 2k + 1. With first 0 and count 2, rows 0 1 2 3 go to 0 2 1 3.
        const int row = first + (offset < count ? 2 * offset : 2 * (offset - count) + 1);
        after.append(this->index(row, index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit CompoundListChanged();
}

void TLibraryModel::CompoundsChanged() {
    // An empty list or column list has no valid corner indexes, so nothing is signalled.
    if (FLib.Count() == 0 || FColumns.Count() == 0) return;
    emit dataChanged(index(0, 0), index(FLib.Count() - 1, FColumns.Count() - 1));
}

void TLibraryModel::SetColumns(const TColumnList& columns) {
    if (columns.Count() == FColumns.Count()) {
        // Same number of columns: the view keeps its selection and only repaints.
        FColumns = columns;
        if (FColumns.Count() > 0) emit headerDataChanged(Qt::Horizontal, 0, FColumns.Count() - 1);
        CompoundsChanged();
        return;
    }
    // A changed column count resets the whole model, which clears the view's selection and current
    // cell.
    beginResetModel();
    FColumns = columns;
    endResetModel();
}

} // namespace pw::app
