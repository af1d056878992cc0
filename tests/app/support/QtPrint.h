#pragma once

#include <QString>

#include <optional>
#include <ostream>

// GoogleTest shows texts of failed comparisons readably instead of as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
