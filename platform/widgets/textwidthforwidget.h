// The width a text takes in a widget's font, in pixels.
#pragma once

#include <QString>

class QWidget;

int getTextWidthForWidget(const QString& text, const QWidget& widget);
