// What the navigator item actions share: whether the current canvas is read-only, and running a
// group of direct model edits as one undo step.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class TLDoc;

namespace tlnav {

// Whether the main window's current canvas is read-only (false when there is no main window).
bool currentCanvasReadOnly();
// Runs `edit` as one undo step named `description`; a model error is logged and leaves the
// document as it was. Returns whether the edit ran without error.
bool runAsStep(TLDoc* doc, const QString& description, const std::function<void()>& edit);

// Asks for one value in a small modal dialog titled `title` (its field is named "parameterValue"). A
// secret value is typed hidden and the field starts empty: the current value is never shown.
// Nothing when cancelled.
std::optional<QString> promptValue(const QString& title, const QString& prompt, const QString& current, bool secret);

} // namespace tlnav
