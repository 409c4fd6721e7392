/*
 * Builds the window the editor tests share, a canvas and a details dock side by side over a
 * document the fixture owns, and drives it as a user would. Selecting, applying and swapping the
 * document each end in settle(), so a test can read the dock as soon as the call returns.
 */
#include "dockfixture.h"

#include "zyvtest.h"

#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

namespace dockfixture {

DockWorkspace::DockWorkspace() : superDoc(std::make_unique<TLSuperDoc>(&controller))
{
    canvas = new TLCanvas(superDoc->mainDocument(), &window);
    dock = new TLNodeDetailsDlg(nullptr, &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas, 2);
    layout->addWidget(dock, 1);
    window.resize(1200, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the dock workspace's window was never exposed");
    dock->onCanvasChanged(canvas);
    settle();
}

DockWorkspace::~DockWorkspace()
{
    // The panel lets go of its item while the document still exists.
    delete dock;
    delete canvas;
}

TLSuperDocOperationStack& DockWorkspace::stack() const
{
    return superDoc->operationStack();
}

void DockWorkspace::settle()
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(canvas->document()->appNotifier());
    // The wait gives up after 10 seconds, so a notice that never arrives lets the test go on to
    // its own checks instead of hanging.
    QDeadlineTimer deadline(10000);
    while (notifier && notifier->deliveryPending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    zyvtest::drainEvents();
}

void DockWorkspace::showDocument(TLDoc* doc)
{
    settle();
    // The dock is taken off the old canvas before that canvas is deleted, so it is not left
    // following a destroyed one.
    dock->onCanvasChanged(nullptr);
    delete canvas;
    canvas = new TLCanvas(doc, &window);
    qobject_cast<QHBoxLayout*>(window.layout())->insertWidget(0, canvas, 2);
    canvas->show();
    dock->onCanvasChanged(canvas);
    settle();
}

void DockWorkspace::apply()
{
    QTest::mouseClick(dock->applyButton(), Qt::LeftButton);
    settle();
}

void DockWorkspace::select(const QList<unsigned long long>& ids)
{
    settle();
    canvas->selectObjects(ids);
    settle();
}

} // namespace dockfixture
