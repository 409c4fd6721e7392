// Turns definition lines into a form definition: one parameter per GUI line, groups holding the
// members their configuration lists, default lines giving default values, a TITLE line the
// title. Lines it cannot read are reported with their number and text; the others still build.
#pragma once

#include "defform.h"
#include "guitype.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ui::param::def::guitype {

class FormBuilder
{
public:
    // One problem: the line's number (1-based, counted over every add() call), its text and why.
    struct ReadError
    {
        int line = 0;
        QString text;
        QString reason;
        QString toString() const;
    };

    FormBuilder() = default;

    void add(const QString& line);
    void add(const QStringList& lines);

    // Builds the form. keepGeneratedGroupNames: unnamed groups ("GUI GROUP") keep the generated
    // name they get in the form (otherwise that name is still used, but not reported as a value).
    Form buildForm(bool keepGeneratedGroupNames = false);

    // After buildForm: the type of every parameter by name, the default values the lines gave, the
    // problems found, and the lines in the order they were added.
    const QHash<QString, Type>& types() const { return types_; }
    const QHash<QString, QString>& defaultValues() const { return defaults_; }
    const QList<ReadError>& errors() const { return errors_; }
    const QStringList& lines() const { return lines_; }

    // The definition a type stands for (error receives why when the configuration is unusable).
    static Parameter parameterFromType(const Type& type, QString* error = nullptr);
    // A type that writes the definition back as a line (best effort for definitions made in code).
    static Type typeFromParameter(const Parameter& parameter);
    // Whether a name was generated for an unnamed group.
    static bool isGeneratedGroupName(const QString& name);

private:
    QStringList lines_;
    QHash<QString, Type> types_;
    QHash<QString, QString> defaults_;
    QList<ReadError> errors_;
};

} // namespace ui::param::def::guitype
