/*
 * Builds the text clean-up dialog from two groups of three check boxes and an OK/Cancel button
 * box, then loads the boxes' states and the window placement from the settings. Choices packs the
 * six states into TCleanupChoices in the struct's field order. The overridden done stores the
 * boxes and the placement before the dialog ends, so accepting, rejecting and the close box all
 * write them. Read and Store go through the same keys in the same order.
 */
#include "app/dialogs/CleanupTextFieldsDialog.h"

#include "app/services/SettingsKeys.h"
#include "app/services/SettingsStore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw::app {

namespace {

// Creates a named check box; both the name and the caption are read as Latin-1 text.
QCheckBox* Box(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The boxes were created with the dialog as parent; each is moved into the group and stacked
// vertically, and the group then owns them through Qt's parent chain.
QGroupBox* Group(const char* name, const char* caption, std::initializer_list<QCheckBox*> boxes,
                 QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box : boxes) {
        box->setParent(group);
        layout->addWidget(box);
    }
    return group;
}

} // namespace

// The flags leave only the title and the close button on the frame.
TfmCleanupTextFields::TfmCleanupTextFields(TSettingsStore& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FSettings(settings) {
    setObjectName(QStringLiteral("fmCleanupTextFields"));
    setWindowTitle(QStringLiteral("Cleanup text fields"));

    FName = Box("cbName", "Name", this);
    FInfo = Box("cbInfo", "Info", this);
    FCompany = Box("cbCompany", "Company", this);
    FReduceSpaces = Box("cbReduceSpaces", "Reduce spaces", this);
    FReplaceLineBreaks = Box("cbReplaceLineBreaks", "Replace line breaks", this);
    FReplaceTabs = Box("cbReplaceTabs", "Replace tabs", this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(Group("gbFields", "Fields", {FName, FInfo, FCompany}, this));
    groups->addWidget(Group("gbAction", "Action", {FReduceSpaces, FReplaceLineBreaks, FReplaceTabs}, this));

    auto* buttons = new QDialogButtonBox(this);
    FOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    FOk->setObjectName(QStringLiteral("btOK"));
    FCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    FCancel->setObjectName(QStringLiteral("btCancel"));
    // OK is the default button, so Enter accepts the dialog.
    FOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // The size is pinned to the layout's size hint, so the user cannot resize the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs last because it sets every box, and all of them must exist by then.
    Read();
}

TCleanupChoices TfmCleanupTextFields::Choices() const {
    return {FName->isChecked(),
            FInfo->isChecked(),
            FCompany->isChecked(),
            FReduceSpaces->isChecked(),
            FReplaceLineBreaks->isChecked(),
            FReplaceTabs->isChecked()};
}

// Runs on every close, accepted or rejected, before the base class ends the dialog.
void TfmCleanupTextFields::done(int result) {
    Store();
    QDialog::done(result);
}

void TfmCleanupTextFields::Read() {
    FName->setChecked(FSettings.Boolean(SettingKeys::CleanupName()));
    FInfo->setChecked(FSettings.Boolean(SettingKeys::CleanupInfo()));
    FCompany->setChecked(FSettings.Boolean(SettingKeys::CleanupCompany()));
    FReduceSpaces->setChecked(FSettings.Boolean(SettingKeys::CleanupReduceSpaces()));
    FReplaceLineBreaks->setChecked(FSettings.Boolean(SettingKeys::CleanupReplaceLineBreaks()));
    FReplaceTabs->setChecked(FSettings.Boolean(SettingKeys::CleanupReplaceTabs()));
    // The placement is restored after the boxes, under the same section that Store saves it to.
    FSettings.RestorePlacement(SettingKeys::kCleanupSection, *this);
}

void TfmCleanupTextFields::Store() {
    FSettings.SetValue(SettingKeys::CleanupName(), FName->isChecked());
    FSettings.SetValue(SettingKeys::CleanupInfo(), FInfo->isChecked());
    FSettings.SetValue(SettingKeys::CleanupCompany(), FCompany->isChecked());
    FSettings.SetValue(SettingKeys::CleanupReduceSpaces(), FReduceSpaces->isChecked());
    FSettings.SetValue(SettingKeys::CleanupReplaceLineBreaks(), FReplaceLineBreaks->isChecked());
    FSettings.SetValue(SettingKeys::CleanupReplaceTabs(), FReplaceTabs->isChecked());
    FSettings.SavePlacement(SettingKeys::kCleanupSection, *this);
}

} // namespace pw::app
