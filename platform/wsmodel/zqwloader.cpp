/*
 * Turns workspace and clip texts into objects of one super document, leaving the work on each
 * document to a ZQWLoaderSession. A workspace is either streamed from its text, with a fall back
 * to reading the whole tree, or loaded from a tree already read; the main document comes before
 * the others. A clip is parsed to a tree first, then loaded inside a journal so that a failure can
 * be undone. Sessions write what they did into this object's report fields, which each load clears
 * at its start, so a caller must read them before the next load.
 */
#include "zqwloader.h"

#include "zqwloadersession.h"
#include "zqwworkspaceoutline.h"
#include "zqwworkspacestream.h"

#include "breakpoint.h"
#include "tlattribute.h"
#include "tldocappnotifier.h"
#include "tlmaindoc.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "zqwheader.h"
#include "zqwxmlreader.h"

#include <algorithm>

bool ZQWLoader::loadLinkWithExpressAlgorithm = false;

// The super document is held by plain pointer and not deleted by the destructor, so it has to
// outlive the loader.
ZQWLoader::ZQWLoader(TLSuperDoc* superDoc, int flags) : superDoc_(superDoc), flags_(flags) { }

// Defined here because destroying definitions_ needs the complete TLParameterDef, which the header
// only declares.
ZQWLoader::~ZQWLoader() = default;

void ZQWLoader::existingNodeMapping(TLDoc* doc, const IdMap& map)
{
    // Replaces an earlier map for the same document. resetReports leaves these maps alone, so they
    // are set before the load that uses them and stay in force for later ones.
    givenNodes_.insert(doc, map);
}

void ZQWLoader::existingLinkMapping(TLDoc* doc, const IdMap& map)
{
    givenLinks_.insert(doc, map);
}

ZQWLoader::IdMap ZQWLoader::getNodeMapping(TLDoc* doc) const
{
    // A document no clip was loaded into gives an empty map.
    return nodes_.value(doc);
}

ZQWLoader::IdMap ZQWLoader::getLinkMapping(TLDoc* doc) const
{
    return links_.value(doc);
}

const QSet<QString>& ZQWLoader::elementNames()
{
    // Built on the first call and kept for the life of the program. The reader's limits hold a
    // pointer to this set, so it must not become a temporary.
    static const QSet<QString> names = {
        QStringLiteral("workspace"),  QStringLiteral("document"),      QStringLiteral("headerline"),
        QStringLiteral("dataset"),    QStringLiteral("setting"),       QStringLiteral("global"),
        QStringLiteral("parameter"),  QStringLiteral("prop"),          QStringLiteral("transformer"),
        QStringLiteral("record"),     QStringLiteral("ionode"),        QStringLiteral("loop"),
        QStringLiteral("bookmark"),   QStringLiteral("annotation"),    QStringLiteral("comment"),
        QStringLiteral("link"),       QStringLiteral("attributelink"), QStringLiteral("port"),
        QStringLiteral("featuretype"), QStringLiteral("attribute"),    QStringLiteral("geometry"),
        QStringLiteral("breakpoint"), QStringLiteral("dvmetadata"),    QStringLiteral("serverparameters"),
        QStringLiteral("property"),   QStringLiteral("resource"),      QStringLiteral("connection"),
        QStringLiteral("formatrule"), QStringLiteral("lookuptable"),   QStringLiteral("lookupentry"),
    };
    return names;
}

const QList<QPair<TLParameterDef, QString>>& ZQWLoader::parameterDefinitions() const
{
    // A reference is returned, so the case without definitions needs a list that outlives the
    // call.
    static const QList<QPair<TLParameterDef, QString>> none;
    return definitions_ ? *definitions_ : none;
}

bool ZQWLoader::isTransportTag(const QString& name)
{
    // The two RUN names must match exactly, while any name beginning with RECOVERY_ counts.
    return name == QLatin1String("RUN_OBJECTS") || name == QLatin1String("RUN_WORKSPACE")
        || name.startsWith(QLatin1String("RECOVERY_"));
}

void ZQWLoader::resetReports()
{
    // Only results are cleared. The given maps, the replace setting and the rename callback are
    // input for the coming load, and the node and link maps of earlier loads stay readable.
    chosenVersions_ = 0;
    fileIds_.clear();
    loaded_.clear();
    keywordRenames_.clear();
    addedKeywords_.clear();
    loadedKeywords_.clear();
    macroRenames_.clear();
    replaced_.clear();
    toDelete_.clear();
    keptParameters_.clear();
    parametersToDelete_.clear();
    definitions_.reset();
    managerValues_.clear();
    documentValues_.clear();
    mergedDatasets_.clear();
    modifiedDatasets_.clear();
    modifiedLinks_.clear();
    addedParameters_.clear();
    addedDefinitions_.clear();
    disabledAttributes_.clear();
}

namespace {

// About how many elements a body of this many bytes holds (a saved workspace has about one per 50 bytes).
qsizetype zqwloadEstimatedElements(const QByteArray& data, qsizetype offset)
{
    // Dividing by 48 rather than 50 puts the guess slightly high: 4800 bytes give 100. An offset
    // past the end gives 0 instead of a negative count.
    return std::max<qsizetype>(data.size() - offset, 0) / 48;
}

} // namespace

// Makes objects while the text is parsed. If the stream throws ReadWhole, the super document is
// emptied and the same text is read again as a full tree. Other exceptions go straight to the
// caller.
void ZQWLoader::readWorkspace(const QByteArray& data, const ZQWHeader& header, const QString& file)
{
    resetReports();
    // Declared outside the block below because the second attempt copies from it after the stream
    // is gone.
    ZQWLoaderSession session(*this, file);
    session.reportIds_ = false; // a workspace load reports no clip ids
    ZQWXmlReader reader(file);
    ZQWXmlReader::Limits limits;
    limits.elementNames = &elementNames();
    reader.setLimits(limits);
    {
        // The block ends the stream's life before superDoc_->clear() removes the objects it made.
        ZqwWorkspaceStream stream(*this, session, header, zqwloadEstimatedElements(data, header.bodyOffset));
        try {
            ZQWElement root = reader.read(data, header.bodyOffset, header.bodyLine, &stream);
            stream.finish(root);
            return;
        } catch (const ZqwWorkspaceStream::ReadWhole&) {
        }
    }
    // Read whole, then loaded: what was made so far goes. The user is not asked the same again.
    superDoc_->clear();
    // resetReports sets this counter to 0, yet the user's choices are carried into the second
    // session. Without the restore, chosenVersions() could miss choices made during the first
    // attempt.
    const int chosen = chosenVersions_;
    resetReports();
    chosenVersions_ = chosen;
    ZQWLoaderSession again(*this, file);
    again.reportIds_ = false; // a workspace load reports no clip ids
    // These three records let the new session know what was already reported or asked, so that the
    // repeat does not prompt again.
    again.reportedUnavailable_ = session.reportedUnavailable_;
    again.askedRemote_ = session.askedRemote_;
    again.chosenVersions_ = session.chosenVersions_;
    // The same reader and limits, but with no stream passed, so the whole tree comes back in root.
    ZQWElement root = reader.read(data, header.bodyOffset, header.bodyLine);
    loadWorkspaceTree(again, root, header, file);
}

void ZQWLoader::loadWorkspace(ZQWElement&& body, const ZQWHeader& header, const QString& file)
{
    resetReports();
    ZQWLoaderSession session(*this, file);
    session.reportIds_ = false; // a workspace load reports no clip ids
    loadWorkspaceTree(session, body, header, file);
}

void ZQWLoader::loadWorkspaceTree(ZQWLoaderSession& session, ZQWElement& root, const ZQWHeader& header,
                                  const QString& file)
{
    // The root and every document are checked before startWorkspace changes anything, so a body
    // with a bad outline fails with the super document still untouched.
    ZqwWorkspaceOutline outline(session);
    outline.checkRoot(root);
    int mainIndex = -1;
    // The loop goes on after the main document is found, since the remaining documents need their
    // check as well.
    for (std::size_t i = 0; i < root.children.size(); ++i)
        if (outline.checkDocument(root.children[i]))
            mainIndex = int(i);
    if (mainIndex < 0)
        session.fail(root, QStringLiteral("the workspace has no main document"));
    startWorkspace(session, root, outline.type, outline.clip, header);
    ZQWLoaderSession::Mode mode;
    mode.clip = outline.clip;
    TLMainDoc* main = superDoc_->mainDocument();
    ZQWElement& mainElement = root.children[std::size_t(mainIndex)];
    // A missing title leaves the main document's title as it is; an empty one that is present is
    // still set.
    if (mainElement.hasAttribute(QStringLiteral("title")))
        main->setTitle(mainElement.attribute(QStringLiteral("title")));
    // The element is passed a second time as a mutable pointer so that its parts can be released
    // during the load. Clip loads omit that argument because their tree is const and may be loaded
    // again. Only the main document is given the header.
    session.loadDocument(main, mainElement, mode, &header, &mainElement);
    loadSubDocuments(root, mainIndex, outline.clip, file);
}

void ZQWLoader::startWorkspace(const ZQWLoaderSession& session, const ZQWElement& root, int type, bool clip,
                               const ZQWHeader& header)
{
    superDoc_->setDocumentType(type);
    // The format names are taken from the header for this type alone. A missing format name sets
    // an empty string, while the title changes only when the long name tag is present.
    if (type == TLSuperDoc::CustomFormat) {
        superDoc_->setZDSFormatName(header.value(TLSuperDoc::kTagFormatName));
        if (header.contains(TLSuperDoc::kTagFormatLongName))
            superDoc_->setTitle(header.value(TLSuperDoc::kTagFormatLongName));
    }
    // A clip does not change the bookmark order setting; for a workspace a missing attribute means
    // false.
    if (!clip)
        superDoc_->setBookmarkDocumentOrder(session.boolAttr(root, QStringLiteral("bookmarkorder"), false));
}

void ZQWLoader::loadSubDocuments(ZQWElement& root, int mainIndex, bool clip, const QString& file)
{
    ZQWLoaderSession::Mode mode;
    mode.clip = clip;
    // Holds the notifiers whose batch was opened, so that each beginBatch gets its endBatch on
    // both the normal and the failing way out.
    std::vector<TLDocAppNotifier*> batched;
    try {
        for (std::size_t i = 0; i < root.children.size(); ++i) {
            if (int(i) == mainIndex)
                continue;
            ZQWElement& d = root.children[i];
            TLSubDoc* sub = superDoc_->createSubDocument(d.attribute(QStringLiteral("title")));
            // A document made here reports its objects in one batch, like the others.
            if (TLDocAppNotifier* n = sub->appNotifier()) {
                n->beginBatch();
                batched.push_back(n);
            }
            // Each document gets a session of its own, so per-document state does not carry over;
            // results still gather in this loader.
            ZQWLoaderSession subSession(*this, file);
            subSession.reportIds_ = false; // a workspace load reports no clip ids
            subSession.loadDocument(sub, d, mode, nullptr, &d);
        }
    } catch (...) {
        // Batches are closed before the exception goes on, otherwise the notifiers would stay in
        // batch mode after a failed load.
        for (TLDocAppNotifier* n : batched)
            n->endBatch();
        throw;
    }
    // Batches end only when all the documents are loaded, so no notifier reports while a later
    // document is still missing.
    for (TLDocAppNotifier* n : batched)
        n->endBatch();
    // Told last, after the batches have ended, and covering what the main document's load
    // collected too, since the list belongs to the loader.
    if (TLSuperDocDelegate* delegate = superDoc_->delegate())
        for (TLAttribute* attribute : std::as_const(disabledAttributes_))
            delegate->foundDisabledAttribute(attribute);
}

void ZQWLoader::loadClipboardBuffer(const QByteArray& clip, TLDoc* doc, bool newPersistentIds, bool positionIsOffset,
                                    const QPointF& position, bool paste, bool keepIds, bool uniqueNames,
                                    IdMap* attributeLinks, bool quiet, zqw::Format format)
{
    Q_UNUSED(quiet);
    resetReports();
    // Tested before parsing, so a wrong target is reported without reading the clip.
    // loadClipboardElement tests again because it can be called directly.
    if (!doc || doc->parent() != superDoc_)
        throw WorkspaceLoaderException(QStringLiteral("The clip has no document to go into."));
    const std::shared_ptr<const ZQWElement> root = parseClip(clip, format);
    loadClipboardElement(root.get(), doc, newPersistentIds, positionIsOffset, position, paste, keepIds, uniqueNames,
                         attributeLinks);
}

std::shared_ptr<const ZQWElement> ZQWLoader::parseClip(const QByteArray& clip, zqw::Format format)
{
    // Null stands for a blank clip and is not an error; loadClipboardElement accepts it and loads
    // nothing.
    if (clip.trimmed().isEmpty())
        return nullptr; // nothing to paste
    auto root = std::make_shared<ZQWElement>();
    // Any format value other than JSON is read as XML, which must start with the magic line or
    // ZQWHeader::read throws.
    if (format == zqw::JSON) {
        *root = parseJson(clip, nullptr, QStringLiteral("clip"));
    } else {
        const ZQWHeader header = ZQWHeader::read(clip, QStringLiteral("clip"));
        ZQWXmlReader reader(QStringLiteral("clip"));
        ZQWXmlReader::Limits limits;
        limits.elementNames = &elementNames();
        reader.setLimits(limits);
        *root = reader.read(clip, header.bodyOffset, header.bodyLine);
    }
    return root;
}

void ZQWLoader::loadClipboardElement(const ZQWElement* clipRoot, TLDoc* doc, bool newPersistentIds,
                                     bool positionIsOffset, const QPointF& position, bool paste, bool keepIds,
                                     bool uniqueNames, IdMap* attributeLinks)
{
    resetReports();
    if (!doc || doc->parent() != superDoc_)
        throw WorkspaceLoaderException(QStringLiteral("The clip has no document to go into."));
    if (!clipRoot)
        return; // nothing to paste
    const ZQWElement& root = *clipRoot;
    // Used only to read attributes of the root and to raise errors. All of these checks run before
    // the journal opens, so their failures have nothing to undo.
    ZQWLoaderSession probe(*this, QStringLiteral("clip"));
    if (!zqwloadIs(root.name, QLatin1String("workspace")))
        probe.fail(root, QStringLiteral("a clip is a <workspace> element, not <%1>").arg(root.name));
    if (probe.intAttr(root, QStringLiteral("version"), 1, 1, 1000000) > kZqwLoadFormatVersion)
        probe.fail(root, QStringLiteral("the clip was written in a newer form than this program reads"));
    const bool keepPids = probe.boolAttr(root, QStringLiteral("keeppids"), false);

    const ZQWElement* source = nullptr;
    QList<const ZQWElement*> definitions;
    for (const ZQWElement& d : root.children) {
        if (!zqwloadIs(d.name, QLatin1String("document")))
            probe.fail(d, QStringLiteral("unknown element <%1> in a clip").arg(d.name));
        // Order decides the role: of three documents in a clip, the first holds the objects for
        // doc and the other two are definitions of custom transformers.
        if (!source)
            source = &d;
        else
            definitions.append(&d);
    }
    // Leaves before openJournal, so there is no journal left to close.
    if (!source)
        return;

    // Every change goes into a journal of its own: a failed load leaves the document as it was,
    // and a successful one hands its changes to the operation that runs it.
    superDoc_->openJournal(true);
    try {
        // Definitions first, so that the pasted transformers find them.
        for (const ZQWElement* d : definitions) {
            const QString title = d->attribute(QStringLiteral("title"));
            // A title the super document already has is skipped, so a paste keeps the existing
            // definition and does not overwrite it.
            if (title.isEmpty() || superDoc_->document(title))
                continue;
            TLSubDoc* sub = superDoc_->createSubDocument(title);
            TLDocAppNotifier* notifier = sub->appNotifier();
            if (notifier)
                notifier->beginBatch();
            ZQWLoaderSession::Mode mode;
            mode.clip = true;
            ZQWLoaderSession session(*this, QStringLiteral("clip"));
            try {
                session.loadDocument(sub, *d, mode, nullptr);
            } catch (...) {
                // The batch is closed here first; the outer catch then undoes the journal, which
                // includes this new sub-document.
                if (notifier)
                    notifier->endBatch();
                throw;
            }
            if (notifier)
                notifier->endBatch();
            // Read back from the sub-document, so the report names the document as it exists.
            addedDefinitions_.append(sub->title());
        }
        // Emptied after the definitions so that loadedObjects() lists only the objects that went
        // into doc.
        const QList<unsigned long long> definitionObjects = loaded_;
        loaded_.clear();

        ZQWLoaderSession::Mode mode;
        mode.clip = true;
        mode.keepIds = keepIds;
        // New persistent ids need all three conditions: with newPersistentIds set, a clip marked
        // keeppids, or a load that keeps object ids, still retains the old ones.
        mode.freshPids = newPersistentIds && !keepPids && !keepIds;
        mode.uniqueNames = uniqueNames;
        mode.paste = true;
        mode.keepPids = keepPids;
        // The contains test keeps operator[] from inserting an empty map. The mode points into the
        // hash, so givenNodes_ must not change while the session loads.
        if (givenNodes_.contains(doc))
            mode.givenNodes = &givenNodes_[doc];
        if (givenLinks_.contains(doc))
            mode.givenLinks = &givenLinks_[doc];
        ZQWLoaderSession session(*this, QStringLiteral("clip"));
        // Replacing needs kept persistent ids to find the older node, and is off with keepIds,
        // where the clip's own ids must be free.
        session.replacing_ = replaceByPid_ && keepPids && !keepIds;
        // A merge's clip (kept persistent ids) is a copy of the objects as they are, places included:
        // its position moves it, as an offset.
        if (positionIsOffset || (paste && keepPids))
            mode.delta = position;
        else if (paste) {
            // The target goes to the session instead of into delta, because the move depends on
            // the top-left corner of the clip's nodes. With neither an offset nor a paste, places
            // stay as the clip has them.
            session.placeAtPosition_ = true;
            session.position_ = position;
        }
        session.loadDocument(doc, *source, mode, nullptr);

        IdMap nodes, links;
        for (auto it = session.clipNodes_.cbegin(); it != session.clipNodes_.cend(); ++it)
            nodes.insert(it.key(), it.value());
        for (auto it = session.clipLinks_.cbegin(); it != session.clipLinks_.cend(); ++it)
            links.insert(it.key(), it.value());
        // Replaces the maps of the previous load into doc. Handing them back through
        // existingNodeMapping and existingLinkMapping lets a redo give the same ids again.
        nodes_.insert(doc, nodes);
        links_.insert(doc, links);
        if (attributeLinks) {
            // Cleared first, so the caller's old entries disappear even when this clip has no
            // attribute links.
            attributeLinks->clear();
            // links holds every kind of link, so each is looked up by its new id and kept only if
            // its type is AttributeLink; an id without an object is passed over.
            for (auto it = links.cbegin(); it != links.cend(); ++it)
                if (doc->objectWithID(it.value())
                    && doc->objectWithID(it.value())->objectType() == TLObjProps::AttributeLink)
                    attributeLinks->insert(it.key(), it.value());
        }
        Q_UNUSED(definitionObjects);
        // Success closes the journal opened above and moves its changes to the one below it, so
        // undoing the surrounding operation also undoes this load.
        TLModelJournal journal = superDoc_->closeJournal();
        superDoc_->appendToTopJournal(std::move(journal));
    } catch (...) {
        // The journal is closed before it is undone, and the suspension keeps the undo itself from
        // being recorded. Definitions were made after the journal opened, so they are taken back
        // too.
        TLModelJournal journal = superDoc_->closeJournal();
        {
            TLSuperDoc::JournalSuspension suspension(*superDoc_);
            journal.undo();
        }
        // The objects are gone again, so the reports must not keep naming their ids.
        resetReports();
        throw;
    }
}
