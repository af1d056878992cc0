/*
 * Hosts each library frame on a plain page with a zero-margin vertical layout. InsertPage creates
 * the page, PlaceFrame then reparents the frame into it, and FreePage deletes the page together
 * with its frame. A filter on the tab bar selects the tab under any mouse press and opens the
 * context menu on a right press.
 */
#include "app/window/LibraryTabs.h"

#include "app/library/LibraryFrame.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace pw::app {

TLibraryTabs::TLibraryTabs(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("PageControl"));
    setDocumentMode(true);
    tabBar()->installEventFilter(this);
}

TfrLibrary* TLibraryTabs::FrameOfPage(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    const QWidget* page = widget(index);
    for (QObject* child : page->children())
        if (auto* widgetChild = qobject_cast<QWidget*>(child)) return qobject_cast<TfrLibrary*>(widgetChild);
    return nullptr;
}

std::vector<TfrLibrary*> TLibraryTabs::Frames() const {
    std::vector<TfrLibrary*> frames;
    for (int i = 0; i < count(); ++i)
        if (TfrLibrary* frame = FrameOfPage(i)) frames.push_back(frame);
    return frames;
}

QWidget* TLibraryTabs::InsertPage(int index, const QString& caption) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative index appends the page after the last tab.
    insertTab(index < 0 ? count() : index, page, caption);
    return page;
}

void TLibraryTabs::PlaceFrame(QWidget& page, TfrLibrary& frame) {
    frame.setParent(&page);
    page.layout()->addWidget(&frame);
    frame.show();
}

void TLibraryTabs::FreePage(int index) {
    QWidget* page = widget(index);
    if (!page) return;
    removeTab(index);
    // Deleting the page also deletes the frame, because PlaceFrame made the page its parent.
    delete page;
}

bool TLibraryTabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = tabBar()->tabAt(mouse->position().toPoint());
        if (index >= 0) setCurrentIndex(index);
        if (index >= 0 && mouse->button() == Qt::RightButton && FContextMenu) {
            FContextMenu->popup(mouse->globalPosition().toPoint());
            // Returning true consumes the press, so the tab bar does not handle it as well.
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace pw::app
