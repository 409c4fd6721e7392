// The check of the package-name field of the new-transformer form: "<publisher-uid>.<package-uid>",
// two non-empty parts of letters, digits, "_" and "-", neither part only "-" or "_".
#pragma once

#include <params/stringvalidatefunc.h>

class PackageNameValidateFunc : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString& value, QString& message) const override;
};
