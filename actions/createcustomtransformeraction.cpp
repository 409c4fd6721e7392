/*
 * Turns the chosen objects into a custom transformer, or creates an empty one when there is
 * nothing to move. askedIds supplies the ids, and gather widens them to the contents of bookmarks
 * and loops, proposes a title and notes containers whose contents may not move. onTriggered
 * refuses if any were noted, otherwise shows the dialog and picks one of two operations. The
 * document is not touched until the dialog is accepted.
 */
#include "actions/createcustomtransformeraction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "dialogs/tlcreatetransformerdlg.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "navigator/tlsuperdocview.h"
#include "operations/customtransformercreatefromselectionoperation.h"
#include "operations/customtransformercreateoperation.h"
#include "resources/qzyvresicon.h"
#include "server/cache.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "widgets/qzyvtransformercategories.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobject.h"

#include <QKeySequence>

#include <algorithm>

namespace {

const QString kObjectName = QStringLiteral("CreateCustomTransformerAction");
const QString kListSeparator = QStringLiteral("<br>&nbsp;&nbsp;&nbsp;");

bool keptOut(unsigned type)
{
    // A single shared bit is enough to keep an object out.
    return (type & CreateCustomTransformerAction::kKeptOutOfContainers) != 0;
}

// Walks a container's contents: the first member that may not move ends the walk and is answered;
// null when every member may move.
const TLObject* offendingMember(const QList<TLObject*>& members)
{
    for (const TLObject* member : members)
        if (keptOut(unsigned(member->objectType())))
            return member;
    return nullptr;
}

} // namespace

CreateCustomTransformerAction::CreateCustomTransformerAction(TLSuperDocView* view)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kTransformerEmbedded), tr("Create Cu&stom Transformer..."),
                     kObjectName, view),
      IAddToToolBarAction(false)
{
    if (view) {
        editTargets().setCanvas(view->currentCanvas());
        // This form gets no ids, so it works on the selection of whichever canvas the view
        // currently shows.
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &CreateCustomTransformerAction::canvasChanged);
    }
    initialize();
    updateState();
}

CreateCustomTransformerAction::CreateCustomTransformerAction(TLCanvas* canvas, const QList<unsigned long long>& ids,
                                                             QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kTransformerEmbedded), tr("Create Cu&stom Transformer..."),
                     kObjectName, TLCanvasActionTargets::parentOr(parent, canvas)),
      IAddToToolBarAction(false)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds(ids);
    initialize();
    // Only an action for one object asks that object whether it offers the command.
    if (ids.size() == 1 && canvas && targets().hidesAction(kObjectName))
        setVisible(false);
    updateState();
}

void CreateCustomTransformerAction::initialize()
{
    setShortcut(QKeySequence(tr("Ctrl+T")));
    setToolTip(tr("Insert Custom Transformer"));
    setStatusTip(tr("Create and insert a new Custom Transformer from selected objects"));
    // An empty custom transformer needs no objects.
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
}

void CreateCustomTransformerAction::updateState()
{
    const bool enable = targets().canvasWritable();
    if (isEnabled() != enable)
        setEnabled(enable);
}

void CreateCustomTransformerAction::canvasChanged(TLCanvas* canvas)
{
    editTargets().setCanvas(canvas);
    // A read-only canvas (a comparison, a protected workspace) takes no new custom transformer either.
    updateState();
}

QList<unsigned long long> CreateCustomTransformerAction::askedIds() const
{
    // Ids given to the constructor win and are returned unfiltered. Only the selection is
    // filtered, leaving out records whose type has no bit beyond the kept-out kinds.
    QList<unsigned long long> ids = targets().ids();
    if (!ids.isEmpty() || !canvas())
        return ids;
    for (const TLObjProps* record : canvas()->selectedObjects())
        if (record && (unsigned(record->objectType()) & ~kKeptOutOfContainers) != 0)
            ids.append(record->objectID());
    return ids;
}

CreateCustomTransformerAction::Gathered CreateCustomTransformerAction::gather(TLDoc* doc,
                                                                              const QList<unsigned long long>& asked)
{
    Gathered g;
    g.asked = asked;
    if (!doc)
        return g;
    // Decides how far containers are opened. An expanded bookmark or a loop brings its contents
    // only when it is the sole object asked for; a collapsed bookmark does so in either case.
    const bool single = asked.size() == 1;
    for (unsigned long long id : asked) {
        TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        // The objects form a set, so a member that is both asked for and found inside a container
        // counts once.
        g.objects.insert(object);
        if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(object)) {
            const QList<TLObject*> members = bookmark->containedObjects();
            if (bookmark->isCollapsed() || single) {
                // A container with an offending member adds none of its contents. Its shortened
                // name goes into the list, and a non-empty list makes onTriggered refuse the whole
                // command.
                if (const TLObject* offending = offendingMember(members)) {
                    g.offendingKind = unsigned(offending->objectType());
                    g.offending.append(ui::core::truncateAddEllipsis(bookmark->name(), kMaxListedName));
                } else {
                    for (TLObject* member : members)
                        g.objects.insert(member);
                }
            }
            if (g.offending.isEmpty()) {
                // Objects that are exactly this bookmark's contents (with the bookmark) take its name.
                g.objects.remove(bookmark);
                // The bookmark is taken out for the comparison because its own contents do not
                // list it. Asking for A, B and an expanded bookmark holding just A and B leaves
                // {A, B}, which matches; an unrelated C gathered before it breaks the match and no
                // name is taken.
                if (g.objects == QSet<TLObject*>(members.cbegin(), members.cend()))
                    g.defaultTitle = bookmark->name();
                g.objects.insert(bookmark);
            }
        } else if (auto* loop = dynamic_cast<TLLoopNode*>(object); loop && single) {
            const QList<TLObject*> members = loop->containedObjects();
            if (const TLObject* offending = offendingMember(members)) {
                g.offendingKind = unsigned(offending->objectType());
                g.offending.append(ui::core::truncateAddEllipsis(loop->name(), kMaxListedName));
                continue;
            }
            g.defaultTitle = loop->name();
            // The loop itself belongs to the set, so that connections ending at its own ports are
            // found as well as those of its members.
            QSet<const TLObject*> inside{loop};
            for (TLObject* member : members) {
                g.objects.insert(member);
                inside.insert(member);
            }
            // The connections that touch the loop or anything in it go along.
            for (TLFeatLink* link : doc->featureLinks()) {
                // Either end may be null and is then ignored. One end inside is enough: a
                // connection from an outside node to a member is gathered although the outside
                // node is not.
                const TLFeatPort* from = link->fromPort();
                const TLFeatPort* to = link->toPort();
                if ((from && inside.contains(from->topLevelObject())) || (to && inside.contains(to->topLevelObject())))
                    g.objects.insert(link);
            }
        }
    }
    return g;
}

QString CreateCustomTransformerAction::refusalText(const Gathered& gathered)
{
    // Chooses the same wording as refusalInformativeText, so the two halves of the message agree
    // on what has to be removed.
    const bool featureTypes = gathered.offendingKind == TLObjProps::RecordNode;
    return tr("Unable to create custom transformer.")
        + (featureTypes ? tr("  Please remove dataset feature types from the bookmarks before creating a custom transformer")
                        : tr("  Please remove input/output nodes from the bookmarks before creating a custom transformer"));
}

QString CreateCustomTransformerAction::refusalInformativeText(const Gathered& gathered)
{
    const bool featureTypes = gathered.offendingKind == TLObjProps::RecordNode;
    return (featureTypes ? tr("The following bookmarks contain dataset feature types:")
                         : tr("The following bookmarks contain input/output nodes:"))
        + kListSeparator + gathered.offending.join(kListSeparator);
}

void CreateCustomTransformerAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc || !targets().canvasWritable())
        return;
    // Gathered before the dialog opens, so a refusal comes before the user has filled anything in,
    // and the dialog can start with the proposed title.
    const Gathered gathered = gather(doc, askedIds());
    if (!gathered.offending.isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = refusalInformativeText(gathered);
        options.title = tr("Unable to create custom transformer");
        QZYVMessageBox::showError(canvas(), refusalText(gathered), options);
        return;
    }

    // Falls back to the shared manager when there is no application object.
    const TransformerMgr* transformers = TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
    const QZYVTransformerCategories categories(zyv::pellox_rest_api::Cache::instance_, transformers);
    QHash<QString, QString> categoryTable;
    // The dialog takes a QHash, so the table is copied entry by entry.
    for (auto it = categories.table().cbegin(); it != categories.table().cend(); ++it)
        categoryTable.insert(it.key(), it.value());
    TLCreateTransformerDlg dialog(categoryTable, gathered.defaultTitle, TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    // Cancelling returns before any operation exists.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QHash<QString, QString> values = dialog.properties()->values(false);
    const QString title = values.value(QStringLiteral("TITLE"));

    // The wait cursor shows while the step is built and run: it copies the objects into the new
    // definition.
    QZYVScopedCursor wait(Qt::WaitCursor);
    // The asked ids come first, followed by everything gathered. Objects found by both ways appear
    // twice in this list.
    QList<unsigned long long> ids = gathered.asked;
    for (const TLObject* object : gathered.objects)
        ids.append(object->id());
    TLSuperDocOperation* step = nullptr;
    // Nothing that may move (an empty bookmark, only feature types given): an empty one, as for no
    // objects at all, rather than a step that does nothing after the user said OK.
    const QList<TLObject*> moving = CustomTransformerCreateFromSelectionOperation::selectionSet(doc, ids);
    // Only network nodes count. Annotations or connections by themselves do not make a selection
    // worth moving, and the command then creates an empty transformer from the dialog's values.
    const bool anyNode = std::any_of(moving.cbegin(), moving.cend(),
                                     [](const TLObject* o) { return dynamic_cast<const TLNetworkNode*>(o) != nullptr; });
    if (gathered.asked.isEmpty() || !anyNode)
        step = new CustomTransformerCreateOperation(doc, values);
    else
        step = new CustomTransformerCreateFromSelectionOperation(doc, dialog.autoPublishAttributeReferences(), values, ids);
    // Both kinds of operation run through the same call, under the title entered in the dialog.
    TLCanvasActionTargets::execute(step, tr("Create Custom Transformer '%0'").arg(title));
    QZYVRestoreCursor();
}

#include "moc_createcustomtransformeraction.cpp"
