#pragma once

#include "plot/SpectraCompare.h"

#include <QWidget>

class QAction;
class QTableView;

namespace pw::app {

class TCompoundSet;
class TPeakTableModel;
class TSettingsStore;
class TfrSpectrum;

// The window that compares two spectra on one mass range: the reference of the last match above
// (compound 1), the compound of the grid's current row below (compound 2) with its peaks listed at
// the right. One for the program, created at start and hidden until shown; it refers to the compounds
// without owning them, so whoever destroys one calls ForgetCompounds first.
class TfmSpectra : public QWidget {
    Q_OBJECT
public:
    // Placement is restored from the settings now and saved whenever the window is deactivated.
    explicit TfmSpectra(TSettingsStore& settings, QWidget* parent = nullptr);
    ~TfmSpectra() override;

    // Nothing happens when that compound is already shown that way.
    void SetCompound1(const TCompound& compound, bool useCondense);
    void SetCompound2(const TCompound& compound, bool useCondense);
    // Lets go of the compounds in the set: they are about to be destroyed. The plots keep showing
    // their own copies of the spectra.
    void ForgetCompounds(const TCompoundSet& doomed);
    // Show, raise, activate and focus.
    void ShowAndFocus();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ActionCtrlHomeExecute();

    TSettingsStore& FSettings;
    TSpectraCompare FCompare;
    TfrSpectrum* frSpectrum1 = nullptr;
    TfrSpectrum* frSpectrum2 = nullptr;
    QTableView* Grid = nullptr;
    TPeakTableModel* FTable = nullptr;
    QAction* ActionCtrlHome = nullptr;
};

} // namespace pw::app
