#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace pw::app {

class TSettingsStore;

// The export options: which compound value the exports write as retention index. The choice is stored
// with OK; Cancel (button or Escape) takes the stored one back; the close box does neither, so the
// exports use what the list shows until the dialog is shown again.
class TfmExportOptions : public QDialog {
    Q_OBJECT
public:
    TfmExportOptions(TSettingsStore& settings, QWidget* parent);

    // Before every showing: the list takes the stored choice.
    void ReadStored();
    // The item the exports use: the list's current one (-1 when none is chosen).
    int ItemIndex() const;

    QComboBox& RetentionIndexField() const { return *FRetentionIndexField; }
    QPushButton& OkButton() const { return *FOk; }
    QPushButton& CancelButton() const { return *FCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OkClick();
    void CancelClick();

    TSettingsStore& FSettings;
    QComboBox* FRetentionIndexField = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

} // namespace pw::app
