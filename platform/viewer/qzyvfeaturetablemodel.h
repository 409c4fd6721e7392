// A table over a feature store (.kdq, docs/formats/kdq.md) that reads its rows only when they are shown.
// Opening scans the file once for where each feature line starts and ends (no JSON is parsed then, apart
// from the schema lines); a row's line is read and parsed when the view first asks for it and kept in a
// small cache of recently shown rows. Columns: the attributes of the file's schema lines in order of first appearance,
// then "geometry" (well-known text).
//
// A line that cannot be a feature (not a JSON object, or a feature before the first schema line) ends
// the table there: the rows before it show, and error() names the file and the line.
#pragma once

#include <QAbstractTableModel>
#include <QCache>
#include <QFile>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QZYVFeatureTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QZYVFeatureTableModel(QObject* parent = nullptr);
    ~QZYVFeatureTableModel() override;

    // Opens the store; false when it cannot be read at all (error() says why). A store with a bad line
    // opens with the rows before it and answers true.
    bool open(const QString& path);
    QString error() const { return error_; }
    QString path() const { return path_; }
    // How many rows have been parsed since opening (for checking that scrolling stays lazy).
    int parsedRows() const { return parsedRows_; }
    // Reads the geometry texts of rows [first, first + count) straight from the store, without the row
    // cache: safe on any thread, and still valid after the model is reopened or gone (it keeps what it
    // needs of the store). Rows past the end are left out; a row without a geometry, or that can no
    // longer be read, gives an empty text.
    std::function<QStringList(int first, int count)> geometryReader() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The parsed values of a row, one per column; a row that fails to parse shows empty values.
    const QStringList* rowValues(int row) const;

    // The mapped store and where each feature line starts; shared with geometry readers.
    struct Store;

    QString path_;
    QString error_;
    std::shared_ptr<Store> store_;
    QStringList columns_;
    mutable QCache<int, QStringList> cache_;
    mutable int parsedRows_ = 0;
};
