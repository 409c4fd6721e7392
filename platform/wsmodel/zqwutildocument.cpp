#include "zqwutildocument.h"

#include "tlsuperdoc.h"
#include "workspaceloader.h"

#include "toolkit/ustring.h"

namespace zqwutil {

Document::Document(TLSuperDocDelegate* delegate, bool quiet, bool askDelegateForPassword)
    : m_doc(std::make_unique<TLSuperDoc>(delegate)), m_quiet(quiet), m_askDelegate(askDelegateForPassword)
{
}

Document::~Document() = default;

void Document::load(const vxk::UString& path)
{
    const QString file = path.toQString();
    WorkspaceLoader loader(m_doc.get(), file);
    loader.setAskForPassword(m_askDelegate);
    if (!loader.loadFile(false, !m_quiet, -1))
        throw DocumentException(loader.errorString());
}

} // namespace zqwutil
