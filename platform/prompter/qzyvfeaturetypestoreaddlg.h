// The dialog of a feature-types-to-read user parameter: its name and prompt, whether the list is
// dynamic (the reader's feature types as the run finds them) or static, and for a static list which
// feature types it offers and which it selects, each with an optional alias shown in its place.
// In test mode a scripted answer's "values" may hold "name", "prompt", "dynamic" ("Yes"/"No") and, by
// feature-type name, "Yes"/"No" for selected.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QLineEdit;
class QListWidget;
class QRadioButton;

class QZYVFeatureTypesToReadDlg : public QZYVDialog
{
    Q_OBJECT
public:
    // baseList: feature-type name to alias (empty or the name itself when none); current: the selected
    // names, encoded and separated by blanks; workspaceFeatureTypes: names offered besides the base
    // list. The connection texts (format, dataset, connection parameters) name the reader's data: the
    // first two are shown, all three kept for connectionTexts(); merge: the reader
    // merges feature types; dynamic: the list starts dynamic; aliases: the base list carries aliases;
    // encoded: the selected value is kept in parsable-text encoding.
    QZYVFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList, const QString& current,
                              const QList<QString>& workspaceFeatureTypes, const QString& parameterName,
                              const QString& parameterPrompt, const QString& connection1, const QString& connection2,
                              const QString& connection3, bool merge, bool dynamic, bool readOnly, bool aliases,
                              bool encoded, QWidget* parent = nullptr);
    ~QZYVFeatureTypesToReadDlg() override;

    // The offered names with their aliases (a name without alias maps to itself), in the list's order.
    QMultiHash<QString, QString> baseList() const;
    QList<QString> offeredNames() const;
    // The selected names, encoded when the parameter keeps its value encoded, joined by blanks.
    QString selectedValue() const;
    QString parameterName() const;
    QString parameterPrompt() const;
    bool dynamicList() const;
    // Whether some offered name shows an alias of the user's.
    bool userSpecifiedAlias() const;
    // The three connection texts given.
    QStringList connectionTexts() const { return connection_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* prompt_ = nullptr;
    QRadioButton* dynamic_ = nullptr;
    QRadioButton* static_ = nullptr;
    QListWidget* list_ = nullptr;
    bool encoded_ = true;
    QStringList connection_;
};
