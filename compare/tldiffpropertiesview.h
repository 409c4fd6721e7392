// The properties of one compared component side by side: the left (before) document's on the left,
// the right (after) document's on the right, each under its document's title, with a placeholder on
// the side that has no such component. The property widgets come from the component's summary item,
// which builds them with their differences highlighted. The editable left side offers "Edit...".
#pragma once

#include <QString>
#include <QWidget>

class QShowEvent;
class QVBoxLayout;
class QZYVLabel;
class QZYVPushButton;
class TLDiffSummaryItem;

class TLDiffPropertiesView : public QWidget
{
    Q_OBJECT
public:
    TLDiffPropertiesView(const QString& leftTitle, const QString& rightTitle, const TLDiffSummaryItem& item,
                         bool leftReadOnly, QWidget* parent);
    ~TLDiffPropertiesView() override;

    const TLDiffSummaryItem& item() const { return item_; }
    // The edit button of the left column, or null.
    QZYVPushButton* editButton() const { return editButton_; }

Q_SIGNALS:
    void editProperties(const TLDiffSummaryItem& item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* createDeleteLayout(const QString& leftTitle, const QString& rightTitle, bool editable,
                                    QWidget* view);
    QVBoxLayout* createAddLayout(const QString& leftTitle, const QString& rightTitle, bool editable, QWidget* view);
    QVBoxLayout* createModifyLayout(const QString& leftTitle, const QString& rightTitle, bool editable,
                                    QWidget* before, QWidget* after);
    QVBoxLayout* createIdenticalLayout(QWidget* view, bool editable);
    QZYVLabel* createFileNameLabel(const QString& title, const QString& objectName);
    QWidget* createEditView(bool readOnly, const QString& sideName);
    QWidget* createPlaceholder();
    void setupUI(QVBoxLayout* layout);

    const TLDiffSummaryItem& item_;
    QZYVLabel* readOnlyLabel_ = nullptr;
    QZYVPushButton* editButton_ = nullptr;
    bool leftReadOnly_ = false;
};
