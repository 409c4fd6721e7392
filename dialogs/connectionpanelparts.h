// What the two connection panels share besides their names: a titled box around each list, the column of
// their three buttons, and whether the canvas in front may be edited.
#pragma once

#include <QString>

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace connectionpanelparts {

QGroupBox* titledBox(const QString& title, QWidget* widget, QWidget* parent);
QVBoxLayout* buttonColumn(QPushButton* connect, QPushButton* disconnect, QPushButton* autoConnect);
bool currentCanvasEditable();

} // namespace connectionpanelparts
