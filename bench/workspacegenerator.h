// Makes large workspaces for benchmarks: transformers with parameters and several feature types,
// readers and writers with feature types and attributes, user parameters the transformers refer
// to, custom transformers (definitions and instances), bookmarks and annotations, joined by feature
// links. The same sizes always give the same workspace (apart from persistent ids).
#pragma once

#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <vector>

struct WorkspaceShape
{
    int nodes = 10000; // every node on the main canvas
    int links = 12000; // feature links
    int datasets = 20; // readers and writers, half each
    int featureTypesPerDataset = 25;
    int attributesPerFeatureType = 8;
    int parametersPerTransformer = 4;
    int userParameters = 50;
    int customTransformers = 10; // definitions, each with a small network; one instance each
    int bookmarks = 50;
    int annotations = 50;
    // The plain transformers' types, taken in turn; empty: "Processor<n>", which no catalogue holds
    // (such nodes show as missing).
    QStringList transformerTypes;
};

// The default shape with ZYV_BENCH_NODES=n nodes (links in proportion), or a tenth of it when quick.
inline WorkspaceShape workspaceShapeFromEnvironment(bool quick)
{
    WorkspaceShape shape;
    if (const int nodes = qEnvironmentVariableIntValue("ZYV_BENCH_NODES"); nodes > 0) {
        shape.links = shape.links * nodes / shape.nodes;
        shape.nodes = nodes;
    } else if (quick) {
        shape.nodes /= 10;
        shape.links /= 10;
    }
    return shape;
}

class WorkspaceGenerator
{
public:
    // Fills the (empty) super document.
    static void generate(TLSuperDoc& sd, const WorkspaceShape& shape = WorkspaceShape())
    {
        TLMainDoc* main = sd.mainDocument();
        main->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("Generated workspace"));
        GlobalParameterMgr* mgr = main->globalParameterManager();
        for (int i = 0; i < shape.userParameters; ++i) {
            TLParameterDef def;
            def.name = QStringLiteral("PARAM_%1").arg(i);
            def.guiType = QStringLiteral("TEXT");
            def.prompt = QStringLiteral("Parameter %1:").arg(i);
            def.group = QStringLiteral("Group %1").arg(i % 5);
            mgr->addParameter(def, QStringLiteral("value-%1").arg(i));
        }
        // Custom transformer definitions.
        QStringList customTypes;
        for (int c = 0; c < shape.customTransformers; ++c) {
            TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Custom%1").arg(c));
            TLSubDocIONode* in = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(0, 0));
            TLSubDocIONode* out =
                sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(600, 0));
            TLNetworkNode* previous = in;
            for (int k = 0; k < 5; ++k) {
                TLTransformerNode* t =
                    sub->addTransformer(QStringLiteral("Step"), QString(), QPointF(100 * (k + 1), 0));
                t->setParameterValue(QStringLiteral("EXPR"), QStringLiteral("x*%1").arg(k));
                sub->addFeatureLink(previous->outputs().first()->id(), t->inputs().first()->id());
                previous = t;
            }
            sub->addFeatureLink(previous->outputs().first()->id(), out->inputs().first()->id());
            customTypes.append(sub->title());
        }
        // Datasets and their feature types.
        std::vector<TLNetworkNode*> sources, sinks, transformers;
        int made = 0;
        for (int d = 0; d < shape.datasets && made < shape.nodes; ++d) {
            const bool reader = d % 2 == 0;
            const QString keyword = QStringLiteral("DS_%1").arg(d);
            DatasetMgr* ds = reader
                ? main->addReader(QStringLiteral("CSV"), QStringLiteral("$(PARAM_%1)/in%2.csv").arg(d % 10).arg(d),
                                  keyword)
                : main->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/out/out%1.geojson").arg(d), keyword);
            ds->setParameterValue(keyword + QStringLiteral("_ENCODING"), QStringLiteral("utf-8"));
            for (int f = 0; f < shape.featureTypesPerDataset && made < shape.nodes; ++f, ++made) {
                TLRecordNode* r = main->addFeatureType(keyword, QStringLiteral("ft_%1_%2").arg(d).arg(f),
                                                       QPointF(reader ? -400 : 4000, (d * 40 + f) * 60));
                TLFeatureType* ft = r->recordFeatureType();
                for (int a = 0; a < shape.attributesPerFeatureType; ++a)
                    ft->addAttribute(
                        {QStringLiteral("attr_%1").arg(a), QStringLiteral("varchar(40)"), QString(), QString()});
                (reader ? sources : sinks).push_back(r);
            }
        }
        // Containers and notes take their share of the nodes.
        const int others = shape.bookmarks + shape.annotations + shape.customTransformers;
        const int plain = std::max(0, shape.nodes - made - others);
        for (int i = 0; i < plain; ++i) {
            const bool wide = i % 10 == 0;
            TLTransformerNode* t = main->addTransformer(
                shape.transformerTypes.isEmpty() ? QStringLiteral("Processor%1").arg(i % 40)
                                                 : shape.transformerTypes[i % shape.transformerTypes.size()],
                QStringLiteral("T%1").arg(i),
                QPointF(i % 100 * 150, -(i / 100) * 80), TLObject::INVALID_ID, wide ? 2 : 1, wide ? 3 : 1);
            for (int p = 0; p < shape.parametersPerTransformer; ++p)
                t->setParameterValue(QStringLiteral("SETTING_%1").arg(p),
                                     p == 0 ? QStringLiteral("$(PARAM_%1)").arg(i % shape.userParameters)
                                            : QStringLiteral("value %1.%2").arg(i).arg(p));
            transformers.push_back(t);
        }
        for (int c = 0; c < shape.customTransformers; ++c) {
            TLTransformerNode* t = main->addTransformer(customTypes[c], QString(), QPointF(c * 150, 400));
            t->setTransformerKind(TLTransformerNode::CustomTransformer);
            transformers.push_back(t);
        }
        for (int b = 0; b < shape.bookmarks; ++b) {
            TLBookmarkNode* mark = main->addBookmark(QStringLiteral("Area %1").arg(b), QRectF(b * 300, 1000, 280, 200));
            if (b % 2 && !transformers.empty()) {
                mark->setSticky(true);
                mark->addToContents({transformers[std::size_t(b) % transformers.size()]->id()});
            }
        }
        for (int a = 0; a < shape.annotations && !transformers.empty(); ++a)
            main->addAnnotation(QStringLiteral("Note %1: <b>why</b> this is here").arg(a),
                                transformers[std::size_t(a * 7) % transformers.size()]->id());
        // Links: sources into the first transformers, a chain, cross links, transformers into sinks.
        int links = 0;
        auto link = [&](TLNetworkNode* from, TLNetworkNode* to) {
            if (links >= shape.links || from->outputs().isEmpty() || to->inputs().isEmpty())
                return;
            const auto outs = from->outputs();
            const auto ins = to->inputs();
            main->addFeatureLink(outs[links % outs.size()]->id(), ins[links % ins.size()]->id());
            ++links;
        };
        const std::size_t n = transformers.size();
        if (n == 0)
            return;
        for (std::size_t s = 0; s < sources.size(); ++s)
            link(sources[s], transformers[s % n]);
        for (std::size_t i = 0; i + 1 < n; ++i)
            link(transformers[i], transformers[i + 1]);
        for (std::size_t s = 0; s < sinks.size(); ++s)
            link(transformers[(n - 1 - s) % n], sinks[s]);
        for (std::size_t i = 0; links < shape.links && n > 8; i = (i + 5) % (n - 8))
            link(transformers[i], transformers[i + 7]);
    }

    // The generator leaves the annotations at the origin, one on another, each with a tail across the
    // canvas to its anchor; attaching puts a note beside what it is anchored to, as users see them.
    static void placeNotesBesideAnchors(TLDoc* doc)
    {
        for (TLNode* n : doc->allNodes())
            if (auto* note = dynamic_cast<TLAnnotationNode*>(n))
                if (TLObject* anchor = doc->objectWithID(note->anchorID()); anchor && anchor != note)
                    note->setLocation(anchor->location() + QPointF(0, 45));
    }
};
