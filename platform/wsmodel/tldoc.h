// One workspace document (the main workspace or a custom transformer's definition): the objects
// by id, the nodes of each kind, the links, the document's own parameters (workspace settings and
// header values), its managers and its change notifier. Objects are looked up in constant time;
// lists come back in id order, so that everything that walks a document is deterministic.
#pragma once

#include "namedconnectionproperties.h"

#include "tlobject.h"
#include "tlparameterowner.h"
#include "tlparameterownerentry.h"

#include "params/guitype.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSet>

#include <map>
#include <memory>
#include <set>

class TLSuperDoc;
class TLSubDoc;
class TLDocAppNotifier;
class TLNode;
class TLNodeAreaIndex;
class TLNetworkNode;
class TLTransformerNode;
class TLRecordNode;
class TLCommentNode;
class TLAnnotationNode;
class TLBookmarkNode;
class TLLoopNode;
class TLContainerNode;
class TLSubDocIONode;
class TLLink;
class TLFeatLink;
class TLAttributeLink;
class TLPort;
class TLFeatPort;
class TLAttPort;
class TransformerCfg;
class GlobalParameterMgr;
class TransformerNodeMgr;
class HeaderMgr;
class TLDocSearch;
class DatasetIndexibleNode;
namespace zyv::pellox_rest_api {
class IndexResultSet;
}

class TLDoc : public TLParameterOwner
{
public:
    explicit TLDoc(TLSuperDoc* parent, const QString& title = QString());
    ~TLDoc() override;
    TLDoc(const TLDoc&) = delete;
    TLDoc& operator=(const TLDoc&) = delete;

    TLSuperDoc* parent() const { return parent_; }
    QString title() const { return title_; }
    void setTitle(const QString& title);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isMainDoc() const;
    bool isSubDoc() const;

    // --- objects -------------------------------------------------------------------------
    TLObject* objectWithID(TLObjectID id) const { return index_.value(id, nullptr); }
    bool contains(TLObjectID id) const { return index_.contains(id); }
    int objectCount() const { return int(index_.size()); }
    // Makes room in the document's indexes for `topLevel` more top-level objects holding `all` more
    // objects in all, components included (a loader that knows about how many are coming).
    void reserveObjects(qsizetype topLevel, qsizetype all);
    template <class T = TLObject>
    QList<T*> objectsWithIDs(const QList<TLObjectID>& ids) const
    {
        QList<T*> result;
        for (TLObjectID id : ids)
            if (auto* t = dynamic_cast<T*>(objectWithID(id)))
                result.append(t);
        return result;
    }
    // An object of the expected kind, or a TLModelError naming what was asked for.
    template <class T>
    T* requireObject(TLObjectID id) const
    {
        T* t = dynamic_cast<T*>(objectWithID(id));
        if (!t)
            throwMissing(id);
        return t;
    }
    TLNode* nodeWithID(TLObjectID id) const;
    TLLink* linkWithID(TLObjectID id) const;
    TLFeatPort* featPortFromID(TLObjectID id, bool includeComponents = true) const;
    // Which caches a request names: AssociatedCaches for an explicit one (a cache icon, the navigator),
    // SelectionCaches for a canvas selection. Both select the same ports.
    enum CacheFilter : int { AssociatedCaches = 1, SelectionCaches = 2 };
    // The output ports whose caches stand for the objects, each once in the order met: a node's output
    // ports, an output port itself, an input port's feeding output ports, a feature type's port (or, for
    // an input feature type, the ports feeding it), a feature link's source port.
    QList<TLObjectID> associatedCachePortIds(const QList<TLObjectID>& ids, int filter) const;
    TLObject* objectWithPersistentID(const TLObjProps::PersistentID& id) const;
    TLObjectID toObjectID(const TLObjProps::PersistentID& id) const;

    // Every object, top-level objects and their components, in id order.
    QList<TLObject*> getAllObjects() const;
    // The top-level objects, in id order.
    QList<TLObject*> topLevelObjects() const;
    QList<TLNode*> getNodes(TLObjProps::ObjectTypes types = TLObjProps::Node) const;
    QList<TLNode*> allNodes() const { return getNodes(TLObjProps::Node); }
    QList<TLNetworkNode*> getAllNetworkNodes() const;
    QList<TLTransformerNode*> transformerNodes() const;
    QList<TLTransformerNode*> nonJunctionTransformerNodes() const;
    QList<TLTransformerNode*> junctionNodes() const;
    QList<TLRecordNode*> recordNodes() const;
    QList<TLCommentNode*> getComments() const;
    // The annotations anchored to an object (what its display record lists as attached), from an
    // index made at the first question after an annotation came, went or changed its anchor.
    QSet<TLObjectID> attachedObjectIDs(TLObjectID anchor) const;
    // An annotation came, went or changed its anchor: the index is made again when next asked.
    void annotationAnchorsChanged() { attachedIndexKnown_ = false; }
    QList<TLBookmarkNode*> bookmarkNodes() const;
    // The nodes whose normalized bounds lie inside `area`, `except` left out, in id order (what a
    // bookmark that is not sticky holds); looked for among the nodes near the area.
    QList<TLObject*> nodesInside(const QRectF& area, const TLObject* except = nullptr) const;
    // The bookmarks in the document's bookmark order (the order the user gave them; new bookmarks
    // last, in id order), the place of one in it (-1 when it is no bookmark), and a move to a place
    // of that order (recorded; -1 or past the end: the last place).
    QList<TLBookmarkNode*> orderedBookmarkNodes() const;
    int indexOfBookmark(TLObjectID id) const;
    void moveBookmark(TLObjectID id, int index);
    // The order as the loader reads it back (not recorded; ids that name no bookmark are dropped).
    void setBookmarkOrder(const QList<TLObjectID>& order);
    // The transformers in the document's transformer order (the order creators run in: the order the
    // user set, then the others in id order), the place of one in it (-1 when it is no transformer),
    // and a move of one to a place of that order (recorded; past the end: the last place).
    QList<TLTransformerNode*> orderedTransformerNodes() const;
    int transformerIndex(TLObjectID id) const;
    void setTransformerIndex(TLObjectID id, int index);
    // The order as the loader reads it back (not recorded; ids that name no transformer are dropped).
    void setTransformerOrder(const QList<TLObjectID>& order);
    // Whether the bookmarks or the transformers were given an order of their own; without one,
    // their order is the id order.
    bool hasBookmarkOrder() const { return !bookmarkOrder_.isEmpty(); }
    bool hasTransformerOrder() const { return !transformerOrder_.isEmpty(); }
    QList<TLLoopNode*> loopNodes() const;
    // Forgets the feature counts of these links and ports (TLSuperDoc::clearFeatureCounts).
    void clearFeatureCounts(const QList<unsigned long long>& ids);
    int numLoopNodes() const { return int(loopNodes().size()); }
    QList<TLContainerNode*> containerNodes() const;
    QList<TLSubDocIONode*> subDocIONodes() const;
    QList<TLFeatLink*> featureLinks() const;
    QList<TLAttributeLink*> attributeLinks() const;
    // Network nodes none of whose input ports has a link.
    QList<TLNetworkNode*> rootNetworkNodes() const;
    QList<TLNetworkNode*> networkNodesInsideLoops() const;
    // The network nodes for ids, with containers replaced by the network nodes they hold.
    QList<TLNetworkNode*> getNetworkNodesFromContainers(const QList<TLObjectID>& ids, bool recurse) const;
    // The loops that hold an object.
    QList<TLLoopNode*> loopsContaining(const TLObject* object) const;

    // --- building ------------------------------------------------------------------------
    // Each returns the new object; `id` INVALID_ID makes a fresh one, another id restores one.
    TLTransformerNode* addTransformer(const QString& transformerType, const QString& name = QString(),
                                      const QPointF& location = QPointF(), TLObjectID id = TLObject::INVALID_ID,
                                      int inputs = 1, int outputs = 1);
    TLCommentNode* addComment(const QString& text, const QPointF& location = QPointF(),
                              TLObjectID id = TLObject::INVALID_ID);
    TLAnnotationNode* addAnnotation(const QString& text, TLObjectID anchor = TLObject::INVALID_ID, bool summary = false,
                                    TLObjectID id = TLObject::INVALID_ID);
    // `area`: top-left corner and a positive size; the object extends downwards (y grows up).
    TLBookmarkNode* addBookmark(const QString& name, const QRectF& area, TLObjectID id = TLObject::INVALID_ID);
    TLLoopNode* addLoop(const QString& name, const QRectF& area, TLObjectID id = TLObject::INVALID_ID);
    TLFeatLink* addFeatureLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id = TLObject::INVALID_ID);
    TLAttributeLink* addAttributeLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id = TLObject::INVALID_ID);
    // Joins the attributes of a feature link's source feature type to the matching attributes of its
    // destination feature type with attribute links: a source attribute matches the destination
    // attribute named by `mapping` (source name to destination name), else the one of its own name, else
    // the one destination attribute whose name differs from it only in case. Destination attributes that
    // already receive an attribute link, or are matched once already, are passed over. Direct model
    // edits (recorded, reported): callers bracket them in one step. Answers the links made, in source
    // attribute order; none for a link of another document or without feature types at both ends.
    QList<TLAttributeLink*> connectMatchingAttributes(TLFeatLink* link, const QHash<QString, QString>& mapping);
    // Adds a fully built top-level object; recorded and reported.
    TLObject* insertObject(std::unique_ptr<TLObject> object);
    // Removes a top-level object with its components and the links at its ports; recorded and
    // reported. A missing id throws TLModelError and changes nothing.
    void deleteObject(TLObjectID id);
    void deleteObjects(const QList<TLObjectID>& ids);

    // A transformer that uses a custom transformer's definition, with feature types matching
    // the definition's input and output nodes (recorded).
    TLTransformerNode* addSubDocTransformer(TLSubDoc* subDoc, bool linked, const QPointF& location = QPointF(),
                                            TLObjectID id = TLObject::INVALID_ID, const QString& name = QString());
    // Transformers in natural order of their names.
    QList<TLTransformerNode*> sortedTransformerNodes() const;

    // --- run-time order ------------------------------------------------------------------
    // The order in which a run meets the transformers and links (topological, ties by id),
    // keyed by persistent identifier; built and discarded as a whole.
    struct RunTimeOrderMaps
    {
        QHash<QString, int> transformers;
        QHash<QString, int> links;
    };
    void createRunTimeOrderCache();
    void discardRunTimeOrderCache() { runTimeOrder_.reset(); }
    bool hasRunTimeOrderCache() const { return runTimeOrder_ != nullptr; }
    // -1 without a cache or for an unknown identifier.
    int transformerRunTimeOrder(const QString& persistentId) const;
    int featureLinkRunTimeOrder(const QString& persistentId) const;

    // --- comparison (tldoc_compare.cpp) ---------------------------------------------------
    // Makes the document's comparison form anew (diffForm(): its own parameters) and drops the
    // forms of its other owners, which are made again on first use.
    void generateDiffForm() override;
    // Gives every comparison form of the document's owners to `thread`.
    void moveAllDiffFormsToThread(QThread* thread) const;
    // Comparison state of an object (TLObjProps::DiffType), set by the comparison views.
    int objectDiffType(TLObjectID id) const { return objectDiffTypes_.value(id, 0); }
    void setObjectDiffType(TLObjectID id, int type);
    void resetObjectDiffTypes() { objectDiffTypes_.clear(); }

    // --- view state (kept with the document, never an edit) ------------------------------
    QPointF viewPosition() const { return viewPosition_; }
    void setViewPosition(const QPointF& position) { viewPosition_ = position; }
    int zoomScale() const { return zoomScale_; }
    void setZoomScale(int scale) { zoomScale_ = scale; }

    bool isDataVirtualizationWorkspace() const;
    // Whether a dataset of this document is served by the workspace's data-virtualization item (only a
    // main document has datasets; the others answer false).
    virtual bool isDataVirtualizationDataset(const QString& keyword) const
    {
        Q_UNUSED(keyword);
        return false;
    }
    // The workspace's Python and Quarnis compatibility settings ("PYTHON_COMPATIBILITY",
    // "QUARNIS_COMPATIBILITY"), fully unpacked.
    QString compatiblePython() const
    {
        return getParameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), kUnpackDecoded);
    }
    QString compatibleQuarnis() const
    {
        return getParameterValue(QStringLiteral("QUARNIS_COMPATIBILITY"), kUnpackDecoded);
    }

    // The settings' value tables (tldoc_settings.cpp): whether a Python compatibility and a Quarnis
    // compatibility go together (an empty or unknown value goes with anything), the Quarnis setting
    // that goes with a Python one and the reverse, and the names the settings' choices show.
    static bool isPythonQuarnisCompatible(const QString& python, const QString& quarnis);
    static QString compatibleQuarnis(const QString& python);
    static QString compatiblePython(const QString& quarnis);
    static QString pythonCompatibilityDisplayName(const QString& value);
    static QString quarnisCompatibilityDisplayName(const QString& value);
    // Asked before a transformer of this configuration is added to the document: the super document's
    // delegate checks it against the workspace's Python setting, then its Quarnis setting (and may
    // change them); false, when either refuses, means nothing is to be added. The delegate is given the
    // names the settings' values show: their definitions' choices, else the value tables'.
    bool acceptsTransformerCompatibility(const TransformerCfg* cfg) const;
    // A transformer the user adds (never one read from a file or pasted) takes its type's defaults:
    // the delegate records the product's values and gives it the user's own ("Save as My Defaults");
    // an embedded custom transformer's definition first records its parameters' values as its defaults.
    void applyNewTransformerDefaults(TLTransformerNode* node);
    // The names of the descriptive properties the document properties dialog edits (TITLE, CATEGORY,
    // DESCRIPTION, USAGE, HISTORY, ...), as opposed to the document's other settings.
    static const QList<QString>& metadataParameterNames();
    // The help topic of a workspace setting's dialog: "tl_docParameter_<NAME>".
    QString helpContext(const QString& name) const override;

    // --- z order -------------------------------------------------------------------------
    double frontZValue() const;
    double backZValue() const;

    // --- parameters and managers ---------------------------------------------------------
    TLDoc* ownerDocument() const override { return const_cast<TLDoc*>(this); }
    QString ownerKey() const override { return QStringLiteral("doc"); }
    QString ownerLabel() const override { return title_; }
    // A document's parameter opens in the document's own dialogs (TLEditor::editDocParameter).
    bool editParameter(TLEditor& editor, const QString& name) override;
    GlobalParameterMgr* globalParameterManager() const { return globalParameters_.get(); }
    GlobalParameterMgr* getGlobalParameterMgr() const { return globalParameters_.get(); }
    // The connected server's deployment parameters changed to `offered` (name and value, the server's
    // order): the document's views are told that its deployment parameters changed (the delegate's
    // notifyOfChangedDeploymentParameters, only when the document has any), so that they show again
    // which ones the server lacks. Nothing is recorded: no undo step, the document is not modified.
    // Answers the document's deployment parameters the list does not offer, in the document's order.
    QStringList syncDeploymentParameters(const QList<QPair<QString, QString>>& offered);
    TransformerNodeMgr* transformerNodeMgr() const { return transformerNames_.get(); }
    HeaderMgr* headerMgr() const { return header_.get(); }
    // The owner with a key, or null.
    virtual TLParameterOwner* parameterOwner(const QString& key) const;
    // Every parameter owner of the document, in a fixed order.
    virtual QList<TLParameterOwner*> parameterOwners() const;
    // Every use of a resource of one kind by a parameter of the document, owners in parameterOwners()
    // order, parameters in each owner's order. Named connections (2): every parameter whose definition
    // chooses a database or web connection, whatever its value.
    QList<TLParameterOwnerEntry> getResourceList(ui::param::def::guitype::ParameterResourceType type) const;
    // One use of a named connection: the connection's name (its value fully unpacked), the value as
    // stored and the parameter's definition (tldoc_namedconnections.cpp).
    NamedConnectionProperties getNamedConnectionProperties(const TLParameterOwnerEntry& use) const;
    // The value a use takes when its connection is replaced by `newName`: the name encoded as parsable
    // text where the use holds its value encoded (or its definition could), else plain. A value that
    // refers to a user parameter stays as it is (the user parameter is a use of its own).
    QString substituteNewConnectionName(const QString& newName, const TLParameterOwnerEntry& use) const;
    // Shows the input port of every transformer of the document that hides it; the transformers changed,
    // in document order.
    QList<TLTransformerNode*> showAllHiddenInputPorts();
    // Hides the input port of each transformer given (those of other documents are left alone).
    void hideTransformerInputPorts(const QList<TLTransformerNode*>& nodes);
    bool hasTransformersWithHiddenInputPorts() const;
    // Expands $(NAME) references (level 1) and decodes (level 2).
    QString unpackValue(const QString& value, UnpackLevel level) const;
    // The encoding of feature-type and attribute names ("ZYV_NAMES_ENCODING", unpacked); empty when unset.
    QString zyvNamesEncoding() const;
    // Encodes a plain value for storing.
    static QString packValue(const QString& value);

    // A container name not yet used by a bookmark or loop of the document.
    QString uniqueContainerName(const QString& base) const;

    // --- notification --------------------------------------------------------------------
    TLDocAppNotifier* appNotifier() const { return notifier_.get(); }
    void setAppNotifier(std::unique_ptr<TLDocAppNotifier> notifier);
    // Document-level notifications (also sent when a scoped edit of the document ends):
    // with true, the document's properties (settings, datasets, header) changed;
    // documentUpdated tells the views to refresh the part named, the whole document when empty.
    void setDocumentChanged(bool changed);
    void documentUpdated(const QString& what);

    // --- journaling (used by objects and owners) -----------------------------------------
    bool isJournaling() const;
    void recordChange(std::function<void()> undo, std::function<void()> redo) const;

    // --- metadata (tlsuperdoc_files.cpp) ------------------------------------------------------
    // The document's own values that a workspace file keeps as header tags (DESCRIPTION, USAGE,
    // HISTORY, LAST_SAVE_BUILD, ...), by name.
    QHash<QString, QString> metadataValues() const;
    // Whether setting `values` would change any of them (a missing value counts as empty).
    bool metadataValuesDiffer(const QHash<QString, QString>& values) const;
    // Comparison state of the document's own parameters (TLObjProps::DiffType), set by comparison.
    int parameterDiffType(const QString& name) const { return parameterDiffTypes_.value(name, 0); }
    void setParameterDiffType(const QString& name, int type) { parameterDiffTypes_.insert(name, type); }
    void resetParameterDiffTypes() { parameterDiffTypes_.clear(); }
    // The document's own parameters whose values a merge carries over (a merge's clip holds them).
    const QSet<QString>& workspaceParametersToMerge() const { return workspaceParametersToMerge_; }
    void addToWorkspaceParametersToMerge(const QString& name) { workspaceParametersToMerge_.insert(name); }
    void clearWorkspaceParametersToMerge() { workspaceParametersToMerge_.clear(); }

    // --- search (tldocsearch.cpp) ------------------------------------------------------------
    // Runs a search and keeps the text and what was found (see TLDocSearch for the forms).
    void search(const QString& text);
    // The search reads the document as it is, so there is no index to fill: this brings the kept
    // search's results up to date for the dataset after an edit of it (see TLDocSearch).
    void addObjectToIndex(const DatasetIndexibleNode& node);
    // The text as entered, or (display) without its "**" or "''" form prefix.
    QString searchString(bool display) const;
    void clearSearchResults();
    // The groups that found something, in name order.
    QStringList uniqueSearchContexts() const;
    void searchResultsForContext(zyv::pellox_rest_api::IndexResultSet& results, const QString& context) const;
    // The names a search's parameter ids stand for (empty when none).
    QString workspaceParameterName(int id) const;
    QString globalParameterName(int id) const;

    // Empties the document: every object and parameter goes; not recorded.
    virtual void clear();

    // A feature type of the document changed its name or properties (told by the feature type itself, so
    // that indexes of names follow; undo and redo tell it too).
    virtual void recordNodeChanged(TLRecordNode*) { }

protected:
    void parameterChanged(const QString& name) override;
    // A top-level object came into the document or left it (insertion, deletion, undo, redo, a load), and
    // every object went at once (clear): for indexes a document keeps beside its objects.
    virtual void topLevelAttached(TLObject*) { }
    virtual void topLevelDetached(TLObject*) { }
    virtual void topLevelsCleared() { }

private:
    friend class TLObject;
    friend class TLSuperDoc;
    void registerObject(TLObject* object);
    void unregisterObject(TLObject* object);
    void attachTopLevel(std::unique_ptr<TLObject> object);
    std::unique_ptr<TLObject> detachTopLevel(TLObjectID id);
    [[noreturn]] void throwMissing(TLObjectID id) const;
    void persistentIDChanged(TLObject* object, const TLObjProps::PersistentID& old);
    // A top-level object moved or changed size.
    void boundsChanged(TLObject* object);
    // A top-level object's z value changed.
    void zValueChanged(const TLObject* object);
    // The top-level objects whose type lies in `mask`, in id order, as T.
    template <class T>
    QList<T*> topLevelOfKind(unsigned int mask) const;
    void forgetAllNodes() const
    {
        allNodes_.clear();
        allNodesKnown_ = false;
    }

    TLSuperDoc* parent_ = nullptr;
    QString title_;
    bool visible_ = true;
    std::map<TLObjectID, std::unique_ptr<TLObject>> topLevel_;
    QHash<TLObjectID, TLObject*> index_;
    QHash<TLObjProps::PersistentID, TLObjectID> persistentIndex_;
    QSet<TLObjectID> containers_;
    QSet<QString> workspaceParametersToMerge_;
    // Top-level ids by object type, so that the lists of one kind cost what that kind holds.
    std::map<unsigned int, std::set<TLObjectID>> byType_;
    // Every node, as getNodes() answers for all node kinds, kept until a top-level object comes or
    // goes: a bookmark asks for it at each fill of its display record (a canvas fills every one).
    mutable QList<TLNode*> allNodes_;
    mutable bool allNodesKnown_ = false;
    mutable QHash<TLObjectID, QSet<TLObjectID>> attachedIndex_;
    mutable bool attachedIndexKnown_ = false;
    // The lowest and highest z value of the nodes (0 without nodes), found at the first front or back
    // question and kept while nodes come, go at neither end, or move outward; forgotten otherwise.
    mutable double zLowest_ = 0;
    mutable double zHighest_ = 0;
    mutable bool zExtentKnown_ = false;
    void knowZExtent() const;
    // Every node filed by position, made at the first nodesInside() and kept up to date after.
    mutable std::unique_ptr<TLNodeAreaIndex> areaIndex_;
    std::unique_ptr<RunTimeOrderMaps> runTimeOrder_;
    QHash<TLObjectID, int> objectDiffTypes_;
    QPointF viewPosition_;
    int zoomScale_ = 100;
    QHash<QString, int> parameterDiffTypes_;
    QList<TLObjectID> bookmarkOrder_;
    QList<TLObjectID> transformerOrder_;
    std::unique_ptr<GlobalParameterMgr> globalParameters_;
    std::unique_ptr<TransformerNodeMgr> transformerNames_;
    std::unique_ptr<HeaderMgr> header_;
    std::shared_ptr<TLDocSearch> search_;
    std::unique_ptr<TLDocAppNotifier> notifier_;
};
