#include "actions/tldatasetsidecommands.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

namespace tldatasetside {

TLMainDoc* mainDocument()
{
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    return superDoc ? superDoc->mainDocument() : nullptr;
}

QList<TLRecordNode*> featureTypes(const TLMainDoc* doc, bool readerSide)
{
    QList<TLRecordNode*> out;
    if (doc && doc->recordNodeMgr())
        for (TLRecordNode* node : doc->recordNodeMgr()->getList())
            if (node->isSourceNode() == readerSide)
                out.append(node);
    return out;
}

bool editingAllowed(const QObject* command)
{
    const TLMainWindow* window = tlcommand::mainWindowFor(command);
    const TLSuperDocView* view = tlcommand::superViewFor(command);
    return !(window && window->isTranslating()) && !(view && view->currentCanvasReadOnly());
}

QHash<QString, TLRecordNode*> uniqueNameDict(TLMainDoc* doc, bool readerSide)
{
    QHash<QString, TLRecordNode*> out;
    const QList<TLRecordNode*> nodes = featureTypes(doc, readerSide);
    QHash<QString, int> uses;
    for (const TLRecordNode* node : nodes)
        ++uses[node->nameWithQualifier()];
    for (TLRecordNode* node : std::as_const(nodes)) {
        QString name = node->nameWithQualifier();
        if (uses.value(name) > 1)
            name += QStringLiteral(" [%1]").arg(doc->keywordDescription(node->keyword(), true, -1));
        // Two feature types of one name in one dataset: the later ones are numbered.
        const QString base = name;
        for (int n = 2; out.contains(name); ++n)
            name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        out.insert(name, node);
    }
    return out;
}

} // namespace tldatasetside
