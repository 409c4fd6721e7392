// Whether a key event is the key sequence (one chord; keypad and other modifiers that do not make
// a shortcut are ignored), for code that serves shortcuts itself instead of through QShortcut.
#pragma once

#include <QKeyEvent>
#include <QKeySequence>

inline bool isKeyEventEquiv(const QKeySequence& sequence, const QKeyEvent* event)
{
    if (!event || sequence.isEmpty() || sequence.count() != 1)
        return false;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return sequence[0] == QKeyCombination(mods, Qt::Key(event->key()));
}
