#include "xformview/transformer.h"

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "prompter/qzyvqueryview.h"

namespace ui::xform::view {

QZYVQueryView* Transformer::createFormView(const TransformerCfg* cfg, const ui::param::def::IUIContext* context,
                                           QWidget* parent)
{
    if (!cfg || !cfg->isAvailable())
        return nullptr;
    ui::param::model::Form* form = TransformerCfg::getQuery(context, cfg);
    if (!form)
        return nullptr;
    // The instance name is the transformer's own, whatever the stored value says.
    if (ui::param::model::Parameter* name = form->parameterByName(QLatin1String(TransformerCfg::kTransformerNameParameter)))
        name->setValue(cfg->getIdentifier());
    auto* view = new QZYVQueryView(form, parent, true, parent != nullptr, true);
    view->setObjectName(QStringLiteral("TransformerView"));
    return view;
}

} // namespace ui::xform::view
