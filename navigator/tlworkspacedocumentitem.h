// The base of every node of the navigator tree. An item owns its children, builds them on first
// access, keeps its row in its parent (so that the model's parent() is constant time), and answers
// every query of the navigator model and tree with a default that the item kinds override. Items
// are plain objects; the few that emit signals own a small QObject for it. Items read the workspace
// model when they are built and keep raw pointers into it: the model rebuilds the whole tree after
// every change, so no item outlives the objects it points at.
#pragma once

#include "wsmodel/tlparameterdef.h"

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMetaObject>
#include <QString>

#include <memory>
#include <vector>


class TLSuperDocView;
class TLWorkspaceDocumentRootItem;

class TLWorkspaceDocumentItem
{
public:
    explicit TLWorkspaceDocumentItem(TLWorkspaceDocumentItem* parent);
    virtual ~TLWorkspaceDocumentItem();
    TLWorkspaceDocumentItem(const TLWorkspaceDocumentItem&) = delete;
    TLWorkspaceDocumentItem& operator=(const TLWorkspaceDocumentItem&) = delete;

    // --- what the item kinds answer ------------------------------------------------------------
    // How many children the item has, built or not; never builds.
    virtual int childCount() const = 0;
    // Creates the children and hands each to appendChild.
    virtual void buildChildItems() = 0;
    virtual bool readOnly() const;
    virtual Qt::ItemFlags flags() const;
    virtual QString display() const;
    virtual QString displaySuffix() const;
    virtual bool showDisplaySuffix() const { return true; }
    virtual QString displayText() const { return QString(); }
    virtual QString tooltip() const;
    virtual QIcon decoration() const { return QIcon(); }
    virtual QFont font() const { return QFont(); }
    virtual QBrush foreground() const;
    virtual unsigned long long objectID() const;
    virtual QString keyword() const { return QString(); }
    virtual QString paramName() const { return QString(); }
    virtual unsigned long long parentObjectID() const;
    virtual bool navigateToParentObject() const { return false; }
    virtual bool expandObjectWhenSelected() const { return false; }
    virtual void expandObject() { }
    virtual bool defaultExpanded() const { return false; }
    virtual bool autoExpanded() const;
    virtual std::unique_ptr<QMenu> contextMenu() { return nullptr; }
    virtual void onSelected() { }
    virtual void onClicked() { }
    virtual void onDoubleClicked() { }
    virtual void onDeletePressed() { }
    virtual bool onCopied() { return false; }
    virtual bool onEnterPressed() { return false; }
    virtual TLSuperDocView* superView() const;
    virtual int searchOption() const;
    virtual void setSearchOption(int option);
    virtual QString helpContext() const { return QString(); }
    virtual bool inCollapsedContainer() const { return false; }

    // --- structure --------------------------------------------------------------------------------
    void appendChild(std::unique_ptr<TLWorkspaceDocumentItem> child);
    // Null for a negative index or one past the built children; builds them when there are none.
    TLWorkspaceDocumentItem* childItem(int i) const;
    // The row of a built child, -1 when it is not one.
    int childRow(const TLWorkspaceDocumentItem* child) const;
    int builtChildCount() const { return int(children_.size()); }
    bool isChildrenVisible() const { return childCount() == builtChildCount(); }
    TLWorkspaceDocumentItem* parentItem() const { return parent_; }
    int columnCount() const { return 1; }
    // The item's row in its parent (0 for a root); kept when the parent appends it.
    int row() const { return parent_ ? row_ : 0; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void enableChildren() { updateChildren(true); }
    void disableChildren() { updateChildren(false); }
    void updateChildren(bool enabled);
    TLWorkspaceDocumentRootItem* rootItem() const;
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded) { expanded_ = expanded; }
    QList<TLWorkspaceDocumentItem*> autoExpandedItems() const;
    void addItemDependentConnection(QMetaObject::Connection&& connection);
    void showParamRefs(bool show, const QString& name, GlobalParameterKind kind);
    void showConnRefs(bool show, const QString& name);
    // The dotted path of display texts from the top (the root's empty text left out).
    QString uniqueIdentifier() const;

protected:
    // Builds the children when none are built yet.
    void ensureChildren() const;

private:
    TLWorkspaceDocumentItem* parent_;
    std::vector<std::unique_ptr<TLWorkspaceDocumentItem>> children_;
    int row_ = 0;
    bool enabled_ = true;
    bool expanded_ = false;
    QList<QMetaObject::Connection> connections_;
};
