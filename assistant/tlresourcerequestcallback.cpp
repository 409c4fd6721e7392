/*
 * Answers requests for the workspace by reading the main window's current canvas and its super
 * document at the moment of the call. Each public request first passes available(), and the code
 * after it relies on the window pointer that check has proved. GraphViz and summary requests go to
 * exporters built on the canvas's document, while both JSON requests meet in exportJson, which
 * streams a saver through a writer into memory. An empty string or empty summary is the only sign
 * of failure.
 */
#include "assistant/tlresourcerequestcallback.h"

#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/contextsummaryexporter.h"
#include "wsmodel/graphvizexporter.h"
#include "wsmodel/jsoncomponentwriter.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"

#include <QBuffer>
#include <QTextDocument>

#include <algorithm>

// The window is held as a plain pointer and is not owned. Null is accepted, because available()
// tests it before anything else reads it.
TLResourceRequestCallback::TLResourceRequestCallback(TLMainWindow* mainWindow) : mainWindow_(mainWindow) { }

TLResourceRequestCallback::~TLResourceRequestCallback() = default;

QString TLResourceRequestCallback::convertText(const QString& html)
{
    // Most texts (names, types) are plain: read as HTML they come out unchanged, so they are only escaped.
    // A text with markup, entities, line breaks, tabs or blanks that HTML would fold goes the whole way.
    const bool plain = !html.isEmpty() && !html.front().isSpace() && !html.back().isSpace()
        && std::none_of(html.cbegin(), html.cend(), [](QChar c) {
               // A greater-than sign is not in this list, so "A > B" counts as plain and only has
               // that sign escaped. An ampersand may begin an entity, so "R&D" takes the long way.
               return c == u'<' || c == u'&' || (c.unicode() < 0x20) || c == QChar::Nbsp;
           })
        && !html.contains(QLatin1String("  "));
    if (plain)
        return html.toHtmlEscaped();
    // Parsing first and escaping afterwards keeps entities from being escaped twice. Empty text
    // also comes this way and stays empty.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().toHtmlEscaped();
}

// Mode 5 is the one exportJson treats specially, since it needs a current canvas and a non-empty
// set of context objects.
WorkspaceSaveMode TLResourceRequestCallback::saveModeFor(const QString& resourceType)
{
    if (resourceType == ui::ai::comm::kWorkspaceActiveTab)
        return WorkspaceSaveMode(4);
    if (resourceType == ui::ai::comm::kWorkspaceActiveTabSelected)
        return WorkspaceSaveMode(5);
    if (resourceType == ui::ai::comm::kWorkspaceRootSubdocs)
        return WorkspaceSaveMode(6);
    return WorkspaceSaveMode(3);
}

bool TLResourceRequestCallback::available() const
{
    const TLSuperDocView* view = mainWindow_ ? mainWindow_->superView() : nullptr;
    return view && view->isAIContextAvailable();
}

QString TLResourceRequestCallback::workspaceAsGraphViz(bool aiContextOnly)
{
    if (!available())
        return QString();
    TLCanvas* canvas = mainWindow_->currentCanvas();
    if (!canvas || !canvas->document())
        return QString();
    QList<const TLObjProps*> objects;
    if (aiContextOnly) {
        const auto ids = mainWindow_->superView()->getAIContextObjects(canvas);
        // An empty object list is also what a request for the whole document hands to the
        // exporter, so an empty context has to stop here.
        if (!ids || ids->isEmpty())
            return QString();
        for (unsigned long long id : *ids)
            if (const TLObjProps* info = canvas->objectInfo(id))
                objects.append(info);
    }
    return ui::wksp::model::GraphVizExporter(canvas->document(), objects).exportForAiChat(&convertText);
}

// Callers must have passed available() first, because mainWindow_ is used here without a test.
QString TLResourceRequestCallback::exportJson(WorkspaceSaveMode mode)
{
    TLSuperDocView* view = mainWindow_->superView();
    TLSuperDoc* super = view ? view->GetDocument() : nullptr;
    if (!super)
        return QString();
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return QString();
    // The writer and the saver are given the same mode, and both must stay in step. The buffer is
    // declared before them, so it outlives both.
    JSONComponentWriter writer(&buffer, super->documentType(), mode);
    writer.setTextConverter(&convertText);
    TLSuperDocSaver saver(super, writer, false);
    saver.setSaveMode(mode);
    TLCanvas* canvas = mainWindow_->currentCanvas();
    if (canvas)
        saver.setCurrentDocument(canvas->document());
    // In the other modes the current document is optional, but here a missing canvas or an empty
    // object set ends the export before anything is written.
    if (int(mode) == 5) {
        if (!canvas)
            return QString();
        const QSet<TLObject*> objects = view->getObjectsForAIContext(canvas);
        if (objects.isEmpty())
            return QString();
        saver.setCurrentDocument(canvas->document());
        saver.setObjects(objects);
    }
    saver.saveAll();
    buffer.close();
    return QString::fromUtf8(buffer.data());
}

QString TLResourceRequestCallback::workspaceAsJson(WorkspaceSaveMode mode)
{
    if (!available())
        return QString();
    return exportJson(mode);
}

QString TLResourceRequestCallback::workspaceAsJsonByResourceType(const QString& resourceType)
{
    if (!available())
        return QString();
    return exportJson(saveModeFor(resourceType));
}

ui::ai::comm::ZYVContextSummary TLResourceRequestCallback::workspaceAsSummary(bool aiContextOnly)
{
    ui::ai::comm::ZYVContextSummary result;
    if (!available())
        return result;
    TLCanvas* canvas = mainWindow_->currentCanvas();
    if (!canvas || !canvas->document())
        return result;
    // Left empty when the whole document is wanted. A context request with nothing stored returns
    // before this list could reach the exporter empty.
    QList<unsigned long long> ids;
    if (aiContextOnly) {
        const auto stored = mainWindow_->superView()->getAIContextObjects(canvas);
        if (!stored || stored->isEmpty())
            return result;
        ids = QList<unsigned long long>(stored->begin(), stored->end());
    }
    // The exporter answers with the model's own summary type in QString, which is then copied
    // field by field into the chat's type of the same name in UString.
    const ui::wksp::model::ZYVContextSummary summary =
        ui::wksp::model::ContextSummaryExporter(canvas->document(), ids).exportContextSummary();
    result.summary = vxk::UString::fromQString(summary.summary);
    for (const ui::wksp::model::ZYVContextNode& node : summary.nodes)
        result.nodes.push_back({vxk::UString::fromQString(node.name), vxk::UString::fromQString(node.kind),
                                vxk::UString::fromQString(node.details)});
    return result;
}
