// One package under "Upgradeable Packages": its name with the installed and the latest version, the
// package commands (Show Changes, Upgrade Package, Help) while the catalogue can deliver it, and its
// own help page, made from the package's markdown help the first time the item is selected.
#pragma once

#include "tlworkspacedocumentitem.h"

#include "params/packageinfo.h"

class TLDoc;

class TLWorkspaceDocumentPackageItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentPackageItem(TLDoc& doc, const zyv::internal::_v0::pkg::PackageInfo& package,
                                   TLWorkspaceDocumentItem* parent);
    ~TLWorkspaceDocumentPackageItem() override;

    // The name a package is shown and ordered by: its title, else its identifier.
    static QString displayName(const zyv::internal::_v0::pkg::PackageInfo& package);
    // The newest version the catalogue offers for the package; empty without a catalogue or entry.
    static QString latestVersion(const QString& packageId);
    // "zpkg_" and the identifier with every "." replaced by "_".
    static QString packageHelpContext(const QString& packageId);

    int childCount() const override { return 0; }
    void buildChildItems() override { }
    QString displayText() const override { return text_; }
    QString tooltip() const override { return packageId_; }
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;
    void onSelected() override;
    QString helpContext() const override { return packageHelpContext(packageId_); }

    const QString& packageId() const { return packageId_; }

private:
    TLDoc& doc_;
    QIcon icon_;
    QString packageId_;
    QString text_;
};
