// The application side of the super document of the process and the delegate of the workspace model:
// it opens, generates and closes the workspace, answers the model's callbacks and tells the views about
// document events through its signals.
#pragma once

#include "engine/exitstatus.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QString>

class ViewController;

class DocumentController : public TLSuperDocDelegate
{
    Q_OBJECT

public:
    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    // The controller's way to the main window (a child of the controller).
    ViewController* viewController() const { return viewController_; }

    // Opens the file at path into the super document; true when a document was opened.
    virtual bool openFile(const QString& path, int loadOption);
    // Generates a workspace from the generation directives of the file at path.
    virtual void generateDocument(const QString& path);
    // Closes the open workspace; false when the user chose to keep it.
    bool closeDocument(bool quiet) override;
    // Turns the open super document into a custom-format definition.
    void convertToZDS(const QString& formatName, const QString& description);

    // --- Delegate answers ---------------------------------------------------------------------------
    bool isETLToolEditMode() const override;
    QString appDisplayName() const override;
    void notifyOfUpdateTitle(TLSuperDoc* doc) override;
    void logMessage(const QString& text, ui::core::LogLevel::Level level) override;
    void logRenamedItems() override;
    void updateStatusBar(const QString& text) override;

Q_SIGNALS:
    void titleChanged(TLSuperDoc* doc);
    void translationStarted();
    void translationFinished(ui::ExitStatus status);

private:
    ViewController* viewController_ = nullptr;
};
