/*
 * Writes a set of workspace objects as text lines into a buffer owned by the caller. The set is
 * first reduced to distinct top-level objects of one document in id order, so the same selection
 * gives the same listing each time; then each object is written by its type. Parameter values pass
 * through value(), which masks passwords and fills in macros, and names and values are encoded
 * before they go into a line.
 */
#include "controldefs.h"

#include "catalogue/mfbuffer.h"
#include "params/guitype.h"
#include "tlcontainernode.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlnode.h"
#include "tlparameterdef.h"
#include "tlparameterowner.h"
#include "tlrecordnode.h"
#include "tltransformernode.h"
#include "toolkit/parsabletext.h"

#include <algorithm>

const QString ControlDefs::kMaskedPassword = QStringLiteral("********");

// The buffer is kept by reference and must outlive this object; the macros and the prefix are
// copied.
ControlDefs::ControlDefs(TLSuperDoc* superDoc, MFBuffer& out, const QHash<QString, QString>& macros, bool, bool, bool,
                         const QString& prefix, int passwordCheck)
    : superDoc_(superDoc),
      out_(out),
      macros_(macros),
      prefix_(prefix),
      passwordCheck_(passwordCheck)
{ }

QString ControlDefs::value(TLParameterOwner* owner, const QString& name) const
{
    // The mask is returned before the value is fetched, so in this mode a password is not even
    // read. Which parameters are passwords comes from their GUI type, not from their name.
    if (passwordCheck_ == 2) {
        const auto types = owner->parameterGuiTypes();
        if (auto it = types.constFind(name);
            it != types.constEnd() && it->info().kind == ui::param::def::guitype::Kind::Password)
            return kMaskedPassword;
    }
    QString v = owner->getParameterValue(name);
    // With a macro DIR of "/data", "$(DIR)/a" becomes "/data/a". A reference to a name not among
    // the macros stays as it is.
    for (auto it = macros_.cbegin(); it != macros_.cend(); ++it)
        v.replace(QStringLiteral("$(%1)").arg(it.key()), it.value());
    return v;
}

void ControlDefs::saveSelectedNodes(TLDoc* doc, const QSet<TLObject*>& objects)
{
    if (!doc)
        return;
    // Null entries and objects of other documents are dropped here, so the code below can use each
    // pointer without checking.
    QList<TLObject*> ordered;
    for (TLObject* o : objects)
        if (o && o->document() == doc)
            ordered.append(o->topLevelObject());
    // The set has no order of its own. Sorting by id fixes one and also puts repeats of an owner
    // side by side, which std::unique needs because it removes only neighbouring duplicates.
    std::sort(ordered.begin(), ordered.end(), [](TLObject* a, TLObject* b) { return a->id() < b->id(); });
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    // Each line gets the prefix and is added separately. The UTF-8 bytes are held in a local so
    // that the pointer handed over stays valid during the call.
    auto put = [this](const QString& line) {
        const QByteArray utf8 = (prefix_ + line).toUtf8();
        out_.add(vxk::UStringView(utf8.constData(), std::size_t(utf8.size()), vxk::Encoding::Utf8));
    };
    auto enc = [](const QString& t) { return vxk::encodeParsableText(t); };
    // Names a link's end as node.featuretype, encoded as one piece. A port without a feature type
    // gives its own name instead, and a missing port leaves just ".", so a LINK line always has
    // two ends.
    auto end = [](TLPort* p) {
        auto* fp = dynamic_cast<TLFeatPort*>(p);
        TLNode* n = p ? p->parentNode() : nullptr;
        const QString ft = fp && fp->featureType() ? fp->featureType()->name() : (p ? p->name() : QString());
        return vxk::encodeParsableText((n ? n->name() : QString()) + QLatin1Char('.') + ft);
    };
    for (TLObject* o : std::as_const(ordered)) {
        // The static casts in the cases rely on objectType() matching the object's real class.
        switch (o->objectType()) {
        case TLObjProps::Transformer: {
            auto* t = static_cast<TLTransformerNode*>(o);
            // The two-string form of arg fills both places in one pass, so a "%2" inside a type
            // name is not taken for a placeholder.
            put(QStringLiteral("TRANSFORMER %1 %2").arg(enc(t->transformerTypeName()), enc(t->name())));
            for (const QString& name : t->parameterNames()) {
                const QString v = value(t, name);
                // The mask is written as it stands so that it stays recognisable; every other
                // value is encoded.
                put(QStringLiteral("  PARAMETER %1 %2").arg(name, v == kMaskedPassword ? v : enc(v)));
            }
            put(QStringLiteral("END_TRANSFORMER"));
            break;
        }
        case TLObjProps::RecordNode: {
            auto* r = static_cast<TLRecordNode*>(o);
            put(QStringLiteral("FEATURE_TYPE %1 %2 %3")
                    .arg(r->isSourceNode() ? QStringLiteral("READER") : QStringLiteral("WRITER"), enc(r->keyword()),
                         enc(r->name())));
            break;
        }
        case TLObjProps::Annotation:
        case TLObjProps::SummaryAnnotation:
            put(QStringLiteral("ANNOTATION %1").arg(enc(o->name())));
            break;
        case TLObjProps::Bookmark:
            put(QStringLiteral("BOOKMARK %1").arg(enc(o->name())));
            break;
        case TLObjProps::Loop:
            put(QStringLiteral("LOOP %1").arg(enc(o->name())));
            break;
        case TLObjProps::FeatureLink: {
            auto* l = static_cast<TLFeatLink*>(o);
            put(QStringLiteral("LINK %1 %2").arg(end(l->fromPortObject()), end(l->toPortObject())));
            break;
        }
        default:
            // Nodes without a case of their own still get a generic line; anything else is left
            // out of the listing.
            if (auto* n = dynamic_cast<TLNode*>(o))
                put(QStringLiteral("NODE %1").arg(enc(n->name())));
            break;
        }
    }
    out_.flush();
    Q_UNUSED(superDoc_);
}
