// Asks which version of a transformer to use when a workspace names one the catalogue holds in
// several versions: a check box for the version the workspace asks for (the default) and a list of
// the versions available.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;

class TLVersionPrompt : public QZYVDialog
{
    Q_OBJECT

public:
    // `useDefault`: the check box starts ticked. `defaultVersion` is preselected in the list too.
    TLVersionPrompt(const QString& name, const QList<int>& versions, bool useDefault, int defaultVersion,
                    QWidget* parent = nullptr);
    ~TLVersionPrompt() override;

    // The default version while the check box is ticked, else the version chosen in the list.
    int getVersion() const;

private:
    int defaultVersion_;
    QCheckBox* useDefault_ = nullptr;
    QComboBox* versions_ = nullptr;
};
