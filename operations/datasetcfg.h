// A snapshot of one dataset's settings: its name, format, place in the dataset list, enabled state, its
// parameter values and which of them refer to user parameters. Taken before and after a dataset update
// to carry the user's settings over to the re-read dataset and to undo or redo the update exactly.
// Values are filed under their unmangled names (without the format and keyword parts), so they apply
// to a dataset of another keyword. They live in memory only.
#pragma once

#include <QHash>
#include <QPair>
#include <QString>

class DatasetMgr;
class GlobalParameterMgr;
class TLMainDoc;

class DatasetCfg
{
public:
    // What setParameterValues puts back.
    enum ValuesToUse : int {
        // The re-read values stay; parameters the re-read did not set get their saved values; links to
        // user parameters are re-established.
        NewValues = 0,
        // Every saved value and every link (undo and redo).
        SavedValues = 1,
        // Links only (a paste that folds one dataset into another).
        LinksOnly = 2,
    };

    DatasetCfg(TLMainDoc* doc, const QString& keyword);

    void saveParameterValues(TLMainDoc* doc, const QString& keyword);
    // The name without the format prefix ("<FORMAT>_IN_" or "<FORMAT>_OUT_"), the keyword suffix
    // ("_<KEYWORD>", every occurrence) and the keyword prefix ("<KEYWORD>_") the model gives it.
    QString getUnmangledParameterName(const QString& name, const QString& keyword, TLMainDoc* doc) const;
    void setParameterValues(TLMainDoc* doc, const QString& keyword, ValuesToUse mode) const;
    // Re-creates the user parameter `userParameter`, linked to the dataset parameter `parameterName`,
    // with the dataset parameter's GUI type (in the same group and place, with `savedValue`) when one of
    // the two types is a named connection and the other is not, and nothing but this dataset refers to
    // the user parameter.
    void updateUserParameterType(GlobalParameterMgr* parameters, DatasetMgr* dataset, const QString& userParameter,
                                 const QString& savedValue, const QString& parameterName) const;
    void moveDataset(TLMainDoc* doc, const QString& keyword, int index) const;
    // Name (SavedValues only: the re-read dataset keeps the dataset the user chose), enabled state,
    // parameter values, place in the list.
    void applyToDataset(TLMainDoc* doc, const QString& keyword, ValuesToUse mode) const;

    QString keyword() const { return keyword_; }
    QString format() const { return format_; }
    QString name() const { return name_; }
    int index() const { return index_; }
    bool enabled() const { return enabled_; }
    const QHash<QString, QString>& values() const { return values_; }
    const QHash<QString, QPair<QString, QString>>& links() const { return links_; }
    bool datasetValueLinked() const { return datasetValueLinked_; }

private:
    QString keyword_;
    QString format_;
    QString name_;
    int index_ = -1;
    bool enabled_ = true;
    QHash<QString, QString> values_;
    QHash<QString, QPair<QString, QString>> links_;
    bool datasetValueLinked_ = true;
};
