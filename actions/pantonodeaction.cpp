/*
 * Remembers a neighbour by its id and, when triggered, centres the canvas on it and then selects
 * it. Text and icon are taken from the node once, in the constructor, and are not refreshed later
 * because updateState does nothing. The node pointer itself is not kept, so the entry does not
 * need the node to stay alive.
 */
#include "actions/pantonodeaction.h"

#include "canvas/tlcanvas.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlobject.h"

PanToNodeAction::PanToNodeAction(TLCanvas* canvas, TLNode* node, QMenu* menu, QObject* parent)
    : TLCanvasAction(QStringLiteral("PanToNode"), parent),
      id_(node ? node->id() : TLObject::INVALID_ID)
{
    Q_UNUSED(menu)
    editTargets().setCanvas(canvas);
    if (!node) {
        setVisible(false);
        return;
    }
    setText(elidedName(node->title()));
    const char* icon = nullptr;
    switch (unsigned(node->objectType())) {
    case TLObjProps::Transformer: icon = qzyvres::Icon::kTransformer; break;
    case TLObjProps::RecordNode: icon = qzyvres::Icon::kFeatureTypeEnabled; break;
    case TLObjProps::SubDocumentIONode: {
        const auto* io = dynamic_cast<const TLSubDocIONode*>(node);
        // A failed cast gives -1, which ends at the loop icon like any kind other than 0 and 1.
        const int kind = io ? int(io->ioType()) : -1;
        icon = kind == 0 ? qzyvres::Icon::kCustomTransformerInput
            : kind == 1  ? qzyvres::Icon::kCustomTransformerOutput
                         : qzyvres::Icon::kCustomTransformerLoop;
        break;
    }
    default: break;
    }
    if (icon)
        setIconKey(QString::fromLatin1(icon));
}

QString PanToNodeAction::elidedName(const QString& name)
{
    constexpr int kLongest = 53;
    constexpr int kShown = 50;
    if (name.size() <= kLongest)
        return name;
    // One of the 50 places goes to the ellipsis, which leaves 24 characters from the front and 25
    // from the end. A name of 54 characters loses 5 in the middle, while one of 53 is returned
    // whole.
    const int head = (kShown - 1) / 2;
    const int tail = kShown - 1 - head;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

void PanToNodeAction::onTriggered()
{
    TLCanvas* c = canvas();
    if (!c || id_ == TLObject::INVALID_ID)
        return;
    c->centerObject(id_);
    c->selectObject(id_);
}

#include "moc_pantonodeaction.cpp"
