#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace pw::app {

// The list of look-up address templates, one per line, edited as text.
class TfmInternetLookup : public QDialog {
    Q_OBJECT
public:
    explicit TfmInternetLookup(QWidget* parent);

    void SetLines(const QStringList& lines);
    // The lines of the text box; a line break at the very end starts no further line.
    QStringList Lines() const;
    QPlainTextEdit& UrlList() const { return *FUrlList; }

private:
    QPlainTextEdit* FUrlList = nullptr;
};

} // namespace pw::app
