#include "actions/tlcanvasactiontargets.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QKeySequence>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <memory>

TLCanvasActionTargets::Binding TLCanvasActionTargets::bind(QWidget* widget, QObject* receiver,
                                                           const std::function<void(TLCanvas*)>& follow)
{
    if (auto* canvas = qobject_cast<TLCanvas*>(widget)) {
        canvas_ = canvas;
        return Binding::Canvas;
    }
    if (auto* window = qobject_cast<TLMainWindow*>(widget)) {
        const TLSuperDocView* view = window->superView();
        canvas_ = view ? view->currentCanvas() : nullptr;
        QObject::connect(window, &TLMainWindow::currentCanvasChanged, receiver, follow);
        return Binding::MainWindow;
    }
    return Binding::Foreign;
}

TLCanvas* TLCanvasActionTargets::canvas() const
{
    return canvas_;
}

void TLCanvasActionTargets::setCanvas(TLCanvas* canvas)
{
    canvas_ = canvas;
}

QObject* TLCanvasActionTargets::parentOr(QObject* parent, QWidget* widget)
{
    return parent ? parent : widget;
}

void TLCanvasActionTargets::setObjects(const QList<TLObjProps*>& objects)
{
    objects_ = objects;
    ids_.clear();
    for (const TLObjProps* record : objects) {
        if (record)
            ids_.append(record->objectID());
    }
}

QList<unsigned long long> TLCanvasActionTargets::targetIds() const
{
    if (!ids_.isEmpty())
        return ids_;
    QList<unsigned long long> result;
    if (!canvas_)
        return result;
    for (const TLObjProps* record : canvas_->selectedObjects()) {
        if (record)
            result.append(record->objectID());
    }
    return result;
}

QList<TLObjProps*> TLCanvasActionTargets::targetRecords() const
{
    if (!objects_.isEmpty())
        return objects_;
    QList<TLObjProps*> result;
    if (!canvas_)
        return result;
    if (ids_.isEmpty())
        return canvas_->selectedObjects();
    for (unsigned long long id : ids_) {
        if (TLObjProps* record = canvas_->objectInfo(id))
            result.append(record);
    }
    return result;
}

bool TLCanvasActionTargets::canvasWritable() const
{
    return canvas_ && !canvas_->isReadOnly();
}

bool TLCanvasActionTargets::hasTargets() const
{
    return !ids_.isEmpty() || (canvas_ && canvas_->hasSelection());
}

bool TLCanvasActionTargets::meets(unsigned requirements) const
{
    if ((requirements & NeedsCanvas) && !canvas_)
        return false;
    if ((requirements & NeedsWritableCanvas) == NeedsWritableCanvas && !canvasWritable())
        return false;
    if ((requirements & NeedsTargets) && !hasTargets())
        return false;
    return true;
}

bool TLCanvasActionTargets::hidesAction(const QString& actionName) const
{
    QList<TLObjProps*> records = objects_;
    if (records.isEmpty() && canvas_) {
        for (unsigned long long id : ids_) {
            if (TLObjProps* record = canvas_->objectInfo(id))
                records.append(record);
        }
    }
    return std::any_of(records.cbegin(), records.cend(),
                       [&actionName](const TLObjProps* record) { return recordHidesAction(record, actionName); });
}

bool TLCanvasActionTargets::recordHidesAction(const TLObjProps* record, const QString& actionName)
{
    if (!record || !record->hasProperty(TLObjProps::HiddenActionsProperty))
        return false;
    // A set as the model makes it, or the list a workspace file gives back.
    const QVariant hidden = record->property(TLObjProps::HiddenActionsProperty);
    return hidden.userType() == QMetaType::QStringList ? hidden.toStringList().contains(actionName)
                                                       : hidden.value<QSet<QString>>().contains(actionName);
}

void TLCanvasActionTargets::endEdits() const
{
    if (canvas_)
        canvas_->endEdits();
}

TLDoc* TLCanvasActionTargets::document() const
{
    return canvas_ ? canvas_->document() : nullptr;
}

QList<TLObject*> TLCanvasActionTargets::resolve(const QList<unsigned long long>& ids) const
{
    QList<TLObject*> result;
    const TLDoc* doc = document();
    if (!doc)
        return result;
    for (unsigned long long id : ids) {
        if (TLObject* object = doc->objectWithID(id))
            result.append(object);
    }
    return result;
}

TLSuperDoc* TLCanvasActionTargets::superDocument() const
{
    if (const TLDoc* doc = document(); doc && doc->parent())
        return doc->parent();
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeDocument() : nullptr;
}

TLSuperDocCompoundOperation* TLCanvasActionTargets::newCompound() const
{
    TLSuperDoc* super = superDocument();
    return super ? new TLSuperDocCompoundOperation(*super) : nullptr;
}

bool TLCanvasActionTargets::execute(TLSuperDocOperation* op, const QString& description)
{
    if (!op)
        return false;
    op->setDescription(description);
    return DocumentController::executeOperation(std::unique_ptr<TLSuperDocOperation>(op));
}

QString TLCanvasActionTargets::withPortableKeys(QString text, const QKeySequence& keys)
{
    return text.replace(QStringLiteral("%0"), keys.toString(QKeySequence::PortableText));
}
