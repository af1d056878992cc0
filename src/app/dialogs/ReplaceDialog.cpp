/*
 * Builds a find-and-replace dialog of two text fields, two check boxes and OK/Cancel buttons, and
 * exposes their contents through read-only getters. ShowReplaceField toggles the Replace row, and
 * the fixed-size layout constraint shrinks or grows the frame to match. Each time the dialog
 * appears, showEvent puts the caret in Find with its text selected.
 */
#include "app/dialogs/ReplaceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw::app {

namespace {

// Sets the object name and returns the same pointer, so a widget is created, named and stored in
// one expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfmReplace::TfmReplace(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fmReplace"));
    setWindowTitle(QStringLiteral("Peakwright"));

    FFind = Named(new QLineEdit(this), "Find");
    FReplace = Named(new QLineEdit(this), "Replace");
    FReplaceLabel = Named(new QLabel(QStringLiteral("Replace"), this), "lblReplace");
    auto* findLabel = Named(new QLabel(QStringLiteral("Find"), this), "Label1");
    findLabel->setBuddy(FFind);
    FReplaceLabel->setBuddy(FReplace);
    FFind->setMinimumWidth(260);
    // The Find field stays in place whether the Replace row shows or not.
    findLabel->setMinimumWidth(FReplaceLabel->sizeHint().width());

    FIgnoreCase = Named(new QCheckBox(QStringLiteral("Ignore case"), this), "IgnoreCase");
    // Ignore case starts checked and Whole word unchecked; after that both keep what the user last
    // chose.
    FIgnoreCase->setChecked(true);
    FWholeWord = Named(new QCheckBox(QStringLiteral("Whole word"), this), "WholeWord");

    auto* buttons = new QDialogButtonBox(this);
    // Added with accept and reject roles, so the box's accepted and rejected signals fire for
    // these buttons and end the dialog.
    FOk = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btOk");
    FCancel = Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "btCancel");
    FOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(findLabel, FFind);
    fields->addRow(FReplaceLabel, FReplace);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(FIgnoreCase);
    layout->addWidget(FWholeWord);
    layout->addWidget(buttons);
    // A fixed-size frame that follows its contents, so hiding the Replace row shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmReplace::ShowReplaceField(bool show) {
    FReplaceLabel->setVisible(show);
    FReplace->setVisible(show);
}

bool TfmReplace::ReplaceFieldShown() const {
    // isHidden rather than isVisible, so the answer follows ShowReplaceField even while the dialog
    // itself is not on screen.
    return !FReplace->isHidden();
}

QString TfmReplace::FindText() const {
    return FFind->text();
}

QString TfmReplace::ReplaceText() const {
    return FReplace->text();
}

bool TfmReplace::IgnoreCase() const {
    return FIgnoreCase->isChecked();
}

bool TfmReplace::WholeWord() const {
    return FWholeWord->isChecked();
}

void TfmReplace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing replaces the previous search text at once.
    FFind->setFocus();
    FFind->selectAll();
}

} // namespace pw::app
