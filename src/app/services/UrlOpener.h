#pragma once

#include <QUrl>

namespace pw::app {

// Opens a web address in the user's browser; the answer is not looked at.
class TUrlOpener {
public:
    virtual ~TUrlOpener() = default;
    virtual void Open(const QUrl& url) = 0;
};

// The desktop's own way of opening an address.
class TDesktopUrlOpener : public TUrlOpener {
public:
    void Open(const QUrl& url) override;
};

} // namespace pw::app
