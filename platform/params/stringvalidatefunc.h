// Checks of one text used by string validators: each answers whether the text is valid and
// appends its reasons to a message. Password, file and combined checks are built in.
#pragma once

#include "parametersettings.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui::param::model {

class StringValidateFunc
{
public:
    virtual ~StringValidateFunc() = default;
    // Whether the value is valid; reasons for refusing are appended to message.
    virtual bool operator()(const QString& value, QString& message) const = 0;
    // How many problems the last call found.
    int issueCount() const { return issues_; }
    // 0 until the first call; then 1 valid, 2 invalid (or the failed check's own code).
    int status() const { return status_; }

protected:
    // Records the outcome of a call and returns valid; a check with a code of its own for a refusal
    // passes it as failedStatus.
    bool finish(bool valid, int issues, int failedStatus = 2) const
    {
        status_ = valid ? 1 : failedStatus;
        issues_ = issues;
        return valid;
    }
    // Appends one reason to message, one reason a line.
    static void appendMessage(QString& message, const QString& reason);

private:
    mutable int status_ = 0;
    mutable int issues_ = 0;
};

// Several checks as one: logical type 0 needs every check to pass, 1 any of them. A refusal carries
// the status of the first check that refused.
class MultiStringValidateFunc : public StringValidateFunc
{
public:
    explicit MultiStringValidateFunc(int logicalType = 0) : logicalType_(logicalType) { }
    void add(std::unique_ptr<StringValidateFunc> function) { functions_.push_back(std::move(function)); }
    bool operator()(const QString& value, QString& message) const override;

private:
    int logicalType_;
    std::vector<std::unique_ptr<StringValidateFunc>> functions_;
};

// The rules of a password field.
class PasswordValidateFunc : public StringValidateFunc
{
public:
    explicit PasswordValidateFunc(const ui::param::def::PasswordSettings& settings) : settings_(settings) { }
    bool operator()(const QString& value, QString& message) const override;

private:
    ui::param::def::PasswordSettings settings_;
};

// A path of a file parameter: it must exist when the settings ask so, and match the filters
// (patterns "*.ext") when it names a file.
class FileValidateFunc : public StringValidateFunc
{
public:
    explicit FileValidateFunc(const ui::param::def::FileSettings& settings) : settings_(settings) { }
    bool operator()(const QString& value, QString& message) const override;

private:
    ui::param::def::FileSettings settings_;
};

} // namespace ui::param::model
