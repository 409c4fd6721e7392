/*
 * Sorts the packages once, in the constructor, and later makes one row per package from the sorted
 * copy. The count in the header reads that same copy.
 */
#include "tlworkspacedocumentupgradeablepackagesitem.h"

#include "tlworkspacedocumentpackageitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsortkey.h"

#include <QObject>

#include <algorithm>
#include <vector>

TLWorkspaceDocumentUpgradeablePackagesItem::TLWorkspaceDocumentUpgradeablePackagesItem(
    TLDoc& doc, const QList<zyv::internal::_v0::pkg::PackageInfo>& packages, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      title_(QObject::tr("Upgradeable Packages")),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerPackaged)))
{
    // Each display name is turned into its sort key once instead of at every comparison, and the
    // key travels with the package's position. Names "b10", "b2" give (b10, 0), (b2, 1); sorted by
    // key that is 1, 0, so packages[1] is appended first.
    std::vector<std::pair<ui::core::NaturalSortKey, qsizetype>> keyed;
    keyed.reserve(size_t(packages.size()));
    for (qsizetype i = 0; i < packages.size(); ++i)
        keyed.emplace_back(ui::core::NaturalSortKey(TLWorkspaceDocumentPackageItem::displayName(packages[i])), i);
    // Compares keys alone, and std::sort is not stable: packages with equal names may come out in
    // either order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    packages_.reserve(packages.size());
    for (const auto& [key, at] : keyed)
        packages_.append(packages[at]);
}

TLWorkspaceDocumentUpgradeablePackagesItem::~TLWorkspaceDocumentUpgradeablePackagesItem() = default;

void TLWorkspaceDocumentUpgradeablePackagesItem::buildChildItems()
{
    for (const zyv::internal::_v0::pkg::PackageInfo& package : std::as_const(packages_))
        appendChild(std::make_unique<TLWorkspaceDocumentPackageItem>(doc_, package, this));
}
