/*
 * Judges the line edit's text at the moment validate() is called, against a copy of the names made
 * at construction, and reports a message plus a valid flag.
 */
#include "dialogs/qzyvresourcenamevalidator.h"

#include <QCoreApplication>
#include <QLineEdit>

QZYVResourceNameValidator::QZYVResourceNameValidator(const QSet<QString>& existingNames, QLineEdit* lineEdit,
                                                     QObject* parent)
    : StringValidator(parent),
      existingNames_(existingNames),
      lineEdit_(lineEdit)
{ }

QZYVResourceNameValidator::~QZYVResourceNameValidator() = default;

void QZYVResourceNameValidator::validate()
{
    // The QPointer turns null once the line edit is destroyed; with no name left to judge, the
    // check passes without a message.
    if (!lineEdit_) {
        setMessage(QString());
        setValid(true);
        return;
    }
    const QString name = lineEdit_->text();
    QString message;
    // An empty name would install a resource without a name.
    if (name.trimmed().isEmpty())
        message = QCoreApplication::translate("QObject", "Required");
    else if (existingNames_.contains(name))
        message = QCoreApplication::translate("QObject", "Name already in use");
    setMessage(message);
    setValid(message.isEmpty());
}

#include "moc_qzyvresourcenamevalidator.cpp"
