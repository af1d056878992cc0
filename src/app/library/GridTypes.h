#pragma once

#include <algorithm>
#include <string>

namespace pw::app {

// A cell of a library grid in grid coordinates: column X, row Y, where row 0 is the header row and
// row r (r >= 1) shows compound r - 1 of the library. (-1, -1) stands for no cell.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells in grid coordinates, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    TGridRect Ordered() const {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }
    bool Contains(int col, int row) const {
        const TGridRect r = Ordered();
        return col >= r.Left && col <= r.Right && row >= r.Top && row <= r.Bottom;
    }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// A text for one cell, for changing many cells at once.
struct TCellText {
    int Col = 0;
    int Row = 0;
    std::string Text;
};

} // namespace pw::app
