// Reads a workspace file (the text form, or its JSON form) into a super document, replacing what
// the document held. A protected workspace opens only with its password: the one given with
// setPassword(), else the one the delegate's promptForPassword() answers. A file last saved by another
// release is first put to the delegate's promptUserIgnoreIncompatibleBuild; No stops the load, the user
// having been told already. Malformed or hostile
// input never half-loads: the load fails with the file, line, column and reason, and the document
// is left empty.
#pragma once

#include "workspaceloaderexception.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <memory>
#include <optional>

class TLSubDoc;
class TLSuperDoc;
class ZQWHeader;

class WorkspaceLoader
{
public:
    // Files above this size are refused before they are read.
    static constexpr qint64 kMaxFileSize = qint64(1) << 30;

    WorkspaceLoader(TLSuperDoc* superDoc, const QString& path);
    ~WorkspaceLoader();

    // The password to open a protected workspace with, instead of asking the delegate.
    void setPassword(const QString& password) { password_ = password; }
    // Whether a protected workspace without a given password asks the delegate (the default).
    void setAskForPassword(bool ask) { askForPassword_ = ask; }
    // Whether the objects keep the ids the file gives them (ZQWLoader::KeepFileIds): the engine reads a
    // run's translation file so, and reports its counts under the ids the editor knows.
    void setKeepFileIds(bool keep) { keepFileIds_ = keep; }

    // Reads the file into the super document. `setPathName`: the document takes the file's path;
    // `reportErrors`: a failure is also shown through the delegate's showError. `loadOption` is the
    // opening caller's option, kept for it (loadOption()). False on failure (see error()).
    bool loadFile(bool setPathName, bool reportErrors, int loadOption);
    // Reads workspace text from memory into the super document; throws WorkspaceLoaderException
    // and leaves the document empty on failure.
    void loadFromBuffer(const QByteArray& data);
    // Adds the readers (or writers) of the workspace file, with their feature types when
    // `updateFeatureTypes` is set, to the main document of the super document. `role` is kept for
    // the caller. False when the file cannot be read or holds no such dataset.
    bool loadDataset(bool isReader, int role, bool updateFeatureTypes);

    // The embedded custom transformers of the document whose installed definition (the same identity
    // and name) is newer: for each the delegate's queryUserToUpgradeTransformer is asked; one kept as it
    // was is marked upgradable. The opening calls it once the document is in place and its history
    // reset, so that an upgrade is the first undo step. Answers how many were upgraded.
    int offerDefinitionUpgrades();

    // The header tag that may carry the version text of the build that last saved the file (this build
    // writes only the build number; the version text is shown in the build question when present).
    static const QString kParmLastSaveVersion;

    // The build that last saved the file (0 when the file does not say).
    int lastSaveBuild() const { return lastSaveBuild_; }
    int loadOption() const { return loadOption_; }
    // Whether the file was a legacy text workspace, and whether its nodes still want places.
    bool wasLegacyText() const { return legacyText_; }
    bool needsLayout() const { return needsLayout_; }
    // Transformers read at a version the user chose because the catalogue lacked the file's (the
    // delegate's promptUserForVersion): the document then differs from its file.
    int chosenVersions() const { return chosenVersions_; }
    QString errorString() const { return error_ ? error_->message() : QString(); }
    const WorkspaceLoaderException* error() const { return error_ ? &*error_ : nullptr; }

    // The text of a file, refused when it is too large or cannot be read.
    static QByteArray readFile(const QString& path);
    // The custom-transformer definitions a workspace file embeds, with their versions, in file
    // order, read without loading the workspace (empty when the file cannot be read).
    static QList<QPair<QString, int>> embeddedDefinitions(const QString& path);
    // Whether the file holds the JSON form of a workspace.
    static bool isValidJSONWorkspace(const QString& path);
    // Whether the text looks like JSON rather than the text form.
    static bool looksLikeJson(const QByteArray& data);
    // Whether the text is in none of our forms (the text form, JSON, a template archive): a legacy
    // text workspace for the delegate to read.
    static bool isLegacyText(const QByteArray& data);

private:
    void load(const QByteArray& data);
    void checkPassword(const QString& stored);
    // Asks the delegate whether to go on with a file from another build; throws when the user said No.
    void checkBuild(const ZQWHeader& header);
    static QList<TLSubDoc*> definitionsWithNewerInstall(const TLSuperDoc& superDoc);
    bool loadLegacyText();

    TLSuperDoc* superDoc_;
    QString path_;
    std::optional<QString> password_;
    bool askForPassword_ = true;
    bool keepFileIds_ = false;
    int lastSaveBuild_ = 0;
    int loadOption_ = -1;
    bool legacyText_ = false;
    bool needsLayout_ = false;
    int chosenVersions_ = 0;
    std::optional<WorkspaceLoaderException> error_;
};
