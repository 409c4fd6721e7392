// Asks for a colour. A cancelled dialog gives the colour it started with, so a caller that applies the
// answer unchanged leaves things as they were.
#pragma once

#include <QColor>
#include <QColorDialog>
#include <QString>

class QWidget;

class QZYVColorDialog
{
public:
    // In test mode the dialog runs through the interaction layer (kind "dialog", object name
    // "ColorDialog"); a script handler may pick the colour before accepting.
    static QColor getColor(const QColor& initial, QWidget* parent, const QString& title,
                           QColorDialog::ColorDialogOptions options = {});
};
