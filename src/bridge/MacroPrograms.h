#pragma once

#include "model/MassResp.h"

#include <string>
#include <vector>

namespace pw {

using TMacroLines = std::vector<std::string>;

// The macro programs that the Data Analysis program runs for the editor, line by line as they are
// written to the macro file. Texts are 8-bit; numbers use the decimal point, which the macro language
// reads whatever the user's locale.

// MyLib_Edit: draws the spectrum in Data Analysis; the search variant also searches its libraries.
TMacroLines MacroEdit(const TMassRespArray& spectrum, bool search);

// FixLib: rebuilds the condensed spectra of the library at `libraryPath` from the full ones.
TMacroLines MacroFixLib(const std::string& libraryPath);

// MyLib_GetInt: a library "~PEAKS.L" from the integrated peaks of the loaded chromatogram.
TMacroLines MacroGetInt();

// MyLib_JCamp: translates the JCAMP-DX file `translateFile` into the library folder `targetFolder`,
// then calls the companion macro in `macro2File`.
TMacroLines MacroJCamp(const std::string& translateFile, const std::string& targetFolder,
                       const std::string& macro2File);

// Done: the companion of MyLib_JCamp that ends Data Analysis.
TMacroLines MacroDone();

} // namespace pw
