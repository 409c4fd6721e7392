// The "Unreferenced" folder of a server or deployment parameter list: the parameters nothing uses.
#pragma once

#include "tlworkspacedocumentitem.h"

#include <QStringList>

class TLDoc;

class UnreferencedParametersItem : public TLWorkspaceDocumentItem
{
public:
    UnreferencedParametersItem(TLDoc& doc, GlobalParameterKind kind, const QStringList& names, const QIcon& icon,
                               TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(names_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    TLDoc& doc_;
    GlobalParameterKind kind_;
    QStringList names_;
    QIcon icon_;
};
