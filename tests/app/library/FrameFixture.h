#pragma once

#include "app/library/LibraryFrame.h"
#include "app/support/RecordingFrameHost.h"
#include "support/TempDir.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace pw::app::test {

// A small library written to a temporary folder and opened in a real frame on screen (offscreen), with
// a recording main window stand-in and helpers that click cells by grid coordinates.
class FrameFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Writes `entries` synthetic compounds, changed by `tweak` first, into `name` under the temporary folder.
    std::string WriteLibrary(const std::string& name, int entries,
                             const std::function<void(TLib&)>& tweak = {});
    // The library used by most tests: ten compounds, the first with an invalid CAS number, the second
    // excluded, the third named "Benzene".
    std::string WriteStandardLibrary();
    // Opens a frame on the library and shows it.
    TfrLibrary& Open(const std::string& path);

    int ColumnOf(TDataField field) const;
    QPoint CellCentre(int col, int row) const;
    QPoint HeaderCentre(int col) const;
    void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {});
    void DoubleClick(int col, int row);
    void DoubleClickHeader(int col);

    pw::test::TempDir Dir;
    TRecordingFrameHost Host;
    std::unique_ptr<TfrLibrary> Frame;
};

} // namespace pw::app::test
