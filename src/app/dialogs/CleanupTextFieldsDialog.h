#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace pw::app {

class TSettingsStore;

// The choices of a text clean-up, in the order the library's clean-up takes them.
struct TCleanupChoices {
    bool Name = true;
    bool Info = true;
    bool Company = true;
    bool ReduceSpaces = true;
    bool ReplaceLineBreaks = true;
    bool ReplaceTabs = true;
};

// The text clean-up dialog. Its six boxes and its placement are read from the settings when it is
// created and written each time it closes, whichever way: a box changed and then cancelled stays.
class TfmCleanupTextFields : public QDialog {
    Q_OBJECT
public:
    TfmCleanupTextFields(TSettingsStore& settings, QWidget* parent = nullptr);

    TCleanupChoices Choices() const;

    QCheckBox& NameBox() const { return *FName; }
    QCheckBox& InfoBox() const { return *FInfo; }
    QCheckBox& CompanyBox() const { return *FCompany; }
    QCheckBox& ReduceSpacesBox() const { return *FReduceSpaces; }
    QCheckBox& ReplaceLineBreaksBox() const { return *FReplaceLineBreaks; }
    QCheckBox& ReplaceTabsBox() const { return *FReplaceTabs; }
    QPushButton& OkButton() const { return *FOk; }
    QPushButton& CancelButton() const { return *FCancel; }

    void done(int result) override;

private:
    void Read();
    void Store();

    TSettingsStore& FSettings;
    QCheckBox* FName = nullptr;
    QCheckBox* FInfo = nullptr;
    QCheckBox* FCompany = nullptr;
    QCheckBox* FReduceSpaces = nullptr;
    QCheckBox* FReplaceLineBreaks = nullptr;
    QCheckBox* FReplaceTabs = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

} // namespace pw::app
