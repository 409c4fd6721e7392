// The parameter view of one transformer configuration: its form, with the configuration's values, shown
// as a query view.
#pragma once

class QWidget;
class QZYVQueryView;
class TransformerCfg;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

namespace ui::xform::view {

class Transformer
{
public:
    // A view (owned by parent, or by the caller when parent is null) over a new form of the
    // configuration's definition and values; null without a configuration or without a form. Its name
    // field shows `instanceName` when given (the node's name), else the configuration's instance name.
    static QZYVQueryView* createFormView(const TransformerCfg* cfg, const ui::param::def::IUIContext* context,
                                         QWidget* parent, const QString& instanceName = QString());
    // The tooltip of a transformer that its form does not describe: one edited in a dialog of its own
    // (a non-query-view transformer) lists the values it holds (passwords of the form left out), as a
    // table. Empty for every other transformer, whose tooltip is the form's own.
    static QString createCustomTooltip(ui::param::model::Form* form, const TransformerCfg* cfg);
};

} // namespace ui::xform::view
