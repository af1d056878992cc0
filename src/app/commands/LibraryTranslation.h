#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace pw::app {

class TEditorShell;

// Turns a file into a new library folder that the user names, and opens it: the JCAMP-DX translation
// by the Data Analysis program (ImportJCampLibrary) or, where there is no Data Analysis, the editor's own
// import of MSP and JCAMP-DX files, both behind the same folder dialog, overwrite question and tab
// handling.
class TLibraryTranslation {
public:
    // Fills the empty folder `target` with the new library; gives what the user should hear about it
    // once it is open (nothing: empty).
    using TTranslateFn = std::function<QString(const std::string& target)>;

    explicit TLibraryTranslation(TEditorShell& shell);

    // Has Data Analysis translate the JCAMP-DX file `TranslateFile` into a library; the new folder's
    // name is proposed from `SourceFile`.
    void ImportJCampLibrary(const std::string& TranslateFile, const std::string& SourceFile);
    // Builds the library from the MSP or JCAMP-DX file `sourceFile` without Data Analysis; entries that
    // cannot go into a library are left out and listed afterwards.
    void ImportNatively(const std::string& sourceFile);

    // How `translate` treats an existing library at its target.
    enum class TTarget {
        // It needs an empty place: the old library is deleted first.
        Deleted,
        // It puts the new library in place of the old one only once it is whole.
        Replaced,
    };

    // The steps around a translation: the folder dialog proposing the name of `sourceFile`, the
    // question before an existing library is replaced, closing its tab, deleting it when `target` says
    // so, `translate`, and opening the result.
    void Import(const std::string& sourceFile, TTarget target, const TTranslateFn& translate);

private:
    std::optional<std::string> ChooseTarget(const std::string& sourceFile);
    // Makes way for the new library at `target`; false when the user keeps the old one.
    bool ClearTarget(const std::string& target, TTarget treatment);
    void TranslateWithDataAnalysis(const std::string& translateFile, const std::string& target);
    QString TranslateNatively(const std::string& sourceFile, const std::string& target);

    TEditorShell& FShell;
};

} // namespace pw::app
