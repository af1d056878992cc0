/*
 * Builds a help window that shows a fixed list of hints in a read-only, unwrapped text box without
 * scroll bars, sized to fit every line, with a centred Close button. The size comes from font
 * metrics. The width is the widest line plus margins and one average character, and the height is
 * the line count times the line spacing plus margins.
 */
#include "app/dialogs/HelpDialog.h"

#include "app/dialogs/DialogFrame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw::app {

const QStringList& TfmHelp::HelpLines() {
    // Static so that the shown text and the size sums in the constructor read the same lines; the
    // empty entries make blank separator lines and count toward the height.
    static const QStringList lines = {
        QStringLiteral("Right click in cells to open the context menu"),
        QStringLiteral("Use Control key to hyperlink specific fields"),
        QString(),
        QStringLiteral("An Agilent PBM library contains Condense and Full spectra"),
        QStringLiteral("The number of mass peaks are displayed in the Condense and Full columns"),
        QStringLiteral("Double click on a spectra column cell, matches the spectrum with other spectra"),
        QStringLiteral("Double click on a Match column cell, sorts the rows on the match values"),
        QString(),
        QStringLiteral("Double click on the CAS cell performs an Internet lookup "),
        QStringLiteral("Invalid CAS number are colored red"),
    };
    return lines;
}

TfmHelp::TfmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmHelp"));
    setWindowTitle(QStringLiteral("Help"));

    FText = new QPlainTextEdit(this);
    FText->setObjectName(QStringLiteral("Memo"));
    FText->setReadOnly(true);
    FText->setFrameShape(QFrame::NoFrame);
    FText->setLineWrapMode(QPlainTextEdit::NoWrap);
    FText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FText->setPlainText(HelpLines().join(QLatin1Char('\n')));
    // The text lies on the dialog's own background, like a label.
    QPalette palette = FText->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    FText->setPalette(palette);
    const QFontMetrics metrics(FText->font());
    int width = 0;
    for (const QString& line : HelpLines())
        width = std::max(width, metrics.horizontalAdvance(line));
    // Margins on both sides: document margin plus frame width, doubled. Example: a margin of 4 and
    // a frame of 0 give 8 pixels each way.
    const int margins = 2 * (static_cast<int>(FText->document()->documentMargin()) + FText->frameWidth());
    // The extra average character widens the box beyond its widest line; with wrapping and scroll
    // bars off, text wider than the box could not be reached.
    FText->setFixedSize(width + margins + metrics.averageCharWidth(),
                        static_cast<int>(HelpLines().size()) * metrics.lineSpacing() + margins);

    FClose = new QPushButton(QStringLiteral("Close"), this);
    FClose->setObjectName(QStringLiteral("btClose"));
    FClose->setDefault(true);
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FClose);
    // Stretches on both sides centre the button.
    buttons->addStretch();
    layout->addLayout(buttons);
    // Called after the layout is set, so the fixed size follows the text box.
    UseFixedDialogFrame(*this);
}

void TfmHelp::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: Escape leaves it open.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from QDialog, whose handling of Escape would reject and
        // close the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pw::app
