// One parameter of one owner (transformer, dataset, feature type, loop, document): its prompt and
// value, a tooltip and an icon that tells whether it is linked to a user parameter. A password,
// its own or that of the user parameter it is linked to, shows a fixed mask and never its value.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLParameterOwner;

class TLWorkspaceDocumentParameterItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentParameterItem(TLParameterOwner* owner, const QString& name, const QString& iconPath,
                                     TLWorkspaceDocumentItem* parent);

    TLParameterOwner* owner() const { return owner_; }
    // Whether the row stands for a password (its own, or that of its linked user parameter).
    bool isSecret() const { return secret_; }

    int childCount() const override { return 0; }
    void buildChildItems() override { }
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return text_; }
    QString tooltip() const override { return tooltip_; }
    QIcon decoration() const override { return icon_; }
    QString paramName() const override { return name_; }
    std::unique_ptr<QMenu> contextMenu() override;
    void onDoubleClicked() override;

    // The value as a row shows it, special names decoded (TEST_LIST, TABLE_DEF, ...).
    static QString specialValue(const QString& name, const QString& value);

private:
    // Whether the row is the list of feature types a reader reads.
    bool isFeatureTypesToRead() const;
    // The user parameter the raw value refers to, empty when none.
    QString linkedName() const;

    TLParameterOwner* owner_;
    QString name_;
    QString text_;
    QString tooltip_;
    QIcon icon_;
    bool secret_ = false;
};
