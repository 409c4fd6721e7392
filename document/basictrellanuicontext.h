// The context most generated dialogs of the editor get: the user and deployment parameters of one
// document's parameter manager, creation of user parameters through the definition dialog, the help
// topic, logging to the program's log and the document's data-caching setting. Without a manager it
// offers literal values only and answers empty for everything the manager would know.
#pragma once

#include "params/iuicontext.h"

#include <QSet>
#include <QString>

class GlobalParameterMgr;
class TLSuperDoc;

class BasicTrellanUIContext : public ui::param::def::IUIContext
{
public:
    BasicTrellanUIContext(const QString& helpContext, const GlobalParameterMgr* manager);

    bool promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                 const QList<QString>& takenNames) const override;
    const ui::param::def::Form* getUserParameters() const override;
    // The deployment-parameter creator dialog; accepted, the parameter becomes the one created.
    bool createDeploymentParameter(QWidget* parent, ui::param::def::Parameter& parameter) const override;
    QStringList getDeploymentParameters() const override;
    unsigned getSupportedValueTypes() const override { return supportedValueTypes; }
    unsigned getSupportedValueTypes(const QString& parameter) const override;
    QString getHelpContext() const override { return helpContext_; }
    void logMessage(const QString& message, LogLevel level) const override;
    bool getDataCachingEnabled() const override;
    // Whether a writer's feature type of the main document has an MCP format (readers do not count).
    bool hasMcpWriter() const override;

    const GlobalParameterMgr* manager() const { return manager_; }

    // The creation every workspace context offers: the names taken (takenNames, the manager's own and
    // `moreInvalid`) are refused, the proposed name is made valid, and the definition dialog asks the
    // rest. False without a manager or when the dialog is refused.
    static bool createUserParameter(const GlobalParameterMgr* manager, QWidget* parent,
                                    ui::param::def::Parameter& parameter, const QList<QString>& takenNames,
                                    const QSet<QString>& moreInvalid, const ui::param::def::IUIContext& context);

    // The deployment-parameter creator dialog over the manager; accepted, the parameter becomes the one
    // created. False without a manager or when the dialog is refused (the parameter untouched).
    static bool createDeploymentParameter(const GlobalParameterMgr* manager, QWidget* parent,
                                          ui::param::def::Parameter& parameter);

    // 5 with a manager (literals and user-parameter references), else 1; creators may change it.
    unsigned supportedValueTypes = 1;

protected:
    TLSuperDoc* superDocument() const;

private:
    const GlobalParameterMgr* manager_ = nullptr;
    QString helpContext_;
};
