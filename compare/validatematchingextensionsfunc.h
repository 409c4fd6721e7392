// The rule of the compare file-selection dialog that keeps the two files' extensions equal: a value
// passes when its extension (a closing quote left out) is empty, when every held field's extension is
// empty, or when one held field has the same extension, letter case ignored. A refusal has the
// status kMismatchStatus.
#pragma once

#include "params/stringvalidatefunc.h"

#include <QList>
#include <QPointer>

class QLineEdit;

class ValidateMatchingExtensionsFunc : public ui::param::model::StringValidateFunc
{
public:
    static constexpr int kMismatchStatus = 15;

    explicit ValidateMatchingExtensionsFunc(const QList<QLineEdit*>& others);
    bool operator()(const QString& value, QString& message) const override;

    // The extension of a path as the rule sees it: QFileInfo's suffix without one closing quote.
    static QString suffixOf(const QString& path);

private:
    QList<QPointer<QLineEdit>> others_;
};
