// The check of a transformer name that becomes a file name (<folder>/<name>.zqx): not empty, no folder
// separators, not "." or "..", and no control characters, so that the name can never point the file
// anywhere but into the chosen folder.
#pragma once

#include "params/validator.h"

class TLTransformerFileNameValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    explicit TLTransformerFileNameValidator(QObject* parent = nullptr);
    ~TLTransformerFileNameValidator() override;

    // Empty when the name is usable, else why not.
    static QString problem(const QString& name);

public Q_SLOTS:
    void validate() override;
};
