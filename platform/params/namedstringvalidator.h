// A string validator that delegates to one of several named checks, chosen by name ("Conditional"
// for conditional values, for example).
#pragma once

#include "stringvalidatefunc.h"
#include "validator.h"

#include <QString>

#include <map>
#include <memory>

namespace ui::param::model {

class NamedStringValidator : public StringValidator
{
    Q_OBJECT
public:
    explicit NamedStringValidator(QObject* parent = nullptr) : StringValidator(parent) { }

    void addValidator(const QString& name, std::unique_ptr<StringValidateFunc> function);
    // Chooses the check; an unknown name accepts every text.
    void setCurrentValidator(const QString& name);
    const QString& currentValidator() const { return current_; }

public slots:
    void validate() override;

private:
    std::map<QString, std::unique_ptr<StringValidateFunc>> functions_;
    QString current_;
};

} // namespace ui::param::model
