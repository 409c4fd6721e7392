#include "gallery/tltemplatebrowser.h"

#include "widgets/remotetemplatefetcher.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TLTemplateBrowser::TLTemplateBrowser(zyv::internal::_v0::telemetry::ActionContextComponent component,
                                     const QList<zyv::pellox_rest_api::TemplateInfo>& examples, QWidget* parent)
    : QZYVDialog({}, parent),
      examples_(examples)
{
    Q_UNUSED(component);
    setObjectName(QStringLiteral("TemplateBrowser"));
    setWindowTitle(tr("Examples Gallery"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ExampleList"));
    for (const zyv::pellox_rest_api::TemplateInfo& info : examples_) {
        auto* item = new QListWidgetItem(info.name, list_);
        item->setToolTip(info.description);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Open)->setEnabled(list_->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

TLTemplateBrowser::~TLTemplateBrowser() = default;

std::optional<zyv::pellox_rest_api::TemplateInfo> TLTemplateBrowser::selection() const
{
    const int row = list_->currentRow();
    if (row < 0 || row >= examples_.size())
        return std::nullopt;
    return examples_.at(row);
}

bool TLTemplateBrowser::selectExample(const QString& name)
{
    for (int row = 0; row < examples_.size(); ++row) {
        if (examples_.at(row).name == name) {
            list_->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

std::optional<zyv::pellox_rest_api::TemplateInfo>
TLTemplateBrowser::getTemplate(zyv::internal::_v0::telemetry::ActionContextComponent component, QWidget* parent)
{
    QList<zyv::pellox_rest_api::TemplateInfo> examples;
    if (RemoteTemplateFetcher* fetcher = RemoteTemplateFetcher::instance()) {
        for (const RemoteTemplateFetcher::Example& example : fetcher->examples()) {
            zyv::pellox_rest_api::TemplateInfo info;
            info.name = example.name;
            info.description = example.description;
            info.reference = example.reference;
            examples.append(info);
        }
    }
    TLTemplateBrowser browser(component, examples, parent);
    if (browser.exec() != QDialog::Accepted)
        return std::nullopt;
    return browser.selection();
}

#include "moc_tltemplatebrowser.cpp"
