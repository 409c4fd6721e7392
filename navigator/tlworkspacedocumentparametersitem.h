// A folder of named parameters of one owner (those the owner shows), without a count suffix.
#pragma once

#include "tlworkspacedocumentitem.h"

#include <QStringList>

class TLParameterOwner;

class TLWorkspaceDocumentParametersItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        QStringList names;
    };

    TLWorkspaceDocumentParametersItem(TLParameterOwner* owner, const QString& title, const QStringList& names,
                                      const QString& iconPath, TLWorkspaceDocumentItem* parent);

    // Whether the owner lists the parameter in the navigator.
    static bool parameterShown(const TLParameterOwner* owner, const QString& name);

    int childCount() const override { return int(info_.names.size()); }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }

protected:
    TLParameterOwner* owner_;
    QString text_;
    QString iconPath_;
    QIcon icon_;
    ChildInfo info_;
};
