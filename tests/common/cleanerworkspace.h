// A workspace using the custom transformer "Cleaner", for the whole-editor walks of its ports: the inputs
// "In" (published) and "Again", a transformer "Fix" between "In" and the output "Out", and a loop port
// 200 below "Again" named as the caller asks; with `withLoop`, also a loop "Repeat" in the main document.
#pragma once

#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QPointF>
#include <QRectF>
#include <QString>

namespace zyvtest {

inline bool writeCleanerWorkspace(const QString& path, const QString& loopPortName, bool withLoop)
{
    TLSuperDoc doc;
    TLSubDoc* sub = doc.createSubDocument(QStringLiteral("Cleaner"));
    TLSubDocIONode* in = sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    in->setPublished(true);
    sub->addSubDocIONode(QStringLiteral("Again"), TLSubDocIONode::Input, QPointF(0, -200));
    TLTransformerNode* fix = sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"),
                                                 QPointF(300, 0));
    TLSubDocIONode* out = sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(600, 0));
    sub->addSubDocIONode(loopPortName, TLSubDocIONode::LoopIO, QPointF(0, -400));
    sub->addFeatureLink(in->outputs().first()->id(), fix->inputs().first()->id());
    sub->addFeatureLink(fix->outputs().first()->id(), out->inputs().first()->id());
    doc.mainDocument()->addSubDocTransformer(sub, false, QPointF(0, 0));
    if (withLoop)
        doc.mainDocument()->addLoop(QStringLiteral("Repeat"), QRectF(0, -300, 500, 200));
    WorkspaceSaver saver(&doc, path);
    return saver.save();
}

} // namespace zyvtest
