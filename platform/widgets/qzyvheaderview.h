// The suite's header of item views: a QHeaderView whose sections can be clicked (to sort where the view
// sorts) and whose texts keep to one line, made with the orientation and parent like Qt's own.
#pragma once

#include <QHeaderView>

class QZYVHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    QZYVHeaderView(Qt::Orientation orientation, QWidget* parent);
    ~QZYVHeaderView() override;
};
