// The dialog of the developer command that deletes one repository item: the server's repositories and
// their items in a repository browser, with OK and Cancel. Scripted runs choose by "repository" and
// "item"; the record names the choice and how many items the repository showed.
#pragma once

#include <QDialog>
#include <QVariantMap>

class QZYVBasicRepoBrowserWidget;

class TESTENV_TLDeleteRepositoryItemDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TESTENV_TLDeleteRepositoryItemDialog(QWidget* parent);

    QZYVBasicRepoBrowserWidget* browser() const { return browser_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    QZYVBasicRepoBrowserWidget* browser_ = nullptr;
};
