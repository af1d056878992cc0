#pragma once

#include "app/actions/ActionId.h"
#include "app/library/LibraryFrame.h"
#include "app/support/MainWindowFixture.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace pw::app::test {

// A main window with small libraries of known compounds open in tabs, the commands run through their
// real actions, and the real clipboard.
class EditFixture : public MainWindowFixture {
protected:
    // Writes a library of `entries` synthetic compounds with empty Info and Company fields, changed by
    // `tweak`, opens it in a new tab and gives its frame.
    TfrLibrary& Open(int entries, const std::function<void(TLib&)>& tweak = {}, const std::string& name = "");
    // A library whose compounds are named `names`, in that order.
    TfrLibrary& OpenNamed(const std::vector<std::string>& names, const std::string& name = "");
    TfrLibrary& Active() const;

    // Runs the command as its menu item or key does.
    void Run(TActionId id);
    int Col(TDataField field) const;
    void Select(int left, int top, int right, int bottom);
    void SelectCell(int col, int row) { Select(col, row, col, row); }
    // A press of the mouse on a cell or on a header, as the grid receives it.
    void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton);
    void PressHeader(int col, Qt::MouseButton button = Qt::LeftButton);
    // Opens the cell editor on a cell with the Edit command.
    QWidget* OpenEditorOn(int col, int row);

    static QString Clipboard();
    static void SetClipboard(const QString& text);
    std::string Text(int col, int row) const { return Active().GridGetText(col, row, true); }
    std::vector<std::string> Names() const;
    std::vector<int> Indexes() const;

private:
    int FLibraries = 0;
};

} // namespace pw::app::test
