// What a document's parameters say about named connections, read once for one build of the navigator
// tree: every use (an owner's parameter that chooses a connection), its value as written and whether it
// chooses a database connection (choice kind 5) or a web one. Walking the parameters of a large
// workspace is the costly part of the connection folders, so the root gathers this once per rebuild and
// the folders and their items share it instead of walking again for every connection.
#pragma once

#include "wsmodel/tlparameterownerentry.h"

#include <QList>
#include <QString>

class TLDoc;
class TLWorkspaceDocumentItem;

// 0 a database connection, 1 a web connection.
enum TLNamedConnectionType : int { kDatabaseConnectionType = 0, kWebConnectionType = 1 };

class TLWorkspaceDocumentNamedConnectionUses
{
public:
    struct Use
    {
        TLParameterOwnerEntry entry;
        QString value;       // the connection name as written (unpack level 0)
        bool database = false;
        bool literal = false; // the parameter takes literal values (value type bit 0)
    };

    explicit TLWorkspaceDocumentNamedConnectionUses(const TLDoc& doc);

    const QList<Use>& uses() const { return uses_; }
    // Whether any use chooses a connection of that kind, whatever its value.
    bool hasUses(TLNamedConnectionType type) const;
    // The uses of that kind whose value is exactly `name`, in document order.
    QList<TLParameterOwnerEntry> usesOf(const QString& name, TLNamedConnectionType type) const;

    // The snapshot of the root above `item` when it shows `doc`; else null.
    static const TLWorkspaceDocumentNamedConnectionUses* shared(const TLWorkspaceDocumentItem* item, const TLDoc& doc);

private:
    QList<Use> uses_;
};
