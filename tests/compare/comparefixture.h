// Builders for the comparison tests: a workspace is made with the model's own calls, saved, and
// loaded twice, so that both sides carry the same persistent ids; the after side is then edited.
#pragma once

#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include "compare/superdocumentdiff.h"
#include "compare/workspace.h"
#include "document/documentcontroller.h"

#include <QtCore/QByteArray>

#include <functional>
#include <memory>
#include <optional>

namespace comparefixture {

TLParameterDef def(const QString& name, const QString& type = QStringLiteral("TEXT"), const QString& prompt = QString(),
                   GlobalParameterKind kind = kUserParameter);

// The workspace text of a super document, and a super document read from text (path: the file
// name it pretends to come from, which decides the folder datasets are relative to).
QByteArray textOf(TLSuperDoc& superDoc);
std::unique_ptr<TLSuperDoc> load(const QByteArray& text, const QString& path = QStringLiteral("/work/w.zqw"));

// Both sides: two loads of one saved workspace.
struct Sides
{
    std::unique_ptr<TLSuperDoc> before;
    std::unique_ptr<TLSuperDoc> after;
    TLMainDoc& b() const { return *before->mainDocument(); }
    TLMainDoc& a() const { return *after->mainDocument(); }
};
Sides sidesOf(TLSuperDoc& original);

// The object of the same persistent id on another side.
template <class T>
T* same(const TLDoc& side, const T* object)
{
    return dynamic_cast<T*>(side.objectWithPersistentID(object->persistentID()));
}

// Finds a node by name.
TLTransformerNode* transformer(const TLDoc& doc, const QString& name);

// A small network: reader roads -> AttributeManager "Fix" -> Sorter "Sort" -> writer out, with a
// junction, a loop and the attributes "id" and "name" on the reader's feature type.
struct Network
{
    TLRecordNode* source = nullptr;
    TLRecordNode* destination = nullptr;
    TLTransformerNode* fix = nullptr;
    TLTransformerNode* sort = nullptr;
    TLTransformerNode* junction = nullptr;
    TLLoopNode* loop = nullptr;
};
Network buildNetwork(TLSuperDoc& superDoc);

// Rebuilds the documents' comparison forms, as the comparison loader does before comparing.
void generateForms(TLSuperDoc& superDoc);
// Makes the forms of both sides anew and compares them.
ui::wksp::diff::Workspace compare(const Sides& sides);

// Two loaded copies of the network (with a custom transformer "Shared"), the after side changed by the
// edit, and their comparison. The documents have a controller, so that canvases show their objects as in
// the editor.
struct ControlledPair
{
    DocumentController controller;
    Sides sides;
    std::optional<ui::wksp::diff::SuperDocumentDiff> result;
};
std::unique_ptr<ControlledPair> controlledPair(const std::function<void(const Sides&, const Network&)>& edit);

} // namespace comparefixture
