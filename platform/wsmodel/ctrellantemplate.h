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
    static const QString kManifestName;  // "manifest.json"
    static constexpr qint64 kMaxManifestSize = 1 << 20;

    // Reads the manifest of the template at `path`; false with `error` when it is not a template.
    bool readManifest(const QString& path, QString& error);
    // Unpacks the template into `folder`; false with `error` (nothing is left behind).
    bool extract(const QString& folder, QString& error);

    QString templatePath() const { return m_path; }
    QString folder() const { return m_folder; }
    QString workspacePath() const;
    QString name() const { return m_name; }
    QString workspaceEntry() const { return m_workspace; }
    QString previewEntry() const { return m_preview; }
    QStringList resources() const { return m_resources; }
    QHash<QString, QString> metadata() const { return m_metadata; }
    bool hasDataCaches() const { return m_dataCaches; }
    int formatVersion() const { return m_version; }
    // A run-only template may be run or unpacked, but its workspace is not opened for editing.
    bool isRunOnly() const { return m_runOnly; }

    // Resources (unpacked paths) that no dataset of the workspace refers to; recorded by
    // setUnreferencedResources().
    void setUnreferencedResources(TLSuperDoc* superDoc);
    QStringList unreferencedResources() const { return m_unreferenced; }

    // The manifest text of a new template; "runOnly" is written only when set.
    static QByteArray manifest(const QString& name, const QString& workspaceEntry, const QString& previewEntry,
                               const QStringList& resources, const QHash<QString, QString>& metadata,
                               bool dataCaches, bool runOnly = false);

private:
    QString m_path;
    QString m_folder;
    QString m_name;
    QString m_workspace;
    QString m_preview;
    QStringList m_resources;
    QHash<QString, QString> m_metadata;
    bool m_dataCaches = false;
    bool m_runOnly = false;
    int m_version = 0;
    QStringList m_unreferenced;
};
