#pragma once

#include "app/commands/CommandGroups.h"
#include "model/Compound.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <deque>

namespace pw::app {

class TEditorShell;
class TfmInternetLookup;

// Web pages about the compound of the current row, one per matching address template, and the
// editing of the templates. The pages are opened at least half a second apart, by a timer, so the
// window goes on working meanwhile; a look-up started while pages are still waiting queues behind them.
class TLookupCommands : public TCommandGroup {
public:
    static constexpr int kPageIntervalMs = 500;

    explicit TLookupCommands(TEditorShell& shell);
    ~TLookupCommands() override;

    void InternetLookup(const TCompound* Compound, bool ByName, bool ByCas);
    TfmInternetLookup& LookupDialog() { return *FDialog; }
    // Pages still waiting to be opened.
    int PendingPages() const { return static_cast<int>(FPending.size()); }

private:
    void LookupCurrentRow(bool byName, bool byCas);
    void ConfigLookup();
    void OpenNextPage();

    TEditorShell& FShell;
    TfmInternetLookup* FDialog = nullptr;
    std::deque<QUrl> FPending;
    QTimer FTimer;
    QElapsedTimer FSinceLastPage;
};

} // namespace pw::app
