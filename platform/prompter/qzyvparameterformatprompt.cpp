/*
 * Embeds a format prompt's settings view as a form field, with a plain label in its place when
 * there is no view. Data flows one way: a change in the view makes the field commit the prompt's
 * runtime macros as its value.
 */
#include "prompter/qzyvparameterformatprompt.h"

#include "prompter/qzyvformatprompt.h"
#include "prompter/qzyvqueryview.h"

#include <QHBoxLayout>
#include <QLabel>

QZYVParameterFormatPrompt::QZYVParameterFormatPrompt(ui::param::model::Parameter* parameter,
                                                     const ui::param::def::IUIContext* context,
                                                     QZYVFormatPrompt* prompt, QWidget* parent)
    : QZYVParameter(parameter, context, parent), prompt_(prompt)
{
    settingsView_ = prompt ? prompt->createView(this) : nullptr;
    if (!settingsView_) {
        // A format the catalogue does not know has no settings to show.
        auto* none = new QLabel(tr("No settings"), this);
        none->setObjectName(QStringLiteral("editor"));
        settingsView_ = none;
    }
    // The fallback label fails this cast, so it gets no connection and commits nothing.
    if (auto* view = qobject_cast<QZYVQueryView*>(settingsView_))
        connect(view, &QZYVQueryView::parameterChanged, this, [this] {
            // Changes reported while updating() holds are not committed.
            if (!updating())
                commitValue(widgetValue());
        });
    editorRow()->addWidget(settingsView_, 1);
    finishSetup();
}

QString QZYVParameterFormatPrompt::widgetValue() const
{
    // prompt_ is a QPointer and turns null if the prompt is destroyed; the value is then empty.
    return prompt_ ? prompt_->runtimeMacros() : QString();
}

void QZYVParameterFormatPrompt::showValue(const QString& value)
{
    // The settings view shows the prompt's own form, which is the store of the settings.
    Q_UNUSED(value);
}

QWidget* QZYVParameterFormatPrompt::valueWidget() const
{
    return settingsView_;
}

#include "moc_qzyvparameterformatprompt.cpp"
