// Shared by the validation tests: the report lines a check writes, captured from std::cout, and small
// definitions made in a few lines.
#pragma once

#include "validation/transformervalidation.h"

#include "xformdef/transformer.h"

#include <QByteArray>
#include <QStringList>

#include <sstream>

namespace validationtest {

// Points std::cout at a string buffer while alive, as the editor's Validate command does.
class CoutCapture
{
public:
    CoutCapture();
    ~CoutCapture();
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    QByteArray bytes() const;
    // The captured text split into lines, without the final empty one.
    QStringList lines() const;

private:
    std::ostringstream buffer_;
    std::streambuf* previous_;
};

ui::xform::def::TransformerVersion makeVersion(int number, const QStringList& changeLog = {QStringLiteral("Made.")});
// A definition that passes every built rule when stored in "<name>.zqxj".
ui::xform::def::Transformer makeTransformer(const QString& name, const QList<int>& versionNumbers = {1});
ui::param::def::Parameter textParameter(const QString& name, const QString& prompt = QStringLiteral("Prompt:"));
// A drop-down parameter with the given choice values.
ui::param::def::Parameter choiceParameter(const QString& name, const QStringList& values);

// Runs the validation of a definition with its output captured; the lines written.
QStringList validationLines(const ui::xform::def::Transformer& transformer, const QString& fileName,
                            bool showWarnings = true, xform::validation::ValidationResult* result = nullptr);

// The findings of a definition given as JSON text and checked as "T.zqxj": "E: <message>" for errors and
// "W: <message>" for warnings, without the file, the error prefix and the version suffix; one line
// "unreadable: …" when the text does not read.
QStringList findingsOf(const QByteArray& definition);

} // namespace validationtest
