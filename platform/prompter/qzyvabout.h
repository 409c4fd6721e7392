// The About box of the suite's programs: the program's display name, its release (the name of the
// suite's build) and its copyright line.
#pragma once

#include "widgets/qzyvdialog.h"

class QLabel;

class QZYVAbout : public QZYVDialog
{
    Q_OBJECT

public:
    // withBuild: the build number is shown after the release.
    QZYVAbout(QWidget* parent, bool withBuild);
    ~QZYVAbout() override;

    // The texts the box shows, in order.
    QStringList texts() const;

private:
    QList<QLabel*> labels_;
};
