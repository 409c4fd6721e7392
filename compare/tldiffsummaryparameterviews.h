// The read-only property widgets of the change summary's parameter leaves: a user parameter's
// definition editor, a document parameter in the document-properties panel or a one-parameter form,
// and a server parameter's form. Each returns a new widget that the caller owns; the UI contexts the
// forms need live with the widgets.
#pragma once

#include <QString>

class GlobalParameterMgr;
class QWidget;
class QZYVDocumentPropertiesWidget;
class QZYVParameterDefinitionEditor;
class QZYVQueryView;
class TLDoc;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Parameter;
}

namespace tldiffsummary {

// The definition of a user parameter, read-only, its configuration open; null without a definition.
QZYVParameterDefinitionEditor* definitionEditor(const ui::param::def::IUIContext* context,
                                                const GlobalParameterMgr* manager,
                                                const ui::param::model::Parameter& parameter);
// A document's own parameter: in the document-properties panel when the panel shows it (`panel`
// receives it), else in a one-parameter form (`view` receives it); null when the document has no GUI
// line for it.
QWidget* metaView(const TLDoc& doc, const QString& name, QZYVQueryView*& view, QZYVDocumentPropertiesWidget*& panel);
// A server parameter's form with its current values; null when the manager does not define it.
QWidget* serverView(const TLDoc& doc, const QString& name, QZYVQueryView*& view);

} // namespace tldiffsummary
