// The editor of one input port of a custom transformer: its name, whether it is published, and which
// outside attributes are exposed inside the custom transformer. The list offers the attributes that
// reach the custom transformer's instances, then those exposed already (ticked); "Add..." names one
// more. Applying publishes or un-publishes as one step "Edit Transformer Input", and otherwise renames
// and exposes or withdraws attributes as one step named after the port. Also hosted read-only by the
// comparison views, and without its port fields by the expose action.
#pragma once

#include "prompter/qzyvqueryview.h"
#include "wsmodel/zqwattributedef.h"

#include <QHash>
#include <QList>
#include <QString>

class QColor;
class QZYVLoadingStackWidget;
class QZYVPushButton;
class QZYVSelectionWidget;
class TLDoc;
class TLSubDoc;
class TLSubDocIONode;

class QZYVInputIOView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kTransformerGroupMacro;
    static const QString kNameMacro;
    static const QString kPublishMacro;
    static const QString kAttrGroupMacro;
    static const QString kHelpContext;

    QZYVInputIOView(TLSubDocIONode* node, bool showPortGroup, QWidget* parent);
    ~QZYVInputIOView() override;

    static ui::param::model::Form* createQuery();
    // Reads the port and the workspace again.
    void updateFromNode();
    void setReadOnly(bool readOnly) override;

    // The ticked names, while the attribute group is there and enabled.
    QList<QString> selectedAttributes() const;
    QString name() const;
    bool published() const;
    void stylePublished(const QColor& colour);
    void styleAttributes(const QColor& colour);
    // Writes the edits into the model as one undoable step (none when nothing changed).
    void applyChangesToNode();

    // Every attribute the list offers, in display order, each name once.
    const QList<zqw::AttributeDef>& availableAttributes() const { return available_; }
    // The attributes that were exposed when the view last read the port.
    const QList<zqw::AttributeDef>& baseline() const { return baseline_; }
    TLSubDocIONode* node() const;
    QZYVSelectionWidget* selectionWidget() const { return selection_; }
    QZYVLoadingStackWidget* loadingStack() const { return stack_; }
    QZYVPushButton* addButton() const { return add_; }

Q_SIGNALS:
    void viewChanged();

public Q_SLOTS:
    void setPublished(bool published);
    void onAddItem();

private:
    void setupUi();
    // Remembers a name's type and offers it, when the list does not offer the name yet.
    void offer(const zqw::AttributeDef& definition);
    QString typeOf(const QString& name) const;
    zqw::AttributeDef definitionFor(const QString& name) const;
    void publishedChanged(TLSubDocIONode* port, TLSubDoc* sub, bool publish, const QList<QString>& selected);
    void editedInPlace(TLSubDocIONode* port, TLSubDoc* sub, bool publish, const QList<QString>& selected);

    bool showPortGroup_ = true;
    TLDoc* doc_ = nullptr;
    unsigned long long id_ = 0;
    QZYVSelectionWidget* selection_ = nullptr;
    QZYVPushButton* add_ = nullptr;
    QZYVLoadingStackWidget* stack_ = nullptr;
    QList<zqw::AttributeDef> available_;
    // Attribute name to type, as met; it only grows.
    QHash<QString, QString> types_;
    QList<zqw::AttributeDef> baseline_;
};
