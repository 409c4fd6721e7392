// Helpers of the document tests: a small workspace (a CSV reader, two transformers, a CSV writer), a
// controller with its own super document under an application object that is not started, a started
// editor for the tests that need the main window and the super-document manager, and probes of the
// interaction layer's records.
#pragma once

#include "zyvtestcatalogue.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdoc.h"

#include "zyvtestfiles.h"

#include <QStringList>

#include <memory>

class TLFeatLink;
class TLTransformerNode;

namespace docfixture {

// Handles of the small workspace.
struct Sample
{
    TLTransformerNode* first = nullptr;
    TLTransformerNode* second = nullptr;
    TLFeatLink* link = nullptr;
};

// Fills the main document: reader CSV (roads.csv) → AttributeManager → Sorter → writer CSV.
Sample buildSample(TLSuperDoc& doc, const QString& dataset = QStringLiteral("roads.csv"));

// A controller delegating for a super document of its own, under an application object that is made
// but not started (no main window, no super-document manager).
struct Controlled
{
    explicit Controlled(const QStringList& arguments = {});
    ~Controlled();

    std::unique_ptr<TLApp> app;
    std::unique_ptr<DocumentController> controller;
    std::unique_ptr<TLSuperDoc> doc;
};

// Writes the small workspace to path through a controller of its own.
bool saveSample(const QString& path);

// The editor started in-process with the arguments (program path left out).
struct Started
{
    explicit Started(const QStringList& arguments = {});
    ~Started();

    TLApp& app() const { return *application; }
    DocumentController& controller() const;
    TLSuperDoc& doc() const;

    std::unique_ptr<TLApp> application;
    bool ok = false;
};

// The expression parameter of the sample's transformers.
inline const QString kExpression = QStringLiteral("EXPRESSION");

// The main document's transformer of that name, or null.
TLTransformerNode* transformerNamed(TLSuperDoc& doc, const QString& name);
// Edits the transformer's expression as an undoable step.
void editExpression(TLSuperDoc& doc, TLTransformerNode* node, const QString& value);

using zyvtest::loadCatalogue;

// Records of the interaction layer whose text (or title) contains the text.
QList<QZYVInteractionRecord> recordsWith(const QString& text);
// Forgets scripted answers and records.
void resetInteractions();

using zyvtest::readAll;
using zyvtest::writeAll;

} // namespace docfixture
