#include "qzyvguibuildercontroller.h"

#include "qzyvqueryview.h"

#include <params/modelform.h>

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QZYVGuiBuilderController::QZYVGuiBuilderController(const ui::param::def::IUIContext& context,
                                                   QZYVGuiBuilderCallback& callback, QWidget& parent)
    : QObject(&parent),
      context_(context),
      callback_(callback)
{
    preview_ = new QWidget(&parent);
    preview_->setObjectName(QStringLiteral("ParameterPreview"));
    previewLayout_ = new QVBoxLayout(preview_);
    previewLayout_->setContentsMargins(0, 0, 0, 0);
    configuration_ = new QListWidget(&parent);
    configuration_->setObjectName(QStringLiteral("ParameterConfiguration"));
    connect(configuration_, &QListWidget::itemSelectionChanged, this, &QZYVGuiBuilderController::selectionChanged);
    setForm(ui::param::def::Form(), QString());
}

QZYVGuiBuilderController::~QZYVGuiBuilderController() = default;

void QZYVGuiBuilderController::setForm(const ui::param::def::Form& form, const QString& text)
{
    form_ = form;
    while (QLayoutItem* item = previewLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!text.isEmpty())
        previewLayout_->addWidget(new QLabel(text, preview_));
    view_ = new QZYVQueryView(new ui::param::model::Form(form_, &context_, nullptr), preview_);
    previewLayout_->addWidget(view_, 1);
    configuration_->clear();
    configuration_->addItems(form_.parameterNames());
    emit parametersChanged();
}

void QZYVGuiBuilderController::setTransformerName(const QString& name)
{
    transformerName_ = name;
}

void QZYVGuiBuilderController::deselectAll()
{
    configuration_->clearSelection();
}

QString QZYVGuiBuilderController::selectedParameter() const
{
    const QList<QListWidgetItem*> items = configuration_->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

#include "moc_qzyvguibuildercontroller.cpp"
