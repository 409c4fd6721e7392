// The editor of one output port of a custom transformer: its name, and which attributes leave the custom
// transformer through it: every attribute that reaches the port, or only those ticked in the list. The
// list shows what the connections into the port deliver, then the attributes the port names that no
// connection delivers (marked unavailable). Also hosted read-only by the comparison views.
#pragma once

#include "prompter/qzyvqueryview.h"
#include "wsmodel/zqwattributedef.h"

#include <QHash>
#include <QList>
#include <QString>

class QColor;
class QZYVSelectionWidget;
class TLDoc;
class TLSubDocIONode;

class QZYVOutputIOView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kNameMacro;
    static const QString kAttrGroupMacro;
    static const QString kModeMacro;
    static const QString kTransformerGroupMacro;
    static const QString kHelpContext;

    QZYVOutputIOView(TLSubDocIONode* node, QWidget* parent);
    ~QZYVOutputIOView() override;

    static ui::param::model::Form* createQuery();
    // Reads the port and what reaches it again.
    void updateFromNode();
    void setReadOnly(bool readOnly) override;

    // The attributes to output in the specified-attributes mode, each with the type the connections
    // deliver it with (the port's own type for one no connection delivers, else the default type);
    // empty in the all-attributes mode.
    QList<zqw::AttributeDef> selectedAttributes() const;
    // 1 when "MODE" is "SELECT", otherwise 0.
    int outputMode() const;
    QString name() const;
    void styleAttributes(const QColor& colour);
    // Whether the name, the mode or the names of the attributes differ from what the port holds.
    bool hasChanges() const;

    // The port, looked up again: null once it is gone.
    TLSubDocIONode* node() const;
    QZYVSelectionWidget* selectionWidget() const { return selection_; }

Q_SIGNALS:
    void viewChanged();

public Q_SLOTS:
    void onCurrentChanged();

private:
    void setupUi();

    TLDoc* doc_ = nullptr;
    unsigned long long id_ = 0;
    QZYVSelectionWidget* selection_ = nullptr;
    // Types of the attributes as the connections deliver them, then as the port names them.
    QHash<QString, QString> types_;
};
