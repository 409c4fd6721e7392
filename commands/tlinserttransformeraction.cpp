#include "commands/tlinserttransformeraction.h"

#include "app/tlapp.h"
#include "app/tldocumenttelemetry.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "log/zyvnotbuilt.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "gallery/qzyvtgnotifier.h"
#include "operations/transformerinsertoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"

TLInsertTransformerAction::TLInsertTransformerAction(const QString& name, bool embedded, QWidget* target, int version,
                                                     int component, const QPointF& point, QObject* parent)
    : TLInsertNodeAction(QString::fromLatin1(qzyvres::Icon::kTransformer),
                         QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")),
                         QStringLiteral("InsertTransformer"), target, point, parent),
      name_(name),
      embedded_(embedded),
      version_(version),
      component_(component)
{
    setStatusTip(tr("Insert a new %1 transformer").arg(name));
}

TLInsertTransformerAction::TLInsertTransformerAction(const QString& name, QWidget* target,
                                                     const std::optional<QList<unsigned long long>>& ids,
                                                     TLLayout::Placement placement, bool connect, bool addFlag,
                                                     QObject* parent)
    : TLInsertNodeAction(QStringLiteral("InsertTransformer"), target, parent),
      name_(name),
      ids_(ids),
      placement_(placement),
      connect_(connect),
      addFlag_(addFlag)
{
    setStatusTip(tr("Insert a new %1 transformer").arg(name));
}

NodeInsertOperation* TLInsertTransformerAction::insertOp()
{
    TLCanvas* canvas = this->canvas();
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return nullptr;
    auto* sub = dynamic_cast<TLSubDoc*>(doc);
    if (sub && embedded_) {
        // A custom transformer may not hold itself, directly or through the ones it holds.
        if (!sub->canAddCustomTransformer(name_))
            return nullptr;
        if (!offerUpgrade(sub))
            return nullptr;
    } else if (QZYVTgNotifier* notifier = QZYVTgNotifier::instance()) {
        notifier->transformerUsed(name_);
    }

    QList<unsigned long long> targets;
    if (ids_) {
        targets = *ids_;
    } else {
        for (const TLObjProps* record : canvas->selectedObjects()) {
            unsigned long long id = record->objectID();
            if (const auto* note = dynamic_cast<const TLAnnotationNode*>(doc->objectWithID(id))) {
                if (note->anchorID() != TLObject::INVALID_ID)
                    id = note->anchorID();
            }
            targets.append(id);
        }
    }
    return new TransformerInsertOperation(doc, name_, embedded_, version_, targets, placement_, connect_, addFlag_,
                                          QPointF(0, 0));
}

bool TLInsertTransformerAction::offerUpgrade(TLSubDoc* sub)
{
    const TLSuperDoc* super = sub->parent();
    TLSubDoc* inserted = super ? super->subDocument(name_) : nullptr;
    if (!inserted || !inserted->isUpgradable())
        return true;
    TLApp* app = TLApp::instance_;
    qzyvmessagebox_optargs::ShowYesNoCancelQuestion options;
    options.title = app ? app->appDisplayName() : QString();
    options.informativeText = tr("Would you like to upgrade the transformer to the new definition?");
    QWidget* parent = app ? app->getMainParent() : nullptr;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showYesNoCancelQuestion(
        parent, tr("The transformer '%1' has been modified since it was embedded.").arg(name_), options);
    if (answer == QMessageBox::Yes) {
        // Reading the changed definition into the embedded copy needs the transformer-file reader for
        // custom transformers, which is not part of this build: refuse rather than insert a stale copy
        // the user asked to replace.
        ZYV_NOT_BUILT("upgrading an embedded custom transformer to its changed definition");
        qzyvmessagebox_optargs::ShowError error;
        error.title = options.title;
        QZYVMessageBox::showError(
            parent, tr("The transformer '%1' could not be upgraded: upgrading embedded custom transformers is not "
                       "available yet. Nothing was inserted.")
                        .arg(name_),
            error);
        return false;
    }
    return answer == QMessageBox::No;
}

void TLInsertTransformerAction::onTriggered()
{
    TLInsertNodeAction::onTriggered();
    TLDoc* doc = canvas() ? canvas()->document() : nullptr;
    if (component_ == 0 || !doc)
        return;
    tl::sendTransformerAddedEvent(*doc, TransformerMgr::instance().getTransformer(name_, version_),
                                  static_cast<zyv::internal::_v0::telemetry::ActionContextComponent>(component_));
}

#include "moc_tlinserttransformeraction.cpp"
