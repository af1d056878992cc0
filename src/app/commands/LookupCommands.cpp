/*
 * Binds the CAS look-up, name look-up and template-editing actions to the shell, then opens the
 * web pages a look-up yields one at a time. InternetLookup turns the compound into addresses and
 * appends them to FPending. OpenNextPage takes one, opens it, restarts FSinceLastPage and arms the
 * single-shot timer, whose timeout calls OpenNextPage again until the queue is empty. A look-up
 * that finds the timer running only queues, so kPageIntervalMs holds across look-ups too.
 */
#include "app/commands/LookupCommands.h"

#include "app/actions/ActionRegistry.h"
#include "app/dialogs/InternetLookupDialog.h"
#include "app/library/LibraryFrame.h"
#include "app/services/Prompts.h"
#include "app/services/UrlOpener.h"
#include "app/window/EditorShell.h"
#include "exchange/LookupAddress.h"
#include "platform/Cp1252.h"

namespace pw::app {

TLookupCommands::TLookupCommands(TEditorShell& shell)
    : FShell(shell), FDialog(new TfmInternetLookup(&shell.Window())) {
    shell.Actions().SetHandler(TActionId::LookupCAS, [this] { LookupCurrentRow(false, true); });
    shell.Actions().SetHandler(TActionId::LookupName, [this] { LookupCurrentRow(true, false); });
    shell.Actions().SetHandler(TActionId::ConfigLookup, [this] { ConfigLookup(); });
    FTimer.setSingleShot(true);
    // A coarse timer may fire a little early; the pages must not come closer than the interval.
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { OpenNextPage(); });
}

TLookupCommands::~TLookupCommands() {
    delete FDialog;
}

void TLookupCommands::LookupCurrentRow(bool byName, bool byCas) {
    const TfrLibrary* frame = FShell.GetActiveFrame();
    if (!frame) return;
    InternetLookup(frame->GridRowToCompound(frame->CurrentCell().Y), byName, byCas);
}

void TLookupCommands::InternetLookup(const TCompound* Compound, bool ByName, bool ByCas) {
    if (!Compound) return;
    std::vector<std::string> templates;
    for (const QString& line : FShell.InternetLookupUrls())
        templates.push_back(line.toStdString());
    // The addresses are made now: the compound may be gone before the last page opens.
    for (const std::string& address : LookupAddresses(templates, Cp1252ToUtf8(Compound->CasNumber()),
                                                      Cp1252ToUtf8(Compound->Name()), ByName, ByCas))
        FPending.push_back(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
    // While the timer runs, its timeout will reach the new addresses; otherwise the first page
    // opens at once.
    if (!FTimer.isActive()) OpenNextPage();
}

void TLookupCommands::OpenNextPage() {
    if (FPending.empty()) return;
    // Example: the last page opened 300 ms ago, so hasExpired(499) is false and the timer is set
    // to 500 - 300 = 200 ms, and the page waits out the rest of the interval.
    if (FSinceLastPage.isValid() && !FSinceLastPage.hasExpired(kPageIntervalMs - 1)) {
        FTimer.start(static_cast<int>(kPageIntervalMs - FSinceLastPage.elapsed()));
        return;
    }
    const QUrl url = FPending.front();
    FPending.pop_front();
    FSinceLastPage.start();
    FShell.UrlOpener().Open(url);
    // Rearmed after every page so that addresses queued later are still reached; on an empty queue
    // the timeout just returns.
    FTimer.start(kPageIntervalMs);
}

void TLookupCommands::ConfigLookup() {
    FDialog->SetLines(FShell.InternetLookupUrls());
    // The edited templates are kept only when the dialog is accepted.
    if (FShell.Prompts().RunDialog(*FDialog)) FShell.SetInternetLookupUrls(FDialog->Lines());
}

} // namespace pw::app
