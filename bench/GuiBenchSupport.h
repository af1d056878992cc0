#pragma once

// What the benchmarks of the editor's widgets share: a frame host without main window, prompts nobody
// answers, and a main() that runs the benchmarks in an offscreen application.

#include "app/library/CompoundSet.h"
#include "app/library/FrameHost.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace pw::bench {

// Nobody answers: a benchmark that asks a question has gone wrong.
class TSilentPrompts : public app::TPrompts {
public:
    app::TPromptAnswer Ask(app::TPromptKind, const QString& text, app::TPromptButtons) override {
        std::fprintf(stderr, "unexpected prompt: %s\n", text.toUtf8().constData());
        return app::TPromptAnswer::None;
    }
    std::optional<QString> ChooseFile(const app::TFileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseLibraryFolder(const app::TLibraryFolderRequest&) override {
        return std::nullopt;
    }
    bool RunDialog(QDialog&) override { return false; }
};

// A host with no main window: nothing else holds references to compounds, and the window's
// operations do nothing.
class TBenchHost : public app::TFrameHost {
public:
    void UpdateStatusBar() override {}
    void GridBroadcastColumns(app::TfrLibrary&) override {}
    void SortByField(TDataField, bool) override {}
    void MatchCompound(const TCompound*, bool) override {}
    void SetCompound2(const TCompound&, bool) override {}
    void ExecuteAction(app::TActionId) override {}
    bool IsEditingCommandKey(const QKeySequence&) const override { return false; }
    void ForgetCompounds(const app::TCompoundSet&) override {}
    const std::string& UserName() const override { return FUser; }
    void SetDiskWatchEnabled(bool) override {}
    TLibHost LibHost() override { return TLibHost{{}, {}, {}, FUser}; }
    app::TPrompts& Prompts() override { return FPrompts; }
    bool ShiftKeyDown() const override { return false; }
    bool ControlKeyDown() const override { return false; }

private:
    std::string FUser = "bench@host";
    TSilentPrompts FPrompts;
};

inline std::unique_ptr<app::TfrLibrary>& SharedFrameHolder() {
    static std::unique_ptr<app::TfrLibrary> frame;
    return frame;
}

// The frame the benchmarks of a program work on, made on first use and shown at 1280 x 800; it goes
// before the application does.
inline app::TfrLibrary& SharedFrame(app::TFrameHost& host, const std::string& path) {
    std::unique_ptr<app::TfrLibrary>& frame = SharedFrameHolder();
    if (!frame) {
        frame = std::make_unique<app::TfrLibrary>(host, path);
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
    }
    return *frame;
}

// Runs the benchmarks named on the command line in an application, offscreen unless QT_QPA_PLATFORM
// says otherwise; `beforeQuit` forgets what refers to the shared frame, which goes next, while the
// application is still there.
inline int RunGuiBenchmarks(int& argc, char** argv, const std::function<void()>& beforeQuit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit) beforeQuit();
    SharedFrameHolder().reset();
    return 0;
}

} // namespace pw::bench
