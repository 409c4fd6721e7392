// The comparison manager of the main window: opens the comparison of two (or three) workspaces and
// answers whether a comparison is shown and which super document it shows.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class TLMainWindow;
class TLSuperDoc;
class TLSuperDocView;

class TLDiffManager : public QObject
{
    Q_OBJECT

public:
    // What a comparison was asked for with.
    struct Request
    {
        QString firstPath;
        QString secondPath;
        std::optional<QString> firstTitle;
        std::optional<QString> secondTitle;
        std::optional<QString> basePath;
        std::optional<QString> baseTitle;
        std::optional<QString> mergeTarget;
        bool viaSelection = false; // through the document-selection step
    };

    explicit TLDiffManager(TLMainWindow& mainWindow);
    ~TLDiffManager() override;

    // Lets the user choose the documents to compare, preset with the paths given.
    void openDiff(std::optional<QString> firstPath, std::optional<QString> secondPath,
                  std::optional<QString> firstTitle, std::optional<QString> secondTitle);
    // Compares two documents; three-way when a base is given.
    void compareDocuments(const QString& firstPath, const QString& secondPath, std::optional<QString> firstTitle,
                          std::optional<QString> secondTitle, std::optional<QString> basePath,
                          std::optional<QString> baseTitle, std::optional<QString> mergeTarget);

    bool isActive() const;
    TLSuperDoc* currentSuperDoc() const;
    TLSuperDocView* currentView() const;

    void disableAutoRecompare();
    void enableAutoRecompare();
    bool isAutoRecompareEnabled() const { return autoRecompareBlocks_ == 0; }

    // The last comparison asked for, if any.
    const std::optional<Request>& lastRequest() const { return lastRequest_; }
    // Whether a three-way comparison (one with a base) is shown.
    bool isThreeWayMerge() const;
    // Asks whether to leave the comparison shown for what the text says; true when none is shown or
    // the user agrees.
    bool showExitDiffWarning(const QString& text) const;

private:
    TLMainWindow& mainWindow_;
    std::optional<Request> lastRequest_;
    int autoRecompareBlocks_ = 0;
};
