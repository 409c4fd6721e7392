// The change log of a transformer as a help page: the keyword it is registered under and its HTML.
#pragma once

#include <QString>

struct TransformerChangeLog
{
    QString keyword;
    QString html;
};
