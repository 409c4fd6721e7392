// The name check of a custom transformer's name field: required, not "main" in any letter case, and not
// the name of another transformer the catalogue holds. The name the document was loaded with is always
// accepted, so that a transformer keeps its own name.
#pragma once

#include "params/validator.h"

#include <QString>

class QZYVTransformerNameValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    // Starts invalid, with the loaded name that is always accepted.
    explicit QZYVTransformerNameValidator(const QString& loadedName, QObject* parent = nullptr);
    ~QZYVTransformerNameValidator() override;

    const QString& loadedName() const { return loadedName_; }
    void setLoadedName(const QString& name) { loadedName_ = name; }
    bool isIdle() const override { return true; }

public Q_SLOTS:
    void validate() override;

private:
    QString loadedName_;
};
