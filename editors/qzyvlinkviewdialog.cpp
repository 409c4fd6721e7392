/*
 * Passes values between scripts and the hosted view's form and puts the saving of a custom style
 * ahead of closing, with the style-specific steps skipped for views that fail the qobject_cast.
 */
#include "editors/qzyvlinkviewdialog.h"

#include "editors/qzyvlinkeditorview.h"
#include "params/modelform.h"
#include "params/modelparameter.h"

QZYVLinkViewDialog::QZYVLinkViewDialog(QZYVQueryView* view, const QString& helpContext, QWidget* parent)
    : QZYVQueryDialog(view, parent)
{
    setObjectName(QStringLiteral("LinkViewDialog"));
    setWindowTitle(tr("Edit Connection Properties"));
    setHelpContext(helpContext);
}

QZYVLinkViewDialog::~QZYVLinkViewDialog() = default;

void QZYVLinkViewDialog::applyScriptedValues(const QVariantMap& values)
{
    ui::param::model::Form* form = view() ? view()->form() : nullptr;
    if (!form)
        return;
    // A QVariantMap iterates in ascending key order, so COLOUR is set before LINK_STYLE whatever
    // order the script used; names without a parameter are skipped.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (ui::param::model::Parameter* parameter = form->parameterByName(it.key()))
            parameter->setValue(it.value().toString());
    view()->updateFromQuery();
    updateValidity();
}

QVariantMap QZYVLinkViewDialog::recordedValues() const
{
    QVariantMap values = QZYVQueryDialog::recordedValues();
    if (const auto* links = qobject_cast<const QZYVLinkEditorView*>(view()))
        values.insert(QZYVLinkEditorView::kAffectedLinksMessage, links->affectedLinksText());
    return values;
}

void QZYVLinkViewDialog::accept()
{
    // A read-only dialog closes without trying to save.
    if (auto* links = qobject_cast<QZYVLinkEditorView*>(view()); links && !isReadOnly() && !links->saveCustomStyle())
        return;
    QZYVQueryDialog::accept();
}

#include "moc_qzyvlinkviewdialog.cpp"
