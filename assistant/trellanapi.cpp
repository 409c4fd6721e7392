/*
 * Carries out the assistant's queries, commands and subscriptions on the main window, and turns
 * failures and escaping exceptions into a Status. Each operation runs its body inside guarded,
 * directly or through onCanvas or subscribeOnWindow, and asks Impl afresh for the view, canvas or
 * controller it needs. Documents and canvases are both addressed by title, so a title serves as
 * either id. Edits go through operation or action objects rather than direct writes. Subscriptions
 * hand back a function that breaks the Qt connection they made.
 */
#include "assistant/trellanapi.h"

#include "actions/tldeselectallaicontextaction.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/formatutil.h"
#include "commands/tlinserttransformeraction.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "document/documentcontroller.h"
#include "document/tlparametereditoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "parameters/tldialogeditor.h"
#include "prompter/zyvaccountmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextDocument>

#include <exception>
#include <memory>

using tlapi::ErrorCode;
using tlapi::failure;

namespace {

// Built once on first use. The reference may be shared because failure takes its message by value.
const vxk::UString& mainWindowUnavailable()
{
    static const vxk::UString text("Main window is not available");
    return text;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("TrellanAPI", text);
}

vxk::UString toU(const QString& text)
{
    return vxk::UString::fromQString(text);
}

// The exception's text becomes the message, and a null what() becomes an empty one, so no string
// is built from a null pointer.
tlapi::Status exceptionToError(const std::exception& error)
{
    const char* what = error.what();
    return tlapi::Status{ErrorCode::UnhandledException, vxk::UString(what ? what : "")};
}

// Runs an operation's body; an escaping exception becomes its failure.
template <typename R, typename Body>
R guarded(Body&& body) noexcept
{
    // The operations are noexcept, so an exception that got past this point would end the program.
    // The second handler is for thrown values that do not derive from std::exception and so carry
    // no text.
    try {
        return body();
    } catch (const std::exception& error) {
        return vxk::dll::unexpected<tlapi::Status>(exceptionToError(error));
    } catch (...) {
        return failure(ErrorCode::UnhandledException, vxk::UString("Unknown error"));
    }
}

constexpr int kNetworkNodeMask = 0x73;
// The same bits as kNetworkNodeMask without the lowest one, 0x01. It is used as the filter when a
// container's contents are listed.
constexpr int kContainerContentKinds = 0x72;

// A kind passes when it has at least one bit and none outside the mask. Kind 0x12 leaves 0 after
// the mask is taken away and passes, while 0x04 leaves 0x04 and fails. Zero needs its own test
// because it would also leave 0.
bool isNetworkNodeKind(int kind)
{
    return kind != 0 && (kind & ~kNetworkNodeMask) == 0;
}

// A handler would call an empty callback unconditionally: such a subscription is refused.
vxk::dll::unexpected<tlapi::Status> emptyCallback()
{
    return failure(ErrorCode::EmptyCallback, vxk::UString("empty callback"));
}

// A disconnect function owning its copy of the connection handle.
tlapi::Disconnect disconnectFor(const QMetaObject::Connection& connection)
{
    // Copies of the returned function share this one handle. Dropping the function without calling
    // it leaves the connection in place, because destroying a Connection handle does not
    // disconnect it.
    auto handle = std::make_shared<QMetaObject::Connection>(connection);
    return [handle] { QObject::disconnect(*handle); };
}

// Without a canvas or document the title is empty, so change handlers can still report the event,
// with an empty id.
QString documentTitleOf(TLCanvas* canvas)
{
    return canvas && canvas->document() ? canvas->document()->title() : QString();
}

// The graphics item an id is selected or highlighted through: the item itself when it is selectable,
// else its top-level canvas item.
QGraphicsItem* selectableItemFor(TLCanvasSceneController* controller, unsigned long long id)
{
    TLGraphicsItem* item = controller ? controller->graphicsItemForID(id) : nullptr;
    if (!item)
        return nullptr;
    if (item->flags() & QGraphicsItem::ItemIsSelectable)
        return item;
    return item->topLevelCanvasItem();
}

} // namespace

// Holds the window and the lookups that the operations share. Nothing found is cached: each call
// walks again from the window to the view, canvas or controller, because tabs and documents can
// change between calls.
class TrellanAPI::Impl
{
public:
    explicit Impl(TLMainWindow* window) : window_(window) { }

    tlapi::Result<TLSuperDocView*> superViewOrError() const
    {
        if (!window_)
            return failure(ErrorCode::NotAvailable, mainWindowUnavailable());
        TLSuperDocView* view = window_->superView();
        if (!view)
            return failure(ErrorCode::NotAvailable, mainWindowUnavailable());
        return view;
    }

    // Serves both the document and the canvas query, which differ only in the code reported when
    // no tab has a document. A missing window or view is still reported as NotAvailable, not with
    // the code passed in.
    tlapi::Result<vxk::UString> currentTabId(ErrorCode code) const
    {
        auto view = superViewOrError();
        if (!view)
            return vxk::dll::unexpected<tlapi::Status>(view.error());
        TLCanvas* canvas = (*view)->currentCanvas();
        if (!canvas || !canvas->document())
            return failure(code);
        return toU(canvas->document()->title());
    }

    // A missing window and an unknown title both give null, so callers that test only this result
    // report "not found" in either case.
    TLCanvas* canvasForDocument(const vxk::UString& id) const
    {
        if (!window_ || !window_->superView())
            return nullptr;
        return window_->superView()->canvasWithTitle(id.toQString());
    }

    // The id that was asked for becomes the failure's message, so the caller can tell which one
    // did not resolve.
    tlapi::Result<TLCanvas*> canvasOrError(const vxk::UString& id, ErrorCode code) const
    {
        TLCanvas* canvas = canvasForDocument(id);
        if (!canvas)
            return failure(code, id);
        return canvas;
    }

    // The canvas of a document id with its document.
    tlapi::Result<TLCanvas*> documentCanvasOrError(const vxk::UString& id) const
    {
        // A canvas without a document is reported like an unknown id, so callers may use
        // document() on the result without testing it again.
        TLCanvas* canvas = canvasForDocument(id);
        if (!canvas || !canvas->document())
            return failure(ErrorCode::DocumentNotFound, id);
        return canvas;
    }

    // Takes the first owner that has a DESCRIPTION parameter. The getter and the setter both come
    // through here, so they agree on which owner holds the text. Null entries in the list are
    // skipped.
    static TLParameterOwner* descriptionOwner(TLDoc* doc)
    {
        for (TLParameterOwner* owner : doc->parameterOwners())
            if (owner && owner->parameterNames().contains(QStringLiteral("DESCRIPTION")))
                return owner;
        return nullptr;
    }

    // The controller is reached as the super document's delegate. The cast gives null when the
    // delegate is of another type, so callers must test the result even when a document is open.
    DocumentController* controller() const
    {
        TLSuperDocView* view = window_ ? window_->superView() : nullptr;
        TLSuperDoc* super = view ? view->GetDocument() : nullptr;
        return super ? dynamic_cast<DocumentController*>(super->delegate()) : nullptr;
    }

    // A QPointer turns null when the window is destroyed, which is why the methods test it on each
    // call instead of once in the constructor.
    QPointer<TLMainWindow> window_;
};

// Returns from the enclosing function or lambda when the result holds an error. The argument is
// evaluated a second time on failure, so pass a variable and not a call. In a lambda, an explicit
// return type is needed for the error to convert to the operation's own result.
#define TLAPI_FORWARD_ERROR(result)                                                                                   \
    if (!(result))                                                                                                    \
        return vxk::dll::unexpected<tlapi::Status>((result).error());

namespace {

// Runs an operation's body on the canvas a canvas id names (CanvasNotFound with the id when none does),
// inside the exception boundary.
template <typename R, typename Body>
R onCanvas(const TrellanAPI::Impl& impl, const vxk::UString& canvasId, Body&& body) noexcept
{
    return guarded<R>([&]() -> R {
        auto canvas = impl.canvasOrError(canvasId, ErrorCode::CanvasNotFound);
        TLAPI_FORWARD_ERROR(canvas);
        return body(*canvas);
    });
}

// Connects a subscription to the main window through `connect` (NotAvailable without a window, the
// empty-callback status without a callback), inside the exception boundary.
template <typename Callback, typename Connect>
tlapi::Result<tlapi::Disconnect> subscribeOnWindow(const TrellanAPI::Impl& impl, const Callback& callback,
                                                   Connect&& connect) noexcept
{
    // The window is tested before the callback, so with both missing the caller gets NotAvailable.
    // connect runs only after both tests, which leaves it free to move the callback that was
    // tested here by reference.
    return guarded<tlapi::Result<tlapi::Disconnect>>([&]() -> tlapi::Result<tlapi::Disconnect> {
        TLMainWindow* window = impl.window_;
        if (!window)
            return failure(ErrorCode::NotAvailable, mainWindowUnavailable());
        if (!callback)
            return emptyCallback();
        return disconnectFor(connect(window));
    });
}

} // namespace

TrellanAPI::TrellanAPI(TLMainWindow* mainWindow) : impl_(vxk::dll::make_unique<Impl>(mainWindow)) { }

TrellanAPI::~TrellanAPI() = default;

TrellanAPI::TrellanAPI(TrellanAPI&& other) noexcept : impl_(std::move(other.impl_)) { }

TrellanAPI& TrellanAPI::operator=(TrellanAPI&& other) noexcept
{
    impl_ = std::move(other.impl_);
    return *this;
}

// --- queries ---------------------------------------------------------------------------------------

tlapi::Result<vxk::UString> TrellanAPI::getCurrentDocumentId() const noexcept
{
    return guarded<tlapi::Result<vxk::UString>>([&] { return impl_->currentTabId(ErrorCode::NoCurrentDocument); });
}

// Answers the same title as getCurrentDocumentId; only the failure code differs.
tlapi::Result<vxk::UString> TrellanAPI::getCurrentCanvasId() const noexcept
{
    return guarded<tlapi::Result<vxk::UString>>([&] { return impl_->currentTabId(ErrorCode::NoCurrentCanvas); });
}

// Titles come in the view's index order. With nothing open the answer is an empty array, not a
// failure.
tlapi::Result<vxk::UStringArray> TrellanAPI::getDocumentIds() const noexcept
{
    return guarded<tlapi::Result<vxk::UStringArray>>([&]() -> tlapi::Result<vxk::UStringArray> {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        vxk::UStringArray ids;
        for (int i = 0; i < (*view)->count(); ++i)
            ids.append(toU((*view)->documentTitle(i)));
        return ids;
    });
}

tlapi::Result<vxk::UString> TrellanAPI::getDocumentDescription(const vxk::UString& documentId) const noexcept
{
    return guarded<tlapi::Result<vxk::UString>>([&]() -> tlapi::Result<vxk::UString> {
        auto canvas = impl_->documentCanvasOrError(documentId);
        TLAPI_FORWARD_ERROR(canvas);
        TLParameterOwner* owner = Impl::descriptionOwner((*canvas)->document());
        if (!owner)
            return failure(ErrorCode::ParameterNotFound);
        // Reads the decoded form of the value, whereas setDocumentDescription reads it without
        // this flag to get the old value for its edit operation.
        return toU(owner->getParameterValue(QStringLiteral("DESCRIPTION"), TLParameterOwner::kUnpackDecoded));
    });
}

// Finds the canvas through the view itself because it needs both, so a missing view is reported as
// NotAvailable rather than CanvasNotFound.
tlapi::Result<tlapi::IdList> TrellanAPI::getAIContextObjectIds(const vxk::UString& canvasId) const noexcept
{
    return guarded<tlapi::Result<tlapi::IdList>>([&]() -> tlapi::Result<tlapi::IdList> {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        TLCanvas* canvas = (*view)->canvasWithTitle(canvasId.toQString());
        if (!canvas)
            return failure(ErrorCode::CanvasNotFound, canvasId);
        tlapi::IdList ids;
        // A canvas with no stored context gives an empty list and counts as success. The ids come
        // out of a QSet, so their order means nothing.
        for (unsigned long long id : (*view)->getAIContextObjects(canvas).value_or(QSet<unsigned long long>()))
            ids.push_back(id);
        return ids;
    });
}

tlapi::Result<tlapi::IdList> TrellanAPI::getSelectedObjectIds(const vxk::UString& canvasId) const noexcept
{
    return onCanvas<tlapi::Result<tlapi::IdList>>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::Result<tlapi::IdList> {
        tlapi::IdList ids;
        for (TLObjProps* object : canvas->selectedObjects())
            ids.push_back(object->objectID());
        return ids;
    });
}

tlapi::Result<bool> TrellanAPI::isAIContextAvailable() const noexcept
{
    return guarded<tlapi::Result<bool>>([&]() -> tlapi::Result<bool> {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        return (*view)->isAIContextAvailable();
    });
}

tlapi::Result<bool> TrellanAPI::hasSelection(const vxk::UString& canvasId) const noexcept
{
    return onCanvas<tlapi::Result<bool>>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::Result<bool> {
        return !canvas->selectedObjects().isEmpty();
    });
}

// Ids the document does not know are passed over without an error. Repeated ids are counted each
// time, so a list of 7, 7 and 8 in which only 7 is a network node gives 2.
tlapi::Result<int> TrellanAPI::countNetworkNodes(const vxk::UString& canvasId, const tlapi::IdList& ids) const noexcept
{
    return onCanvas<tlapi::Result<int>>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::Result<int> {
        TLDoc* doc = canvas->document();
        if (!doc)
            return failure(ErrorCode::DocumentMissing);
        int count = 0;
        for (unsigned long long id : ids)
            if (TLObject* object = doc->objectWithID(id))
                count += isNetworkNodeKind(int(object->objectType())) ? 1 : 0;
        return count;
    });
}

// Replaces selected bookmarks and containers by their contents, keeps a loop's own id ahead of its
// contents, and passes other objects through. With object 4 and a loop 9 holding 11 and 12
// selected, the result is 4, 9, 11, 12; were 9 a bookmark, it would be 4, 11, 12.
tlapi::Result<tlapi::IdList> TrellanAPI::getExpandedSelectionIds(const vxk::UString& canvasId) const noexcept
{
    return onCanvas<tlapi::Result<tlapi::IdList>>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::Result<tlapi::IdList> {
        tlapi::IdList ids;
        for (TLObjProps* object : canvas->selectedObjects()) {
            const unsigned long long id = object->objectID();
            const int kind = int(object->objectType());
            if (kind != TLObjProps::Bookmark && kind != TLObjProps::Loop && kind != TLObjProps::Container) {
                ids.push_back(id);
                continue;
            }
            if (kind == TLObjProps::Loop)
                ids.push_back(id);
            // The filter limits the contents to the kinds in kContainerContentKinds, while
            // directly selected objects are taken whatever their kind.
            for (unsigned long long content :
                 canvas->containerContentIds(id, TLObjProps::ObjectTypes(kContainerContentKinds)))
                ids.push_back(content);
        }
        return ids;
    });
}

// --- commands --------------------------------------------------------------------------------------

tlapi::VoidResult TrellanAPI::addAnnotationToDocument(const vxk::UString& documentId, const vxk::UString& markdown) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        TLCanvas* canvas = impl_->canvasForDocument(documentId);
        if (!canvas)
            return failure(ErrorCode::DocumentNotFound, documentId);
        // The assistant's Markdown may not carry HTML of its own into the workspace.
        QTextDocument text;
        text.setMarkdown(markdown.toQString(), QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                                | QTextDocument::MarkdownNoHTML));
        // The annotation takes HTML, so the Markdown is parsed into a document and written out
        // again in that form.
        canvas->addWorkspaceSummaryAnnotation(text.toHtml());
        return {};
    });
}

// Runs the change as an edit operation that is given both the old and the new value. Unlike
// setAIContextEnabled, it does not compare the two, so setting the same text again still executes
// an operation.
tlapi::VoidResult TrellanAPI::setDocumentDescription(const vxk::UString& documentId,
                                                     const vxk::UString& description) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        auto canvas = impl_->documentCanvasOrError(documentId);
        TLAPI_FORWARD_ERROR(canvas);
        TLDoc* doc = (*canvas)->document();
        TLParameterOwner* owner = Impl::descriptionOwner(doc);
        if (!owner)
            return failure(ErrorCode::ParameterNotFound);
        const QString name = QStringLiteral("DESCRIPTION");
        auto* op = new TLParameterEditOperation(doc, owner, name, owner->getParameterValue(name), description.toQString(),
                                                std::nullopt, false);
        op->setDescription(tr("Edit Document Description"));
        op->execute(false);
        return {};
    });
}

// The id must name an open document, but the setting is normally written to the super document's
// primary document. Called with the id of a secondary tab, it therefore changes the primary
// document and not that tab's.
tlapi::VoidResult TrellanAPI::setAIContextEnabled(const vxk::UString& documentId, bool enabled) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        auto canvas = impl_->documentCanvasOrError(documentId);
        TLAPI_FORWARD_ERROR(canvas);
        const auto* accounts = ui::prompter::ZYVAccountManager::instance();
        // Both permissions are required, and they are tested whether the setting is being turned
        // on or off.
        if (!accounts->isOrgAIContextAllowed() || !accounts->isAIAllowed())
            return failure(ErrorCode::NotAvailable);
        TLSuperDoc* super = impl_->window_ && impl_->window_->superView() ? impl_->window_->superView()->GetDocument()
                                                                         : nullptr;
        // The named document is only the fallback for when there is no super document or it has no
        // primary document.
        TLDoc* target = super && super->primaryDocument() ? super->primaryDocument() : (*canvas)->document();
        const QString name = QStringLiteral("AI_CONTEXT_ENABLED");
        const QString value = enabled ? QStringLiteral("Yes") : QStringLiteral("No");
        const QString current = target->getParameterValue(name);
        // Leaves without an operation when nothing would change. The comparison is on the exact
        // text, so a stored value other than "Yes" or "No", even an empty one, leads to an edit.
        if (current == value)
            return {};
        auto* op = new TLParameterEditOperation(target, target, name, current, value, std::nullopt, false);
        op->setDescription(tr("Edit Workspace AI Context Setting"));
        op->execute(false);
        return {};
    });
}

tlapi::VoidResult TrellanAPI::selectObjects(const vxk::UString& canvasId, const tlapi::IdList& ids) noexcept
{
    return onCanvas<tlapi::VoidResult>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::VoidResult {
        // Clearing first makes the ids replace the selection instead of adding to it. An empty
        // list therefore leaves nothing selected.
        canvas->scene()->clearSelection();
        // Each id goes through findCanvasObject before the graphics item is looked up. Ids that
        // lead to no item are skipped, and the call still succeeds.
        for (unsigned long long id : ids)
            if (QGraphicsItem* item = selectableItemFor(canvas->sceneController(), canvas->findCanvasObject(id)))
                item->setSelected(true);
        return {};
    });
}

tlapi::VoidResult TrellanAPI::deselectAIContextObjects(const vxk::UString& canvasId, const tlapi::IdList& ids) noexcept
{
    return onCanvas<tlapi::VoidResult>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::VoidResult {
        // The set drops repeated ids. The action lives on the stack and is triggered by a direct
        // call, so it needs no menu or parent and is gone when the body returns.
        const QSet<unsigned long long> set(ids.begin(), ids.end());
        TLDeselectAllAIContextAction action(set, canvas, nullptr);
        action.onTriggered();
        return {};
    });
}

tlapi::VoidResult TrellanAPI::clearSelection(const vxk::UString& canvasId) noexcept
{
    return onCanvas<tlapi::VoidResult>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::VoidResult {
        canvas->scene()->clearSelection();
        return {};
    });
}

// Adds or takes off one highlight per matching id. popHighlight does not say which highlight it
// means, so a call with hovered false belongs after one with true for the same ids.
tlapi::VoidResult TrellanAPI::setAIContextObjectsHovered(const vxk::UString& canvasId, const tlapi::IdList& ids,
                                                         bool hovered) noexcept
{
    return onCanvas<tlapi::VoidResult>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::VoidResult {
        QList<TLTopLevelGraphicsItem*> items;
        for (unsigned long long id : ids) {
            // The cast drops ids that resolve to no item as well as items that are not top-level
            // ones. Selected items are left out too, so they get no hover highlight.
            auto* item = dynamic_cast<TLTopLevelGraphicsItem*>(selectableItemFor(canvas->sceneController(), id));
            if (item && !item->isSelected())
                items.append(item);
        }
        for (TLTopLevelGraphicsItem* item : items) {
            if (hovered)
                item->pushHighlight(TLObjProps::AIContextHover);
            else
                item->popHighlight();
        }
        return {};
    });
}

// A successful status does not mean that a transformer was added. The status reports an unknown
// document or an exception, while an unknown name or an insertion that did not take place is told
// only through onFailure, if one was given.
tlapi::VoidResult TrellanAPI::addTransformerToDocument(const vxk::UString& documentId, const vxk::UString& name,
                                                       const tlapi::IdList& ids, tlapi::Placement placement,
                                                       bool connect, bool creationFlag,
                                                       vxk::dll::function<void(const vxk::UString&)> onFailure) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        TLCanvas* canvas = impl_->canvasForDocument(documentId);
        if (!canvas)
            return failure(ErrorCode::DocumentNotFound, documentId);
        const QList<unsigned long long> list(ids.begin(), ids.end());
        const QString transformer = name.toQString();
        // A name the catalogue and the workspace's custom transformers do not know would come in as a
        // placeholder: the assistant's guess is not added, and the caller is told.
        const TransformerMgr* transformers =
            TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
        const TLSuperDoc* super = canvas->document()->parent();
        // Being known in either place is enough: the catalogue, or a sub-document of that name in
        // the super document.
        if (!transformers->transformerExists(transformer, -1) && !(super && super->subDocument(transformer))) {
            if (onFailure)
                onFailure(name);
            return {};
        }
        // The placement is passed on by number, so tlapi::Placement must keep the same values as
        // TLLayout::Placement; Below, for example, arrives as 4.
        auto action = std::make_unique<TLInsertTransformerAction>(transformer, canvas,
                                                                  std::optional<QList<unsigned long long>>(list),
                                                                  TLLayout::Placement(int(placement)), connect,
                                                                  creationFlag, nullptr);
        // Whether the insertion took place is known when its operation ends, inside onTriggered: the
        // handler listens only for that, and the callback is called once when no operation (or an empty
        // one) ended it.
        DocumentController* controller = onFailure ? impl_->controller() : nullptr;
        bool ended = false;
        bool added = false;
        QMetaObject::Connection connection;
        if (controller)
            connection = QObject::connect(controller, &DocumentController::operationEnded, controller,
                                          [&ended, &added](const TLSuperDocOperation* op) {
                                              // Only the first operation to end decides the
                                              // outcome, and later signals during the same trigger
                                              // are ignored. A null operation marks the end but
                                              // leaves added false.
                                              if (ended)
                                                  return;
                                              ended = true;
                                              added = op != nullptr;
                                          });
        action->onTriggered();
        // The handler refers to ended and added on this stack frame, so the connection must not
        // outlive them. When there was no controller the handle is empty and disconnecting it does
        // nothing.
        QObject::disconnect(connection);
        action.reset();
        // controller is set only when onFailure is not empty, so this test covers the callback as
        // well. The action has already been destroyed when the callback runs.
        if (controller && !added)
            onFailure(name);
        return {};
    });
}

tlapi::VoidResult TrellanAPI::launchAddReaderWriterDialog(const vxk::UString& formatName, bool reader) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        DocumentController* controller = impl_->controller();
        if (!controller)
            return failure(ErrorCode::NotAvailable);
        TLSuperDoc* super = (*view)->GetDocument();
        TLMainDoc* main = super ? super->mainDocument() : nullptr;
        if (!main)
            return failure(ErrorCode::DocumentMissing);
        // A name that does not resolve to a short name is passed on as given, so the dialog still
        // starts with the caller's text. The lookup depends on the direction, reader or writer.
        QString format = ui::param::model::FormatUtil::resolveToShortName(formatName.toQString(), reader);
        if (format.isEmpty())
            format = formatName.toQString();
        QString dataset;
        QList<QString> directives;
        // Whatever the call leaves in dataset and directives is dropped here, so the status tells
        // only that the dialog could be started.
        controller->getDatasetWithDirectives(main, QString(), reader ? QStringLiteral("READER") : QStringLiteral("WRITER"),
                                             reader, format, dataset, directives);
        return {};
    });
}

tlapi::VoidResult TrellanAPI::showAIChat(bool show) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        if (!impl_->window_)
            return failure(ErrorCode::NotAvailable, mainWindowUnavailable());
        impl_->window_->showAIChat(show);
        return {};
    });
}

tlapi::VoidResult TrellanAPI::launchOptionsDialog() noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        if (!impl_->window_)
            return failure(ErrorCode::NotAvailable, mainWindowUnavailable());
        auto* action = new TLToolsZYVOptionsAction(impl_->window_, ZYVOptions::OptionPageFlag(0));
        action->activate(QAction::Trigger);
        // Deletion waits until control is back in the event loop, so the action is not destroyed
        // while its own activation may still be unwinding.
        action->deleteLater();
        return {};
    });
}

tlapi::VoidResult TrellanAPI::launchDocumentParameterEditor(const vxk::UString& documentId,
                                                            const vxk::UString& parameterName,
                                                            const vxk::UString& proposedValue) noexcept
{
    return guarded<tlapi::VoidResult>([&]() -> tlapi::VoidResult {
        auto canvas = impl_->documentCanvasOrError(documentId);
        TLAPI_FORWARD_ERROR(canvas);
        // The window cannot be null here, because the canvas lookup above succeeds only when there
        // is one.
        TLDialogEditor editor(impl_->window_.data());
        // Must be set before editDocParameter, which is the call that uses the editor. The status
        // does not say whether the user accepted the value.
        editor.proposedValue = proposedValue.toQString();
        editor.editDocParameter((*canvas)->document(), parameterName.toQString());
        return {};
    });
}

// --- subscriptions ---------------------------------------------------------------------------------

tlapi::Result<tlapi::Disconnect>
TrellanAPI::callWhenCanvasChanged(vxk::dll::function<void(const vxk::UString&)> callback) noexcept
{
    // The callback is captured by reference and moved into the handler only when this lambda runs,
    // after subscribeOnWindow has tested it. The window is both sender and context, so the
    // connection ends with it.
    return subscribeOnWindow(*impl_, callback, [&](TLMainWindow* window) {
        return QObject::connect(window, &TLMainWindow::currentCanvasChanged, window,
                                [callback = std::move(callback)](TLCanvas* canvas) {
                                    callback(toU(documentTitleOf(canvas)));
                                });
    });
}

tlapi::Result<tlapi::Disconnect>
TrellanAPI::callWhenSelectionChanged(const vxk::UString& canvasId,
                                     vxk::dll::function<void(const vxk::UString&)> callback) noexcept
{
    return onCanvas<tlapi::Result<tlapi::Disconnect>>(*impl_, canvasId, [&](TLCanvas* canvas) -> tlapi::Result<tlapi::Disconnect> {
        if (!callback)
            return emptyCallback();
        // The subscription is tied to the scene controller of the canvas found now, not to the
        // title. The callback keeps receiving the id given at subscription, even if the document
        // is renamed later.
        return disconnectFor(QObject::connect(canvas->sceneController(), &TLCanvasSceneController::selectionChanged,
                                              impl_->window_.data(),
                                              [callback = std::move(callback), id = canvasId] { callback(id); }));
    });
}

tlapi::Result<tlapi::Disconnect> TrellanAPI::callWhenContextObjectsUpdated(
    vxk::dll::function<void(const vxk::UString&, const tlapi::IdList&)> callback) noexcept
{
    return guarded<tlapi::Result<tlapi::Disconnect>>([&]() -> tlapi::Result<tlapi::Disconnect> {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        if (!callback)
            return emptyCallback();
        // The connection belongs to the view that is current at subscription time, with the window
        // as context, so it ends when either is destroyed. Each signal hands the callback its own
        // list made from the set, in no particular order.
        return disconnectFor(QObject::connect(*view, &TLSuperDocView::canvasAIContextObjectsUpdated,
                                              impl_->window_.data(),
                                              [callback = std::move(callback)](TLCanvas* canvas,
                                                                               const QSet<unsigned long long>& set) {
                                                  callback(toU(documentTitleOf(canvas)),
                                                           tlapi::IdList(set.begin(), set.end()));
                                              }));
    });
}

tlapi::Result<tlapi::Disconnect>
TrellanAPI::callWhenAIContextAvailabilityChanged(vxk::dll::function<void(bool)> callback) noexcept
{
    // Reports changes only. A subscriber that needs the starting state has to ask
    // isAIContextAvailable for it.
    return subscribeOnWindow(*impl_, callback, [&](TLMainWindow* window) {
        return QObject::connect(window, &TLMainWindow::currentAIContextAvailabilityChanged, window,
                                [callback = std::move(callback)](bool available) { callback(available); });
    });
}

tlapi::Result<tlapi::Disconnect>
TrellanAPI::callWhenDocumentOpened(vxk::dll::function<void(const vxk::UString&)> callback) noexcept
{
    // View and controller are tested before the callback, so an empty callback is reported only
    // when both exist. The subscription stays with the controller found at this moment.
    return guarded<tlapi::Result<tlapi::Disconnect>>([&]() -> tlapi::Result<tlapi::Disconnect> {
        auto view = impl_->superViewOrError();
        TLAPI_FORWARD_ERROR(view);
        DocumentController* controller = impl_->controller();
        if (!controller)
            return failure(ErrorCode::NotAvailable);
        if (!callback)
            return emptyCallback();
        return disconnectFor(QObject::connect(controller, &DocumentController::documentOpened, impl_->window_.data(),
                                              [callback = std::move(callback)](TLSuperDoc* doc, const QString&) {
                                                  // An opened super document without a primary
                                                  // document has no title to report, so the callback
                                                  // is not called for it.
                                                  if (doc && doc->primaryDocument())
                                                      callback(toU(doc->primaryDocument()->title()));
                                              }));
    });
}
