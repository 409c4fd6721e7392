/*
 * Builds a small workspace through the model, turns it into text and loads that text twice, giving
 * two independent sides for a comparison. The usual path is buildNetwork, sidesOf, an edit of the
 * after side, then compare; controlledPair does all of it in one call, with documents that share a
 * controller. Node pointers from buildNetwork belong to the original document, so same() or
 * transformer() must find their counterparts on a loaded side.
 */
#include "comparefixture.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

namespace comparefixture {

TLParameterDef def(const QString& name, const QString& type, const QString& prompt, GlobalParameterKind kind)
{
    TLParameterDef d;
    d.name = name;
    d.guiType = type;
    d.prompt = prompt;
    d.kind = kind;
    return d;
}

QByteArray textOf(TLSuperDoc& superDoc)
{
    return WorkspaceSaver::workspaceText(&superDoc);
}

// The path goes to the loader and is set again as the document's path name after loading. If
// loading throws, the half-filled document is freed on the way out.
std::unique_ptr<TLSuperDoc> load(const QByteArray& text, const QString& path)
{
    auto sd = std::make_unique<TLSuperDoc>();
    WorkspaceLoader(sd.get(), path).loadFromBuffer(text);
    sd->setPathName(path, false);
    return sd;
}

Sides sidesOf(TLSuperDoc& original)
{
    // Saved once and parsed twice, so both sides start from identical bytes and later edits of the
    // original reach neither.
    const QByteArray text = textOf(original);
    return Sides{load(text), load(text)};
}

// The first node of that name wins; null when there is none, so callers check before use.
TLTransformerNode* transformer(const TLDoc& doc, const QString& name)
{
    for (TLTransformerNode* t : doc.transformerNodes())
        if (t->name() == name)
            return t;
    return nullptr;
}

// Readers and writers come before their feature types, which are added by the reader's or writer's
// keyword. The returned pointers lead into superDoc and must not be used once it is gone.
Network buildNetwork(TLSuperDoc& superDoc)
{
    Network n;
    TLMainDoc* main = superDoc.mainDocument();
    main->setTitle(QStringLiteral("Main"));
    DatasetMgr* reader = main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"));
    DatasetMgr* writer = main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
    n.source = main->addFeatureType(reader->keyword(), QStringLiteral("roads"));
    n.source->recordFeatureType()->addAttribute(
        zqw::AttributeDef{QStringLiteral("id"), QStringLiteral("zyv_int32"), {}, {}});
    n.source->recordFeatureType()->addAttribute(
        zqw::AttributeDef{QStringLiteral("name"), QStringLiteral("zyv_varchar(20)"), {}, {}});
    n.destination = main->addFeatureType(writer->keyword(), QStringLiteral("out"));
    n.destination->recordFeatureType()->addAttribute(
        zqw::AttributeDef{QStringLiteral("id"), QStringLiteral("zyv_int32"), {}, {}});
    n.fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"));
    n.fix->addParameter(def(QStringLiteral("ATTRIBUTE_ACTIONS"), QStringLiteral("TEXT"), QStringLiteral("Actions:")),
                        QStringLiteral("lane_km,SET_TO,1"));
    n.sort = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"));
    n.sort->addParameter(def(QStringLiteral("SORT_BY"), QStringLiteral("TEXT"), QStringLiteral("Sort By:")),
                         QStringLiteral("id"));
    n.junction = main->addTransformer(QStringLiteral("Junction"), QStringLiteral("J"));
    // Links go from output port to input port: roads, Fix, J, Sort, out. Each first() needs a port
    // to be there, so the attributes, parameters and nodes are set up before.
    main->addFeatureLink(n.source->outputs().first()->id(), n.fix->inputs().first()->id());
    main->addFeatureLink(n.fix->outputs().first()->id(), n.junction->inputs().first()->id());
    main->addFeatureLink(n.junction->outputs().first()->id(), n.sort->inputs().first()->id());
    main->addFeatureLink(n.sort->outputs().first()->id(), n.destination->inputs().first()->id());
    // The loop is linked to nothing; its limit is given as text, like a parameter value.
    n.loop = main->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 400, 300));
    n.loop->setIterationLimit(QStringLiteral("7"));
    main->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("roads"));
    main->globalParameterManager()->addGlobalParameter(
        nullptr, QStringLiteral("LIMIT"), QString(), -1,
        def(QStringLiteral("LIMIT"), QStringLiteral("TEXT"), QStringLiteral("Limit:")), 0, nullptr,
        QStringLiteral("10"));
    return n;
}

void generateForms(TLSuperDoc& superDoc)
{
    for (TLDoc* doc : superDoc.documents())
        doc->generateDiffForm();
}

// The forms are made here, after the edits, so a side changed later needs another call to be
// compared as it then stands.
ui::wksp::diff::Workspace compare(const Sides& sides)
{
    generateForms(*sides.before);
    generateForms(*sides.after);
    return ui::wksp::diff::Workspace(*sides.before, *sides.after);
}

namespace {

// Like load(), but the controller is given at construction, before the loader creates any objects.
std::unique_ptr<TLSuperDoc> loadControlled(const QByteArray& text, DocumentController& controller)
{
    auto doc = std::make_unique<TLSuperDoc>(&controller);
    WorkspaceLoader(doc.get(), QStringLiteral("/work/w.zqw")).loadFromBuffer(text);
    doc->setPathName(QStringLiteral("/work/w.zqw"), false);
    return doc;
}

} // namespace

// The edit receives the original's Network while the original is still alive; it is destroyed on
// return, so the edit must not keep those pointers.
std::unique_ptr<ControlledPair> controlledPair(const std::function<void(const Sides&, const Network&)>& edit)
{
    TLSuperDoc original;
    const Network n = buildNetwork(original);
    // Created before the text is taken, so both copies contain it.
    original.createSubDocument(QStringLiteral("Shared"));
    auto pair = std::make_unique<ControlledPair>();
    const QByteArray text = textOf(original);
    // Both documents point to the pair's controller. Members are destroyed in reverse order, so
    // the result goes first, then the documents, and the controller last.
    pair->sides = Sides{loadControlled(text, pair->controller), loadControlled(text, pair->controller)};
    // An empty function is allowed and gives the comparison of two unchanged copies.
    if (edit)
        edit(pair->sides, n);
    pair->result.emplace(compare(pair->sides));
    return pair;
}

} // namespace comparefixture
