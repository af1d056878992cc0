#pragma once

#include "app/library/GridTypes.h"

#include <string>

namespace pw::app {

class TEditorShell;
class TfmReplace;
class TfrLibrary;

// One search: the text and the two boxes of the find and replace dialog.
struct TSearch {
    std::string Text;
    bool IgnoreCase = true;
    bool WholeWord = false;
};

// What a search found: the number of matching cells, how many of them may be edited, and the block it
// searched.
struct TFindResult {
    int Count = 0;
    int Editable = 0;
    TGridRect Searched;
};

// Marks every compound with the best Match value of its cells in the selection (65535: no match; a
// selection of one row means every cell), sorts the matches to the top and makes the first cell
// current.
TFindResult FindInSelection(TfrLibrary& frame, const TSearch& search);

// Replaces the search text in every editable matching cell of the rows the search marked, within the
// columns it searched; gives the number of cells replaced.
int ReplaceInSelection(TfrLibrary& frame, const TFindResult& found, const TSearch& search,
                       const std::string& replacement);

// The Find and Replace commands: the dialog, the search and the messages.
void FindCommand(TEditorShell& shell, TfmReplace& dialog);
void ReplaceCommand(TEditorShell& shell, TfmReplace& dialog);

} // namespace pw::app
