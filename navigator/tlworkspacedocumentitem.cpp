/*
 * Gives every navigator node its shared behaviour: child ownership, building on demand and default
 * answers to the model's queries. childItem() runs ensureChildren(), which calls the kind's
 * buildChildItems(), and that hands the children to appendChild(), where parent and row are set.
 * State common to a whole tree, such as read-only, view and search option, lives in the root item
 * and is reached by walking up the parents. childCount() may exceed the built count until that
 * first access, and some methods compare the two to avoid building.
 */
#include "tlworkspacedocumentitem.h"

#include "tlworkspacedocumentresultsearchitem.h"
#include "tlworkspacedocumentreferenceresourceitem.h"
#include "tlworkspacedocumentrootitem.h"
#include "tlworkspacedocumentshowresourcerefsproxy.h"

#include "uicore/displaytext.h"
#include "wsmodel/tlobject.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QStringList>

TLWorkspaceDocumentItem::TLWorkspaceDocumentItem(TLWorkspaceDocumentItem* parent) : parent_(parent) { }

TLWorkspaceDocumentItem::~TLWorkspaceDocumentItem()
{
    // Disconnecting comes first so that no stored connection can fire into a half-destroyed item;
    // the children then go from last to first.
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    while (!children_.empty())
        children_.pop_back();
}

bool TLWorkspaceDocumentItem::readOnly() const
{
    const TLWorkspaceDocumentRootItem* root = rootItem();
    // An item with no root above it, the root itself included, gets false from this default.
    return root ? root->readOnly() : false;
}

Qt::ItemFlags TLWorkspaceDocumentItem::flags() const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    if (enabled_)
        f |= Qt::ItemIsEnabled;
    return f;
}

QString TLWorkspaceDocumentItem::display() const
{
    // The two-argument arg() fills both places in one pass, so a name containing %1 is shown as it
    // is.
    if (showDisplaySuffix())
        return QStringLiteral("%0%1").arg(displayText(), displaySuffix());
    return displayText();
}

QString TLWorkspaceDocumentItem::displaySuffix() const
{
    const int count = childCount();
    return count > 0 ? QStringLiteral(" (%0)").arg(count) : QString();
}

QString TLWorkspaceDocumentItem::tooltip() const
{
    return ui::core::truncateAddEllipsis(display(), 400);
}

QBrush TLWorkspaceDocumentItem::foreground() const
{
    return QApplication::palette().brush(QPalette::Current, QPalette::Text);
}

unsigned long long TLWorkspaceDocumentItem::objectID() const
{
    return TLObject::INVALID_ID;
}

unsigned long long TLWorkspaceDocumentItem::parentObjectID() const
{
    return TLObject::INVALID_ID;
}

bool TLWorkspaceDocumentItem::autoExpanded() const
{
    if (dynamic_cast<const TLWorkspaceDocumentReferenceResourceItem*>(this)
        || dynamic_cast<const TLWorkspaceDocumentResultSearchItem*>(this))
        return true;
    const int count = childCount();
    // Children not yet built mean false: 4 counted and 0 built stops here, so the query does not
    // build them and the direct access below stays in range.
    if (count <= 0 || count != builtChildCount())
        return false;
    for (int i = 0; i < count; ++i) {
        const TLWorkspaceDocumentItem* child = children_[std::size_t(i)].get();
        if (child->autoExpanded())
            return true;
    }
    return false;
}

TLSuperDocView* TLWorkspaceDocumentItem::superView() const
{
    const TLWorkspaceDocumentRootItem* root = rootItem();
    return root ? root->superView() : nullptr;
}

int TLWorkspaceDocumentItem::searchOption() const
{
    const TLWorkspaceDocumentRootItem* root = rootItem();
    return root ? root->searchOption() : 0;
}

void TLWorkspaceDocumentItem::setSearchOption(int option)
{
    if (TLWorkspaceDocumentRootItem* root = rootItem())
        root->setSearchOption(option);
}

void TLWorkspaceDocumentItem::appendChild(std::unique_ptr<TLWorkspaceDocumentItem> child)
{
    if (!child)
        return;
    child->parent_ = this;
    child->row_ = int(children_.size());
    children_.push_back(std::move(child));
}

void TLWorkspaceDocumentItem::ensureChildren() const
{
    // Const queries may trigger the build, hence the cast. A kind that appends nothing is asked
    // again on each access.
    if (children_.empty())
        const_cast<TLWorkspaceDocumentItem*>(this)->buildChildItems();
}

TLWorkspaceDocumentItem* TLWorkspaceDocumentItem::childItem(int i) const
{
    if (i < 0)
        return nullptr;
    ensureChildren();
    if (i >= int(children_.size()))
        return nullptr;
    return children_[std::size_t(i)].get();
}

int TLWorkspaceDocumentItem::childRow(const TLWorkspaceDocumentItem* child) const
{
    // An item constructed with this parent but not yet appended still has row 0, so the slot is
    // also compared with the pointer.
    if (child && child->parent_ == this && child->row_ < int(children_.size())
        && children_[std::size_t(child->row_)].get() == child)
        return child->row_;
    return -1;
}

void TLWorkspaceDocumentItem::updateChildren(bool enabled)
{
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        // childItem() builds missing levels, so the whole subtree exists afterwards; this item's
        // own flag stays as it was.
        if (TLWorkspaceDocumentItem* child = childItem(i)) {
            child->setEnabled(enabled);
            child->updateChildren(enabled);
        }
    }
}

TLWorkspaceDocumentRootItem* TLWorkspaceDocumentItem::rootItem() const
{
    for (TLWorkspaceDocumentItem* p = parent_; p; p = p->parent_)
        if (auto* root = dynamic_cast<TLWorkspaceDocumentRootItem*>(p))
            return root;
    return nullptr;
}

QList<TLWorkspaceDocumentItem*> TLWorkspaceDocumentItem::autoExpandedItems() const
{
    QList<TLWorkspaceDocumentItem*> result;
    const int count = childCount();
    // Unbuilt levels are skipped rather than built. Each match precedes its own descendants, which
    // are searched even when the child itself is not auto-expanded.
    if (count != builtChildCount())
        return result;
    for (int i = 0; i < count; ++i) {
        TLWorkspaceDocumentItem* child = childItem(i);
        if (!child)
            continue;
        if (child->autoExpanded())
            result.append(child);
        result.append(child->autoExpandedItems());
    }
    return result;
}

void TLWorkspaceDocumentItem::addItemDependentConnection(QMetaObject::Connection&& connection)
{
    connections_.append(std::move(connection));
}

void TLWorkspaceDocumentItem::showParamRefs(bool show, const QString& name, GlobalParameterKind kind)
{
    if (TLWorkspaceDocumentRootItem* root = rootItem())
        Q_EMIT root->showResourceRefsProxy()->updateShowParamRef(show, name, kind);
}

void TLWorkspaceDocumentItem::showConnRefs(bool show, const QString& name)
{
    if (TLWorkspaceDocumentRootItem* root = rootItem())
        Q_EMIT root->showResourceRefsProxy()->updateShowConnRef(show, name);
}

QString TLWorkspaceDocumentItem::uniqueIdentifier() const
{
    // Uses displayText(), not display(), so a child count does not change the path: A below B
    // below an unnamed root gives B.A. Siblings with equal texts share one identifier.
    QStringList parts{displayText()};
    for (const TLWorkspaceDocumentItem* p = parent_; p; p = p->parent_) {
        const QString text = p->displayText();
        if (!text.isEmpty())
            parts.prepend(text);
    }
    return parts.join(QLatin1Char('.'));
}
