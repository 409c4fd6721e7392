// The list of one kind of global parameters (user, server or deployment) below the navigator root.
// Server and deployment lists move the parameters nothing refers to into an "Unreferenced" folder.
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

#include <QStringList>

class TLDoc;
class TLWorkspaceDocumentGlobalParameterItem;

class TLWorkspaceDocumentGlobalParametersItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        QStringList referenced;
        int hasUnreferenced = 0;
        QStringList unreferenced;
    };

    TLWorkspaceDocumentGlobalParametersItem(TLDoc& doc, GlobalParameterKind kind,
                                            const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                            bool splitUnreferenced, TLWorkspaceDocumentItem* parent);

    GlobalParameterKind kind() const { return kind_; }
    TLDoc& document() const { return doc_; }
    QStringList parameterNames() const;
    QStringList errors() const;
    // The parameter items directly under `from` (this list when null), through "Unreferenced".
    QList<TLWorkspaceDocumentGlobalParameterItem*> parameterItems(const TLWorkspaceDocumentItem* from = nullptr) const;

    int childCount() const override { return int(info_.referenced.size()) + info_.hasUnreferenced; }
    void buildChildItems() override;
    Qt::ItemFlags flags() const override;
    QString displaySuffix() const override;
    QString displayText() const override { return title_; }
    QString tooltip() const override;
    QIcon decoration() const override;
    std::unique_ptr<QMenu> contextMenu() override;

private:
    TLDoc& doc_;
    GlobalParameterKind kind_;
    bool split_;
    QString title_;
    QIcon icon_;
    const TLWorkspaceDocumentShowResourceRefsInfo* refs_;
    ChildInfo info_;
};
