#pragma once

#include <QMainWindow>

namespace pw::app {

// The editor's one main window; libraries open in its tabs.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
};

} // namespace pw::app
