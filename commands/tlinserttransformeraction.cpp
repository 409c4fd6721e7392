/*
 * Turns a transformer name into an insertion operation, after checks that may refuse it.
 * insertOp() has two paths: an embedded transformer going into a custom transformer's document is
 * checked for nesting and may be upgraded, while the other cases are reported to the notifier,
 * after a compatibility check if not embedded. Both paths then settle the target objects.
 * onTriggered() lets the base execute the result and afterwards sends telemetry if the command has
 * a component.
 */
#include "commands/tlinserttransformeraction.h"

#include "app/tlapp.h"
#include "app/tldocumenttelemetry.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "document/tlsuperdocscopedoperation.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "gallery/qzyvtgnotifier.h"
#include "operations/transformerinsertoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"

// Ampersands are doubled for the menu text only, because Qt reads a single one as a mnemonic mark:
// "A&B" is passed as "A&&B" and shows as "A&B". name_ keeps the plain form, which the look-ups
// need.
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

// The short base constructor leaves the command's point at (0, 0) and its menu text empty.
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
        // Asked only after the nesting check, so the user gets no upgrade question for a
        // transformer that would be refused anyway.
        if (!offerUpgrade(sub))
            return nullptr;
    } else {
        // A transformer that needs another Python or Quarnis than the workspace's is added only when
        // the user has the setting changed.
        if (!embedded_)
            if (const TransformerCfg* cfg = TransformerMgr::instance().getTransformer(name_, version_);
                cfg && !doc->acceptsTransformerCompatibility(cfg))
                return nullptr;
        // Reached once the compatibility check has passed or did not apply, so a refused
        // transformer is not reported as used.
        if (QZYVTgNotifier* notifier = QZYVTgNotifier::instance())
            notifier->transformerUsed(name_);
    }

    QList<unsigned long long> targets;
    // Tests whether a list was given, not whether it has entries: an empty list means no targets,
    // and only a missing one falls back to the selection.
    if (ids_) {
        targets = *ids_;
    } else {
        for (const TLObjProps* record : canvas->selectedObjects()) {
            unsigned long long id = record->objectID();
            if (const auto* note = dynamic_cast<const TLAnnotationNode*>(doc->objectWithID(id))) {
                if (note->anchorID() != TLObject::INVALID_ID)
                    id = note->anchorID();
            }
            // A note without an anchor keeps its own id. With object 7 and a note 9 anchored to it
            // both selected, the list becomes 7, 7, as duplicates are passed on.
            targets.append(id);
        }
    }
    // The location given here is only a start value; executeInsert() replaces it with the
    // command's point before the operation runs.
    return new TransformerInsertOperation(doc, name_, embedded_, version_, targets, placement_, connect_, addFlag_,
                                          QPointF(0, 0));
}

// True lets insertOp() go on: there is nothing to upgrade, the upgrade worked, or the user chose
// No. May change the embedded definition before the insertion operation exists.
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
        try {
            // The scope spans just the upgrade. If upgrade() throws, the scope is destroyed before
            // the handler opens its error box.
            TLSuperDocScopedOperation scope(tr("Upgrade Embedded Custom Transformer"), inserted, inserted->parent());
            inserted->upgrade();
        } catch (const vxk::Exception& error) {
            // The copy stays as it was; inserting it anyway would not be what the user asked for.
            qzyvmessagebox_optargs::ShowError failure;
            failure.title = options.title;
            failure.informativeText = error.message();
            QZYVMessageBox::showError(
                parent, tr("The transformer '%1' could not be upgraded. Nothing was inserted.").arg(name_), failure);
            return false;
        }
        return true;
    }
    // No inserts with the embedded definition as it stands; any other answer left at this point
    // stops the insertion.
    return answer == QMessageBox::No;
}

void TLInsertTransformerAction::onTriggered()
{
    TLInsertNodeAction::onTriggered();
    TLDoc* doc = canvas() ? canvas()->document() : nullptr;
    // Component 0 stands for no telemetry, so such a command ends after the insertion.
    if (component_ == 0 || !doc)
        return;
    tl::sendTransformerAddedEvent(*doc, TransformerMgr::instance().getTransformer(name_, version_),
                                  static_cast<zyv::internal::_v0::telemetry::ActionContextComponent>(component_));
}

#include "moc_tlinserttransformeraction.cpp"
