// An edit of the upgrade-properties editor: the shown version's own upgrade properties and how the
// version before it maps to it.
#pragma once

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/upgradeproperties.h>

#include <optional>

class ZqxUpgradePropertiesWidget;

class ZqxUpgradePropertiesOperation : public QZYVApplicationOperation
{
public:
    // Either half is absent when that version has no upgrade properties. The member-wise
    // comparison is what isChanged() rests on.
    struct UpgradePropertiesPair
    {
        std::optional<ui::xform::def::UpgradeProperties> previousVersion;
        std::optional<ui::xform::def::UpgradeProperties> currentVersion;
        bool operator==(const UpgradePropertiesPair&) const = default;
    };

    ZqxUpgradePropertiesOperation(ZqxUpgradePropertiesWidget& editor, const UpgradePropertiesPair& previous);
    ~ZqxUpgradePropertiesOperation() override;

    // The editor's setters call this after writing the form, so the baseline follows undo and
    // redo.
    void setPrev(const UpgradePropertiesPair& pair) { previous_ = pair; }
    void setChanged(const UpgradePropertiesPair& pair) { changed_ = pair; }
    const UpgradePropertiesPair& previous() const { return previous_; }
    bool isChanged() const;

    void doOperation() override;
    void undoOperation() override;

private:
    void show(const UpgradePropertiesPair& pair);

    // Held by reference and not owned, so the editor must outlive each operation made for it.
    ZqxUpgradePropertiesWidget& editor_;
    UpgradePropertiesPair previous_;
    // Stays empty until setChanged(), which has to come before doOperation().
    UpgradePropertiesPair changed_;
};
