/*
 * Shows a selection of several objects one at a time, with a combo box and two step buttons above
 * the details item of the current entry. updateNodeSelections() fills the list from the selected
 * ids, and updateToNode() swaps the inner item, whichever control asked for the move. Selected
 * connections share a single entry. Validator, actions, apply and reset are those of the inner
 * item, so they change with each move. Before a move movingFromItem is emitted, and a listener can
 * refuse it through proceed_.
 */
#include "editors/tlmultinodedetailsitem.h"

#include "canvas/tlcanvas.h"
#include "editors/tlnoselectiondetailsitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvcombobox.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"

#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>

const QString TLMultiNodeDetailsItem::kLinksKeyword = QStringLiteral("ALL_LINKS");

namespace {

// Null for an invalid id, for a canvas that has gone or has no document, and for an id the
// document no longer knows.
TLObject* multiItemResolve(unsigned long long id, TLCanvas* canvas)
{
    if (id == TLObject::INVALID_ID || !canvas || !canvas->document())
        return nullptr;
    return canvas->document()->objectWithID(id);
}

bool multiItemIsLink(const TLObject* object)
{
    return object
        && (object->objectType() == TLObjProps::FeatureLink || object->objectType() == TLObjProps::AttributeLink);
}

QPushButton* stepButton(const char* icon, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(icon)));
    return button;
}

} // namespace

// Ids that resolve to nothing are kept along with the connections: from a transformer, a
// connection and a deleted object, only the transformer's id is removed. Going from the back keeps
// the indexes still to be visited right after a removal.
void purgeNonLinks(QList<unsigned long long>& ids, TLCanvas* canvas)
{
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        if (TLObject* object = multiItemResolve(ids.at(i), canvas); object && !multiItemIsLink(object))
            ids.removeAt(i);
}

TLMultiNodeDetailsItem::TLMultiNodeDetailsItem(QList<unsigned long long>& detailIds, TLCanvas* canvas, QWidget* parent)
    : TLNodeDetailsItem(detailIds, parent),
      canvas_(canvas)
{
    container_ = new QWidget;
    container_->setObjectName(QStringLiteral("multiNodeDetails"));
    header_ = new QGroupBox(container_);
    next_ = stepButton(qzyvres::Icon::kToolbarNext, header_);
    next_->setObjectName(QStringLiteral("nextNode"));
    previous_ = stepButton(qzyvres::Icon::kToolbarPrev, header_);
    previous_->setObjectName(QStringLiteral("previousNode"));
    auto* row = new QWidget(header_);
    combo_ = new QZYVComboBox(QStringLiteral("viewingCombo"), row);
    combo_->setEditable(false);
    // There is no inner item yet, so this only fills the list; the entry to show is chosen by
    // updateToNode(0) at the end.
    updateNodeSelections();

    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setAlignment(Qt::AlignVCenter);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(ui::core::noPrompt(QObject::tr("Viewing")), row));
    rowLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Minimum));
    rowLayout->addWidget(combo_, 1);
    auto* headerLayout = new QGridLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(1);
    headerLayout->addWidget(previous_, 0, 0);
    headerLayout->addWidget(row, 0, 1);
    headerLayout->addWidget(next_, 0, 2);

    layout_ = new QGridLayout(container_);
    connect(previous_, &QPushButton::clicked, this, &TLMultiNodeDetailsItem::goToPrevNode);
    connect(next_, &QPushButton::clicked, this, &TLMultiNodeDetailsItem::goToNextNode);
    connect(combo_, &QComboBox::currentIndexChanged, this, &TLMultiNodeDetailsItem::goToNodeAtIdx);
    layout_->addWidget(header_, 0, 0);
    // Has to come last, as it uses the combo box, both step buttons and the layout.
    updateToNode(0);
}

TLMultiNodeDetailsItem::~TLMultiNodeDetailsItem()
{
    // The inner item goes before the container that holds its view. TLLinkDetailsItem, for one,
    // still reaches into its scroll area in its destructor, and deleting the container first would
    // already have destroyed that area.
    delete inner_;
    delete container_;
}

// --- passed on to the shown entry's item ----------------------------------------------------------

QList<unsigned long long> TLMultiNodeDetailsItem::visibleObjectIds() const
{
    return inner_ ? inner_->visibleObjectIds() : QList<unsigned long long>();
}

// The inner view is taken out under the old mode and put back under the new one, so the layout
// stays right even if the item answers with a different widget.
QWidget* TLMultiNodeDetailsItem::getViewWidget(bool readOnly)
{
    if (inner_) {
        layout_->removeWidget(inner_->getViewWidget(readOnly_));
        readOnly_ = readOnly;
        layout_->addWidget(inner_->getViewWidget(readOnly_), 1, 0);
    }
    readOnly_ = readOnly;
    return container_;
}

ui::param::model::Validator* TLMultiNodeDetailsItem::validator() const
{
    return inner_ ? inner_->validator() : nullptr;
}

QList<QAction*> TLMultiNodeDetailsItem::actions(bool readOnly)
{
    return inner_ ? inner_->actions(readOnly) : QList<QAction*>();
}

void TLMultiNodeDetailsItem::applyChanges()
{
    if (inner_)
        inner_->applyChanges();
}

bool TLMultiNodeDetailsItem::showApply() const
{
    return inner_ && inner_->showApply();
}

bool TLMultiNodeDetailsItem::showReset() const
{
    return inner_ && inner_->showReset();
}

void TLMultiNodeDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset)
{
    // A changed property can alter a name, and with it the text and place of an entry. One refill
    // covers all objects, so the first hit ends the search.
    for (auto it = modifications.cbegin(); it != modifications.cend(); ++it)
        if (it.value() & TLObjProps::PropertiesModified) {
            updateNodeSelections();
            break;
        }
    if (inner_)
        inner_->processModifications(hasUnappliedEdits, modifications, reset);
}

bool TLMultiNodeDetailsItem::adjustItems(const QList<unsigned long long>& detailIds)
{
    // Duplicates do not count: the ids 7 and 7 are one object, and this item declines anything
    // below two.
    const QSet<unsigned long long> offered(detailIds.cbegin(), detailIds.cend());
    if (offered.size() < 2)
        return false;
    if (showsIds(detailIds))
        return true;
    takeDistinctIds(detailIds);
    // If the shown object is still listed, its item stays with whatever is being edited in it;
    // otherwise the first entry is shown.
    if (!updateNodeSelections())
        updateToNode(0);
    else if (inner_ && combo_->currentData().toString() == kLinksKeyword) {
        // The connections' entry stays shown: its item follows the connections now selected.
        QList<unsigned long long> links = ids_;
        // ids_ holds the whole selection, while the connections' item must be given connections
        // only.
        purgeNonLinks(links, canvas_);
        if (links != inner_->ids())
            inner_->adjustItems(links);
    }
    return true;
}

// --- the list -------------------------------------------------------------------------------------

int TLMultiNodeDetailsItem::getTypeOrderNum(TLObject* object)
{
    if (!object)
        return 12;
    switch (object->objectType()) {
    case TLObjProps::RecordNode: {
        auto* record = dynamic_cast<TLRecordNode*>(object);
        // A record node counts as a reader's only when it is a source node, so readers' feature
        // types (1) come before transformers (3), and writers' (4) after them.
        return record && record->isSourceNode() ? 1 : 4;
    }
    case TLObjProps::SubDocumentIONode:
        if (auto* port = dynamic_cast<TLSubDocIONode*>(object)) {
            switch (port->ioType()) {
            case TLSubDocIONode::Input: return 2;
            case TLSubDocIONode::Output: return 5;
            case TLSubDocIONode::LoopIO: return 6;
            }
        }
        return 12;
    case TLObjProps::Transformer: return 3;
    case TLObjProps::Bookmark:
    case TLObjProps::Loop: return 7;
    case TLObjProps::Annotation: {
        auto* annotation = dynamic_cast<TLAnnotationNode*>(object);
        // Annotations attached to an object (9) are listed after free-standing ones (8).
        return annotation && annotation->anchorID() != TLObject::INVALID_ID ? 9 : 8;
    }
    case TLObjProps::FeatureLink: return 10;
    case TLObjProps::AttributeLink: return 11;
    default: return 12;
    }
}

// The text shown in the list and compared when sorting. It is empty for null and for types not
// handled here.
QString TLMultiNodeDetailsItem::getDisplayString(TLObject* object)
{
    if (!object)
        return QString();
    switch (object->objectType()) {
    case TLObjProps::Bookmark:
    case TLObjProps::Loop:
    case TLObjProps::SubDocumentIONode:
    case TLObjProps::RecordNode:
    case TLObjProps::Transformer:
    case TLObjProps::FeatureLink:
    case TLObjProps::AttributeLink:
        return object->name();
    case TLObjProps::Annotation: {
        auto* annotation = dynamic_cast<TLAnnotationNode*>(object);
        TLDoc* doc = object->document();
        // The anchor may be unset or already deleted; the annotation is then listed by its own
        // text, as it is when the anchor is neither a transformer nor a record node.
        TLObject* anchor = annotation && doc && annotation->anchorID() != TLObject::INVALID_ID
                               ? doc->objectWithID(annotation->anchorID())
                               : nullptr;
        if (anchor && (anchor->objectType() == TLObjProps::Transformer || anchor->objectType() == TLObjProps::RecordNode))
            return QObject::tr("%0 Annotation").replace(QStringLiteral("%0"), anchor->name());
        // The annotation's text is HTML, so a text document strips the markup before the first
        // line is picked.
        QTextDocument text;
        text.setHtml(annotation ? annotation->text() : object->name());
        QString plain = text.toPlainText();
        if (plain.contains(QLatin1Char('\n'))) {
            const QStringList lines = plain.split(QLatin1Char('\n'));
            // Leading empty lines are skipped: a text of an empty line, "Roads" and "Draft" is
            // listed as "Roads". If all lines are empty, the placeholder below is used.
            const auto first = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) { return !l.isEmpty(); });
            plain = first != lines.cend() ? *first : QString();
        }
        return plain.isEmpty() ? QObject::tr("<Empty Annotation>") : plain;
    }
    default:
        return QString();
    }
}

QIcon TLMultiNodeDetailsItem::getIcon(TLObject* object)
{
    const char* icon = nullptr;
    switch (object ? object->objectType() : TLObjProps::ObjectType(0)) {
    case TLObjProps::Bookmark: icon = qzyvres::Icon::kGenericBookmark; break;
    case TLObjProps::Loop: icon = qzyvres::Icon::kLoopNavigator; break;
    case TLObjProps::Annotation: icon = qzyvres::Icon::kGenericAnnotation; break;
    case TLObjProps::SubDocumentIONode: {
        auto* port = dynamic_cast<TLSubDocIONode*>(object);
        // Every port that is neither input nor output gets the loop icon, including one whose cast
        // fails.
        icon = port && port->ioType() == TLSubDocIONode::Input    ? qzyvres::Icon::kCustomTransformerInput
               : port && port->ioType() == TLSubDocIONode::Output ? qzyvres::Icon::kCustomTransformerOutput
                                                                  : qzyvres::Icon::kCustomTransformerLoop;
        break;
    }
    case TLObjProps::RecordNode: {
        auto* record = dynamic_cast<TLRecordNode*>(object);
        icon = record && record->isSourceNode() ? qzyvres::Icon::kReader : qzyvres::Icon::kWriter;
        break;
    }
    case TLObjProps::Transformer: icon = qzyvres::Icon::kTransformer; break;
    case TLObjProps::FeatureLink:
    case TLObjProps::AttributeLink: icon = qzyvres::Icon::kLink; break;
    default: return QIcon();
    }
    return QZYVResourceManager::getResourceIcon(QLatin1String(icon));
}

// The strict order std::sort needs: kind first, then text in natural order, then id. A writer's
// "A" (4) therefore comes after a reader's "Z" (1).
bool TLMultiNodeDetailsItem::lessThanTLObjects(TLObject* a, TLObject* b)
{
    const int orderA = getTypeOrderNum(a);
    const int orderB = getTypeOrderNum(b);
    if (orderA != orderB)
        return orderA < orderB;
    const QString textA = getDisplayString(a);
    const QString textB = getDisplayString(b);
    if (textA != textB)
        return ui::core::naturalStringCompare(textA, textB);
    // Equal kinds and texts: the id decides, so that the list is the same at every refill.
    return a && b && a->id() < b->id();
}

// Expects the objects already sorted by kind, since it only compares neighbours to place
// separators. Each entry carries its object's id as data; the connections' entry carries
// kLinksKeyword instead.
void TLMultiNodeDetailsItem::addToComboBox(QList<TLObject*>& objects)
{
    if (objects.isEmpty())
        return;
    int group = getTypeOrderNum(objects.first());
    for (TLObject* object : std::as_const(objects)) {
        const int order = getTypeOrderNum(object);
        if (order != group) {
            // A separator takes up an index but has no data. A reader, a transformer and feature
            // connections give: reader 0, separator 1, transformer 2, separator 3, connections 4.
            combo_->insertSeparator(combo_->count());
            group = order;
        }
        if (multiItemIsLink(object)) {
            // Connections get no entries of their own; their ids are gathered for the one entry
            // added after the loop.
            linkIds_.append(object->id());
            continue;
        }
        const QString text = getDisplayString(object);
        combo_->addItem(getIcon(object), text, QVariant::fromValue<unsigned long long>(object->id()));
        combo_->setItemData(combo_->count() - 1, text, Qt::ToolTipRole);
    }
    if (!linkIds_.isEmpty()) {
        combo_->addItem(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kLink)),
                        QObject::tr("<Connections>"), kLinksKeyword);
        combo_->setItemData(combo_->count() - 1, QObject::tr("View selected connections"), Qt::ToolTipRole);
    }
}

// Refills the list and selects the entry of the shown item again. It answers false when there is
// no inner item or its entry is no longer listed, and leaves it to the caller to show another.
bool TLMultiNodeDetailsItem::updateNodeSelections()
{
    // Clearing and refilling move the current index; unblocked, that would reach goToNodeAtIdx()
    // and swap the inner item in the middle of the refill.
    const QSignalBlocker blocked(combo_);
    combo_->clear();
    linkIds_.clear();
    QList<TLObject*> objects;
    for (unsigned long long id : std::as_const(ids_))
        if (TLObject* object = multiItemResolve(id, canvas_))
            objects.append(object);
    std::sort(objects.begin(), objects.end(), &TLMultiNodeDetailsItem::lessThanTLObjects);
    addToComboBox(objects);
    combo_->recomputeMinimumPopupWidth();
    if (!inner_)
        return false;
    int found = -1;
    const QList<unsigned long long> shown = inner_->visibleObjectIds();
    if (shown.size() == 1)
        found = combo_->findData(QVariant::fromValue<unsigned long long>(shown.first()));
    // A single shown connection is not found by its id, because connections are not listed one by
    // one; it belongs to the shared entry.
    if (found < 0 && !shown.isEmpty() && multiItemIsLink(multiItemResolve(shown.first(), canvas_)))
        found = combo_->findData(kLinksKeyword);
    if (found < 0)
        return false;
    combo_->setCurrentIndex(found);
    updateStepButtons(found);
    return true;
}

// The ids behind an entry: one for an object, all gathered ones for the connections. A separator,
// having no data, or an index out of range gives an empty list, which updateToNode() takes as
// nothing to do.
QList<unsigned long long> TLMultiNodeDetailsItem::getIdsFromIdx(int index) const
{
    if (index < 0 || index >= combo_->count())
        return {};
    const QVariant data = combo_->itemData(index);
    if (data.typeId() == QMetaType::QString)
        return data.toString() == kLinksKeyword ? linkIds_ : QList<unsigned long long>();
    bool ok = false;
    const unsigned long long id = data.toULongLong(&ok);
    return ok && data.isValid() ? QList<unsigned long long>{id} : QList<unsigned long long>();
}

void TLMultiNodeDetailsItem::updateStepButtons(int index)
{
    next_->setEnabled(index < combo_->count() - 1);
    previous_->setEnabled(index > 0);
}

// Replaces the inner item by the one for the given entry. The order matters: the old item is asked
// about and removed before the new one is made, and the new view is in the layout before
// newDisplayItem is emitted.
void TLMultiNodeDetailsItem::updateToNode(int index)
{
    QList<unsigned long long> ids = getIdsFromIdx(index);
    if (ids.isEmpty())
        return;
    if (inner_) {
        // The entry is already shown, so no one is asked to settle edits.
        if (ids == inner_->ids())
            return;
        // The dock settles the shown item's edits now, or refuses the move.
        Q_EMIT movingFromItem();
        // The flag is read as soon as the signal returns, so a refusal has to be made during it.
        // It is set back to true here, or every later move would be refused as well.
        if (!proceed_) {
            proceed_ = true;
            // The list shows the entry that stays.
            updateNodeSelections();
            return;
        }
        // The view leaves the layout while its item still exists to name it.
        layout_->removeWidget(inner_->getViewWidget(readOnly_));
        delete inner_;
        inner_ = nullptr;
    }
    inner_ = TLNodeDetailsItem::getDetailItemForIds(ids, canvas_, container_);
    // If no item fits the ids, the document's no-selection item stands in. Without a document
    // nothing is shown, and the forwarding methods answer with their empty values.
    if (!inner_)
        inner_ = canvas_ && canvas_->document() ? new TLNoSelectionDetailsItem(canvas_->document(), nullptr) : nullptr;
    if (!inner_)
        return;
    // Edits in the inner view count as edits of this item. The connection ends with the inner
    // item, so it is made anew for each one.
    connect(inner_, &TLNodeDetailsItem::viewModified, this, &TLNodeDetailsItem::viewModified);
    layout_->addWidget(inner_->getViewWidget(readOnly_), 1, 0);
    Q_EMIT newDisplayItem();
    if (index != -1) {
        updateStepButtons(index);
        // After a step button the combo box still has to follow; blocked, it does not report the
        // new index back as another move.
        const QSignalBlocker blocked(combo_);
        combo_->setCurrentIndex(index);
    }
}

void TLMultiNodeDetailsItem::goToNextNode()
{
    if (!inner_ || combo_->currentIndex() < 0)
        return;
    // Entries without data are separators and are passed over: with a transformer at 2, a
    // separator at 3 and the connections at 4, the step goes from 2 to 4.
    for (int i = combo_->currentIndex() + 1; i < combo_->count(); ++i)
        if (combo_->itemData(i).isValid()) {
            updateToNode(i);
            return;
        }
}

void TLMultiNodeDetailsItem::goToPrevNode()
{
    if (!inner_ || combo_->currentIndex() <= 0)
        return;
    // The same walk backwards, from 4 over the separator at 3 to 2; nothing happens if no entry
    // lies before.
    for (int i = combo_->currentIndex() - 1; i >= 0; --i)
        if (combo_->itemData(i).isValid()) {
            updateToNode(i);
            return;
        }
}

void TLMultiNodeDetailsItem::goToNodeAtIdx(int nodeIdx)
{
    // The combo box reports -1 when it has no current entry, and that must not start a move.
    if (nodeIdx >= 0 && nodeIdx < combo_->count())
        updateToNode(nodeIdx);
}

#include "moc_tlmultinodedetailsitem.cpp"
