#pragma once

#include "workspaceloaderexception.h"
#include "zqwelement.h"
#include "zqwloadersession.h"
#include "zqwworkspaceoutline.h"
#include "zqwxmlreader.h"

#include <deque>
#include <optional>

class TLMainDoc;
class ZQWHeader;
class ZQWLoader;

// Takes a workspace body in while the XML reader reads it. The main document's nodes are made as soon
// as each one's elements are read, while they are still in the cache, and those elements are not kept;
// its links wait for the end of the document, as does every node from the first one that names an
// object not read yet. The custom transformers' documents are read whole and loaded after the main
// one. A failure is the one a load of the whole tree would meet first: the text's, then those of the
// body's element and documents, then the main document's own elements and ids, then its objects'.
class ZqwWorkspaceStream final : public ZQWXmlReader::Listener
{
public:
    // Thrown when the body cannot be taken in while read: the main document has an element of its own
    // after its first object. The body is then read whole first.
    struct ReadWhole
    {
    };

    ZqwWorkspaceStream(ZQWLoader& loader, ZQWLoaderSession& session, const ZQWHeader& header,
                       qsizetype estimatedElements)
        : loader_(loader), session_(session), header_(header), outline_(session), estimated_(estimatedElements)
    { }

    bool streamChildren(const ZQWElement& e, int depth) override;

    bool childRead(const ZQWElement&, ZQWElement& child) override;

    // The rest, once the whole body was read.
    void finish(ZQWElement& root);

private:
    // How far a failure goes: one of a later kind takes the place of the one found so far.
    enum Failure { None, Load, Document, Start, Structure };

    template <typename Step>
    void attempt(Failure kind, Step&& step)
    {
        if (failed_ >= kind)
            return;
        try {
            step();
        } catch (const WorkspaceLoaderException& error) {
            failed_ = kind;
            error_ = error;
        }
    }

    // The main document's own elements, then room for its objects.
    void beginObjects();

    ZQWLoader& loader_;
    ZQWLoaderSession& session_;
    const ZQWHeader& header_;
    ZqwWorkspaceOutline outline_;
    qsizetype estimated_;
    ZQWLoaderSession::Mode mode_;
    TLMainDoc* main_ = nullptr;
    ZQWElement root_; // the body's element without its children
    ZQWElement document_; // the main document's element with its own elements, without its objects
    std::deque<ZQWElement> kept_; // objects made at the end of the document
    int documents_ = 0;
    int mainIndex_ = -1;
    bool objectsBegun_ = false;
    bool deferring_ = false;
    Failure failed_ = None;
    std::optional<WorkspaceLoaderException> error_;
};
