#include "commands/tlviewexpandcollapseallaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "operations/expandcollapsealloperation.h"
#include "wsmodel/tldoc.h"

namespace {

struct ExpandCollapseTexts
{
    const char* text;
    const char* objectName;
    const char* iconText;
    const char* undoText;
    const char* toolTip;
    const char* statusTip;
};

// The texts of one kind and direction; null for a kind the command does not offer.
const ExpandCollapseTexts* expandCollapseTextsFor(TLObjProps::ObjectType type, bool expand)
{
    static const ExpandCollapseTexts texts[] = {
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Bookmarks"), "ExpandBookmark",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand All Bookmarks"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand All Bookmarks"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand all bookmarks to make their contents visible")},
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Bookmarks"), "CollapseBookmark",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse All Bookmarks"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse All Bookmarks"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction",
                           "Collapse all bookmarks to make their contents invisible")},
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Loops"), "ExpandLoop",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand All Loops"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand All Loops"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand all loops to make their contents visible")},
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Loops"), "CollapseLoop",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse All Loops"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse All Loops"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse all loops to make their contents invisible")},
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Attributes"), "ExpandNode",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Expand"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Show All Attributes"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Show Attributes"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction",
                           "Expand ports of all objects to make the attributes visible")},
        {QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "&Attributes"), "CollapseNode",
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Hide All Attributes"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Hide Attributes"),
         QT_TRANSLATE_NOOP("TLViewExpandCollapseAllAction", "Collapse ports of all objects to hide the attributes")},
    };
    const int direction = expand ? 0 : 1;
    switch (unsigned(type)) {
    case TLObjProps::Bookmark:
        return &texts[0 + direction];
    case TLObjProps::Loop:
        return &texts[2 + direction];
    case TLObjProps::Node:
        return &texts[4 + direction];
    default:
        return nullptr;
    }
}

} // namespace

TLViewExpandCollapseAllAction::TLViewExpandCollapseAllAction(TLObjProps::ObjectType type, bool expand,
                                                             QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Expand All"), QStringLiteral("ViewExpandCollapseAll"), parent),
      IAddToToolBarAction(true),
      type_(type),
      expand_(expand)
{
    const ExpandCollapseTexts* texts = expandCollapseTextsFor(type, expand);
    if (!texts) {
        setText(QString());
        setVisible(false);
        return;
    }
    setText(tr(texts->text));
    setObjectName(QString::fromLatin1(texts->objectName));
    setIconText(tr(texts->iconText));
    undoText_ = tr(texts->undoText);
    setToolTip(tr(texts->toolTip));
    setStatusTip(tr(texts->statusTip));
}

TLObjProps::ObjectTypes TLViewExpandCollapseAllAction::operationKinds() const
{
    if (unsigned(type_) & (TLObjProps::Bookmark | TLObjProps::Loop))
        return TLObjProps::ObjectTypes(type_);
    return TLObjProps::ObjectTypes(0x70);
}

void TLViewExpandCollapseAllAction::updateState()
{
    if (tlcommand::startPageShowing(this)) {
        setEnabled(false);
        return;
    }
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    setEnabled(canvas && !canvas->isReadOnly());
}

void TLViewExpandCollapseAllAction::onTriggered()
{
    updateState();
    if (!isEnabled())
        return;
    const TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    if (!doc)
        return;
    auto* step = new ExpandCollapseAllOperation(doc, operationKinds(), expand_);
    step->setDescription(undoText_);
    step->execute();
}

#include "moc_tlviewexpandcollapseallaction.cpp"
