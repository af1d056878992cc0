/*
 * Builds a dialog with one combo box of five retention-index sources and OK/Cancel buttons, and
 * keeps the chosen index in the settings. ReadStored puts the stored index into the list. OkClick
 * writes the current index, syncs the settings and accepts. CancelClick, reached by the button and
 * by a bare Escape, loads the stored index back and rejects.
 */
#include "app/dialogs/ExportOptionsDialog.h"

#include "app/dialogs/DialogFrame.h"
#include "app/services/SettingsStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pw::app {

TfmExportOptions::TfmExportOptions(TSettingsStore& settings, QWidget* parent)
    : QDialog(parent), FSettings(settings) {
    setObjectName(QStringLiteral("fmExportOptions"));
    setWindowTitle(QStringLiteral("Export options"));

    auto* label = new QLabel(QStringLiteral("Retention Index field"), this);
    label->setObjectName(QStringLiteral("Label1"));
    FRetentionIndexField = new QComboBox(this);
    FRetentionIndexField->setObjectName(QStringLiteral("RetentionIndexField"));
    // The item's position is the stored value: index 0 is User Index and 4 is Retention Time, so
    // reordering these items changes what existing settings mean.
    FRetentionIndexField->addItems({QStringLiteral("User Index"), QStringLiteral("Retention Index"),
                                    QStringLiteral("Boiling Point"), QStringLiteral("Melting Point"),
                                    QStringLiteral("Retention Time")});
    label->setBuddy(FRetentionIndexField);

    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setObjectName(QStringLiteral("btOK"));
    FOk->setDefault(true);
    FCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FCancel->setObjectName(QStringLiteral("btCancel"));
    connect(FOk, &QPushButton::clicked, this, &TfmExportOptions::OkClick);
    connect(FCancel, &QPushButton::clicked, this, &TfmExportOptions::CancelClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FRetentionIndexField, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setColumnMinimumWidth(1, 160);
    layout->setVerticalSpacing(14);
    // Called after the grid layout is set, since the frame takes its fixed size from that layout.
    UseFixedDialogFrame(*this);

    ReadStored();
}

void TfmExportOptions::ReadStored() {
    FRetentionIndexField->setCurrentIndex(FSettings.Integer(SettingKeys::RetentionIndexField()));
}

int TfmExportOptions::ItemIndex() const {
    return FRetentionIndexField->currentIndex();
}

void TfmExportOptions::OkClick() {
    FSettings.SetValue(SettingKeys::RetentionIndexField(), ItemIndex());
    FSettings.Sync();
    accept();
}

void TfmExportOptions::CancelClick() {
    // Reloading before rejecting makes ItemIndex report the stored choice again instead of the
    // abandoned one.
    ReadStored();
    reject();
}

void TfmExportOptions::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button; only the close box closes without reading the stored choice back.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pw::app
