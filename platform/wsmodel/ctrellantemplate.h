// A workspace template (.zqwt) as opened: a zip archive holding "manifest.json" (format
// "zyv-template", the workspace entry, the name, metadata, preview, resources and whether the
// template is run only), the workspace,
// a preview picture and resource files. Opening unpacks it into a folder of its own; the record
// keeps that folder and what the manifest says.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TLSuperDoc;

class CTrellanTemplate
{
public:
    static constexpr int kFormatVersion = 1;
    static const QString kManifestName; // "manifest.json"
    static constexpr qint64 kMaxManifestSize = 1 << 20;

    // Reads the manifest of the template at `path`; false with `error` when it is not a template.
    bool readManifest(const QString& path, QString& error);
    // Unpacks the template into `folder`; false with `error` (nothing is left behind).
    bool extract(const QString& folder, QString& error);

    QString templatePath() const { return path_; }
    QString folder() const { return folder_; }
    QString workspacePath() const;
    QString name() const { return name_; }
    QString workspaceEntry() const { return workspace_; }
    QString previewEntry() const { return preview_; }
    QStringList resources() const { return resources_; }
    QHash<QString, QString> metadata() const { return metadata_; }
    bool hasDataCaches() const { return dataCaches_; }
    int formatVersion() const { return version_; }
    // A run-only template may be run or unpacked, but its workspace is not opened for editing.
    bool isRunOnly() const { return runOnly_; }

    // Resources (unpacked paths) that no dataset of the workspace refers to; recorded by
    // setUnreferencedResources().
    void setUnreferencedResources(TLSuperDoc* superDoc);
    QStringList unreferencedResources() const { return unreferenced_; }

    // The manifest text of a new template; "runOnly" is written only when set.
    static QByteArray manifest(const QString& name, const QString& workspaceEntry, const QString& previewEntry,
                               const QStringList& resources, const QHash<QString, QString>& metadata, bool dataCaches,
                               bool runOnly = false);

private:
    QString path_;
    QString folder_;
    QString name_;
    QString workspace_;
    QString preview_;
    QStringList resources_;
    QHash<QString, QString> metadata_;
    bool dataCaches_ = false;
    bool runOnly_ = false;
    int version_ = 0;
    QStringList unreferenced_;
};
