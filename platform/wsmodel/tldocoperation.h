// An undoable step on one document of a super document (T is TLDoc, TLMainDoc or TLSubDoc).
// The step finds its document again on every do and undo, by the document's title and failing
// that by identity; a document that is gone makes the step fail with TLModelError.
#pragma once

#include "globalparametermgr.h"
#include "tldoc.h"
#include "tlmodelerror.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperation.h"

#include <QtCore/QList>
#include <QtCore/QPair>

#include <optional>

template <class T>
class TLDocOperation : public TLSuperDocOperation
{
public:
    explicit TLDocOperation(T* doc) : TLSuperDocOperation(*requireDoc(doc)->parent()), doc_(doc), docName_(doc->title())
    { }

    // The document as it is now; TLModelError when it no longer belongs to the super document.
    T* getDoc() const
    {
        TLSuperDoc& sd = superDoc();
        if (auto* byName = dynamic_cast<T*>(sd.document(docName_)))
            return byName;
        for (TLDoc* d : sd.documents())
            if (d == doc_)
                return doc_;
        throw TLModelError(QStringLiteral("The document \"%1\" no longer exists.").arg(docName_));
    }

    virtual bool affectsNetworkAttributes() const = 0;
    virtual void doOperation(T* doc) = 0;
    virtual void undoOperation(T* doc) = 0;

    void doOperation() override
    {
        T* doc = getDoc();
        doOperation(doc);
        doExtraOperations();
        reportDeploymentParameters(doc);
    }
    void undoOperation() override
    {
        T* doc = getDoc();
        undoExtraOperations();
        undoOperation(doc);
        reportDeploymentParameters(doc);
    }

    // Records the document's deployment parameters with the step; when a later do or undo
    // leaves them different, the delegate hears of it.
    void captureDeploymentParameters()
    {
        if (!deployment_)
            deployment_ = deploymentSnapshot(getDoc());
    }

protected:
    // The document name the step keeps (a TITLE edit on a sub-document changes it).
    QString& docName() { return docName_; }
    const QString& docName() const { return docName_; }

private:
    static T* requireDoc(T* doc)
    {
        if (!doc || !doc->parent())
            throw TLModelError(QStringLiteral("An operation needs a document."));
        return doc;
    }
    static QList<QPair<QString, QString>> deploymentSnapshot(TLDoc* doc)
    {
        QList<QPair<QString, QString>> result;
        if (GlobalParameterMgr* mgr = doc->globalParameterManager())
            for (const QString& name : mgr->getParameters(kDeploymentParameter))
                result.append({name, mgr->getParameterValue(name)});
        return result;
    }
    void reportDeploymentParameters(TLDoc* doc)
    {
        if (!deployment_)
            return;
        if (deploymentSnapshot(doc) != *deployment_)
            if (TLSuperDocDelegate* delegate = superDoc().delegate())
                delegate->notifyOfChangedDeploymentParameters(doc);
    }

    T* doc_;
    QString docName_;
    std::optional<QList<QPair<QString, QString>>> deployment_;
};
