// The translation window manager: starts translations for the main window and follows them while they
// run. A child of the main window.
#pragma once

#include <QObject>

class TLMainWindow;

class TLTransWndMgr : public QObject
{
    Q_OBJECT

public:
    explicit TLTransWndMgr(TLMainWindow& mainWindow);
    ~TLTransWndMgr() override;

    TLMainWindow& mainWindow() const { return mainWindow_; }
    // Whether a translation is running: the editor's one record of it.
    bool isTranslating() const { return translating_; }
    // Follows the run: set when a translation starts, cleared when it has finished.
    void setTranslating(bool translating) { translating_ = translating; }
    // Cancels the running translation, if any.
    void abortTranslation();

private:
    TLMainWindow& mainWindow_;
    bool translating_ = false;
};
