/*
 * Builds a resizable dialog that shows look-up address templates as plain text, one per line, with
 * OK and Cancel buttons. SetLines fills the text box from a list and Lines splits its text back
 * into one, so a caller sets the lines, runs the dialog, and reads them back after OK.
 */
#include "app/dialogs/InternetLookupDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw::app {

TfmInternetLookup::TfmInternetLookup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmInternetLookup"));
    setWindowTitle(QStringLiteral("Peakwright"));
    setSizeGripEnabled(true);

    auto* label = new QLabel(QStringLiteral("Internet Lookup URL's. Use <CAS> and <NAME> in the URL as "
                                            "placeholders for CAS Number and Compound Name. Prepend with ! "
                                            "to disable the URL."),
                             this);
    label->setObjectName(QStringLiteral("Label1"));
    // Plain text keeps the <CAS> and <NAME> in the message from being read as markup tags.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    FUrlList = new QPlainTextEdit(this);
    FUrlList->setObjectName(QStringLiteral("UrlList"));
    // No wrapping, so each line on screen is one template and a long address never looks like two.
    FUrlList->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FUrlList, 1);
    layout->addWidget(buttons);
    resize(640, 320);
}

void TfmInternetLookup::SetLines(const QStringList& lines) {
    FUrlList->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TfmInternetLookup::Lines() const {
    QStringList lines = FUrlList->toPlainText().split(QLatin1Char('\n'));
    // Only one trailing empty entry is dropped. "a\n\n" gives a and an empty line, and an empty
    // box, which splits into one empty string, gives an empty list.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace pw::app
