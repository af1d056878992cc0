#include "app/window/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peakwright"));
    pw::app::TfmMain window;
    window.show();
    return QApplication::exec();
}
