#pragma once

namespace pw::app {

class TfrLibrary;

// Copies the raw values of the selection's top row into the rows below it, cell by cell where the
// frame allows editing; values that stand for no value stay so.
void FillDown(TfrLibrary& frame);

// Includes (Off false) or excludes the compounds of the selected rows; Modified rises when one of them
// changes.
void SetOffOfSelection(TfrLibrary& frame, bool Off);

} // namespace pw::app
