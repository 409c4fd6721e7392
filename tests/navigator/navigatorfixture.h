// Helpers of the navigator tests: a workspace under a document controller with the catalogue
// loaded, and short readings of a navigator tree.
#pragma once

#include "zyvtestcatalogue.h"

#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QStringList>

#include <memory>

class TLParameterOwner;
class TLWorkspaceDocumentItem;

namespace navfixture {

using zyvtest::loadCatalogue;

struct NavWorkspace
{
    NavWorkspace();
    ~NavWorkspace();
    TLMainDoc* main() const { return superDoc->mainDocument(); }

    DocumentController controller;
    std::unique_ptr<TLSuperDoc> superDoc;
};

// The display texts of an item's children (building them).
QStringList childTexts(TLWorkspaceDocumentItem* item);
// The first child whose display text starts with `text`, or null.
TLWorkspaceDocumentItem* childStartingWith(TLWorkspaceDocumentItem* item, const QString& text);
// Adds a user parameter of a GUI type ("TEXT", "PASSWORD", ...) with a value; returns its name.
QString addUserParameter(TLDoc* doc, const QString& name, const QString& value,
                         const QString& guiType = QStringLiteral("TEXT"), const QString& prompt = QString());
// Adds a parameter of a GUI type to an owner (a transformer, the document) with a value.
void addOwnParameter(TLParameterOwner* owner, const QString& name, const QString& value, const QString& guiType,
                     const QString& prompt);

} // namespace navfixture
