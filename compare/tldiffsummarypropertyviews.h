// The read-only property widgets that the change summary's leaves build for the property comparison
// dialog, one builder per component kind. Each returns a new widget that the caller owns.
#pragma once

#include "compare/diffcontainers.h"

#include <optional>

class QWidget;
class QZYVLabel;
class QZYVQueryView;
class TLTransformerNode;

namespace ui::param::def {
class IUIContext;
}

namespace tldiffsummary {

// A transformer: its name and type, version, enabled state, run-time order (when given: the before
// or the after order by `before`) and its parameters as a read-only form without the transformer's
// own name. `view` and `version` receive the parameter view (null when the transformer has no
// definition: a message stands in its place) and the version label.
QWidget* transformerView(const ui::param::def::IUIContext* context, const TLTransformerNode& node,
                         QZYVQueryView*& view, QZYVLabel*& version, bool before,
                         const std::optional<ui::wksp::diff::RunTimeOrder>& order);
// A junction: its name and type and its enabled state.
QWidget* junctionView(const TLTransformerNode& node, bool before);
// Makes `dialog` follow the size of the view's groups when they open or close.
void setDialogToResize(QZYVQueryView* view, class QDialog& dialog);

} // namespace tldiffsummary
