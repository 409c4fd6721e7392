// A frameless scroll area for panels: the contents are resized with the area, and the area asks for the
// size its contents want (within the screen), so a dock or dialog opens without needless scroll bars.
#pragma once

#include <QScrollArea>

class QZYVScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit QZYVScrollArea(QWidget* parent = nullptr);
    ~QZYVScrollArea() override;

    QSize sizeHint() const override;
};
