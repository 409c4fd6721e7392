// Helpers of the transformer gallery shared with the document controller: help for a transformer.
#pragma once

#include <QString>

class TransformerCfg;

class QZYVTgUtilities
{
public:
    static QZYVTgUtilities* instance();

    // Opens help at the transformer's help context when there is a main window; otherwise nothing.
    void showTransformerHelp(const TransformerCfg* cfg) const;
    // The help context of a transformer; empty for none.
    static QString getTransformerHelpContext(const TransformerCfg* cfg);
};
