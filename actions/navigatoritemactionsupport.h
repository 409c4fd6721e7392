// What the navigator item actions share: whether the current canvas is read-only, and running a
// group of direct model edits as one undo step.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class QZYVAction;
class TLDoc;

namespace tlnav {

// Whether the main window's current canvas is read-only (false when there is no main window).
bool currentCanvasReadOnly();
// The navigator actions' common enabling rule: enabled exactly when the current canvas is not
// read-only (changed only when it differs).
void applyReadOnlyRule(QZYVAction& action);
// Whether the main window runs a translation (false without a main window).
bool isTranslating();
// The parent of the actions' dialogs: the application's main parent (null without the application).
QWidget* mainParent();
// Whether moving the user parameters `names` of the document into `group` may go ahead: when it would
// break parameter conditions, the user is told and asked (with the user parameter manager on offer).
bool canMoveParameters(const TLDoc* doc, const QList<QString>& names, const QString& group);
// Whether deleting the user parameters `names` may go ahead, asked the same way.
bool canDeleteParameters(const TLDoc* doc, const QList<QString>& names);

// Runs `edit` as one undo step named `description`; a model error is logged and leaves the
// document as it was. Returns whether the edit ran without error.
bool runAsStep(TLDoc* doc, const QString& description, const std::function<void()>& edit);

// Asks for one value in a small modal dialog titled `title` (its field is named "parameterValue"). A
// secret value is typed hidden and the field starts empty: the current value is never shown.
// Nothing when cancelled.
std::optional<QString> promptValue(const QString& title, const QString& prompt, const QString& current, bool secret);

} // namespace tlnav
