#pragma once

#include <QGuiApplication>

namespace pw::app {

// The keys held down at this moment, read from the keyboard rather than from an event's modifiers.
class TKeyboard {
public:
    virtual ~TKeyboard() = default;
    virtual Qt::KeyboardModifiers Modifiers() const { return QGuiApplication::queryKeyboardModifiers(); }
    bool ShiftDown() const { return Modifiers().testFlag(Qt::ShiftModifier); }
    bool ControlDown() const { return Modifiers().testFlag(Qt::ControlModifier); }
};

} // namespace pw::app
