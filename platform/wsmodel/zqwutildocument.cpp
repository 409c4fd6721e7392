/*
 * Turns a load that answers false into a DocumentException carrying the loader's error text, so
 * callers of load have no result to check.
 */
#include "zqwutildocument.h"

#include "tlsuperdoc.h"
#include "workspaceloader.h"

#include "toolkit/ustring.h"

namespace zqwutil {

Document::Document(TLSuperDocDelegate* delegate, bool quiet, bool askDelegateForPassword)
    : doc_(std::make_unique<TLSuperDoc>(delegate)),
      quiet_(quiet),
      askDelegate_(askDelegateForPassword)
{ }

// Defined here because unique_ptr needs the complete TLSuperDoc to delete it.
Document::~Document() = default;

void Document::load(const vxk::UString& path)
{
    const QString file = path.toQString();
    WorkspaceLoader loader(doc_.get(), file);
    loader.setAskForPassword(askDelegate_);
    if (!loader.loadFile(false, !quiet_, -1))
        throw DocumentException(loader.errorString());
}

} // namespace zqwutil
