// The application side of a super document: every callback the workspace model makes into the
// program (document events, message boxes and questions, logging, layout values, the bracketing
// of operations). The defaults answer as a program without a user would: no prompts, no
// password, nothing shown; the document controller overrides them all.
#pragma once

#include "tlobjprops.h"
#include "uicore/loglevel.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>

class TLSuperDoc;
class TLDoc;
class TLMainDoc;
class TLSubDoc;
class TLFeatLink;
class TLAttribute;
class TLTransformerNode;
class TLLoopNode;
class TLDocAppNotifier;
// The editor's context (document/tleditorcontext.h): opaque to the model, which only carries it.
class TLEditorContext;
class TLSuperDocOperation;
class TransformerCfg;
class WorkspaceSaver;
namespace vxk {
class Throwable;
}

// The connected server and the deployment parameters it offers (names and values).
struct DeploymentParamInfo
{
    QString server;
    QList<QPair<QString, QString>> parameters;
};

class TLSuperDocDelegate : public QObject
{
    Q_OBJECT
public:
    explicit TLSuperDocDelegate(TLSuperDoc* document = nullptr, QObject* parent = nullptr);
    ~TLSuperDocDelegate() override;

    void setDocument(TLSuperDoc* document) { document_ = document; }
    TLSuperDoc* document() const { return document_; }

    // Document events. Those that only tell the views become the signals below as they are.
    virtual void notifyOfUpdateProperties(TLSuperDoc* doc) { Q_EMIT propertiesChanged(doc); }
    virtual void notifyOfUpdateTitle(TLSuperDoc* doc) { Q_EMIT titleChanged(doc); }
    virtual void notifyOfUpdateDocTitle(TLDoc* doc) { Q_EMIT docTitleChanged(doc); }
    virtual void notifyOfModifySubDocs(TLSuperDoc*) { }
    virtual void notifyOfBeginCloseDocument(TLSuperDoc* doc) { Q_EMIT beginDocumentClose(doc); }
    virtual void notifyOfEndCloseDocument(TLSuperDoc*) { }
    virtual void notifyOfFilePathUpdated(TLSuperDoc* doc) { Q_EMIT filePathUpdated(doc); }
    virtual void notifyOfChangeVisibility(TLDoc* doc) { Q_EMIT visibilityChanged(doc); }
    virtual void notifyOfChangeActiveDoc(TLDoc* doc) { Q_EMIT activeDocChanged(doc); }
    virtual void notifyOfChangedDeploymentParameters(TLDoc* doc) { Q_EMIT deploymentParametersUpdated(doc); }
    virtual void notifyOfNewDocument(TLDoc*) { }
    virtual void notifyOfRemoveDocument(TLDoc*) { }
    virtual void notifyOfClearDocument() { }
    virtual void notifyOfUpdateFeatlinkBreakpoint(TLFeatLink* link) { Q_EMIT featLinkBreakpointUpdated(link); }
    virtual void notifyOfDocOpened(TLSuperDoc*, const QString& path, bool isTemplate) { }
    virtual void notifyOfDocSaved(TLSuperDoc*, const QString& path, bool isTemplate) { }
    virtual void notifyOfAIContextSettingChanged() { }
    virtual void notifyOfCacheStateChanged() { Q_EMIT cacheStateChanged(); }

    // The editor around the document, for the editor's code that the model's callers run; null without one.
    virtual TLEditorContext* editorContext() const { return nullptr; }

    // The change notifier of a document; the caller owns it. Null: the model's own notifier.
    virtual TLDocAppNotifier* createAppNotifier(TLDoc* doc) const;
    virtual TLDoc* activeDoc() const { return nullptr; }
    // (banner height, component margin) of bookmarks.
    virtual QPair<double, double> getBookmarkLayoutSpecification() const { return {30.0, 4.0}; }
    virtual QList<TLObjProps::BannerComponent> bannerLayout(TLObjProps::ObjectType type) const;
    virtual QColor invalidTooltipRed() const { return QColor(0xd0, 0x20, 0x20); }
    virtual bool isETLToolEditMode() const { return false; }
    virtual QString appDisplayName() const { return QStringLiteral("ZYV Trellan"); }
    virtual QString versionString() const { return QString(); }
    virtual bool saveDocument(TLSuperDoc*) { return false; }
    virtual bool saveAsZQX(TLSubDoc*) { return false; }

    // Log window.
    virtual void clearLog() { }
    virtual void showLog(bool) { }
    virtual void logMessage(const QString& text, ui::core::LogLevel::Level level);
    virtual void logWarning(const QString& text) { logMessage(text, ui::core::LogLevel::kWarning); }
    virtual void logInfo(const QString& text) { logMessage(text, ui::core::LogLevel::kInformation); }
    virtual void logError(const QString& text) { logMessage(text, ui::core::LogLevel::kError); }
    virtual void logRenamedItems() { }

    // Message boxes.
    virtual void showError(const QString&, const QString& = {}, const QString& = {}, const QString& = {}) { }
    virtual void showInformation(const QString&, const QString& = {}, const QString& = {}) { }
    virtual int showWarning(const QString&, const QString& = {}, const QString& = {}, const QString& = {},
                            const QString& = {}, bool = false)
    {
        return 0;
    }
    virtual bool showOkCancel(const QString&, const QString& = {}, const QString& = {}) { return false; }
    virtual bool showQuestion(const QString&, const QString& = {}, const QString& = {}, const QString& = {})
    {
        return false;
    }
    virtual void showException(const QString&, const vxk::Throwable&, const QString& = {}) { }

    // Transformers and packages.
    virtual void showTransformerHelp(const TransformerCfg*) const { }
    virtual bool checkPythonCompatibility(const TransformerCfg*, TLSuperDoc*, const QHash<QString, QString>&) const
    {
        return true;
    }
    virtual bool checkQuarnisCompatibility(const TransformerCfg*, TLSuperDoc*, const QHash<QString, QString>&) const
    {
        return true;
    }
    virtual bool syncQuarnisAndPythonCompatibility(TLSuperDoc*) const { return true; }
    virtual void processTransformerDefaults(TransformerCfg*, bool) { }
    virtual void saveZYVDefaults(TLSubDoc*) { }
    // A transformer the catalogue lacks, fetched from the online component catalogue (a version, or -1
    // for the newest); null when there is none to fetch.
    virtual const TransformerCfg* loadRemoteTransformer(const QString&, int) { return nullptr; }
    virtual bool isRemoteTransformer(const TransformerCfg*) const { return false; }
    virtual bool downloadAndInstallPackage(const QString&, const QString&, QString& error)
    {
        error = QStringLiteral("Packages cannot be installed here.");
        return false;
    }
    virtual void removeDataset(TLMainDoc*, const QString&, bool, bool) { }
    virtual bool promptUserIgnoreIncompatibleBuild(const TLSuperDoc*, int, int, const QString&) { return true; }
    virtual bool queryUserToUpgradeTransformer(TLSubDoc*) { return false; }
    virtual void attachDocToCanvas(TLDoc*) { }
    virtual QString promptForPassword(const QString&, const QString&) { return QString(); }
    virtual QString promptToSetPassword() { return QString(); }
    virtual bool promptUserForVersion(const QString&, const QList<int>&, bool, int&) { return false; }
    virtual bool promptUserImportFeatTypes(const QString&, const QList<QString>&, QList<QString>&, bool&)
    {
        return false;
    }
    virtual void layoutCanvasNodes(TLMainDoc*) { }
    virtual void clearDocument(TLSuperDoc*) { }
    virtual void setModified(bool modified);
    virtual bool loadOldStyleNonXMLWorkspace(TLMainDoc*, const QString&, QHash<QString, QString>&, QSet<QString>&,
                                             bool& result)
    {
        result = false;
        return false;
    }
    virtual bool loadOldStyleHalfWorkspace(TLMainDoc*, const QString&, bool, const QString&, bool,
                                           QHash<QString, QString>&, QSet<QString>&, const QString&)
    {
        return false;
    }
    virtual void foundDisabledAttribute(TLAttribute*) { }
    virtual void prepareToSave(const WorkspaceSaver*) { }
    virtual QList<QString> workspaceCommandLines(const QString&) { return {}; }
    virtual QString stripLinkColorFromHtml(const QString& html, bool) { return html; }
    virtual QString getTransformerHelpContext(const TransformerCfg*) { return QString(); }
    virtual QString transformerNodeTooltip(const TLTransformerNode*) { return QString(); }
    virtual QString transformerNodeErrorTip(const TLTransformerNode*) { return QString(); }
    virtual QString loopNodeTooltip(const TLLoopNode*) { return QString(); }
    virtual long long hwnd() const { return 0; }
    virtual bool bringWindowToFront(long long) const { return false; }
    virtual void updateStatusBar(const QString&) { }

    // Bracketing of every operation the model carries out; the operation may be null.
    virtual void startOperation(const TLSuperDocOperation*, bool) const { }
    virtual void endOperation(const TLSuperDocOperation*, bool) { }

    virtual DeploymentParamInfo deploymentParameters() const { return {}; }
    virtual bool closeDocument(bool) { return true; }
    virtual bool shouldAddToRecents(const QString&) { return true; }

Q_SIGNALS:
    // The plain document events, for the views.
    void propertiesChanged(TLSuperDoc* doc);
    void titleChanged(TLSuperDoc* doc);
    void docTitleChanged(TLDoc* doc);
    void beginDocumentClose(TLSuperDoc* doc);
    void filePathUpdated(TLSuperDoc* doc);
    void visibilityChanged(TLDoc* doc);
    void activeDocChanged(TLDoc* doc);
    void deploymentParametersUpdated(TLDoc* doc);
    void featLinkBreakpointUpdated(TLFeatLink* link);
    void cacheStateChanged();

private:
    TLSuperDoc* document_ = nullptr;
};
