// A splitter whose handles take the keyboard focus: with a handle focused, Left/Right (or Up/Down for a
// vertical splitter) move it by ten pixels, so the panes can be resized without a mouse.
#pragma once

#include <QSplitter>

namespace ui::ext {

class KeyboardInteractibleSplitter : public QSplitter
{
    Q_OBJECT

public:
    KeyboardInteractibleSplitter(Qt::Orientation orientation, QWidget* parent);
    ~KeyboardInteractibleSplitter() override;

    static constexpr int kKeyboardStep = 10;

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace ui::ext
