// Lets the user tick several items of a list. In test mode a scripted answer's "values" tick items
// ({"item text": "Yes"} ticks, "No" clears); the record lists every item as "Yes" or "No".
#pragma once

#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

class QListWidget;

class QZYVSelectionDialog : public QZYVDialog
{
    Q_OBJECT
public:
    QZYVSelectionDialog(const QStringList& items, const QStringList& selected, const QString& title,
                        const QString& helpContext, QWidget* parent);

    QStringList selectedItems() const;
    QListWidget* listWidget() const { return list_; }

    // Runs the dialog; true when accepted, with the ticked items in `answer`, in item order.
    static bool select(const QStringList& items, const QStringList& selected, const QString& title,
                       QStringList& answer, QWidget* parent, const QString& helpContext);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QListWidget* list_ = nullptr;
};
