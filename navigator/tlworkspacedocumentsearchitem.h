// The last entry of every navigator tree: runs workspace searches (from the panel's search box or
// the search dialog), keeps them on the document and shows the results below itself, one group per
// kind of match, or "No results found".
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentsearchproxy.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

#include <QColor>
#include <QStringList>

class TLDoc;

class TLWorkspaceDocumentSearchItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        int noResults = 0;
        QStringList contexts;
    };

    TLWorkspaceDocumentSearchItem(TLDoc& doc, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                  TLWorkspaceDocumentItem* parent);

    TLWorkspaceDocumentSearchProxy* searchProxy() { return &proxy_; }
    void search(const QString& text);
    void search(const QString& text, int option);
    // Opens the workspace search dialog; on OK runs its search.
    void execSearch();
    bool hasSearch() const;
    QString activeSearch() const;
    static QStringList lastSearches();
    static void addSearch(const QString& text);

    int childCount() const override { return info_.noResults + int(info_.contexts.size()); }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }
    QFont font() const override { return font_; }
    QBrush foreground() const override { return brush_; }
    void onClicked() override { execSearch(); }

private:
    TLDoc& doc_;
    const TLWorkspaceDocumentShowResourceRefsInfo& refs_;
    QIcon icon_;
    bool embedded_;
    QColor linkColour_;
    QString text_;
    QFont font_;
    QBrush brush_;
    TLWorkspaceDocumentSearchProxy proxy_;
    ChildInfo info_;
};
