// Lets a query view's values be kept as presets: the defaults button of a details item reads the form's
// values and hands kept ones back to the view, under the form's defaults context (the transformer type
// when the form names none).
#pragma once

#include "widgets/qzyvidefaultsreceiver.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QZYVQueryView;

class TLQueryViewDefaults : public QObject, public QZYVIDefaultsReceiver
{
    Q_OBJECT

public:
    // A child of the view.
    TLQueryViewDefaults(QZYVQueryView* view, const QString& fallbackContext);
    ~TLQueryViewDefaults() override;

    QHash<QString, QString> getCurrentValuesForPresets() override;
    void setCurrentValuesFromPresets(const QHash<QString, QString>& values) override;
    QString getContext() override;

private:
    QPointer<QZYVQueryView> view_;
    QString fallback_;
};
