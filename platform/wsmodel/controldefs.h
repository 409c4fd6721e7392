// The legacy plain-text form of workspace objects: a readable listing of the objects of a copy
// (transformers with their parameter values, feature types, annotations, containers and links),
// the plain text a copy puts on the clipboard beside the workspace clip. Written only; the format
// is in docs/formats/clipboard.md.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

class MFBuffer;
class TLDoc;
class TLObject;
class TLParameterOwner;
class TLSuperDoc;

class ControlDefs
{
public:
    // `macros` are substituted for $(NAME) references where they name a macro; `passwordCheck` 2 writes
    // password values as "********" (the text leaves the program through the clipboard). The three
    // flags and the prefix are the writer's options for other callers; the copy passes false and "".
    ControlDefs(TLSuperDoc* superDoc, MFBuffer& out, const QHash<QString, QString>& macros, bool withHeader,
                bool withUserParameters, bool withDatasets, const QString& prefix, int passwordCheck);

    // Writes the objects of `doc` among `objects`, in id order (components stand for their owners).
    void saveSelectedNodes(TLDoc* doc, const QSet<TLObject*>& objects);

    static const QString kMaskedPassword;

private:
    QString value(TLParameterOwner* owner, const QString& name) const;

    TLSuperDoc* superDoc_;
    MFBuffer& out_;
    QHash<QString, QString> macros_;
    QString prefix_;
    int passwordCheck_;
};
