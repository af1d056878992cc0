#include "app/window/MainWindow.h"

#include <QStatusBar>
#include <QTabWidget>

namespace pw::app {

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Peakwright"));
    setObjectName(QStringLiteral("fmMain"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl"));
    tabs->setDocumentMode(true);
    setCentralWidget(tabs);
    statusBar();
    resize(1000, 700);
}

} // namespace pw::app
