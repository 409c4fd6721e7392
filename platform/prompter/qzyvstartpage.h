// The start page of the editor's tab area: a column of command buttons (New, Open, Examples, ...)
// beside the list of recent workspaces, with an image per workspace where one was kept. The page
// only shows and reports: its owner says what the buttons do and opens what is chosen.
#pragma once

#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QListWidget;
class QVBoxLayout;

class QZYVStartPage : public QWidget
{
    Q_OBJECT

public:
    // Prefix of a preview image kept as text: a PNG in Base64 after it.
    static const QString kImageUrlPrefix; // "data:image/png;base64,"

    // recentFiles gives the recent workspaces, newest first, each time the page loads.
    explicit QZYVStartPage(std::function<QStringList()> recentFiles, QWidget* parent = nullptr);

    // Adds a command button; onClick (when given) runs on a click. The button belongs to the page.
    QAbstractButton* addButton(const QString& text, const QIcon& icon, std::function<void()> onClick = {});
    void addSeparator();
    // The title above the recent files ("Recent Workspaces" unless a program's files are of another kind).
    void setRecentFilesTitle(const QString& title);
    // Reads the recent workspaces again.
    void load();
    QStringList shownRecentFiles() const;
    // The "Help" link below the buttons (object name "StartPageHelpLink").
    QLabel* helpLink() const { return helpLink_; }

Q_SIGNALS:
    // The recent workspace at that place of the list as it stands when chosen (0 is the newest) was chosen.
    void recentFileSelected(int index);
    void showExamples();
    void showSecurityOptions();
    // The page's help link was followed.
    void showHelpContent();

private:
    void chooseRecentFile(const QString& path);

    std::function<QStringList()> recentFiles_;
    QVBoxLayout* buttons_;
    QListWidget* recent_;
    QLabel* helpLink_;
    QLabel* recentTitle_ = nullptr;
};
