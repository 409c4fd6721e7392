/*
 * Turns the XML reader's callbacks into load steps. streamChildren checks the body's element at
 * depth 1 and the documents at depth 2, answering true for the main one alone, so childRead gets
 * just that document's children. Load failures met on the way are stored by attempt, not thrown,
 * so finish must follow the reading to throw the stored one or complete the load.
 */
#include "zqwworkspacestream.h"

#include "tlmaindoc.h"
#include "tlsuperdoc.h"

bool ZqwWorkspaceStream::streamChildren(const ZQWElement& e, int depth)
{
    if (depth == 1) {
        root_.name = e.name;
        root_.attributes = e.attributes;
        root_.line = e.line;
        root_.column = e.column;
        attempt(Structure, [&] { outline_.checkRoot(e); });
        return false;
    }
    if (depth != 2)
        return false;
    // Sub documents count too: finish hands loadSubDocuments the main one's place among the body's
    // children.
    const int index = documents_++;
    bool isMain = false;
    attempt(Structure, [&] { isMain = outline_.checkDocument(e); });
    if (!isMain)
        return false;
    mainIndex_ = index;
    mode_.clip = outline_.clip;
    if (failed_ < Start) {
        attempt(Start, [&] { loader_.startWorkspace(session_, root_, outline_.type, outline_.clip, header_); });
        main_ = loader_.superDoc_->mainDocument();
        if (e.hasAttribute(QStringLiteral("title")))
            main_->setTitle(e.attribute(QStringLiteral("title")));
    }
    document_.name = e.name;
    document_.attributes = e.attributes;
    document_.line = e.line;
    document_.column = e.column;
    return true;
}

bool ZqwWorkspaceStream::childRead(const ZQWElement&, ZQWElement& child)
{
    if (failed_ >= Start)
        return true; // only the text is checked from here on
    const ZqwObjectKind kind = zqwloadKind(child.name);
    if (kind == ZqwObjectKind::None) {
        if (objectsBegun_)
            throw ReadWhole{};
        document_.children.push_back(std::move(child));
        return true;
    }
    if (!objectsBegun_) {
        objectsBegun_ = true;
        attempt(Document, [&] { beginObjects(); });
    }
    if (failed_ >= Document)
        return true;
    bool noted = false;
    // After a Load failure objects are still noted, though no longer made, because a Document
    // failure found later replaces it.
    attempt(Document, [&] { noted = session_.noteObject(child); });
    if (!noted || failed_ >= Load)
        return true;
    ZQWLoaderSession::NotedObject& o = session_.noted_.back();
    if (!o.link && !deferring_ && session_.canMakeNow(child)) {
        attempt(Load, [&] { session_.makeLastNoted(); });
        // The reader empties and reuses the child once this answers true, so no pointer to it may
        // stay.
        o.element = nullptr;
        return true;
    }
    // A link does not start the deferring; a node that cannot be made yet does, and later nodes
    // then wait behind it.
    deferring_ = deferring_ || !o.link;
    // Growing a deque at its end leaves its elements in place, so pointers noted earlier stay
    // valid.
    kept_.push_back(std::move(child));
    o.element = &kept_.back();
    o.release = &kept_.back();
    return true;
}

void ZqwWorkspaceStream::finish(ZQWElement& root)
{
    if (mainIndex_ < 0)
        attempt(Structure, [&] { session_.fail(root, QStringLiteral("the workspace has no main document")); });
    if (failed_ != None)
        throw *error_;
    if (!objectsBegun_)
        beginObjects();
    session_.loadNotedObjects();
    session_.endDocument(main_, document_, mode_);
    loader_.loadSubDocuments(root, mainIndex_, mode_.clip, session_.file_);
}

void ZqwWorkspaceStream::beginObjects()
{
    session_.beginDocument(main_, document_, mode_, &header_);
    for (const ZQWElement& c : document_.children)
        session_.checkDocumentElement(c);
    session_.beginObjects();
    // An estimate of 4000 elements gives room for 1000 top-level objects.
    const qsizetype topLevel = estimated_ / 4;
    session_.noted_.reserve(std::size_t(topLevel));
    session_.topMap_.reserve(topLevel);
    session_.reserveObjects(topLevel, estimated_, topLevel / 2);
}
