// Owns the one super document of the process and answers which super document and which document
// controller are active: the comparison's while a comparison is shown, otherwise the owned ones.
#pragma once

#include <QString>

#include <memory>

class DocumentController;
class TLSuperDoc;
class TLSuperDocDelegate;

class TLSuperDocManager
{
public:
    explicit TLSuperDocManager(TLSuperDocDelegate* delegate);
    ~TLSuperDocManager();
    TLSuperDocManager(const TLSuperDocManager&) = delete;
    TLSuperDocManager& operator=(const TLSuperDocManager&) = delete;

    TLSuperDoc* coreDoc() const { return coreDoc_.get(); }
    TLSuperDoc* activeDoc() const;
    DocumentController* activeController();

    // Replaces the document's content with the file at path (loadOption goes to the loader).
    void openFile(const QString& path, int loadOption);
    // Replaces the document's content with a workspace generated from path.
    void generateDocument(const QString& path);

private:
    std::unique_ptr<TLSuperDoc> coreDoc_;
};
