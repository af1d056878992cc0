#pragma once

#include "model/DataField.h"

namespace pw {

// The field and direction of a grid's last header sort. A double-click on the header of the field
// sorted last turns the direction round; on any other header it sorts ascending.
class TSortState {
public:
    // The direction for a header double-click on `field`, remembered for the next one.
    bool NextDescending(TDataField field) {
        FSortDescending = field == FSortDataField ? !FSortDescending : false;
        FSortDataField = field;
        return FSortDescending;
    }
    // Every sort, the header's or another command's, sets the field.
    void Sorted(TDataField field) { FSortDataField = field; }

    TDataField SortDataField() const { return FSortDataField; }
    bool SortDescending() const { return FSortDescending; }

private:
    TDataField FSortDataField = dfNone;
    bool FSortDescending = true;
};

} // namespace pw
