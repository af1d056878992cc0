#pragma once

#include <QTabWidget>

#include <memory>
#include <vector>

class QMenu;

namespace pw::app {

class TfrLibrary;

// The tab strip: one page per open library, each holding the library's frame as its only child. A
// press of any mouse button on a tab makes it the active one first, so that the tab context menu
// acts on the tab under the pointer.
class TLibraryTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit TLibraryTabs(QWidget* parent = nullptr);

    // The frame of page `index`; null for an index out of range or a page without a frame.
    TfrLibrary* FrameOfPage(int index) const;
    // Every frame in tab order.
    std::vector<TfrLibrary*> Frames() const;
    // An empty page at `index` (the end when negative) for a frame about to be built on it.
    QWidget* InsertPage(int index, const QString& caption);
    // Puts the frame on the page as its only child.
    static void PlaceFrame(QWidget& page, TfrLibrary& frame);
    // Removes and destroys the page with everything on it.
    void FreePage(int index);
    void SetContextMenu(QMenu* menu) { FContextMenu = menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* FContextMenu = nullptr;
};

} // namespace pw::app
