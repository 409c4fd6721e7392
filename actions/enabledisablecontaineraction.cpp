#include "actions/enabledisablecontaineraction.h"

#include "actions/enabledisableaction.h"
#include "canvas/tlcanvas.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainernode.h"

#include <algorithm>

EnableDisableContainerAction::EnableDisableContainerAction(TLContainerNode* container, TLCanvas* canvas, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kGenericEnableDisable), QString(),
                                QStringLiteral("containerEnDis"), parent),
      container_(container),
      canvas_(canvas)
{
    setIconVisibleInMenu(true);
    updateState();
}

void EnableDisableContainerAction::updateState()
{
    if (!container_) {
        setEnabled(false);
        return;
    }
    const bool anyEnabled = container_->containsEnabledObject();
    setText((anyEnabled ? tr("Disable All Objects in '%1'") : tr("Enable All Objects in '%1'"))
                .arg(container_->title()));
    setCheckedSilently(!anyEnabled);
    setEnabled(container_->canBeEnabled() || !container_->containedObjects().isEmpty());
}

void EnableDisableContainerAction::onToggled(bool)
{
    if (!container_)
        return;
    const bool enable = !container_->containsEnabledObject();
    QList<unsigned long long> members;
    const auto* bookmark = dynamic_cast<const TLBookmarkNode*>(container_);
    if (bookmark && bookmark->sticky()) {
        members = bookmark->storedContents().values();
        std::sort(members.begin(), members.end());
    } else {
        for (const TLObject* object : container_->containedObjects())
            members.append(object->id());
    }
    {
        EnableDisableAction temporary(canvas_, members, TLObjProps::ObjectTypes::fromInt(0x37F), enable, QString(),
                                      nullptr);
        temporary.activate(QAction::Trigger);
    }
    updateState();
}

#include "moc_enabledisablecontaineraction.cpp"
