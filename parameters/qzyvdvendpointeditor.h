// The endpoint test panel of a data-virtualization workspace's run prompt: the API endpoint to call
// (the reader's feature type to read) and a JSON sample of the request body to send with it.
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class TLMainDoc;

class QZYVDVEndpointEditor : public QWidget
{
    Q_OBJECT
public:
    // Object names of the two fields (scripted answers set them by these names).
    static const QString kEndpointField;
    static const QString kJsonSampleField;

    QZYVDVEndpointEditor(TLMainDoc* document, QWidget* parent = nullptr);
    ~QZYVDVEndpointEditor() override;

    QString endPoint() const;
    void setEndPoint(const QString& endpoint);
    QString jsonSample() const;
    void setJsonSample(const QString& sample);
    // The endpoints offered: the feature types of the workspace's data-virtualization reader.
    QStringList endpoints() const;

private:
    TLMainDoc* document_ = nullptr;
    QLineEdit* endpoint_ = nullptr;
    QPlainTextEdit* sample_ = nullptr;
};
