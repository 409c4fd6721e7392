/*
 * Folds or unfolds one object, which is looked up by its id at the moment of the toggle, through a
 * single operation executed at once. Expanding goes straight to that operation. Collapsing a
 * container first builds a report of the objects it shares with unrelated containers, and a report
 * with content ends the toggle in an error box instead. The report is HTML, so titles are escaped
 * on their way into it.
 */
#include "actions/nodetogglecollapseaction.h"

#include "canvas/tlcanvas.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "uicore/displaytext.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"

#include <QSet>
#include <QTextDocumentFragment>

namespace {

// Expects text that is already escaped, since escaping afterwards would also change the ampersands
// of the entities put in here. The hard spaces keep a name from being wrapped at its blanks.
QString withHardSpaces(QString text)
{
    return text.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

// The name of a shared object in the message: an annotation by its text.
QString sharedObjectName(const TLObject* object)
{
    const unsigned type = unsigned(object->objectType());
    // The title of an annotation is treated as HTML: it is reduced to plain text first, so that
    // its markup does not show, and then escaped. The plain text "A & B" comes out as
    // "A&nbsp;&amp;&nbsp;B".
    if (type == TLObjProps::Annotation || type == TLObjProps::SummaryAnnotation)
        return withHardSpaces(QTextDocumentFragment::fromHtml(object->title()).toPlainText().toHtmlEscaped());
    return object->title().toHtmlEscaped();
}

} // namespace

NodeToggleCollapseAction::NodeToggleCollapseAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral("ToggleCollapse"), parent),
      canvas_(canvas),
      objectId_(objectId)
{
    updateState();
}

void NodeToggleCollapseAction::updateState()
{
    // The canvas pointer is a QPointer and reads null once the canvas is destroyed, so the action
    // can outlive its canvas and is then disabled.
    setEnabled(canvas_ && !canvas_->isReadOnly());
}

// Works in two passes: first the content ids of each unrelated container are gathered, then each
// object of this container is looked up in them. If this one holds 1 and 2 and another holds 2 and
// 3, the other is reported with the name of 2. Neither pointer may be null.
QString NodeToggleCollapseAction::sharedObjectsReport(const TLDoc* doc, const TLContainerNode* container)
{
    const QList<TLObject*> contained = container->containedObjects();
    QSet<unsigned long long> inside;
    for (const TLObject* object : contained)
        inside.insert(object->id());
    // Conflicting containers in the document's order, each with the shared objects' names.
    QList<const TLContainerNode*> conflicts;
    // A hash has no dependable order, so the list above keeps the order in which conflicts were
    // first met and the hash only holds the names.
    QHash<const TLContainerNode*, QStringList> shared;
    const QList<TLContainerNode*> containers = doc->containerNodes();
    QHash<const TLContainerNode*, QSet<unsigned long long>> contents;
    for (const TLContainerNode* other : containers) {
        // A container lying inside this one naturally has contents in common with it, which is no
        // conflict.
        if (other == container || inside.contains(other->id()))
            continue;
        QSet<unsigned long long> held;
        for (const TLObject* object : other->containedObjects())
            held.insert(object->id());
        if (held.contains(container->id()))
            continue; // it holds the container being collapsed
        contents.insert(other, held);
    }
    for (const TLObject* object : contained) {
        const unsigned type = unsigned(object->objectType());
        // Links are not counted, so a connection held by two containers does not by itself block a
        // collapse.
        if (type == TLObjProps::FeatureLink || type == TLObjProps::AttributeLink)
            continue;
        for (const TLContainerNode* other : containers) {
            const auto held = contents.constFind(other);
            // No entry means that the first pass left this container out: it is the collapsing
            // one, lies inside it or holds it.
            if (held == contents.cend() || !held->contains(object->id()))
                continue;
            if (!conflicts.contains(other))
                conflicts.append(other);
            shared[other].append(sharedObjectName(object));
        }
    }
    QString report;
    // Both texts go into one arg call, so a title that itself contains "%1" is not taken for a
    // placeholder.
    for (const TLContainerNode* other : conflicts)
        report += QStringLiteral("<b>%0</b> contains: %1<br>")
                      .arg(withHardSpaces(other->title().toHtmlEscaped()),
                           ui::core::truncateAddEllipsis(shared.value(other).join(QStringLiteral(", ")), 200));
    return report;
}

void NodeToggleCollapseAction::onToggled(bool collapse)
{
    if (!canvas_ || canvas_->isReadOnly())
        return;
    TLDoc* doc = canvas_->document();
    TLObject* object = doc ? doc->objectWithID(objectId_) : nullptr;
    if (!object)
        return;
    const unsigned type = unsigned(object->objectType());
    // The type range, both ends included, is a quick filter; the cast then confirms that the
    // object really is a container.
    if (collapse && type >= TLObjProps::Bookmark && type <= TLObjProps::Container)
        if (const auto* container = dynamic_cast<const TLContainerNode*>(object)) {
            // Objects shared with containers that neither hold this one nor lie inside it block the collapse.
            const QString report = sharedObjectsReport(doc, container);
            if (!report.isEmpty()) {
                // The title is cut before it is escaped, so the cut cannot fall inside an entity.
                const QString name = ui::core::truncateAddEllipsis(container->title(), 50).toHtmlEscaped();
                const QString text = ui::core::SettingsManager::dataProcessingLoopsEnabled()
                    ? tr("Unable to collapse '%0' because some objects are also contained in other containers.  Please "
                         "either remove the objects from this container or change the other containers to be fully "
                         "contained within this one.")
                    : tr("Unable to collapse '%0' because some objects are also contained in other bookmarks.  Please "
                         "either remove the objects from this bookmark or change the other bookmarks to be fully "
                         "contained within this one.");
                qzyvmessagebox_optargs::ShowError options;
                options.title = tr("Multiple Container Containment");
                options.informativeText =
                    tr("The following containers contain objects that are also within this container.")
                    + QStringLiteral("<br><br>") + report;
                QZYVMessageBox::showError(canvas_, text.arg(name), options);
                // Leaves before an operation exists, so the refused collapse changes nothing in
                // the document.
                return;
            }
        }
    auto* op = new NodeExpandCollapseOperation(doc, objectId_, collapse, true);
    op->setDescription(collapse ? tr("Collapse Node") : tr("Expand Node"));
    op->execute(false);
}

#include "moc_nodetogglecollapseaction.cpp"
