/*
 * Assembles the edit form of one global parameter from the manager's definitions and values.
 * Parameters named by a dynamic object browser go in first, then hidden carriers for macros with
 * plain values, then the parameter itself. That last one is an adjusted copy whose macro names are
 * rewritten before it is appended.
 */
#include "document/tlbuildglobalparamform.h"

#include "document/readervaluemacros.h"
#include "params/choicesettings.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"

#include <QCoreApplication>

#include <variant>

void TLBuildGlobalParamForm(const GlobalParameterMgr& manager, const QString& name, ui::param::def::Form& form,
                            QHash<QString, QString>& values, ui::param::def::Parameter definition)
{
    using namespace ui::param::def;
    // The parameters a dynamic object browser names, with the values of their items.
    if (const auto& choices = definition.choiceSettings()) {
        using Browser = ChoiceSettings::DynamicObjectBrowserSettings;
        if (const auto* browser = std::get_if<Browser>(&choices->choiceSetSettings); browser && browser->configuration_)
            for (const ChoiceConfigurationItem& item : *browser->configuration_) {
                if (!isParameterReference(item.value))
                    continue;
                if (const Parameter* named = manager.getParameterDefinition(std::get<0>(item.value))) {
                    form.append(*named);
                    values.insert(item.key, manager.getParameterValue(item.key, TLParameterOwner::kUnpackExpanded));
                }
            }
    }

    QString value = manager.getParameterValue(name, TLParameterOwner::kUnpackExpanded);
    if (isDynamicObjectIdsSelection(definition)) {
        const bool encoded = definition.literalType() == Parameter::LiteralType::StringEncoded
            || definition.literalType() == Parameter::LiteralType::StringEncodedParts;
        value = parseDynamicObjectIdsSelectionValue(encoded, value);
    }
    values.insert(name, value);

    Parameter shown = definition;
    // Must be tested before the hidden state is reset below, which would lose the answer. A
    // definition that was hidden keeps its publish setting.
    if (!shown.isHidden())
        shown.setPublishOnInsert(false);
    shown.setHiddenState(false, true);

    // The raw values serve to recognise parameter references; the decoded ones become the starting
    // values of the carriers.
    const QHash<QString, QString> stored = manager.getMacroValues(name, TLParameterOwner::kUnpackRaw);
    const QHash<QString, QString> decoded = manager.getMacroValues(name, TLParameterOwner::kUnpackDecoded);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QString referenced;
        if (manager.getIsParameterReference(it.value(), &referenced)) {
            // If macro M refers to global parameter P, the choices now read P directly, so M needs
            // no carrier and the loop moves on.
            replaceMacroName(shown, it.key(), referenced);
            continue;
        }
        Parameter carrier(it.key(), TextSettings(), QString());
        carrier.setPublishOnInsert(false);
        carrier.setHiddenState(true, true);
        form.append(carrier);
        values.insert(it.key(), decoded.value(it.key()));
    }

    potentiallyFixFeatureTypesDefinition(shown, manager);
    form.append(shown);

    // For a name the manager does not hold as a parameter the fields are complete by now, but no
    // title is set.
    if (!manager.getIsParameter(name))
        return;
    const char* title = nullptr;
    switch (manager.getParameterKind(name)) {
    case kUserParameter:
        title = QT_TRANSLATE_NOOP("TLBuildGlobalParamForm", "Edit User Parameter");
        break;
    case kServerParameter:
        title = QT_TRANSLATE_NOOP("TLBuildGlobalParamForm", "Edit ZYV Corvix Parameter");
        break;
    case kDeploymentParameter:
        title = QT_TRANSLATE_NOOP("TLBuildGlobalParamForm", "Edit Deployment Parameter");
        break;
    }
    // The literals above are only marked for translation; the lookup happens here, and the name is
    // added outside the translated text.
    if (title)
        form.setTitle(QCoreApplication::translate("TLBuildGlobalParamForm", title) + QStringLiteral(" '") + name
                      + QLatin1Char('\''));
}
