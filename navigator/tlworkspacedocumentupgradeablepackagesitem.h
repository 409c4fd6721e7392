// The navigator's "Upgradeable Packages" folder: the packages the workspace uses that have a newer
// version in the online catalogue, one item each, in the natural order of their names.
#pragma once

#include "tlworkspacedocumentitem.h"

#include "params/packageinfo.h"

class TLDoc;

class TLWorkspaceDocumentUpgradeablePackagesItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentUpgradeablePackagesItem(TLDoc& doc, const QList<zyv::internal::_v0::pkg::PackageInfo>& packages,
                                               TLWorkspaceDocumentItem* parent);
    ~TLWorkspaceDocumentUpgradeablePackagesItem() override;

    int childCount() const override { return int(packages_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }

private:
    TLDoc& doc_;
    QString title_;
    QIcon icon_;
    QList<zyv::internal::_v0::pkg::PackageInfo> packages_;
};
