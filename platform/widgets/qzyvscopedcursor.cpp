#include "widgets/qzyvscopedcursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>

namespace {

struct Entry
{
    int id;
    Qt::CursorShape shape;
};

QList<Entry>& stack()
{
    static QList<Entry> entries;
    return entries;
}

int push(Qt::CursorShape shape)
{
    static int nextId = 0;
    const int id = ++nextId;
    stack().append({id, shape});
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(shape));
    return id;
}

// Takes back one entry; the entries above it are taken off and put back, so their shapes stay in force.
void release(int id)
{
    QList<Entry>& entries = stack();
    qsizetype index = -1;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).id == id) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const QList<Entry> above = entries.mid(index + 1);
    for (qsizetype i = entries.size(); i > index; --i) {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    entries.resize(index);
    for (const Entry& entry : above) {
        entries.append(entry);
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(entry.shape));
    }
}

} // namespace

QZYVScopedCursor::QZYVScopedCursor(Qt::CursorShape shape) : id_(push(shape)) { }

QZYVScopedCursor::~QZYVScopedCursor()
{
    restore();
}

void QZYVScopedCursor::restore()
{
    release(id_);
}

QZYVScopedDefaultCursor::QZYVScopedDefaultCursor() : QZYVScopedCursor(Qt::ArrowCursor) { }

void QZYVSetCursorToWait()
{
    push(Qt::WaitCursor);
}

void QZYVRestoreCursor()
{
    if (!stack().isEmpty())
        release(stack().last().id);
}

int QZYVCursorDepth()
{
    return int(stack().size());
}
