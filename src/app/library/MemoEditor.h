#pragma once

#include <QPlainTextEdit>

namespace pw::app {

// The popup editor of long texts (Name, Info): opens larger than its cell, scrolls both ways, keeps the
// arrow keys for itself, and Enter confirms the text instead of breaking the line.
class TMemoEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kInitialSize = 100;
    explicit TMemoEditor(QWidget* parent = nullptr);

signals:
    // Enter was pressed: the text is to be stored and the editor closed.
    void Confirmed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pw::app
