#include "actions/excludedvnodesfromoperation.h"

#include "canvas/tlcanvas.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QAction>
#include <QObject>
#include <QStringList>

namespace {

struct DVRefusalTexts
{
    const char* title;
    const char* text;
};

DVRefusalTexts dvRefusalTexts(TLNode::Operation operation)
{
    switch (operation) {
    case TLNode::Cut:
        return {QT_TRANSLATE_NOOP("QObject", "Cut Feature Types"), QT_TRANSLATE_NOOP("QObject", "Cannot cut %1 %2")};
    case TLNode::Copy:
        return {QT_TRANSLATE_NOOP("QObject", "Copy Feature Types"), QT_TRANSLATE_NOOP("QObject", "Cannot copy %1 %2")};
    case TLNode::Delete:
        return {QT_TRANSLATE_NOOP("QObject", "Delete Feature Types"),
                QT_TRANSLATE_NOOP("QObject", "Cannot delete %1 %2")};
    case TLNode::Disable:
        return {QT_TRANSLATE_NOOP("QObject", "Disable Feature Types"),
                QT_TRANSLATE_NOOP("QObject", "Cannot disable %1 %2")};
    case TLNode::Duplicate:
        return {QT_TRANSLATE_NOOP("QObject", "Duplicate Feature Types"),
                QT_TRANSLATE_NOOP("QObject", "Cannot duplicate %1 %2.")};
    case TLNode::EnableOnlySelected:
        return {QT_TRANSLATE_NOOP("QObject", "Enable Only Selected Feature Types"),
                QT_TRANSLATE_NOOP("QObject", "Cannot disable some of the other %1")};
    default: return {nullptr, nullptr};
    }
}

TLMainDoc* dvRefusalMainDocument(const TLCanvas* canvas)
{
    return canvas ? dynamic_cast<TLMainDoc*>(canvas->document()) : nullptr;
}

} // namespace

void excludeDVNodesFromOperation(TLCanvas* canvas, QList<unsigned long long>& ids, TLNode::Operation operation)
{
    // The canvas's workspace is the active one whenever an action of it runs.
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc || !doc->parent() || doc->parent()->documentType() != TLSuperDoc::DataVirtualization || ids.isEmpty())
        return;
    TLMainDoc* main = dvRefusalMainDocument(canvas);
    if (!main)
        return;
    QStringList names;
    for (auto it = ids.begin(); it != ids.end();) {
        auto* record = dynamic_cast<TLRecordNode*>(main->objectWithID(*it));
        if (record && record->objectType() == TLObjProps::RecordNode && record->isDVNode()) {
            names.append(record->name());
            it = ids.erase(it);
        } else {
            ++it;
        }
    }
    const DVRefusalTexts texts = dvRefusalTexts(operation);
    if (names.isEmpty() || !texts.title)
        return;
    // A canvas selection comes in no particular order: the message names them alphabetically.
    names.sort(Qt::CaseInsensitive);
    const QString phrase = names.size() == 1 ? QObject::tr("feature type as it is associated with an API endpoint.")
                                             : QObject::tr("feature types as they are associated with API endpoints.");
    const QString text = operation == TLNode::EnableOnlySelected
        ? QObject::tr(texts.text).arg(phrase)
        : QObject::tr(texts.text).arg(QStringLiteral("<b>%1</b>").arg(names.join(QStringLiteral(", "))), phrase);
    QZYVMessageBox::warning(canvas, QObject::tr(texts.title), text, QMessageBox::Ok);
}

void excludeDVNodesFromOperation(TLCanvas* canvas, QSet<unsigned long long>& ids, TLNode::Operation operation)
{
    QList<unsigned long long> list(ids.cbegin(), ids.cend());
    excludeDVNodesFromOperation(canvas, list, operation);
    ids = QSet<unsigned long long>(list.cbegin(), list.cend());
}

void enableDisableAction(const TLCanvas* canvas, const QList<unsigned long long>& ids, QAction* action,
                         TLNode::Operation operation)
{
    if (!canvas || !action || ids.isEmpty() || !canvas->document()
        || !canvas->document()->isDataVirtualizationWorkspace())
        return;
    TLMainDoc* main = dvRefusalMainDocument(canvas);
    if (!main)
        return;
    for (unsigned long long id : ids) {
        auto* record = dynamic_cast<TLRecordNode*>(main->objectWithID(id));
        if (!record || record->objectType() != TLObjProps::RecordNode || record->isOperationAllowed(operation))
            return;
    }
    action->setEnabled(false);
}
