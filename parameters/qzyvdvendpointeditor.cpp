#include "parameters/qzyvdvendpointeditor.h"

#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QCompleter>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

const QString QZYVDVEndpointEditor::kEndpointField = QStringLiteral("endpoint_path");
const QString QZYVDVEndpointEditor::kJsonSampleField = QStringLiteral("endpoint_json_sample");

QZYVDVEndpointEditor::QZYVDVEndpointEditor(TLMainDoc* document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("DVEndpointEditor"));
    auto* layout = new QFormLayout(this);
    endpoint_ = new QLineEdit(this);
    endpoint_->setObjectName(kEndpointField);
    endpoint_->setCompleter(new QCompleter(endpoints(), endpoint_));
    sample_ = new QPlainTextEdit(this);
    sample_->setObjectName(kJsonSampleField);
    sample_->setPlaceholderText(tr("{ \"name\": \"value\" }"));
    layout->addRow(tr("Endpoint:"), endpoint_);
    layout->addRow(tr("Request Body Sample (JSON):"), sample_);
}

QZYVDVEndpointEditor::~QZYVDVEndpointEditor() = default;

QString QZYVDVEndpointEditor::endPoint() const
{
    return endpoint_->text();
}

void QZYVDVEndpointEditor::setEndPoint(const QString& endpoint)
{
    endpoint_->setText(endpoint);
}

QString QZYVDVEndpointEditor::jsonSample() const
{
    return sample_->toPlainText();
}

void QZYVDVEndpointEditor::setJsonSample(const QString& sample)
{
    sample_->setPlainText(sample);
}

QStringList QZYVDVEndpointEditor::endpoints() const
{
    QStringList names;
    if (!document_ || !document_->recordNodeMgr())
        return names;
    const QString keyword = document_->getDataVirtualizationReaderKeyword();
    if (keyword.isEmpty())
        return names;
    for (const TLRecordNode* node : document_->recordNodeMgr()->getList(keyword))
        names.append(node->name());
    return names;
}

#include "moc_qzyvdvendpointeditor.cpp"
