// The editor's answer to the server client and the prompter's logger: questions about the open super
// document and requests for the log window. Made once at start-up on the application object and the one
// super document, published as QZYVUtil::gTrellanInfo, and deleted at shutdown.
#pragma once

#include "server/qzyvserverwizardpackagesbackend.h"
#include "widgets/qzyvabstracttrellancallback.h"

#include <QList>
#include <QStringList>

class QZYVServerResourceManager;

class TLApp;
class TLSuperDoc;

class TrellanCallback : public QZYVAbstractTrellanCallback
{
public:
    TrellanCallback(TLApp* app, TLSuperDoc* superDoc);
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
    // workspace has all three back when the call returns, however it returns.
    bool saveWorkspaceForPublishing(const QList<QString>& properties, const QString& firstName,
                                    const QString& fileName, QString& path);

private:
    QZYVServerWizardPackagesBackend packagesBackend_;
    TLApp* app_;
    TLSuperDoc* superDoc_;
};
