// The check of a template's location: a full path whose folder exists and can be written to, with a
// file name, and nothing there that a save may not replace (a folder, a device, a symbolic link).
#pragma once

#include "params/validator.h"

class QZYVTemplateLocationValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    explicit QZYVTemplateLocationValidator(QObject* parent = nullptr);
    ~QZYVTemplateLocationValidator() override;

    // Empty when the path is usable, else why not.
    static QString problem(const QString& path);

public Q_SLOTS:
    void validate() override;
};
