// What the editor around a workspace offers the code below it (the document controller, the operations,
// the canvas): the parent for messages, the log, the data preview, the canvases of the documents, the
// panels that follow the canvas. The main window implements it; code that runs without one (a test, a
// batch run, a document nobody shows) finds no context and does without. Nothing here reaches into the
// editor's own folders: a caller needs only this header and the model's.
#pragma once

#include "uicore/loglevel.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QWidget;
class TLCanvas;
class TLDoc;
class TLFeatLink;
class TLSuperDoc;

class TLEditorContext
{
public:
    virtual ~TLEditorContext();

    // The context of a document: the one its delegate carries (DocumentController hands out the main
    // window's), else the editor's own; null when no editor runs.
    static TLEditorContext* of(const TLSuperDoc* doc);
    static TLEditorContext* of(const TLDoc* doc);
    // The editor's own context (the main window while it exists).
    static TLEditorContext* main() { return main_; }
    // Made and ended by the main window.
    static void setMain(TLEditorContext* context);

    // --- Messages and the log
    // The parent for message boxes and questions (the install progress while it shows).
    virtual QWidget* messageParent() const = 0;
    // The main window itself, for the dialogs it owns.
    virtual QWidget* mainWidget() const = 0;
    virtual void log(const QString& text, ui::core::LogLevel::Level level) = 0;
    // Writes the attribute and feature type renames that formats made to the log, and ends the tracking.
    virtual void logRenamedItems() = 0;
    // Empties the Translation Log (and the status bar while no run goes on); shows or hides it.
    virtual void clearLog() = 0;
    virtual void showLog(bool show) = 0;

    // --- The workspace shown
    // The workspace of the tab in front.
    virtual TLSuperDoc* activeDocument() const = 0;
    // The canvas of the tab in front, and the canvas showing a document; null when there is none.
    virtual TLCanvas* currentCanvas() const = 0;
    virtual TLCanvas* canvasForDocument(TLDoc* doc) const = 0;
    // The connection style links are drawn in (0 straight, 1 curved, 2 right-angled).
    virtual int connectionStyle() const = 0;
    // The panels follow a change of the workspace; refreshViews: the title as well.
    virtual void refreshPanels() = 0;
    virtual void refreshViews() = 0;

    // --- Panels that follow the canvas
    // The data preview lets go of the caches it holds for these objects.
    virtual void releasePreviewCaches(const QList<unsigned long long>& ids) = 0;
    // The Parameter Editor settles its pending edits, without asking; false when one could not be.
    virtual bool endParameterEdits() = 0;
    // Whether the bookmark bar is shown (Space then steps through the bookmarks).
    virtual bool bookmarkBarShown() const = 0;
    // A feature connection selected on a canvas: the attribute connections panel shows it.
    virtual void showFeatureLink(TLFeatLink* link) = 0;

    // --- The assistant's context of a canvas
    virtual bool aiContextAvailable() const = 0;
    virtual std::optional<QSet<unsigned long long>> aiContextObjects(TLCanvas* canvas) const = 0;
    virtual void setAIContextObjects(TLCanvas* canvas, const QSet<unsigned long long>& ids) = 0;
    // The assistant's setting changed: the canvases show or drop their contexts.
    virtual void aiContextSettingChanged() = 0;

private:
    static TLEditorContext* main_;
};
