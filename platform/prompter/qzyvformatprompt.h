// One side of a translation as a prompt gives it: the format (its short name, "CSV") and the dataset
// text, a list of datasets separated by blanks with names holding blanks in double quotes.
// The least the translate prompt needs; the format dialog's prompt widget is built over it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QZYVFormatPrompt : public QObject
{
    Q_OBJECT

public:
    explicit QZYVFormatPrompt(QObject* parent = nullptr);
    ~QZYVFormatPrompt() override;

    QString format() const { return format_; }
    void setFormat(const QString& format) { format_ = format; }
    QString datasets() const { return datasets_; }
    void setDatasets(const QString& datasets) { datasets_ = datasets; }
    // The datasets one by one (the text split at blanks, quoted names kept whole).
    QStringList datasetList() const;
    // The dataset text of a list: each name holding a blank or a double quote in double quotes.
    static QString datasetText(const QStringList& datasets);

private:
    QString format_;
    QString datasets_;
};
