// A navigator folder of the named connections a document uses: "Database Connections" or "Web
// Connections", one item per connection name in natural order (a use through a deployment parameter
// counts under that parameter's value). Its menu offers "Refresh" only for a store kept by a server.
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentnamedconnectionuses.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

#include <QSet>
#include <QStringList>

#include <optional>

class TLDoc;

class TLWorkspaceDocumentNamedConnectionsItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentNamedConnectionsItem(TLDoc& doc, TLNamedConnectionType type,
                                            const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                            TLWorkspaceDocumentItem* parent);
    ~TLWorkspaceDocumentNamedConnectionsItem() override;

    // The names of the connections of that kind the document uses, in natural order.
    static QStringList connectionNames(const TLDoc& doc, TLNamedConnectionType type);
    static QStringList connectionNames(const TLDoc& doc, const TLWorkspaceDocumentNamedConnectionUses& uses,
                                       TLNamedConnectionType type);

    int childCount() const override { return int(names_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }
    bool defaultExpanded() const override { return true; }
    std::unique_ptr<QMenu> contextMenu() override;

    TLNamedConnectionType connectionType() const { return type_; }
    // The names the user's connection store holds, read once when the folder was made; none when the
    // store could not be read (then no use is judged by it).
    const std::optional<QSet<QString>>& storedNames() const { return storedNames_; }

private:
    TLDoc& doc_;
    TLNamedConnectionType type_;
    const TLWorkspaceDocumentShowResourceRefsInfo& refs_;
    QString title_;
    QIcon icon_;
    QStringList names_;
    std::optional<QSet<QString>> storedNames_;
};
