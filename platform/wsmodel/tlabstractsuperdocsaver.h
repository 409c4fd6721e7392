// State shared by the savers of a super document: the document, the writer it writes to, the save
// mode, the current document (the one a partial save is about) and the set of objects a partial
// save is restricted to.
#pragma once

#include "workspacesavemode.h"

#include <QtCore/QSet>
#include <QtCore/QString>

class TLSuperDoc;
class TLDoc;
class TLObject;
class ZQWComponentWriter;

class TLAbstractSuperDocSaver
{
public:
    TLAbstractSuperDocSaver(TLSuperDoc* superDoc, ZQWComponentWriter& writer);
    virtual ~TLAbstractSuperDocSaver();
    TLAbstractSuperDocSaver(const TLAbstractSuperDocSaver&) = delete;
    TLAbstractSuperDocSaver& operator=(const TLAbstractSuperDocSaver&) = delete;

    TLSuperDoc* superDocument() const { return superDoc_; }
    ZQWComponentWriter& writer() const { return writer_; }

    void setSaveMode(int mode) { mode_ = WorkspaceSaveMode(mode); }
    WorkspaceSaveMode saveMode() const { return mode_; }
    void setCurrentDocument(TLDoc* doc) { current_ = doc; }
    void setActiveDocument(TLDoc* doc) { current_ = doc; }
    TLDoc* currentDocument() const { return current_; }
    void setObjects(const QSet<TLObject*>& objects) { objects_ = objects; }
    const QSet<TLObject*>& objects() const { return objects_; }

    // Writes everything the save mode asks for; false (with errorString()) when it could not.
    virtual bool saveAll() = 0;
    QString errorString() const { return error_; }

protected:
    void setErrorString(const QString& error) { error_ = error; }

private:
    TLSuperDoc* superDoc_;
    ZQWComponentWriter& writer_;
    WorkspaceSaveMode mode_ = Default;
    TLDoc* current_ = nullptr;
    QSet<TLObject*> objects_;
    QString error_;
};
