/*
 * Runs the name through a chain of rules in which the first match sets the message: empty,
 * reserved, then taken. The constructor leaves the validator invalid until validate() runs.
 */
#include "editors/qzyvtransformernamevalidator.h"

#include "widgets/qzyvabstracttrellancallback.h"

QZYVTransformerNameValidator::QZYVTransformerNameValidator(const QString& loadedName, QObject* parent)
    : StringValidator(parent),
      loadedName_(loadedName)
{
    setValid(false);
}

QZYVTransformerNameValidator::~QZYVTransformerNameValidator() = default;

void QZYVTransformerNameValidator::validate()
{
    // The loaded name is compared case-sensitively: with Roads loaded, Roads skips the catalogue
    // query but roads does not.
    const QString& text = value();
    bool valid = true;
    QString message;
    if (!QZYVUtil::gTrellanInfo) {
        // Outside the editor there is no catalogue to ask: every name is free.
    } else if (text.isEmpty()) {
        valid = false;
        message = tr("Required");
    } else if (text.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) {
        valid = false;
        message = tr("Invalid name");
    } else if (text != loadedName_ && QZYVUtil::gTrellanInfo->transformerExists(text)) {
        valid = false;
        message = tr("Name already in use");
    }
    setMessage(message);
    setValid(valid);
}

#include "moc_qzyvtransformernamevalidator.cpp"
