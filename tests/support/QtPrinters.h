#pragma once

#include <ostream>

#include <QColor>
#include <QString>

// Readable failure messages for the Qt values the widget tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name().toStdString();
}
