// A Help menu entry: The training resources page, opened through the link opener (https only).
#pragma once

#include <QAction>
#include <QUrl>

class QZYVGoToTrainingResourcesAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVGoToTrainingResourcesAction(QObject* parent);
    ~QZYVGoToTrainingResourcesAction() override;

    static QUrl url();
};
