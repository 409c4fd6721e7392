/*
 * Builds a settings form on demand from the shared format catalogue, which is loaded by the first
 * request that needs it and finds it not yet loaded.
 */
#include "prompter/zyvsettingsboxutils.h"

#include "catalogue/formatutil.h"
#include "params/modelform.h"

ui::param::model::Form* ZYVSettingsBoxUtils::getSettingsBoxQuery(const QString& format, bool isReader,
                                                                 int coordSysType,
                                                                 const ui::param::def::IUIContext* context,
                                                                 QObject* parent)
{
    // Tested before the catalogue is touched, so a refused type never triggers a load.
    if (coordSysType != kCoordinateSystemParameterTypeZyv)
        return nullptr;
    ui::param::model::FormatUtil& util = ui::param::model::FormatUtil::instance();
    if (!util.formatsLoaded())
        util.loadFormats();
    // The lookup must follow the load above, or known formats could come back as unknown.
    const std::optional<FormatDefinition> definition = util.definition(format);
    if (!definition)
        return nullptr;
    return new ui::param::model::Form(isReader ? definition->readerParameters : definition->writerParameters, context,
                                      parent);
}
