// The dialog of a property comparison ("'<name>' Properties Comparison"): the side-by-side view with a
// Close button. In test mode the record of the dialog lists both sides' fields and which of them are
// highlighted (secrets masked).
#pragma once

#include "widgets/qzyvdialog.h"

#include <QVariantMap>

class TLDiffPropertiesView;
class TLDiffSummaryItem;

class TLDiffPropertiesDialog : public QZYVDialog
{
    Q_OBJECT
public:
    TLDiffPropertiesDialog(const QString& leftTitle, const QString& rightTitle, const TLDiffSummaryItem& item,
                           bool leftReadOnly, QWidget* parent);
    ~TLDiffPropertiesDialog() override;

    TLDiffPropertiesView* propertiesView() const { return propertiesView_; }

    // For the test record: per side ("left", "right"), the values of its parameter views and the names
    // of the fields whose value or caption is highlighted.
    Q_INVOKABLE QVariantMap recordedValues() const;

Q_SIGNALS:
    void editProperties(const TLDiffSummaryItem& item);

private:
    TLDiffPropertiesView* propertiesView_ = nullptr;
};
