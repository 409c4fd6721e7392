// "Select Feature Types": lists feature-type names read from a dataset's schema, each marked new or
// existing, lets the user tick the ones to import and, when writers are offered, choose writers the
// imported feature types are also added to. It only collects answers. In test mode a scripted answer's
// "values" tick names ({"name": "Yes"/"No"}), choose writers by description ("writers": "a b", as the
// writers line holds them) and the sort choice ("sorted": "Yes").
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QLineEdit;
class QListWidget;

class QZYVImportFeatTypeDlg : public QZYVDialog
{
    Q_OBJECT

public:
    // `ticked`: the names that start ticked. `writersSelectable`: the names come for a new reader or
    // writer: the ticked ones are the new feature types and the writers passed may be chosen to add them
    // to. False for an update of a dataset's feature types: the ticked ones exist already and no writers
    // are offered.
    QZYVImportFeatTypeDlg(const QList<QString>& featureTypes, const QList<QString>& writers,
                          const QList<QString>& writerDescriptions, const QString& format,
                          const QList<QString>& ticked, bool writersSelectable, QWidget* parent);
    ~QZYVImportFeatTypeDlg() override;

    QList<QString> GetSelectedFeatTypes() const;
    bool sorted() const;
    QList<QString> GetSelectedWriterDescriptions() const;
    QList<QString> GetSelectedWriters() const;

    QListWidget* selectionList() const { return list_; }
    QLineEdit* writersLine() const { return writersLine_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void onBrowseClicked();

private:
    QList<QString> featureTypes_;
    QList<QString> writers_;
    QList<QString> writerDescriptions_;
    QListWidget* list_ = nullptr;
    QCheckBox* sort_ = nullptr;
    QLineEdit* writersLine_ = nullptr;
};
