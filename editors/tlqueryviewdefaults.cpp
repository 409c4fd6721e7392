/*
 * Carries values between a query view's form and the presets of a defaults button. The instance
 * name is taken out in both directions, so a preset neither stores it nor overwrites it.
 */
#include "editors/tlqueryviewdefaults.h"

#include "catalogue/transformercfg.h"
#include "params/modelform.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"

TLQueryViewDefaults::TLQueryViewDefaults(QZYVQueryView* view, const QString& fallbackContext)
    : QObject(view),
      view_(view),
      fallback_(fallbackContext)
{
}

TLQueryViewDefaults::~TLQueryViewDefaults() = default;

QHash<QString, QString> TLQueryViewDefaults::getCurrentValuesForPresets()
{
    // The view is held by a guarded pointer, so a call after its end yields an empty set.
    if (!view_ || !view_->form())
        return {};
    QHash<QString, QString> values = view_->form()->toDict(true);
    // The instance name is the object's own, never a preset.
    values.remove(QLatin1String(TransformerCfg::kTransformerNameParameter));
    return values;
}

void TLQueryViewDefaults::setCurrentValuesFromPresets(const QHash<QString, QString>& values)
{
    if (!view_)
        return;
    QHash<QString, QString> kept = values;
    kept.remove(QLatin1String(TransformerCfg::kTransformerNameParameter));
    // Through the fields, so that the view counts them as edits.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (QZYVParameter* field = view_->parameterNamed(it.key()))
            field->setToValue(it.value());
}

QString TLQueryViewDefaults::getContext()
{
    // The form's context is asked on each call and wins whenever it is not empty.
    if (view_ && view_->form() && !view_->form()->defaultsContext().isEmpty())
        return view_->form()->defaultsContext();
    return fallback_;
}

#include "moc_tlqueryviewdefaults.cpp"
