#include "widgets/keyboardinteractiblesplitter.h"

#include <QKeyEvent>
#include <QSplitterHandle>

namespace ui::ext {

namespace {

class KeyboardSplitterHandle : public QSplitterHandle
{
public:
    KeyboardSplitterHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool horizontal = orientation() == Qt::Horizontal;
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Left: step = horizontal ? -KeyboardInteractibleSplitter::kKeyboardStep : 0; break;
        case Qt::Key_Right: step = horizontal ? KeyboardInteractibleSplitter::kKeyboardStep : 0; break;
        case Qt::Key_Up: step = horizontal ? 0 : -KeyboardInteractibleSplitter::kKeyboardStep; break;
        case Qt::Key_Down: step = horizontal ? 0 : KeyboardInteractibleSplitter::kKeyboardStep; break;
        default: break;
        }
        if (step == 0) {
            QSplitterHandle::keyPressEvent(event);
            return;
        }
        const int index = splitter()->indexOf(this);
        const QList<int> sizes = splitter()->sizes();
        if (index > 0 && index <= sizes.size()) {
            int position = 0;
            for (int i = 0; i < index; ++i)
                position += sizes[i] + (i > 0 ? splitter()->handleWidth() : 0);
            moveSplitter(position + step);
        }
        event->accept();
    }
};

} // namespace

KeyboardInteractibleSplitter::KeyboardInteractibleSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
}

KeyboardInteractibleSplitter::~KeyboardInteractibleSplitter() = default;

QSplitterHandle* KeyboardInteractibleSplitter::createHandle()
{
    return new KeyboardSplitterHandle(orientation(), this);
}

} // namespace ui::ext

#include "moc_keyboardinteractiblesplitter.cpp"
