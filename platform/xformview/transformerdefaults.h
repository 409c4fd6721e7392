// The defaults of a transformer type: the product's values, registered when a transformer of the type
// is made so that "Reset to Product Defaults" can bring them back, and the user's own defaults ("Save as
// My Defaults" in the Parameter Editor), given to every new transformer of the type.
#pragma once

#include <QHash>
#include <QString>

class QWidget;
class TransformerCfg;

namespace ui::xform::view {

// The defaults context of a configuration: its transformer type, as the Parameter Editor keeps it.
QString defaultsContext(const TransformerCfg* cfg);
// Registers the configuration's present values (its instance name left out) as the product defaults
// of its type. `view` (may be null) is the parameter view the values come from.
void saveZyvDefaults(QWidget* view, const TransformerCfg* cfg);
// Gives the configuration the user's defaults of its type: each value of the primary default set
// for a parameter the configuration's form defines (never the instance name). The number applied.
int loadUserDefaults(TransformerCfg* cfg);

} // namespace ui::xform::view
