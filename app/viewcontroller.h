// Lets the document controller reach the main window without depending on it: dock refresh, frame
// title, status-bar text. Every request is ignored while no live main window is attached.
#pragma once

#include <QObject>
#include <QPointer>

class TLEditorContext;
class TLMainWindow;

class ViewController : public QObject
{
    Q_OBJECT

public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // Attaches window, replacing any earlier one.
    void connect(TLMainWindow* window);
    TLMainWindow* mainWindow() const;
    // The attached window as the editor's context; null while none is attached.
    TLEditorContext* editorContext() const;

    void refreshDockWidgets();
    void refreshDockWidgetsAfterOpening();
    void updateFrameTitle();
    // Shows text in the main window's status bar until replaced.
    void updateStatusBar(const QString& text);
    // Ends pending in-place edits of the current canvas.
    void endEdits();

private:
    QPointer<TLMainWindow> mainWindow_;
};
