/*
 * Presents the comparison's peak table as a two-column Qt table. Row 0 of that table feeds the
 * header, and its rows from 1 onward become the model's rows, so every data row is shifted by one.
 */
#include "app/spectra/PeakTableModel.h"

#include <QLocale>

namespace pw::app {

namespace {

constexpr int kColumns = 2;

} // namespace

TPeakTableModel::TPeakTableModel(const TSpectraCompare& compare, QObject* parent)
    : QAbstractTableModel(parent), FCompare(compare) {}

void TPeakTableModel::Reset() {
    // Nothing is cached, so an empty reset is enough to make views ask for every cell again.
    beginResetModel();
    endResetModel();
}

int TPeakTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FCompare.PeakTableRowCount() - 1;
}

int TPeakTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString TPeakTableModel::CellText(int column, int row) const {
    // The table's texts are digits, a minus and the separator; a locale whose separator is not one
    // such byte gets it put in afterwards.
    const QString separator = QLocale().decimalPoint();
    // A locale using ',' has the comma written in directly. A separator that is longer than one
    // unit or lies above 0x7F is requested as '.' and swapped in afterwards.
    const bool oneByte = separator.size() == 1 && separator[0].unicode() < 0x80;
    QString text =
        QString::fromLatin1(FCompare.PeakTableText(column, row, oneByte ? separator[0].toLatin1() : '.'));
    if (!oneByte) text.replace(QLatin1Char('.'), separator);
    return text;
}

QVariant TPeakTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model row 0 reads table row 1, because table row 0 holds the header texts.
    if (role == Qt::DisplayRole) return CellText(index.column(), index.row() + 1);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TPeakTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return CellText(section, 0);
}

} // namespace pw::app
