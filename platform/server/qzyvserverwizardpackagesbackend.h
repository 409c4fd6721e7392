// The packages the publishing wizard offers to upload with a workspace: filled from the workspace's
// referenced packages when the wizard asks, empty until then.
#pragma once

#include <QList>
#include <QString>

class QZYVServerWizardPackagesBackend
{
public:
    struct Package
    {
        QString identifier;
        QString version;
        QString title;
        friend bool operator==(const Package&, const Package&) = default;
    };

    void setPackages(const QList<Package>& packages) { packages_ = packages; }
    const QList<Package>& packages() const { return packages_; }
    void clear() { packages_.clear(); }

private:
    QList<Package> packages_;
};
