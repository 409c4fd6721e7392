// Reads workspace bodies and clips into a super document.
//
// A whole workspace (loadWorkspace) fills an empty super document: objects get fresh ids in the
// order the file lists them, so saving it again writes the same file. A clip
// (loadClipboardBuffer) adds objects to one document: with their former ids (the undo of a
// deletion), or with new ids (paste, duplicate), remembering which clip id became which new id;
// given the maps of an earlier load, it gives the objects the same ids again (redo). A paste also
// brings the datasets, user parameters and custom-transformer definitions the objects need, and
// reports what it did so that the paste operation can reconcile and undo it.
#pragma once

#include "zqwelement.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TLAttribute;
class TLSuperDoc;
class TLDoc;
class ZQWHeader;
class ZQWLoaderSession;
struct TLParameterDef;

namespace zqw {
// The text form of a clip: the workspace XML with its header, or its JSON form.
enum Format : unsigned char { XML = 1, JSON = 2 };
} // namespace zqw

class ZQWLoader
{
public:
    enum Flag : int {
        // Datasets of a clip go back to the places they had in the document they were copied from.
        RestoreDatasetPositions = 0x2,
        // Nothing is told to the user through the delegate while loading.
        QuietLoad = 0x4,
        // A clip's datasets always come as new datasets, never joining an equal one of the same keyword
        // (a dataset read in again to replace its older self).
        NewDatasets = 0x8,
        // A workspace's objects keep the ids its file gives them, where no other object of the super
        // document has them: the translation file of a run, whose writer knows its objects by those ids
        // (the feature counts of the run name them).
        KeepFileIds = 0x10,
    };

    // A link whose enabled state the load changed.
    struct ModifiedLink
    {
        unsigned long long linkId = 0;
        bool before = true;
        bool after = true;
    };
    using IdMap = QHash<unsigned long long, unsigned long long>;

    // The element names a workspace body or clip may hold. The XML reader is given them, so that a
    // body of unknown elements fails at the first one instead of being read whole.
    static const QSet<QString>& elementNames();

    // Developer switch of the link loading; links are checked the same way either way.
    static bool loadLinkWithExpressAlgorithm;

    explicit ZQWLoader(TLSuperDoc* superDoc, int flags = 0);
    ~ZQWLoader();
    ZQWLoader(const ZQWLoader&) = delete;
    ZQWLoader& operator=(const ZQWLoader&) = delete;

    // With persistent ids kept from the clip, a pasted node whose persistent id an existing node of
    // the document already has replaces that node: the existing node is reported (replacedNodes)
    // and handed to the rename callback before the pasted one is added.
    void setReplaceByPersistentId(bool replace) { replaceByPid_ = replace; }
    void setRenameCallback(std::function<void(TLDoc*, unsigned long long)> callback) { rename_ = std::move(callback); }

    // Maps of an earlier load of the same clip: the objects get the same ids again.
    void existingNodeMapping(TLDoc* doc, const IdMap& map);
    void existingLinkMapping(TLDoc* doc, const IdMap& map);
    // Clip id to new id, for the nodes and the links of the last load into `doc`.
    IdMap getNodeMapping(TLDoc* doc) const;
    IdMap getLinkMapping(TLDoc* doc) const;

    // Loads a clip into `doc`.
    // - newPersistentIds: objects get new persistent ids (unless the clip says to keep them);
    // - positionIsOffset: `position` is added to every place; otherwise, for a paste, the clip is
    //   moved so that the top-left corner of its nodes lies at `position`;
    // - paste: the clip is placed at `position` (see above); without it places stay as they are;
    // - keepIds: objects get the ids they had in the clip (they must be free);
    // - uniqueNames: names of transformers, feature types and containers are made unique;
    // - attributeLinks: when given, receives clip id to new id of the attribute links;
    // - quiet: nothing is told to the user.
    // Throws WorkspaceLoaderException; the document is then as it was before the call.
    void loadClipboardBuffer(const QByteArray& clip, TLDoc* doc, bool newPersistentIds, bool positionIsOffset,
                             const QPointF& position, bool paste, bool keepIds, bool uniqueNames, IdMap* attributeLinks,
                             bool quiet, zqw::Format format);
    // The same from a clip read before with parseClip: a step that loads one clip again (a redo)
    // reads its text once. A null tree is an empty clip: nothing is loaded.
    void loadClipboardElement(const ZQWElement* root, TLDoc* doc, bool newPersistentIds, bool positionIsOffset,
                              const QPointF& position, bool paste, bool keepIds, bool uniqueNames,
                              IdMap* attributeLinks);
    // The element tree of a clip's text, null for an empty clip. Throws WorkspaceLoaderException.
    static std::shared_ptr<const ZQWElement> parseClip(const QByteArray& clip, zqw::Format format);

    // Fills the (empty) super document from a workspace body and its header. The body is used up:
    // each object's elements are let go as soon as the object is made. Throws
    // WorkspaceLoaderException naming `file`.
    void loadWorkspace(ZQWElement&& body, const ZQWHeader& header, const QString& file);
    // The same from the XML text of a workspace whose header was read: the main document's objects are
    // made while the text is read, with the same result and the same failures as reading the whole
    // tree first.
    void readWorkspace(const QByteArray& data, const ZQWHeader& header, const QString& file);
    // Transformer versions the last workspace load replaced by one the user chose (the catalogue lacked
    // the file's version): the workspace then differs from its file.
    int chosenVersions() const { return chosenVersions_; }

    // The element tree of a JSON workspace or clip text (with its header tags); a bare element or
    // an array of elements is taken as a clip of those objects.
    static ZQWElement parseJson(const QByteArray& text, QList<QPair<QString, QString>>* header,
                                const QString& file = QString());
    // The header tags a workspace sets as parameters: those that only describe the file or its
    // transport (RUN_OBJECTS, RECOVERY_...) are left out.
    static bool isTransportTag(const QString& name);

    // --- what the last clip load did --------------------------------------------------------
    const QList<unsigned long long>& loadedObjects() const { return loaded_; }
    const QHash<QString, QString>& keywordRenames() const { return keywordRenames_; }
    const QSet<QString>& addedKeywords() const { return addedKeywords_; }
    const QSet<QString>& loadedKeywords() const { return loadedKeywords_; }
    const QHash<QString, QString>& macroRenames() const { return macroRenames_; }
    const QHash<unsigned long long, unsigned long long>& replacedNodes() const { return replaced_; }
    const QList<unsigned long long>& objectsToDelete() const { return toDelete_; }
    const QStringList& keptParameters() const { return keptParameters_; }
    const QStringList& parametersToDelete() const { return parametersToDelete_; }
    const QList<QPair<TLParameterDef, QString>>& parameterDefinitions() const;
    const QHash<QString, QString>& managerValues() const { return managerValues_; }
    const QHash<QString, QString>& documentValues() const { return documentValues_; }
    const QStringList& mergedDatasets() const { return mergedDatasets_; }
    const QList<QPair<QString, QString>>& modifiedDatasets() const { return modifiedDatasets_; }
    const QList<ModifiedLink>& modifiedLinks() const { return modifiedLinks_; }
    const QStringList& addedParameters() const { return addedParameters_; }
    const QStringList& addedDefinitions() const { return addedDefinitions_; }

private:
    void resetReports();
    void loadWorkspaceTree(ZQWLoaderSession& session, ZQWElement& root, const ZQWHeader& header, const QString& file);
    // The super document's settings from the body's element.
    void startWorkspace(const ZQWLoaderSession& session, const ZQWElement& root, int type, bool clip,
                        const ZQWHeader& header);
    // The custom transformers' documents: every document of the body but the main one.
    void loadSubDocuments(ZQWElement& root, int mainIndex, bool clip, const QString& file);

    TLSuperDoc* superDoc_;
    int flags_;
    bool replaceByPid_ = false;
    std::function<void(TLDoc*, unsigned long long)> rename_;
    QHash<TLDoc*, IdMap> givenNodes_, givenLinks_, nodes_, links_;
    QSet<unsigned long long> fileIds_; // the ids given to the objects of the last workspace load (KeepFileIds)

    QList<unsigned long long> loaded_;
    QHash<QString, QString> keywordRenames_;
    QSet<QString> addedKeywords_;
    QSet<QString> loadedKeywords_;
    QHash<QString, QString> macroRenames_;
    QHash<unsigned long long, unsigned long long> replaced_;
    QList<unsigned long long> toDelete_;
    QStringList keptParameters_;
    QStringList parametersToDelete_;
    std::unique_ptr<QList<QPair<TLParameterDef, QString>>> definitions_;
    QHash<QString, QString> managerValues_;
    QHash<QString, QString> documentValues_;
    QStringList mergedDatasets_;
    QList<QPair<QString, QString>> modifiedDatasets_;
    QList<ModifiedLink> modifiedLinks_;
    QStringList addedParameters_;
    QStringList addedDefinitions_;
    // Attributes the file had disabled, enabled by the read (reported to the delegate at its end).
    QList<TLAttribute*> disabledAttributes_;
    int chosenVersions_ = 0;

    friend class ZQWLoaderSession;
    friend class ZqwWorkspaceStream;
};
