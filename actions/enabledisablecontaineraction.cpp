/*
 * Offers one entry that disables everything in a container while something in it is enabled, and
 * enables everything otherwise. Text, check mark and direction all come from
 * containsEnabledObject(), read anew at each refresh and each toggle. The change itself is made by
 * a short-lived EnableDisableAction over the container's members.
 */
#include "actions/enabledisablecontaineraction.h"

#include "actions/enabledisableaction.h"
#include "canvas/tlcanvas.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"

#include <algorithm>

EnableDisableContainerAction::EnableDisableContainerAction(TLContainerNode* container, TLCanvas* canvas, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable), QString(),
                                QStringLiteral("containerEnDis"), parent),
      doc_(container ? container->document() : nullptr),
      id_(container ? container->id() : 0),
      canvas_(canvas)
{
    setIconVisibleInMenu(true);
    updateState();
}

TLContainerNode* EnableDisableContainerAction::container() const
{
    // Looked up by id at each use, so a container that has since been deleted gives null instead
    // of a stale pointer.
    return doc_ ? dynamic_cast<TLContainerNode*>(doc_->objectWithID(id_)) : nullptr;
}

void EnableDisableContainerAction::updateState()
{
    const TLContainerNode* current = container();
    if (!current) {
        setEnabled(false);
        return;
    }
    const bool anyEnabled = current->containsEnabledObject();
    setText((anyEnabled ? tr("Disable All Objects in '%1'") : tr("Enable All Objects in '%1'"))
                .arg(current->title()));
    setCheckedSilently(!anyEnabled);
    // An empty container that cannot be enabled itself leaves the entry greyed out.
    setEnabled(current->canBeEnabled() || !current->containedObjects().isEmpty());
}

void EnableDisableContainerAction::onToggled(bool)
{
    const TLContainerNode* current = container();
    if (!current)
        return;
    // The toggled value is ignored. With one member enabled and two disabled, this gives false:
    // the one is disabled, and the next toggle enables all three if they can be enabled.
    const bool enable = !current->containsEnabledObject();
    QList<unsigned long long> members;
    const auto* bookmark = dynamic_cast<const TLBookmarkNode*>(current);
    // A sticky bookmark supplies its stored contents, sorted for a fixed order; other containers
    // are asked for what they contain.
    if (bookmark && bookmark->sticky()) {
        members = bookmark->storedContents().values();
        std::sort(members.begin(), members.end());
    } else {
        for (const TLObject* object : current->containedObjects())
            members.append(object->id());
    }
    {
        // Lives just for this block and has no parent. It filters the members itself, and with
        // none left its trigger does nothing.
        EnableDisableAction temporary(canvas_, members, TLObjProps::ObjectTypes::fromInt(0x37F), enable, QString(),
                                      nullptr);
        temporary.activate(QAction::Trigger);
    }
    // Refreshed after the change, so the text and check mark offer the opposite direction next.
    updateState();
}

#include "moc_enabledisablecontaineraction.cpp"
