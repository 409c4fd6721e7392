// One global parameter (or group of them) of one kind: its name and value, a tooltip, the group's
// members as children, and the places that refer to it when its references are shown. A password
// shows a fixed mask, in the row, the tooltip and what Copy puts on the clipboard.
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"

#include <QStringList>

class QAction;
class QMenu;
class TLDoc;

namespace ui::param::model {
class Parameter;
}

class TLWorkspaceDocumentGlobalParameterItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        int emptyGroup = 0;
        QStringList members;
        int showReferences = 0;
    };

    TLWorkspaceDocumentGlobalParameterItem(TLDoc& doc, GlobalParameterKind kind, const QString& name,
                                           const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                           TLWorkspaceDocumentItem* parent);

    GlobalParameterKind kind() const { return kind_; }
    QString error() const { return kind_ == kDeploymentParameter ? deploymentError(doc_, name_) : QString(); }
    bool isGroup() const { return group_; }
    bool isSecret() const { return secret_; }
    bool isSetToDefaultValue() const { return atDefault_; }
    // A parameter that holds no value of its own (a message, a plain group): nothing to apply.
    bool valueLess() const;
    // "<missing>" or "<disconnected>" for a deployment parameter the server cannot give.
    static QString deploymentError(const TLDoc& doc, const QString& name);
    // A server address as tooltips show it: without a user name or password, escaped for HTML.
    static QString serverUrlForDisplay(const QString& url);
    static const QString& localValueSuffix();

    int childCount() const override { return info_.emptyGroup + int(info_.members.size()) + info_.showReferences; }
    void buildChildItems() override;
    Qt::ItemFlags flags() const override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return text_; }
    QString tooltip() const override { return tooltip_; }
    QIcon decoration() const override { return icon_; }
    QString paramName() const override { return name_; }
    bool autoExpanded() const override;
    std::unique_ptr<QMenu> contextMenu() override;
    void onDoubleClicked() override;
    bool onCopied() override;

private:
    // The parameter of the kind's query form (null when the form has none of that name).
    const ui::param::model::Parameter* queryParameter() const;
    // Row "create a deployment parameter from this user parameter", whose replacement runs at once.
    QAction* userParameterCreator(QMenu* menu) const;

    TLDoc& doc_;
    GlobalParameterKind kind_;
    QString name_;
    const TLWorkspaceDocumentShowResourceRefsInfo* refs_;
    bool showReferences_ = false;
    bool alwaysShow_ = false;
    bool noReferences_ = false;
    bool group_ = false;
    bool secret_ = false;
    bool atDefault_ = true;
    QString text_;
    QString tooltip_;
    QIcon icon_;
    ChildInfo info_;
};
