// The parameter view of one transformer configuration: its form, with the configuration's values, shown
// as a query view.
#pragma once

class QWidget;
class QZYVQueryView;
class TransformerCfg;

namespace ui::param::def {
class IUIContext;
}

namespace ui::xform::view {

class Transformer
{
public:
    // A view (owned by parent, or by the caller when parent is null) over a new form of the
    // configuration's definition and values; null without a configuration or without a form.
    static QZYVQueryView* createFormView(const TransformerCfg* cfg, const ui::param::def::IUIContext* context,
                                         QWidget* parent);
};

} // namespace ui::xform::view
