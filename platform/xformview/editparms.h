// The transformer parameter dialog: ui::xform::view::editParms shows the form of a transformer's
// configuration in a query dialog and, when accepted, writes the values into the configuration (the
// instance name through its "XFORMER_NAME" parameter). The caller compares the configuration with what
// it held before and records the change as one undoable step.
#pragma once

#include "params/defform.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TransformerCfg;
namespace zyv::v1_1 {
class ISession;
}

namespace ui::xform::view {

class UIContext;

struct EditParamsInput
{
    long parentWindow = 0; // native identifier of the parent window (0: none)
    zyv::v1_1::ISession* session = nullptr;
    QList<QString>* parameterNames = nullptr; // receives the configuration's names after the dialog
    const UIContext* context = nullptr;
    TransformerCfg* cfg = nullptr; // the configuration edited in place
    const TransformerCfg* previousCfg = nullptr; // upgrades: the configuration before the upgrade
    const UIContext* previousContext = nullptr;
    QString parameterName; // the field to start in (empty: the first)
};

struct EditParamsOutput
{
    ui::param::def::Form userParameters; // the user parameters created in the dialog
    QHash<QString, QString> inputRenames; // old port name to new
    QHash<QString, QString> outputRenames;
    QByteArray picture; // a picture of the edit for the edit history (may be empty)
};

// Results of editParms.
enum EditParmsResult : int { EditAccepted = 0, EditCancelled = 1, EditSkipped = 2, EditFailed = 3 };

// Shows the dialog (interactive) and answers EditAccepted, EditCancelled or EditFailed (no
// configuration; a transformer the catalogue lacks, told in an error box naming its type).
// Not interactive (batch upgrades): no dialog; the values stand as they are, EditSkipped when a value
// is missing or wrong.
int editParms(const EditParamsInput& input, EditParamsOutput* output, bool interactive);

// The dialog's title for a transformer's instance name.
QString editParmsTitle(const QString& transformerName);

} // namespace ui::xform::view
