/*
 * Handles two sets of defaults for a transformer type, both keyed by the type's name: one
 * registered from a configuration's present values, the other read from the default manager and
 * written over a configuration's values. Neither carries the instance name, which belongs to one
 * transformer and not to its type.
 */
#include "transformerdefaults.h"

#include "catalogue/transformercfg.h"
#include "params/defaultmanager.h"
#include "params/defform.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"


namespace ui::xform::view {

QString defaultsContext(const TransformerCfg* cfg)
{
    return cfg ? cfg->getTypeName() : QString();
}

void saveZyvDefaults(QWidget* view, const TransformerCfg* cfg)
{
    if (!cfg || !cfg->isAvailable())
        return;
    QHash<QString, QString> values = cfg->getParameterValues();
    values.remove(QLatin1String(TransformerCfg::kTransformerNameParameter));
    // The defaults menus read the table each time they open, so a view shown already offers them too.
    Q_UNUSED(view);
    QZYVDefaultsButtonImpl::registerZYVDefaults(defaultsContext(cfg), values);
}

int loadUserDefaults(TransformerCfg* cfg)
{
    if (!cfg || !cfg->isAvailable())
        return 0;
    const QHash<QString, QString> mine =
        ui::param::model::DefaultManager(defaultsContext(cfg)).getValuesForPrimaryDefaultSet();
    int applied = 0;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        if (it.key() == QLatin1String(TransformerCfg::kTransformerNameParameter))
            continue;
        // A default for a parameter the form does not define is skipped and not counted: defaults
        // for the instance name, one unknown and one defined parameter give 1.
        if (!cfg->form().findParameterDefinition(it.key()))
            continue;
        cfg->setParameterValue(it.key(), it.value(), false);
        ++applied;
    }
    return applied;
}

} // namespace ui::xform::view
