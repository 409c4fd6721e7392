// The controller of one document loaded for a comparison. It is the ordinary document controller with
// the callbacks changed that must behave differently in compare mode: documents load on the comparison
// loader's thread, where no dialog may appear and no widget may be touched, nothing is downloaded or
// installed, text custom-transformer files cannot be compared, temporary merge files stay out of the
// recent-file list, and closing the document ends compare mode.
//
// Callbacks the workspace model makes while a document loads on the loader's thread either do their
// work without widgets or hand it to the GUI thread: questions wait there for the answer (a blocking
// queued call), log lines and status texts are queued.
#pragma once

#include "document/documentcontroller.h"

#include <QString>

#include <functional>
#include <optional>

class TLMainWindow;

class TLDiffDocumentDelegate : public DocumentController
{
    Q_OBJECT

public:
    TLDiffDocumentDelegate();
    ~TLDiffDocumentDelegate() override;

    // The password of a protected workspace, asked for on the GUI thread and checked against the
    // file's stored hash. No value when the file is not a protected workspace, cannot be read, the
    // user cancelled or the password is wrong (the model then refuses to load the file).
    static std::optional<QString> getPassword(const QString& path, TLMainWindow* mainWindow);

    // The password handed to the model when it asks while loading; the loader clears it once the
    // document is loaded.
    void setPassword(const QString& password);
    bool hasPassword() const { return !password_.isEmpty(); }

    // --- Callbacks of the model, possibly on the loader's thread -------------------------------------
    QString promptForPassword(const QString& prompt, const QString& other) override;
    bool promptUserForVersion(const QString& name, const QList<int>& versions, bool flag, int& version) override;
    // The ordinary build question, asked on the GUI thread while the loading thread waits.
    bool promptUserIgnoreIncompatibleBuild(const TLSuperDoc* superDoc, int createdBuild, int currentBuild,
                                           const QString& createdVersion) override;
    // Text custom-transformer files cannot be compared (a DocumentException with the reason); anything
    // else is read as the ordinary controller reads it.
    bool loadOldStyleNonXMLWorkspace(TLMainDoc* doc, const QString& path, QHash<QString, QString>& keywordMapping,
                                     QSet<QString>& newKeywords, bool& result) override;
    // Never downloads: true when the package is installed already, else the message names it.
    bool downloadAndInstallPackage(const QString& name, const QString& version, QString& message) override;
    TransformerCfg* loadRemoteTransformer(const QString& name, int version) override;
    bool shouldAddToRecents(const QString& path) override;
    // Closing the document ends compare mode (a three-way merge through its own question).
    bool closeDocument(bool quitting) override;

    // Work that needs widgets or application singletons is done on the GUI thread.
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override;
    TLDoc* activeDoc() const override;
    void notifyOfNewDocument(TLDoc* doc) override;
    void notifyOfDocOpened(TLSuperDoc* doc, const QString& path, bool isTemplate) override;
    void notifyOfModifySubDocs(TLSuperDoc* doc) override;
    void notifyOfFilePathUpdated(TLSuperDoc* doc) override;
    void logMessage(const QString& text, ui::core::LogLevel::Level level) override;
    void updateStatusBar(const QString& text) override;
    void showError(const QString& text, const QString& informative = {}, const QString& helpTopic = {},
                   const QString& title = {}) override;
    void showInformation(const QString& text, const QString& informative = {}, const QString& title = {}) override;
    int showWarning(const QString& text, const QString& informative = {}, const QString& helpTopic = {},
                    const QString& title = {}, const QString& heading = {}, bool yesNo = false) override;
    bool showOkCancel(const QString& text, const QString& informative = {}, const QString& okText = {}) override;
    bool showQuestion(const QString& text, const QString& informative = {}, const QString& title = {},
                      const QString& yesText = {}) override;
    void showException(const QString& title, const vxk::Throwable& error, const QString& text = {}) override;

    // Runs work on the GUI thread and waits for it (directly when already there).
    static void runOnGuiThread(const std::function<void()>& work);
    static bool isGuiThread();

private:
    QString password_;
};
