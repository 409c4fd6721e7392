// Asks which elements of list attributes to expose as attributes of their own. Each list attribute
// ("items{}.name") gets a row where the user types the element numbers to expose: "0 2" or, when the
// dialog takes ranges, "0-3, 7". The element names are the list names with the number in the braces
// ("items{0}.name"). In test mode a scripted answer's "values" give a row's text by its list name; the
// record lists every row.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

class QLineEdit;

class QZYVMultiListPromptDlg : public QZYVDialog
{
    Q_OBJECT
public:
    // `listName`: the attribute the dialog was opened for (its title names it); `lists`: the list
    // attributes offered; `allowRanges`: rows may hold ranges "a-b".
    QZYVMultiListPromptDlg(const QString& listName, const QStringList& lists, bool allowRanges,
                           QWidget* parent = nullptr);

    // The element names the rows ask for, row by row, each once, in the order typed.
    QStringList selectedListAttributes() const;
    // The numbers a row's text names; false when the text holds something else.
    static bool parseIndices(const QString& text, bool allowRanges, QList<int>* indices);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void updateValidity();

    QStringList lists_;
    bool ranges_;
    QList<QLineEdit*> rows_;
    class QPushButton* ok_ = nullptr;
};
