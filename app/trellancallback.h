// The editor's answer to the server client and the prompter's logger: questions about the open super
// document and requests for the log window. Made once at start-up on the application object and the one
// super document, published as QZYVUtil::gTrellanInfo, and deleted at shutdown.
#pragma once

#include "server/qzyvservernamedconnectionsmanager.h"
#include "server/qzyvserverwizardpackagesbackend.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "wsmodel/zyvcorvixmetadata.h"

#include <QList>
#include <QStringList>

#include <memory>

class QZYVServerResourceManager;
class QZYVTrellanLogger;

class TLApp;
class TLSuperDoc;

class TrellanCallback : public QZYVAbstractTrellanCallback
{
public:
    // Also makes the logger through which the server client logs, and hands it to the client.
    TrellanCallback(TLApp* app, TLSuperDoc* superDoc);
    // Takes the logger back from the server client first.
    ~TrellanCallback() override;
    TrellanCallback(const TrellanCallback&) = delete;
    TrellanCallback& operator=(const TrellanCallback&) = delete;

    TLSuperDoc* superDoc() const { return superDoc_; }

    bool transformerExists(const QString& name) override;
    void clearLog() override;
    void showLog() override;
    void logMessage(const QString& text, const ui::core::LogLevel& level) override;
    int serverItemType() override;
    QString customTransformerName() override;

    // Hands the server's resource manager the workspace's resource parameters: one adapter for each
    // parameter that names files or folders and for each that names a connection, in document order.
    // The manager first writes back what the adapters it held before changed.
    void resetResourceManager(bool uploadResources);
    QZYVServerResourceManager& resourceManager();

    // The named connections the workspace's parameters choose (TLSuperDoc::namedConnectionsForZYVCorvix).
    QList<ZYVCorvixMetadata::NamedConnection> namedConnections();
    // Fills the named-connections manager afresh: a reference for every connection the workspace uses
    // (but those publishing leaves out), uploaded by default unless the workspace says not, then one for
    // each connection that one depends on, as the user's connection store describes them. A connection
    // the store cannot give is logged and passed over. The argument is not used.
    void resetNamedConnectionsManager(bool);
    QZYVServerNamedConnectionsManager& namedConnectionsManager() { return namedConnectionsManager_; }
    // The formats of the readers and of the writers that read or write files.
    QStringList fileReaders();
    QStringList fileWriters();
    QZYVTrellanLogger* logger() const { return logger_.get(); }

    // --- What publishing asks about the workspace (trellancallback_publish.cpp) ------------------------
    struct LinkedTransformerDetails
    {
        QString name;
        QString file;
        friend bool operator==(const LinkedTransformerDetails&, const LinkedTransformerDetails&) = default;
    };
    // Transformer names of every document (each node once; embedded custom transformers visited, each
    // once), and the linked custom transformers with their definition files.
    struct TransformerDetails
    {
        QStringList names;
        QList<LinkedTransformerDetails> linked;
    };
    struct CustomFormatDetails
    {
        QString format;
        QString longName;
        QString file;
        friend bool operator==(const CustomFormatDetails&, const CustomFormatDetails&) = default;
    };
    // The readers' and writers' formats, and those defined by a file outside the installation.
    struct FormatDetails
    {
        QStringList readers;
        QStringList writers;
        QList<CustomFormatDetails> custom;
    };
    // A user parameter as the publishing wizard lists it: its name and its prompt without the colon.
    struct FileParameter
    {
        QString name;
        QString prompt;
        friend bool operator==(const FileParameter&, const FileParameter&) = default;
    };
    struct FileParameters
    {
        QList<FileParameter> inputs;
        QList<FileParameter> outputs;
    };
    // The main document's visible user parameters that pick paths it reads, and those that pick paths
    // it writes, in definition order (groups walked depth first).
    FileParameters fileParameters();
    TransformerDetails transformerDetails();
    FormatDetails formatDetails();
    QStringList referencedDeploymentParams();
    // Whether the active workspace reprojects with the QUARN engine.
    bool quarnReprojection();
    // The active workspace's Quarnis compatibility setting; empty (no compatibility, as for a new
    // workspace) without a main document.
    QString quarnisCompatibility();
    // What the choice list of the active workspace's Python compatibility setting shows for its current
    // value, translated; empty without a main document, a definition of the setting, or a matching choice.
    QString getPythonDisplayVersion();
    // The server named `text` as the data of the data-virtualization workspace's reader: kept in the
    // workspace's record (with the reader to be read again), the item downloaded from the server and the
    // reader's dataset read anew. Nothing for a workspace without that record.
    void updateDvDataset(const QString& text);
    // Fills the packages backend with the packages the workspace uses.
    void loadPackagesFromWorkspace();
    QZYVServerWizardPackagesBackend& packagesBackend() { return packagesBackend_; }
    // Saves the copy of the workspace that is published, in a new folder readable by the user only (removed
    // at exit), as fileName; path is the copy's path (empty on failure, after an error box). The copy has
    // "NONE" as destination, the uploaded places of its resources and no local deployment values; the
    // workspace has all three back when the call returns, however it returns. The main document's server
    // parameters keep the properties, firstName, fileName and the uploaded places.
    bool saveWorkspaceForPublishing(const QList<QString>& properties, const QString& firstName,
                                    const QString& fileName, QString& path) override;

private:
    QZYVServerNamedConnectionsManager namedConnectionsManager_;
    QZYVServerWizardPackagesBackend packagesBackend_;
    std::unique_ptr<QZYVTrellanLogger> logger_;
    TLApp* app_;
    TLSuperDoc* superDoc_;
};
