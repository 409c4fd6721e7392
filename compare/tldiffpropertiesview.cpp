/*
 * Builds the two-sided property widget in one pass of the constructor: the item's change type
 * picks one of the layout builders, the builder fills title, property view and edit row for each
 * side, and setupUI() installs the result. Labels and buttons are created as children of this
 * widget, while the finished layout has no owner until setupUI(). createEditView() remembers the
 * label or button it made, and showEvent() reads both later to level their rows. A click on the
 * button ends in the editProperties signal; nothing is edited here.
 */
#include "compare/tldiffpropertiesview.h"

#include "compare/tldiffpropertiesplaceholder.h"
#include "compare/tldiffsummaryitem.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvpushbutton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object names of the title labels and prefixes for the edit row: Left gives LeftReadOnlyProps or
// LeftEditProps.
const QString kLeftLabelName = QStringLiteral("Left");
const QString kRightLabelName = QStringLiteral("Right");

} // namespace

// item is kept by reference and handed out again by item() and editProperties, so it must outlive
// this widget.
TLDiffPropertiesView::TLDiffPropertiesView(const QString& leftTitle, const QString& rightTitle,
                                           const TLDiffSummaryItem& item, bool leftReadOnly, QWidget* parent)
    : QWidget(parent), item_(item), leftReadOnly_(leftReadOnly)
{
    const bool editable = item.hasEditableProperties();
    QVBoxLayout* layout = nullptr;
    switch (item.changeType()) {
    case TLDiffSummaryItem::Modified: {
        QWidget* before = nullptr;
        QWidget* after = nullptr;
        // Either pointer may stay null; addWidget() then leaves that side with just its title and
        // edit row.
        item.propertyComparisonView(before, after);
        if (before)
            before->setObjectName(QStringLiteral("beforeDiffPropView"));
        if (after)
            after->setObjectName(QStringLiteral("afterDiffPropView"));
        layout = createModifyLayout(leftTitle, rightTitle, editable, before, after);
        break;
    }
    case TLDiffSummaryItem::Deleted:
    case TLDiffSummaryItem::Identical:
    case TLDiffSummaryItem::Added: {
        QWidget* view = item.propertyView();
        if (view)
            view->setObjectName(QStringLiteral("DiffPropView"));
        if (item.changeType() == TLDiffSummaryItem::Deleted)
            layout = createDeleteLayout(leftTitle, rightTitle, editable, view);
        else if (item.changeType() == TLDiffSummaryItem::Added)
            layout = createAddLayout(leftTitle, rightTitle, editable, view);
        else
            layout = createIdenticalLayout(view, editable);
        break;
    }
    case TLDiffSummaryItem::NoChange:
        break;
    }
    if (layout)
        setupUI(layout);
}

TLDiffPropertiesView::~TLDiffPropertiesView() = default;

void TLDiffPropertiesView::showEvent(QShowEvent* event)
{
    // The edit rows of the two columns line up.
    if (readOnlyLabel_ && editButton_) {
        // With hints of 17 and 25, both get a minimum of 25. If both sides are read-only there is
        // no button and nothing to level.
        const int height = std::max(readOnlyLabel_->sizeHint().height(), editButton_->sizeHint().height());
        readOnlyLabel_->setMinimumHeight(height);
        editButton_->setMinimumHeight(height);
    }
    QWidget::showEvent(event);
}

namespace {

QVBoxLayout* column(QHBoxLayout* row)
{
    auto* layout = new QVBoxLayout;
    row->addLayout(layout);
    return layout;
}

// Stretch 2 gives the view the column's spare height, while titles and edit rows, added with
// stretch 0, keep their own.
void addWidget(QVBoxLayout* layout, QWidget* widget)
{
    if (widget)
        layout->addWidget(widget, 2);
}

} // namespace

// The component is on the left only, so just that column gets an edit row, and leftReadOnly_
// decides between label and button.
QVBoxLayout* TLDiffPropertiesView::createDeleteLayout(const QString& leftTitle, const QString& rightTitle,
                                                      bool editable, QWidget* view)
{
    auto* outer = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->setSpacing(15);
    QVBoxLayout* left = column(row);
    left->addWidget(createFileNameLabel(leftTitle, kLeftLabelName), 0, Qt::AlignCenter);
    addWidget(left, view);
    if (editable)
        left->addWidget(createEditView(leftReadOnly_, kLeftLabelName), 0, Qt::AlignCenter);
    QVBoxLayout* right = column(row);
    right->addWidget(createFileNameLabel(rightTitle, kRightLabelName), 0, Qt::AlignCenter);
    right->addWidget(createPlaceholder(), 2);
    outer->addLayout(row);
    return outer;
}

// Mirror of createDeleteLayout(). The right side is passed as read-only, so an added component
// gets no button and editButton() stays null.
QVBoxLayout* TLDiffPropertiesView::createAddLayout(const QString& leftTitle, const QString& rightTitle,
                                                   bool editable, QWidget* view)
{
    auto* outer = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->setSpacing(15);
    QVBoxLayout* left = column(row);
    left->addWidget(createFileNameLabel(leftTitle, kLeftLabelName), 0, Qt::AlignCenter);
    left->addWidget(createPlaceholder(), 2);
    QVBoxLayout* right = column(row);
    right->addWidget(createFileNameLabel(rightTitle, kRightLabelName), 0, Qt::AlignCenter);
    addWidget(right, view);
    if (editable)
        right->addWidget(createEditView(true, kRightLabelName), 0, Qt::AlignCenter);
    outer->addLayout(row);
    return outer;
}

QVBoxLayout* TLDiffPropertiesView::createModifyLayout(const QString& leftTitle, const QString& rightTitle,
                                                      bool editable, QWidget* before, QWidget* after)
{
    auto* outer = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->setSpacing(15);
    QVBoxLayout* left = column(row);
    left->addWidget(createFileNameLabel(leftTitle, kLeftLabelName), 0, Qt::AlignCenter);
    addWidget(left, before);
    if (editable)
        left->addWidget(createEditView(leftReadOnly_, kLeftLabelName), 0, Qt::AlignCenter);
    QVBoxLayout* right = column(row);
    right->addWidget(createFileNameLabel(rightTitle, kRightLabelName), 0, Qt::AlignCenter);
    addWidget(right, after);
    // Replaces readOnlyLabel_ if the left side was read-only too; showEvent() needs only the pair
    // of a left button and this right label.
    if (editable)
        right->addWidget(createEditView(true, kRightLabelName), 0, Qt::AlignCenter);
    outer->addLayout(row);
    return outer;
}

// One view stands for both sides, so there are no titles or columns. The label is not stored in
// readOnlyLabel_ and appears only for items that have editable properties.
QVBoxLayout* TLDiffPropertiesView::createIdenticalLayout(QWidget* view, bool editable)
{
    auto* layout = new QVBoxLayout;
    if (view)
        layout->addWidget(view, 0);
    if (editable)
        layout->addWidget(new QZYVLabel(QStringLiteral("IdenReadOnlyProps"), tr("This view is read-only"), this), 0,
                          Qt::AlignCenter);
    return layout;
}

// The label text is rich text, so the title is escaped: an ampersand or angle bracket in it would
// otherwise be read as markup.
QZYVLabel* TLDiffPropertiesView::createFileNameLabel(const QString& title, const QString& objectName)
{
    return new QZYVLabel(objectName, QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), this);
}

QWidget* TLDiffPropertiesView::createEditView(bool readOnly, const QString& sideName)
{
    if (readOnly) {
        readOnlyLabel_ = new QZYVLabel(sideName + QStringLiteral("ReadOnlyProps"), tr("This side is read-only"), this);
        return readOnlyLabel_;
    }
    editButton_ = new QZYVPushButton(sideName + QStringLiteral("EditProps"), tr("Edit..."), this);
    // Pressing Enter in the dialog closes it rather than opening the editor.
    editButton_->setAutoDefault(false);
    connect(editButton_, &QPushButton::clicked, this, [this] { emit editProperties(item_); });
    return editButton_;
}

QWidget* TLDiffPropertiesView::createPlaceholder()
{
    auto* box = new QGroupBox(this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new TLDiffPropertiesPlaceholder(box));
    return box;
}

// Setting the layout also makes this widget the parent of the property views in it. Qt accepts one
// layout per widget, so this may run only once.
void TLDiffPropertiesView::setupUI(QVBoxLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

#include "moc_tldiffpropertiesview.cpp"
