#pragma once

#include "app/services/Prompts.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pw::app::test {

// Prompts answered from a script instead of by a user. Each prompt takes the next scripted answer of
// its sort; a prompt with nothing scripted for it fails the running test and gets the cancelling answer
// (None, nothing chosen, dialog rejected). Everything shown is logged in order.
class TScriptedPrompts : public TPrompts {
public:
    struct TShown {
        TPromptKind Kind;
        QString Text;
        TPromptButtons Buttons;
    };

    // Answers, in the order the prompts will come.
    void Answer(TPromptAnswer answer) { FAnswers.push_back(answer); }
    // A chosen file or folder; nothing for a cancelled dialog.
    void ChooseFileAnswer(std::optional<QString> file) { FFiles.push_back(TChoice::Of(file)); }
    void ChooseLibraryFolderAnswer(std::optional<QString> folder) { FFolders.push_back(TChoice::Of(folder)); }
    // A modal dialog is handed to `script`, which may fill it in; its result says whether it is accepted.
    void DialogAnswer(std::function<bool(QDialog&)> script) { FDialogs.push_back(std::move(script)); }

    TPromptAnswer Ask(TPromptKind kind, const QString& text, TPromptButtons buttons) override;
    std::optional<QString> ChooseFile(const TFileRequest& request) override;
    std::optional<QString> ChooseLibraryFolder(const TLibraryFolderRequest& request) override;
    bool RunDialog(QDialog& dialog) override;

    // What was shown, in order.
    const std::vector<TShown>& Shown() const { return FShown; }
    std::vector<QString> Texts() const;
    const std::vector<TFileRequest>& FileRequests() const { return FFileRequests; }
    const std::vector<TLibraryFolderRequest>& FolderRequests() const { return FFolderRequests; }
    void ClearLog();
    // Whether every scripted answer was used.
    bool AllAnswered() const {
        return FAnswers.empty() && FFiles.empty() && FFolders.empty() && FDialogs.empty();
    }

private:
    // std::optional<QString> in a container trips a false "maybe uninitialized" of GCC 12.
    struct TChoice {
        bool Chosen = false;
        QString Value;
        static TChoice Of(const std::optional<QString>& choice) {
            return {choice.has_value(), choice.value_or(QString())};
        }
        std::optional<QString> Get() const { return Chosen ? std::optional<QString>(Value) : std::nullopt; }
    };

    std::deque<TPromptAnswer> FAnswers;
    std::deque<TChoice> FFiles;
    std::deque<TChoice> FFolders;
    std::deque<std::function<bool(QDialog&)>> FDialogs;
    std::vector<TShown> FShown;
    std::vector<TFileRequest> FFileRequests;
    std::vector<TLibraryFolderRequest> FFolderRequests;
};

} // namespace pw::app::test
