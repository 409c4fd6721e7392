// Asks where a workspace goes on the ZYV Corvix server: "Publish to ZYV Corvix", with the repository (one
// of the server's, or a new name), the item's name and a description. It checks nothing itself: the
// publishing operation refuses a name the server would not keep, and says why.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QPushButton;

class QZYVCorvixPublishDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // `repositories`: the server's, in the server's order; `repository` and `name` are proposed.
    QZYVCorvixPublishDialog(const QString& title, const QStringList& repositories, const QString& repository,
                            const QString& name, QWidget* parent);
    ~QZYVCorvixPublishDialog() override;

    QString repository() const;
    QString itemName() const;
    QString description() const;

    // Test mode: "repository", "name" and "description" fill the fields.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void updateButtons();

    QComboBox* repository_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPushButton* publish_ = nullptr;
};
