// One group of search results (one kind of match): the matching objects as ordinary navigator rows.
// Only results that still stand for something are counted, so the count and the rows agree.
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

class TLDoc;

class TLWorkspaceDocumentResultSearchItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentResultSearchItem(TLDoc& doc, const QString& context,
                                        const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                        TLWorkspaceDocumentItem* parent);

    // The ids that make a row, in result order.
    const QList<unsigned long long>& ids() const { return ids_; }
    static QIcon contextIcon(const QString& context);

    int childCount() const override { return int(ids_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return context_; }
    bool showDisplaySuffix() const override { return false; }
    QIcon decoration() const override { return icon_; }

private:
    bool resolves(unsigned long long id) const;
    void addResults(const QList<unsigned long long>& ids);

    TLDoc& doc_;
    const TLWorkspaceDocumentShowResourceRefsInfo& refs_;
    QString context_;
    QIcon icon_;
    QList<unsigned long long> ids_;
};
