#pragma once

namespace pw::app {

class TfrLibrary;

// Deletes the compounds of the selected rows in one pass, without a question. The selection then
// covers the same screen rows, showing the compounds that followed (the last row when none followed),
// and the spectra window follows it. The library needs processing afterwards, also when nothing was
// selected.
void DeleteCompounds(TfrLibrary& frame);

// Puts a copy of each selected compound right after it and numbers the library 1..N again.
void DuplicateCompounds(TfrLibrary& frame);

} // namespace pw::app
