// Writes a CSV dataset as its features come: fields separated by the dataset's separator and quoted
// with '"' (doubled inside) when they hold it, a quote, a line break or an edge blank, rows ended by
// "\n", the text in the dataset's encoding (UTF-16 with its byte-order mark). The columns are the
// writer feature type's attributes when it lists any, else every attribute in order of first use: rows
// written before a column appeared get its empty field when the file is made. A character the encoding
// cannot hold fails the run naming the feature and the attribute.
#pragma once

#include "engine/zyvcsvsettings.h"
#include "engine/zyvdatasetsink.h"
#include "engine/zyvspool.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class ZYVCsvWriter : public ZYVDatasetSink
{
public:
    ZYVCsvWriter(QString path, const ZYVCsvSettings& settings, const QStringList& columns);

    void add(ZYVFeatureList& features) override;
    void add(const ZYVFeature& feature);
    void commit() override;

private:
    // Appends one field, quoted when it must be; `feature` and `attribute` name it in an error.
    void appendField(QByteArray& out, QStringView text, const QString& attribute);
    void appendText(QByteArray& out, QStringView text, const QString& attribute);
    // The positions in the columns of the feature's attributes (-1: not written).
    const std::vector<int>& columnsOf(const ZYVFeature& feature);

    QString path_;
    ZYVCsvSettings settings_;
    bool fixed_;
    QStringList columns_;
    QHash<QString, int> columnIndex_;
    ZYVSpool body_;
    QByteArray separator_;
    QByteArray quote_;
    QByteArray lineEnd_;
    // Rows from `start` on have `columns` fields: a run of rows written before more columns appeared.
    struct Epoch
    {
        qint64 start;
        qsizetype columns;
    };
    std::vector<Epoch> epochs_;
    ZYVAttributeNames lastNames_;
    bool haveLast_ = false;
    std::vector<int> lastColumns_;
    std::vector<int> slot_; // per column: the feature's attribute written there, -1 for none
    QByteArray row_;
};
