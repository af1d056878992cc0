#pragma once

#include "plot/SpectraCompare.h"

#include <QAbstractTableModel>

namespace pw::app {

// The peak table of the spectra window: "Mass" and "Resp" in the header, one row per peak of the lower
// plot below it, numbers with the decimal separator of the user's locale. Reads the comparison's
// compound at every call; Reset after the comparison changed its compound 2.
class TPeakTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPeakTableModel(const TSpectraCompare& compare, QObject* parent = nullptr);

    void Reset();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(int column, int row) const;

    const TSpectraCompare& FCompare;
};

} // namespace pw::app
