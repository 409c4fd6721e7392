// Edits the attribute names of a preserved-attributes row: a one-column table headed "Names", one name
// a row (an empty row at the end takes a new one). In test mode a scripted answer's "values" give
// {"names": [...]}.
#pragma once

#include <widgets/qzyvdialog.h>

#include <QStringList>
#include <QVariantMap>

class QTableWidget;

class ZqxAttributeNamesDialog : public QZYVDialog
{
    Q_OBJECT

public:
    ZqxAttributeNamesDialog(const QStringList& names, QWidget* parent);
    ~ZqxAttributeNamesDialog() override;

    // The names of the non-empty rows, in order.
    QStringList names() const;
    QTableWidget* table() const { return table_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void setNames(const QStringList& names);
    void keepEmptyRow();

    QTableWidget* table_;
};
