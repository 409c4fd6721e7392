// "Show References" on a global parameter or named connection: toggled, it asks for the places that
// use it to be listed under it (or no longer).
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"
#include "wsmodel/tlparameterdef.h"

#include <optional>

class TLWorkspaceDocumentShowResourceRefsAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLWorkspaceDocumentShowResourceRefsAction(bool checked, const QString& name,
                                              std::optional<GlobalParameterKind> kind, QObject* parent);

    void onToggled(bool checked) override;

Q_SIGNALS:
    void showParamRefs(bool checked, const QString& name, GlobalParameterKind kind);
    void showConnRefs(bool checked, const QString& name);

private:
    QString name_;
    std::optional<GlobalParameterKind> kind_;
};
