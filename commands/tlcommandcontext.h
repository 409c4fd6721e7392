// What every window-level command asks for each time it runs: the main window it belongs to (the
// nearest in its parent chain, else the application's), that window's current tab view and canvas,
// and the application's active super document and controller. Commands keep none of them.
#pragma once

#include <QList>
#include <QStringList>

class DocumentController;
class QObject;
class QString;
class QWidget;
class TLCanvas;
class TLFeatLink;
class TLMainWindow;
class TLSuperDoc;
class TLSuperDocOperationStack;
class TLSuperDocView;

namespace tlcommand {

TLMainWindow* mainWindowFor(const QObject* command);
// The main window's current tab view (the comparison's during a comparison), or null.
TLSuperDocView* superViewFor(const QObject* command);
TLCanvas* currentCanvasFor(const QObject* command);
// The canvas a command belongs to when a canvas made it (for its context menu), else the current one.
TLCanvas* ownOrCurrentCanvasFor(const QObject* command);
// The connections selected on the canvas; none without a canvas or a document.
QList<TLFeatLink*> selectedLinks(const TLCanvas* canvas);
// True while the current tab view shows its start page.
bool startPageShowing(const QObject* command);
// The active workspace's operation stack when undo and redo may act on it: a document tab whose
// canvas is not a read-only copy; else null.
TLSuperDocOperationStack* editableStackFor(const QObject* command);
// The application's active super document and controller; null before the first document exists.
TLSuperDoc* activeDocument();
DocumentController* activeController();
// The parent for the command's dialogs and message boxes.
QWidget* dialogParent();
// False when the command line asked for the reduced editing menus.
bool fullMenus();
// True while the current comparison is a three-way merge.
bool threeWayMergeOpen(const QObject* command);
// True when no comparison is shown or the user agrees to leave it (question `text`).
bool confirmLeavingCompare(const QObject* command, const QString& text);
// An error box over the dialog parent, under the application's display name.
void showError(const QString& text);
// An information box over the dialog parent, under the application's display name.
void showInformation(const QString& text);
// The labels of a pick list, each kept apart from the ones before it: the second and later uses of a label
// get " (2)", " (3)" and so on, in list order, skipping suffixed labels the list already holds. Entry i of
// the result belongs to entry i of `labels`, so a ticked entry finds its own object again.
QStringList uniqueLabels(const QStringList& labels);
// Records the span "startpage" with one event ("shown" or "hidden") and the action-context attributes.
void recordStartPageEvent(const char* event, int component, int input);

} // namespace tlcommand
