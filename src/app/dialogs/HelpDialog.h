#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pw::app {

// A few hints on using the editor. "Close" and the close box close it; Escape does not.
class TfmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfmHelp(QWidget* parent);

    // The text as shown, one hint per line.
    static const QStringList& HelpLines();
    QPlainTextEdit& Text() const { return *FText; }
    QPushButton& CloseButton() const { return *FClose; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* FText = nullptr;
    QPushButton* FClose = nullptr;
};

} // namespace pw::app
