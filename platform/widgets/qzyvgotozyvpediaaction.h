// A Help menu entry: The knowledge base, opened through the link opener (https only).
#pragma once

#include <QAction>
#include <QUrl>

class QZYVGoToZyvPediaAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVGoToZyvPediaAction(QObject* parent);
    ~QZYVGoToZyvPediaAction() override;

    static QUrl url();
};
