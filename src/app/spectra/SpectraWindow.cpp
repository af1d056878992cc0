/*
 * Builds the window that compares two spectra. Two spectrum frames are stacked on the left and
 * draw the two plots the compare object keeps. A narrow read-only table on the right lists peaks
 * through a model over the same compare object. Each SetCompound call passes the compound to the
 * compare object and redraws only when the compare object reports a change. The window's placement
 * is restored when it is built and saved each time it loses activation, and the Ctrl+Home action
 * is enabled only while the window is active.
 */
#include "app/spectra/SpectraWindow.h"

#include "app/library/CompoundSet.h"
#include "app/services/SettingsStore.h"
#include "app/spectra/PeakTableModel.h"
#include "app/spectra/PlotFonts.h"
#include "app/spectra/SpectrumFrame.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace pw::app {

namespace {

constexpr int kClientWidth = 908;
constexpr int kClientHeight = 479;
// The two column widths add up to 111 of these 116 pixels, and column 1 stretches over whatever
// width the table leaves it.
constexpr int kListWidth = 116;
constexpr int kMassColumnWidth = 50;
constexpr int kRespColumnWidth = 61;

} // namespace

TfmSpectra::TfmSpectra(TSettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), FSettings(settings) {
    setObjectName(QStringLiteral("fmSpectra"));
    setWindowTitle(QStringLiteral("Peakwright"));
    setFont(PlotFont(kWindowFontPixels));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pnRows = new QWidget(this);
    pnRows->setObjectName(QStringLiteral("pnRows"));
    auto* rows = new QVBoxLayout(pnRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The frames draw plots that FCompare keeps, so after FCompare changes they only need
    // PlotChanged, not new data.
    frSpectrum1 = new TfrSpectrum(FCompare.Plot1(), pnRows);
    frSpectrum1->setObjectName(QStringLiteral("frSpectrum1"));
    frSpectrum2 = new TfrSpectrum(FCompare.Plot2(), pnRows);
    frSpectrum2->setObjectName(QStringLiteral("frSpectrum2"));
    // Both frames get equal stretch, so they split the window's height evenly.
    rows->addWidget(frSpectrum1, 1);
    rows->addWidget(frSpectrum2, 1);
    layout->addWidget(pnRows, 1);

    auto* pnList = new QWidget(this);
    pnList->setObjectName(QStringLiteral("pnList"));
    pnList->setFixedWidth(kListWidth);
    auto* list = new QVBoxLayout(pnList);
    list->setContentsMargins(0, 0, 0, 0);
    FTable = new TPeakTableModel(FCompare, this);
    Grid = new QTableView(pnList);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(FTable);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->verticalHeader()->hide();
    // Fixed rows: the default resize mode would measure every row of a long spectrum.
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the window font's height plus 4 pixels of padding.
    Grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    QFont bold = font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->setColumnWidth(0, kMassColumnWidth);
    Grid->setColumnWidth(1, kRespColumnWidth);
    // The last column fills the panel also when that is narrower than its width, as it is beside a
    // vertical scroll bar: a response cut off at the panel's edge would read as another number.
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    list->addWidget(Grid);
    layout->addWidget(pnList);

    // The main window has a Ctrl+Home of its own; a window shortcut that is enabled only while this
    // window is active never competes with it.
    ActionCtrlHome = new QAction(this);
    ActionCtrlHome->setObjectName(QStringLiteral("ActionCtrlHome"));
    ActionCtrlHome->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    ActionCtrlHome->setShortcutContext(Qt::WindowShortcut);
    // The action starts disabled, and changeEvent enables it only once the window is activated.
    ActionCtrlHome->setEnabled(false);
    connect(ActionCtrlHome, &QAction::triggered, this, &TfmSpectra::ActionCtrlHomeExecute);
    addAction(ActionCtrlHome);

    // The default size is set first, so a stored placement restored on the next line takes
    // precedence.
    resize(kClientWidth, kClientHeight);
    FSettings.RestorePlacement(SettingKeys::kSpectraSection, *this);
}

TfmSpectra::~TfmSpectra() = default;

void TfmSpectra::SetCompound1(const TCompound& compound, bool useCondense) {
    // A false result means that compound is already shown that way, so nothing is redrawn.
    if (!FCompare.SetCompound1(compound, useCondense)) return;
    frSpectrum1->PlotChanged();
    frSpectrum2->PlotChanged();
}

void TfmSpectra::SetCompound2(const TCompound& compound, bool useCondense) {
    if (!FCompare.SetCompound2(compound, useCondense)) return;
    // The table lists the peaks of compound 2, so only this setter resets the model.
    FTable->Reset();
    frSpectrum1->PlotChanged();
    frSpectrum2->PlotChanged();
}

void TfmSpectra::ForgetCompounds(const TCompoundSet& doomed) {
    // This is checked before compound 1 is forgotten, so the test uses compound 2 as it was when
    // the call began.
    const bool tableCompound = doomed.Contains(FCompare.Compound2());
    if (doomed.Contains(FCompare.Compound1())) FCompare.ForgetCompound(FCompare.Compound1());
    if (tableCompound) {
        FCompare.ForgetCompound(FCompare.Compound2());
        FTable->Reset();
    }
}

void TfmSpectra::ShowAndFocus() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // The focus goes to the peak list, so keyboard navigation works there at once.
    Grid->setFocus();
}

void TfmSpectra::ActionCtrlHomeExecute() {
    // This index is invalid when the table has no rows, so Ctrl+Home then does nothing.
    const QModelIndex first = FTable->index(0, 0);
    if (first.isValid()) Grid->setCurrentIndex(first);
}

void TfmSpectra::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        ActionCtrlHome->setEnabled(active);
        // Saving on each deactivation keeps the stored placement current without waiting for the
        // window to close.
        if (!active) FSettings.SavePlacement(SettingKeys::kSpectraSection, *this);
    }
    QWidget::changeEvent(event);
}

} // namespace pw::app
