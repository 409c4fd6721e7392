// What the coordinate-system and transformation galleries share: a filter field over a table of one
// PROJ catalogue (code, name, detail), the count of what the filter lets through, and the buttons of
// the mode: browse mode (1) only looks and closes; the other modes choose entries with OK. A
// catalogue that cannot be read is told in an information box instead of an empty gallery.
#pragma once

#include "prompter/qzyvprojcatalogue.h"
#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QTableView;
class QZYVProjCatalogueModel;

class QZYVProjGalleryDialog : public QZYVDialog
{
    Q_OBJECT

public:
    static constexpr int kBrowseMode = 1;

    ~QZYVProjGalleryDialog() override;

    int mode() const { return mode_; }
    QZYVProjCatalogueModel* catalogueModel() const { return model_; }
    QLineEdit* filterField() const { return filter_; }
    // Why the catalogue is empty; empty when it was read.
    QString readError() const { return error_; }
    // The codes ("EPSG:4326") of the chosen rows (other than browse mode).
    QStringList selectedCodes() const;

    int exec() override;

    // Test mode: a scripted answer's "filter" is typed into the filter field; the record gives the filter,
    // the number of entries it lets through ("count") and the first 50 of their codes ("codes").
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

protected:
    // `missingText` is the box's text when the catalogue cannot be read; `preselected` codes start chosen.
    QZYVProjGalleryDialog(QZYVProjCatalogue::Kind kind, int mode, const QString& title, const QStringList& headers,
                          const QString& missingText, const QStringList& preselected, const QString& filterText,
                          QWidget* parent);

private:
    void updateCount();

    int mode_;
    QString missingText_;
    QString error_;
    QZYVProjCatalogueModel* model_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* count_ = nullptr;
};
