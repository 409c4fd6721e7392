// The check of a transformer name typed by the user. A name becomes a file name and the name the
// engine knows the transformer by, so it holds only letters, digits, "_" and "-"; with dotted parts
// allowed (a packaged name, as the rename dialog takes it) it is one or more such non-empty parts
// separated by ".". An empty text is left to the field's own required rule.
#pragma once

#include <params/stringvalidatefunc.h>

class TransformerNameValidateFunc : public ui::param::model::StringValidateFunc
{
public:
    explicit TransformerNameValidateFunc(bool dottedParts = false) : dottedParts_(dottedParts) { }
    bool operator()(const QString& value, QString& message) const override;

    static bool isValidName(const QString& value, bool dottedParts);
    static QString problemText();

private:
    bool dottedParts_;
};
