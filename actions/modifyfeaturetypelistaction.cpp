/*
 * Lets the user edit the feature types a reader lists and stores the answer in its dataset as a
 * fixed or a dynamic list. The trigger collects the present names from one of two sources, chosen
 * by the parameter's GUI type, and hands them to the dialog as ticked. After acceptance it updates
 * the dataset and, where needed, the main document's automatic-list setting for the dataset's
 * keyword.
 */
#include "modifyfeaturetypelistaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "document/tlsuperdocscopedoperation.h"
#include "params/guitype.h"
#include "prompter/qzyvfeaturetypestoreaddlg.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSet>

ModifyFeatureTypeListAction::ModifyFeatureTypeListAction(TLDoc* doc, TLParameterOwner* owner, const QString& name,
                                                         QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Modify Feature Types List..."), QStringLiteral("ModifyFeatureTypeList"), parent),
      doc_(doc),
      owner_(owner),
      name_(name)
{
    updateState();
}

void ModifyFeatureTypeListAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void ModifyFeatureTypeListAction::onTriggered()
{
    // An owner that is not a dataset, or a dataset without a main document, ends the trigger with
    // nothing done.
    auto* dataset = dynamic_cast<DatasetMgr*>(owner_);
    TLMainDoc* main = dataset ? dataset->mainDocument() : nullptr;
    if (!doc_ || !main)
        return;
    TLSuperDoc* active = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    // Opened before the dialog and closed on leaving the function, so it spans the edits at the
    // end; on cancel none of them has been made.
    TLSuperDocScopedOperation scope(tr("Modify Feature Types to Read"), doc_, active ? active : doc_->parent());

    const QString parameter = dataset->getFeatureTypesToReadParameterName();
    const ui::param::def::guitype::Type type = dataset->parameterGuiTypes().value(parameter);
    const QString keyword = dataset->keyword();
    const bool merge = main->hasFeatureTypeMerge(keyword);
    QMultiHash<QString, QString> base;
    bool wasDynamic = false;
    if (type.getType() == DatasetMgr::kDynamicGuiTypeFeatureTypesToRead) {
        // A name can be in both the modified and the workspace list. The set keeps it once, where
        // the multi-hash would hold it twice.
        QSet<QString> names;
        for (const QString& name : main->modifiedFeatureTypesList(keyword))
            names.insert(name);
        for (const QString& name : main->workspaceFeatureTypesList(keyword))
            names.insert(name);
        for (const QString& name : std::as_const(names))
            base.insert(name, QString());
        wasDynamic = true;
    } else {
        // A fixed list sits in the type's configuration as encoded names separated by `%`, so each
        // part is decoded after the split.
        for (const QString& part : ui::core::stringToList(type.getConfig(), QStringLiteral("%")))
            base.insert(ui::core::zyvParsableTextDecode(part), QString());
    }
    QString format, source, connection;
    dataset->getConnectionParameters(format, source, connection);
    // The dialog ticks the names the list holds now; the names left ticked form the new list, in the
    // dialog's order. It is editable: the user also chooses between a fixed and a dynamic list.
    QStringList current;
    // Names are encoded before being joined with spaces, and the dialog's answer is split and
    // decoded the same way; the two sides must stay paired.
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        current.append(ui::core::zyvParsableTextEncode(it.key()));
    QZYVFeatureTypesToReadDlg dialog(base, current.join(QLatin1Char(' ')), main->workspaceFeatureTypesList(keyword),
                                     type.getName(), type.getDescription(), format, source, connection, merge,
                                     wasDynamic, false, false, true, tlnav::mainParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QList<QString> list;
    QSet<QString> set;
    // Keeps the first occurrence of each name: A B A gives the list A, B, with the set holding the
    // same names.
    for (const QString& name : ui::core::zyvParsableTextDecodedSplit(dialog.selectedValue(), QStringLiteral(" ")))
        if (!name.isEmpty() && !set.contains(name)) {
            list.append(name);
            set.insert(name);
        }
    // A dynamic list ignores the ticked names; they are saved only for a fixed one.
    if (dialog.dynamicList()) {
        dataset->makeFeatureTypesToReadDynamic();
        main->setAutoDynamicListOn(keyword);
    } else {
        dataset->saveModifiedFeatureTypesList(list, set);
        dataset->makeFeatureTypesToReadStatic();
        // Switched off only when leaving a dynamic list; for a list that was fixed already the
        // setting is not touched.
        if (wasDynamic)
            main->setAutoDynamicListOff(keyword);
    }
}

#include "moc_modifyfeaturetypelistaction.cpp"
