// A Help menu entry: The support request form, opened through the link opener (https only).
#pragma once

#include <QAction>
#include <QUrl>

class QZYVContactVornixSupportAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVContactVornixSupportAction(QObject* parent);
    ~QZYVContactVornixSupportAction() override;

    static QUrl url();
};
