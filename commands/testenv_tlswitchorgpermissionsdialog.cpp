/*
 * Shows the current organisation settings in editable fields and gives back what was entered as a
 * Values struct. Scripted runs take a second path over the same widgets, with each widget's object
 * name as its key in the maps. Neither path stores anything beside the widgets, so values() and
 * recordedValues() reflect whatever was typed, ticked or scripted last.
 */
#include "commands/testenv_tlswitchorgpermissionsdialog.h"

#include "widgets/qzyvcheckbox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>

namespace {

// Goes by the text of the value, so a bool true works as well as "yes" or "TRUE". Everything else,
// including "1" and an empty value, counts as no.
bool scriptedYes(const QVariant& value)
{
    const QString text = value.toString();
    return text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Writes words that scriptedYes reads back to the same state, so a recorded map can be applied
// again.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The object name given here is also the key under which scripts set and record the field.
QLineEdit* lineEdit(const QString& name, const QString& placeholder, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

} // namespace

TESTENV_TLSwitchOrgPermissionsDialog::TESTENV_TLSwitchOrgPermissionsDialog(const QString& userName,
                                                                           const Values& current, QWidget* parent)
    : QDialog(parent)
{
    // Developer texts, not translated.
    setObjectName(QStringLiteral("SwitchOrgPermissionsDialog"));
    setWindowTitle(QStringLiteral("Switch Org Permissions"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Both names go into one arg() call, which replaces the markers in a single pass: a user name
    // containing "%2" is shown as it is and not filled with the organisation.
    status_ = new QLabel(QStringLiteral("Logged in as: %1 (Org: %2)")
                             .arg(userName, current.organisationName.isEmpty() ? QStringLiteral("<none>")
                                                                                 : current.organisationName),
                         this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    // Names are shown literally; without this a QLabel could take markup in them for rich text.
    status_->setTextFormat(Qt::PlainText);
    layout->addWidget(status_);
    aiEnabled_ = new QZYVCheckBox(QStringLiteral("OrgAIEnabledCheckBox"), QStringLiteral("Org AI Assist Enabled"), this);
    aiEnabled_->setChecked(current.aiEnabled);
    layout->addWidget(aiEnabled_);
    aiContext_ = new QZYVCheckBox(QStringLiteral("OrgAIContextEnabledCheckBox"), QStringLiteral("Org AI Context Enabled"),
                                  this);
    aiContext_->setChecked(current.aiContextEnabled);
    layout->addWidget(aiContext_);
    organisation_ = lineEdit(QStringLiteral("OrgNameLineEdit"), QStringLiteral("Organization Name"),
                             current.organisationName, this);
    layout->addWidget(organisation_);
    backgroundCheck_ = new QZYVCheckBox(QStringLiteral("OrgAIPerformBackgroundCheckCheckBox"),
                                        QStringLiteral("Org AI Perform Background Check"), this);
    // This box starts ticked whatever the current values say, unlike the other two.
    backgroundCheck_->setChecked(true);
    layout->addWidget(backgroundCheck_);
    statusCode_ = lineEdit(QStringLiteral("HttpStatusCodeLineEdit"), QStringLiteral("HTTP Status Code (0 = no error)"),
                           QString::number(current.httpStatusCode), this);
    layout->addWidget(statusCode_);
    message_ = lineEdit(QStringLiteral("ErrorMessageLineEdit"), QStringLiteral("Error Message (optional)"),
                        current.errorMessage, this);
    layout->addWidget(message_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Text that is not a whole number, or does not fit an int, gives 0, which the field's placeholder
// describes as no error. " 404 " gives 404, while an empty field and "abc" give 0.
int TESTENV_TLSwitchOrgPermissionsDialog::statusCodeFromText(const QString& text)
{
    bool ok = false;
    const qlonglong code = text.trimmed().toLongLong(&ok);
    // Parsing in 64 bits first lets the range be checked before narrowing: 3000000000 parses but
    // exceeds an int, so it gives 0.
    if (!ok || code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return 0;
    return int(code);
}

TESTENV_TLSwitchOrgPermissionsDialog::Values TESTENV_TLSwitchOrgPermissionsDialog::values() const
{
    Values chosen;
    chosen.aiEnabled = aiEnabled_->isChecked();
    chosen.aiContextEnabled = aiContext_->isChecked();
    chosen.organisationName = organisation_->text();
    chosen.backgroundCheck = backgroundCheck_->isChecked();
    chosen.httpStatusCode = statusCodeFromText(statusCode_->text());
    chosen.errorMessage = message_->text();
    return chosen;
}

void TESTENV_TLSwitchOrgPermissionsDialog::applyScriptedValues(const QVariantMap& values)
{
    // Only widgets named in the map change. A box that is named is also unticked when its value
    // does not read as yes.
    for (QZYVCheckBox* box : {aiEnabled_, aiContext_, backgroundCheck_})
        if (values.contains(box->objectName()))
            box->setChecked(scriptedYes(values.value(box->objectName())));
    for (QLineEdit* edit : {organisation_, statusCode_, message_})
        if (values.contains(edit->objectName()))
            edit->setText(values.value(edit->objectName()).toString());
}

QVariantMap TESTENV_TLSwitchOrgPermissionsDialog::recordedValues() const
{
    QVariantMap values;
    for (const QZYVCheckBox* box : {aiEnabled_, aiContext_, backgroundCheck_})
        values.insert(box->objectName(), yesNo(box->isChecked()));
    // The fields are recorded as typed, so a status code of "abc" appears as "abc" here although
    // values() turns it into 0.
    for (const QLineEdit* edit : {organisation_, statusCode_, message_})
        values.insert(edit->objectName(), edit->text());
    return values;
}

#include "moc_testenv_tlswitchorgpermissionsdialog.cpp"
