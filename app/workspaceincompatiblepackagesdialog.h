// Tells, when a workspace opens, which of the packages it uses are installed in a version this build
// does not support: those with a compatible update get a link that installs it while the box stays
// open, the others are listed as having to be removed from the workspace. Continue goes on opening;
// Cancel does not.
#pragma once

#include "widgets/qzyvmessagebox.h"

#include <QList>
#include <QString>

class WorkspaceIncompatiblePackagesDialog : public QZYVMessageBox
{
    Q_OBJECT

public:
    struct PackageEntry
    {
        QString identifier;
        QString displayName;
        QString installedVersion;
        QString updateVersion;
        bool updated = false;
    };

    WorkspaceIncompatiblePackagesDialog(const QList<QString>& updatable, const QList<QString>& withoutUpdate,
                                        QWidget* parent);
    ~WorkspaceIncompatiblePackagesDialog() override;

    // QMessageBox::Cancel when the user cancels; anything else means Continue.
    int exec() override;

    void refreshContent();
    QString buildFullText() const;
    QString buildPackageListHtml() const;

    const QList<PackageEntry>& updatablePackages() const { return updatable_; }

public Q_SLOTS:
    // "update://<identifier>" installs the compatible update of a listed package; other links are ignored.
    void onLinkActivated(const QString& link) override;

private:
    QList<PackageEntry> updatable_;
    QList<PackageEntry> withoutUpdate_;
};
