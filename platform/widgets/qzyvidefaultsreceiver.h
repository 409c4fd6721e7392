// What a dialog or panel offers so that its values can be kept as presets: the values to keep, a way to take
// kept values back, and the context the presets are stored under.
#pragma once

#include <QHash>
#include <QString>

class QZYVIDefaultsReceiver
{
public:
    virtual ~QZYVIDefaultsReceiver() = default;

    virtual QHash<QString, QString> getCurrentValuesForPresets() = 0;
    virtual void setCurrentValuesFromPresets(const QHash<QString, QString>& values) = 0;
    virtual QString getContext() = 0;
};
