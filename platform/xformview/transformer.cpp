/*
 * Turns a configuration into a query view over its form, and builds an HTML table of stored values
 * as the tooltip of transformers that have a dialog of their own. Both functions are stateless and
 * take the configuration as const.
 */
#include "xformview/transformer.h"

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "params/modelparameter.h"

#include <QSet>
#include "prompter/qzyvqueryview.h"

namespace ui::xform::view {

QZYVQueryView* Transformer::createFormView(const TransformerCfg* cfg, const ui::param::def::IUIContext* context,
                                           QWidget* parent, const QString& instanceName)
{
    if (!cfg || !cfg->isAvailable())
        return nullptr;
    ui::param::model::Form* form = TransformerCfg::getQuery(context, cfg);
    if (!form)
        return nullptr;
    // The instance name is the transformer's own, whatever the stored value says.
    if (ui::param::model::Parameter* name = form->parameterByName(QLatin1String(TransformerCfg::kTransformerNameParameter)))
        name->setValue(instanceName.isEmpty() ? cfg->getIdentifier() : instanceName);
    auto* view = new QZYVQueryView(form, parent, true, parent != nullptr, true);
    view->setObjectName(QStringLiteral("TransformerView"));
    return view;
}

QString Transformer::createCustomTooltip(ui::param::model::Form* form, const TransformerCfg* cfg)
{
    if (!cfg || !cfg->isNonQueryViewTransformer())
        return QString();
    const QStringList& names = cfg->getStoredParameterNames();
    const QStringList& values = cfg->getStoredParameterValues();
    // The names to leave out come from the form alone; a null form gives an empty set.
    const QSet<QString> secret = form ? form->secretParameterNames() : QSet<QString>();
    QString rows;
    // Names and values are parallel lists matched by index, and the double bound stops at the
    // shorter: three names with two values give at most two rows.
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        const QString& name = names.at(i);
        if (name == QLatin1String(TransformerCfg::kTransformerNameParameter) || values.at(i).isEmpty()
            || secret.contains(name))
            continue;
        // Both texts are escaped because the tooltip is rich text. The two-argument arg fills both
        // places in one pass, so a name containing "%2" is not itself replaced.
        rows += QStringLiteral("<tr><td><b>%1:</b></td><td>%2</td></tr>")
                    .arg(name.toHtmlEscaped(),
                         ui::param::model::Parameter::getValueAsDisplayString(values.at(i), true).toHtmlEscaped());
    }
    return rows.isEmpty() ? QString() : QStringLiteral("<table>") + rows + QStringLiteral("</table>");
}

} // namespace ui::xform::view
