/*
 * Gives the base class the connections as candidates; the object type of the first one makes the
 * base add the position slider to the dialog.
 */
#include "actions/attachtofeaturelinkaction.h"

#include "wsmodel/tlfeatlink.h"

AttachToFeatureLinkAction::AttachToFeatureLinkAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent)
    : AbstractAttachAction<TLFeatLink>(
          canvas, annotationId, [](const TLDoc* doc) { return doc->featureLinks(); }, QStringLiteral("AttachToFeatureType"),
          QStringLiteral("Connection"), parent)
{
    setText(tr("Attach to &Connection..."));
}

#include "moc_attachtofeaturelinkaction.cpp"
