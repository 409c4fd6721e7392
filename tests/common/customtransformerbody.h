// The body of a custom transformer "In" -> Tester "Inside" -> "Out", as a transformer file holds it
// between BODY_BEGIN and BODY_END; empty when it could not be written.
#pragma once

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

namespace zyvtest {

inline QByteArray customTransformerBody(const QString& name)
{
    TLSuperDoc source;
    TLSubDoc* definition = source.createSubDocument(name);
    definition->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    definition->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"), QPointF(200, 0));
    definition->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, source.documentType());
    TLSuperDocSaver saver(&source, writer, false);
    const QList<TLObject*> objects = definition->topLevelObjects();
    if (!saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), definition))
        return QByteArray();
    return clip.trimmed();
}

} // namespace zyvtest
