#include "commands/tlcommandcontext.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "compare/tldiffmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "telemetry/tracer.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <algorithm>

namespace tlcommand {

TLMainWindow* mainWindowFor(const QObject* command)
{
    for (QObject* object = command ? command->parent() : nullptr; object; object = object->parent()) {
        if (auto* window = qobject_cast<TLMainWindow*>(object))
            return window;
    }
    return TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
}

TLSuperDocView* superViewFor(const QObject* command)
{
    const TLMainWindow* window = mainWindowFor(command);
    return window ? window->superView() : nullptr;
}

TLCanvas* currentCanvasFor(const QObject* command)
{
    const TLSuperDocView* view = superViewFor(command);
    return view ? view->currentCanvas() : nullptr;
}

TLCanvas* ownOrCurrentCanvasFor(const QObject* command)
{
    if (auto* own = qobject_cast<TLCanvas*>(command ? command->parent() : nullptr))
        return own;
    return currentCanvasFor(command);
}

QList<TLFeatLink*> selectedLinks(const TLCanvas* canvas)
{
    QList<TLFeatLink*> links;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return links;
    for (const TLObjProps* props : canvas->selectedObjects())
        if (props && (props->objectType() & TLObjProps::FeatureLink))
            if (auto* link = dynamic_cast<TLFeatLink*>(doc->objectWithID(props->objectID())))
                links.append(link);
    return links;
}

bool startPageShowing(const QObject* command)
{
    const TLSuperDocView* view = superViewFor(command);
    return view && view->isStartPageActive();
}

TLSuperDocOperationStack* editableStackFor(const QObject* command)
{
    if (startPageShowing(command))
        return nullptr;
    const TLCanvas* canvas = currentCanvasFor(command);
    if (canvas && canvas->isReadOnly())
        return nullptr;
    TLSuperDoc* doc = activeDocument();
    return doc ? &doc->operationStack() : nullptr;
}

TLSuperDoc* activeDocument()
{
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeDocument() : nullptr;
}

DocumentController* activeController()
{
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeController() : nullptr;
}

QWidget* dialogParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

QStringList uniqueLabels(const QStringList& labels)
{
    QSet<QString> used(labels.cbegin(), labels.cend());
    QSet<QString> given;
    QHash<QString, int> uses;
    QStringList result;
    result.reserve(labels.size());
    for (const QString& label : labels) {
        if (!given.contains(label)) {
            given.insert(label);
            result.append(label);
            continue;
        }
        int& number = uses[label];
        number = std::max(number, 1);
        QString unique;
        do
            unique = QStringLiteral("%1 (%2)").arg(label).arg(++number);
        while (used.contains(unique) || given.contains(unique));
        given.insert(unique);
        result.append(unique);
    }
    return result;
}

bool fullMenus()
{
    return !TLApp::instance_ || TLApp::instance_->canShowFullMenus();
}

bool threeWayMergeOpen(const QObject* command)
{
    const TLMainWindow* window = mainWindowFor(command);
    const TLDiffManager* diff = window ? window->diffManager() : nullptr;
    return diff && diff->isThreeWayMerge();
}

bool confirmLeavingCompare(const QObject* command, const QString& text)
{
    const TLMainWindow* window = mainWindowFor(command);
    const TLDiffManager* diff = window ? window->diffManager() : nullptr;
    return !diff || diff->showExitDiffWarning(text);
}

void showError(const QString& text)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showError(dialogParent(), text, options);
}

void showInformation(const QString& text)
{
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showInformation(dialogParent(), text, options);
}

void recordStartPageEvent(const char* event, int component, int input)
{
    const zyv::internal::_v0::telemetry::Attributes attributes{{QStringLiteral("action_context_component"), component},
                                                               {QStringLiteral("action_context_input"), input}};
    if (auto tracer = getTracer())
        if (auto span = tracer->startSpan(QStringLiteral("startpage")))
            span->addEvent(QString::fromLatin1(event), attributes);
}

} // namespace tlcommand
