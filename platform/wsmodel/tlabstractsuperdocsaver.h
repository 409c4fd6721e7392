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

    TLSuperDoc* superDocument() const { return m_superDoc; }
    ZQWComponentWriter& writer() const { return m_writer; }

    void setSaveMode(int mode) { m_mode = WorkspaceSaveMode(mode); }
    WorkspaceSaveMode saveMode() const { return m_mode; }
    void setCurrentDocument(TLDoc* doc) { m_current = doc; }
    void setActiveDocument(TLDoc* doc) { m_current = doc; }
    TLDoc* currentDocument() const { return m_current; }
    void setObjects(const QSet<TLObject*>& objects) { m_objects = objects; }
    const QSet<TLObject*>& objects() const { return m_objects; }

    // Writes everything the save mode asks for; false (with errorString()) when it could not.
    virtual bool saveAll() = 0;
    QString errorString() const { return m_error; }

protected:
    void setErrorString(const QString& error) { m_error = error; }

private:
    TLSuperDoc* m_superDoc;
    ZQWComponentWriter& m_writer;
    WorkspaceSaveMode m_mode = Default;
    TLDoc* m_current = nullptr;
    QSet<TLObject*> m_objects;
    QString m_error;
};
