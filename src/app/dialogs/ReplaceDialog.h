#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw::app {

// The find and replace dialog. It keeps its texts and boxes from one use to the next within a run;
// nothing of it is stored between runs.
class TfmReplace : public QDialog {
    Q_OBJECT
public:
    explicit TfmReplace(QWidget* parent = nullptr);

    // Find shows the dialog without the Replace field and its label, Replace with them.
    void ShowReplaceField(bool show);
    bool ReplaceFieldShown() const;

    QString FindText() const;
    QString ReplaceText() const;
    bool IgnoreCase() const;
    bool WholeWord() const;

    QLineEdit& Find() const { return *FFind; }
    QLineEdit& Replace() const { return *FReplace; }
    QCheckBox& IgnoreCaseBox() const { return *FIgnoreCase; }
    QCheckBox& WholeWordBox() const { return *FWholeWord; }
    QPushButton& OkButton() const { return *FOk; }
    QPushButton& CancelButton() const { return *FCancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* FFind = nullptr;
    QLabel* FReplaceLabel = nullptr;
    QLineEdit* FReplace = nullptr;
    QCheckBox* FIgnoreCase = nullptr;
    QCheckBox* FWholeWord = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

} // namespace pw::app
