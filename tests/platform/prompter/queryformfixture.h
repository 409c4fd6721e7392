// A small context for form tests: attributes to pick from, user parameters to link, and a creation
// prompt that answers with a fixed definition.
#pragma once

#include "params/defform.h"
#include "params/defparameter.h"
#include "params/iuicontext.h"

#include <QStringList>

class QueryFormTestContext : public ui::param::def::IUIContext
{
public:
    QStringList attributes{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("kind")};
    ui::param::def::Form users;
    QString createdName = QStringLiteral("NEW_PARAM");
    bool acceptCreation = true;
    mutable int creationPrompts = 0;

    bool promptParameterCreation(QWidget*, ui::param::def::Parameter& parameter, const QList<QString>&) const override
    {
        ++creationPrompts;
        if (!acceptCreation)
            return false;
        parameter.setName(createdName);
        return true;
    }
    const ui::param::def::Form* getUserParameters() const override { return &users; }
    QStringList getDeploymentParameters() const override { return {}; }
    unsigned getSupportedValueTypes() const override { return 5; }
    unsigned getSupportedValueTypes(const QString&) const override { return 0; }
    QStringList getAttributeList() const override { return attributes; }
};
