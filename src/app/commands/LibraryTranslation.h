#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pw::app {

class TEditorShell;

// Turns a file into a new library folder that the user names, and opens it: the JCAMP-DX translation
// by the Data Analysis program (ImportJCampLibrary), behind the same folder dialog, overwrite question
// and tab handling as any other way of building the library.
class TLibraryTranslation {
public:
    // Fills the empty folder `target` with the new library.
    using TTranslateFn = std::function<void(const std::string& target)>;

    explicit TLibraryTranslation(TEditorShell& shell);

    // Has Data Analysis translate the JCAMP-DX file `TranslateFile` into a library; the new folder's
    // name is proposed from `SourceFile`.
    void ImportJCampLibrary(const std::string& TranslateFile, const std::string& SourceFile);

    // The steps around a translation: the folder dialog proposing the name of `sourceFile`, the
    // question before an existing library is replaced, closing its tab, deleting it, `translate`, and
    // opening the result.
    void Import(const std::string& sourceFile, const TTranslateFn& translate);

private:
    std::optional<std::string> ChooseTarget(const std::string& sourceFile);
    // Makes way for the new library at `target`; false when the user keeps the old one.
    bool ClearTarget(const std::string& target);
    void TranslateWithDataAnalysis(const std::string& translateFile, const std::string& target);

    TEditorShell& FShell;
};

} // namespace pw::app
