/*
 * Shows a parameter's caption as word-wrapped, selectable text and has no value to show or commit.
 */
#include "prompter/qzyvmessageparameter.h"

#include "params/modelparameter.h"

#include <QHBoxLayout>
#include <QLabel>

QZYVMessageParameter::QZYVMessageParameter(ui::param::model::Parameter* parameter,
                                           const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    text_ = new QLabel(parameter->caption(), this);
    text_->setObjectName(QStringLiteral("editor"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A clicked link is signalled by the label, not opened.
    text_->setOpenExternalLinks(false);
    editorRow()->addWidget(text_, 1);
    finishSetup();
}

void QZYVMessageParameter::updateMessage(const QString& text)
{
    // Changes only the label; the parameter's caption stays as it is.
    text_->setText(text);
}

QWidget* QZYVMessageParameter::valueWidget() const
{
    return text_;
}

#include "moc_qzyvmessageparameter.cpp"
