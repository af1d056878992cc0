/*
 * Answers prompts from queues filled by the test, each kind from its own queue in first-in,
 * first-out order. Every question, file request and folder request is logged before its answer is
 * taken. A prompt whose queue is empty fails the running test through ADD_FAILURE and gets the
 * cancelling result, except for a lone Ok message. RunDialog hands the dialog to the next scripted
 * function, whose result is returned.
 */
#include "app/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace pw::app::test {

TPromptAnswer TScriptedPrompts::Ask(TPromptKind kind, const QString& text, TPromptButtons buttons) {
    FShown.push_back({kind, text, buttons});
    // A plain message with only Ok needs no script when the queue is empty. If answers are queued,
    // it still takes the next one.
    if (buttons == TPromptButtons(TPromptButton::Ok) && FAnswers.empty()) return TPromptAnswer::Ok;
    if (FAnswers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return TPromptAnswer::None;
    }
    const TPromptAnswer answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

std::optional<QString> TScriptedPrompts::ChooseFile(const TFileRequest& request) {
    FFileRequests.push_back(request);
    if (FFiles.empty()) {
        ADD_FAILURE() << "unscripted file dialog: " << request.Title.toStdString();
        return std::nullopt;
    }
    const TChoice answer = FFiles.front();
    FFiles.pop_front();
    return answer.Get();
}

std::optional<QString> TScriptedPrompts::ChooseLibraryFolder(const TLibraryFolderRequest& request) {
    FFolderRequests.push_back(request);
    if (FFolders.empty()) {
        ADD_FAILURE() << "unscripted library folder dialog: " << request.Message.toStdString();
        return std::nullopt;
    }
    const TChoice answer = FFolders.front();
    FFolders.pop_front();
    return answer.Get();
}

bool TScriptedPrompts::RunDialog(QDialog& dialog) {
    if (FDialogs.empty()) {
        ADD_FAILURE() << "unscripted dialog";
        return false;
    }
    // The script is moved out and popped before it runs, so a prompt raised inside it takes the
    // following entry.
    auto script = std::move(FDialogs.front());
    FDialogs.pop_front();
    return script(dialog);
}

std::vector<QString> TScriptedPrompts::Texts() const {
    std::vector<QString> texts;
    for (const TShown& shown : FShown)
        texts.push_back(shown.Text);
    return texts;
}

void TScriptedPrompts::ClearLog() {
    // Only the logs are cleared; the queued answers stay.
    FShown.clear();
    FFileRequests.clear();
    FFolderRequests.clear();
}

} // namespace pw::app::test
