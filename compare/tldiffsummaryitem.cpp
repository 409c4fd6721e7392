/*
 * Supplies the default behaviour of a change-summary tree node, which concrete nodes override
 * where they have something of their own to answer. A node holds its children in order and a plain
 * pointer to its parent; the change type is found by walking up, and a row by searching the
 * parent's list. The persistent identifier is fetched through a virtual call on first use and then
 * kept, and navigability is decided from that kept pair. The static helpers at the end build label
 * rows for the property views and share one function that places them left or right.
 */
#include "compare/tldiffsummaryitem.h"

#include "widgets/qzyvhelpbuttoncontroller.h"
#include "resources/qzyvresourcemanager.h"

#include <QEvent>
#include <functional>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace {

// Opens the run-time order help topic when the label it watches is clicked.
class TLDiffRunTimeOrderHelpFilter : public QObject
{
public:
    using QObject::QObject;
    // Consumes the release of any mouse button once the topic is opened, so the label does not see
    // it. Other events still reach the label, because the base version returns false.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            QZYVHelpButtonController::openHelpContext(QStringLiteral("tl_set_order"));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The stretch goes on the side opposite the labels, which pushes them to the requested edge. Any
// other alignment, such as AlignHCenter, never runs the callback and gives back an empty layout.
QHBoxLayout* diffSummaryArranged(QHBoxLayout* layout, Qt::AlignmentFlag alignment,
                                 const std::function<void(QHBoxLayout*)>& addLabels)
{
    if (alignment == Qt::AlignLeft) {
        addLabels(layout);
        layout->addStretch(1);
    } else if (alignment == Qt::AlignRight) {
        layout->addStretch(1);
        addLabels(layout);
    }
    return layout;
}

} // namespace

// Only records the parent; the new node has no place in the parent's list until appendChild is
// called on that same parent.
TLDiffSummaryItem::TLDiffSummaryItem(TLDiffSummaryItem* parent) : parentItem_(parent) { }

// Removes children from last to first. The derived part of this node is already gone by then, so a
// child's destructor must not rely on virtuals its parent overrides.
TLDiffSummaryItem::~TLDiffSummaryItem()
{
    while (!childItems_.empty())
        childItems_.pop_back();
}

QString TLDiffSummaryItem::componentTypeText(ComponentType type, DiffContext context)
{
    switch (type) {
    case Transformers:
        return tr("Transformers");
    case Junctions:
        return tr("Junctions");
    case Inputs:
        return tr("Inputs");
    case Outputs:
        return tr("Outputs");
    case ConnectionPaths:
        return tr("Connection Paths");
    case Readers:
        return tr("Readers");
    case Writers:
        return tr("Writers");
    case ReaderFeatureTypes:
        return tr("Reader Feature Types");
    case WriterFeatureTypes:
        return tr("Writer Feature Types");
    case DocumentParameters:
        return context == MainDoc ? tr("Workspace Parameters") : tr("Custom Transformer Parameters");
    case ServerParameters:
        return tr("ZYV Corvix Parameters");
    case UserParameters:
        return tr("User Parameters");
    case Loops:
        return tr("Loops");
    // These two have no group text and fall through to the null string. Without a default label, a
    // compiler that warns about switches can point at an enumerator added later.
    case NoComponent:
    case InputsOutputs:
        break;
    }
    return QString();
}

// A null child is ignored. The child's own parent pointer is left as it was, so it must have been
// constructed with this node as its parent, or row() will not find it.
void TLDiffSummaryItem::appendChild(std::unique_ptr<TLDiffSummaryItem> child)
{
    if (child)
        childItems_.push_back(std::move(child));
}

TLDiffSummaryItem* TLDiffSummaryItem::childItem(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return childItems_[size_t(row)].get();
}

// Searches the parent's list, so the cost grows with the number of siblings. The third child gets
// 2, a root gets 0, and a node not yet appended to its parent gets -1.
int TLDiffSummaryItem::row() const
{
    if (!parentItem_)
        return 0;
    for (int i = 0; i < parentItem_->childCount(); ++i)
        if (parentItem_->childItems_[size_t(i)].get() == this)
            return i;
    return -1;
}

TLObjProps::PersistentID TLDiffSummaryItem::cachedPersistentId(TLDoc*& doc) const
{
    // The test is whether an answer was stored, not whether it is a real one: a null identifier is
    // kept too and not asked for again.
    if (!persistentId_) {
        TLDoc* found = nullptr;
        persistentId_ = persistentObjectId(found);
        persistentDoc_ = found;
    }
    doc = persistentDoc_;
    return *persistentId_;
}

bool TLDiffSummaryItem::isNavigable() const
{
    TLDoc* doc = nullptr;
    const TLObjProps::PersistentID id = cachedPersistentId(doc);
    return doc && !id.isNull();
}

Qt::ItemFlags TLDiffSummaryItem::flags() const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (checkable_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TLDiffSummaryItem::data(int, int) const
{
    return QVariant();
}

QString TLDiffSummaryItem::displayName(DiffContext) const
{
    return displayName();
}

bool TLDiffSummaryItem::nameMatches(const QString&) const
{
    return true;
}

// Climbs until an override answers: a leaf without its own type takes its container's, or that of
// the root above it. A chain with no override ends in NoChange.
TLDiffSummaryItem::ChangeType TLDiffSummaryItem::changeType() const
{
    return parentItem_ ? parentItem_->changeType() : NoChange;
}

TLDiffSummaryItem::ComponentType TLDiffSummaryItem::componentType() const
{
    return NoComponent;
}

QWidget* TLDiffSummaryItem::propertyView() const
{
    return nullptr;
}

void TLDiffSummaryItem::propertyComparisonView(QWidget*&, QWidget*&) const { }

bool TLDiffSummaryItem::propertyViewSupported() const
{
    return false;
}

bool TLDiffSummaryItem::hasEditableProperties() const
{
    return true;
}

int TLDiffSummaryItem::numChanges() const
{
    return 0;
}

void TLDiffSummaryItem::setDisplayCount(int, int) { }

void TLDiffSummaryItem::configureDialog(QZYVDialog&) const { }

TLObject* TLDiffSummaryItem::componentObject() const
{
    return nullptr;
}

DatasetMgr* TLDiffSummaryItem::datasetManager() const
{
    return nullptr;
}

QString TLDiffSummaryItem::parameterName() const
{
    return QString();
}

GlobalParameterMgr* TLDiffSummaryItem::globalParameterManager() const
{
    return nullptr;
}

QString TLDiffSummaryItem::uniqueIdentifier() const
{
    return QString();
}

bool TLDiffSummaryItem::hasRunTimeOrderDiff() const
{
    return false;
}

// The null document and identifier make isNavigable() false for nodes that do not override this.
TLObjProps::PersistentID TLDiffSummaryItem::persistentObjectId(TLDoc*& doc) const
{
    doc = nullptr;
    return TLObjProps::PersistentID();
}

void TLDiffSummaryItem::addEnableStatusWidget(bool enabled, QHBoxLayout* layout, Qt::AlignmentFlag alignment,
                                              bool before)
{
    auto* label = new QLabel(enabled ? tr("Enabled") : tr("Disabled"));
    label->setObjectName(before ? QStringLiteral("beforeEnabled") : QStringLiteral("afterEnabled"));
    layout->addWidget(label, 0, alignment);
}

void TLDiffSummaryItem::addRunTimeOrderWidget(unsigned int order, QHBoxLayout* layout, Qt::AlignmentFlag alignment,
                                              bool)
{
    auto* info = new QLabel;
    info->setObjectName(QStringLiteral("RunTimeOrderInfo"));
    info->setPixmap(QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/help.svg")).pixmap(20, 20));
    info->setToolTip(tr("Click to learn more about Runtime Order"));
    // The label is the filter's parent, so the filter lives exactly as long as the label it
    // watches.
    info->installEventFilter(new TLDiffRunTimeOrderHelpFilter(info));
    layout->addWidget(info, 0, alignment);
    auto* text = new QLabel(tr("Runtime Order: %1").arg(order));
    text->setObjectName(QStringLiteral("RunTimeOrder"));
    layout->addWidget(text, 0, alignment);
}

QHBoxLayout* TLDiffSummaryItem::enabledLayout(bool enabled, bool before, Qt::AlignmentFlag alignment)
{
    return diffSummaryArranged(new QHBoxLayout, alignment, [&](QHBoxLayout* layout) {
        addEnableStatusWidget(enabled, layout, alignment, before);
    });
}

QHBoxLayout* TLDiffSummaryItem::runTimeOrderLayout(unsigned int order, bool before, Qt::AlignmentFlag alignment)
{
    return diffSummaryArranged(new QHBoxLayout, alignment, [&](QHBoxLayout* layout) {
        addRunTimeOrderWidget(order, layout, alignment, before);
    });
}
