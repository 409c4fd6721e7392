// The editor's prompts: a generated parameter form (from a form definition, or from definition lines
// under a title), one choice of a list, several choices of a list, which nodes are enabled, and which
// reader or writer of the workspace is meant. Every form runs in a query dialog over the main parent;
// values travel as tables of parameter name to value text. Cancel leaves every in-out argument as it was.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TLNode;

namespace ui::param::def {
class Form;
class IUIContext;
} // namespace ui::param::def

// The form filled with `values`; accepted, `result` receives every value of the form by name and
// `created` (when given) the definitions of the user parameters created in the dialog. Without a context but with a help context a
// basic context serves for the call.
bool RunDialog(const ui::param::def::Form& form, const QHash<QString, QString>& values,
               QHash<QString, QString>& result, const QString& helpContext, ui::param::def::IUIContext* context,
               ui::param::def::Form* created, bool readOnly);

// The form of the definition lines, titled.
bool RunDialog(const QString& title, const QHash<QString, QString>& defaults, const QList<QString>& guiLines,
               QHash<QString, QString>& values, const QString& helpTopic, ui::param::def::IUIContext* context,
               ui::param::def::Form* form);

// One of `choices` (kept encoded in a "CHOICEMAC" choice), `value` preselected and then the answer; extra
// lines and values add further fields, whose answers go to `extraResults`.
bool RunSingleSelectDialog(const QString& title, const QString& prompt, const QList<QString>& choices, QString& value,
                           const QString& helpContext, const QList<QString>& extraLines,
                           const QHash<QString, QString>& extraValues, QHash<QString, QString>* extraResults);

// Several of `items`, those in `selected` ticked at first; accepted, `selected` is the ticked answer.
bool RunMultiSelectDialog(const QString& title, const QList<QString>& items, QList<QString>& selected,
                          const QString& helpContext);

// Which of the nodes are enabled: the answer becomes one undoable step described by the title. Nodes are
// told apart by their place in the list, so two of one name each keep their own answer; when nothing
// changes no step is kept.
void NodeEnableDlg(const QString& title, const QString& helpContext, const QList<TLNode*>& nodes);

// The keyword of a reader (reader true) or writer of the active workspace; empty for none or cancel.
QString SelectKeywordPrompt(const QString& title, bool reader);
