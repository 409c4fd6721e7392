#include "prompter/qzyvuserparameterextractor.h"

#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QFileInfo>

std::unique_ptr<ui::param::model::Form>
QZYVUserParameterExtractor::getParameterModelFromFile(const QString& file, bool withServerParameters,
                                                      const ui::param::def::IUIContext* context)
{
    if (!QFileInfo(file).isFile())
        return nullptr;
    TLSuperDoc superDoc;
    WorkspaceLoader loader(&superDoc, file);
    loader.setAskForPassword(false);
    try {
        if (!loader.loadFile(true, false, -1))
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    GlobalParameterMgr* manager = superDoc.mainDocument() ? superDoc.mainDocument()->globalParameterManager() : nullptr;
    ui::param::def::Form definition;
    QHash<QString, QString> values;
    auto take = [&](GlobalParameterKind kind) {
        const ui::param::model::Form* query = manager ? manager->getQuery(kind) : nullptr;
        if (!query)
            return;
        for (const auto& parameter : query->definition().parameters())
            definition.append(*parameter);
        for (const QString& name : query->parameterNames())
            values.insert(name, manager->getParameterValue(name, 0));
    };
    take(kUserParameter);
    if (withServerParameters)
        take(kServerParameter);
    auto form = std::make_unique<ui::param::model::Form>(definition, context, nullptr);
    form->setValues(values);
    return form;
}
