// A super document loaded by itself, for the comparison views: it owns its super document, made
// with the given delegate, and loads a workspace file into it (safe on a worker thread: the load
// touches no widget). A protected workspace takes the password the delegate's promptForPassword
// answers (the comparison's delegate answers the one asked for beforehand).
#pragma once

#include "zqwutildocumentexception.h"

#include <memory>

class TLSuperDoc;
class TLSuperDocDelegate;

namespace vxk {
class UString;
}

namespace zqwutil {

class Document
{
public:
    // `quiet`: failures are not shown through the delegate, only thrown. `askDelegateForPassword`:
    // a protected workspace asks the delegate; without it, a protected workspace does not load.
    Document(TLSuperDocDelegate* delegate, bool quiet, bool askDelegateForPassword);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Reads the file into the super document; throws DocumentException with the reason.
    void load(const vxk::UString& path);
    TLSuperDoc* doc() const { return doc_.get(); }

private:
    std::unique_ptr<TLSuperDoc> doc_;
    bool quiet_;
    bool askDelegate_;
};

} // namespace zqwutil
