// The translation log of the main window: the log-file widget the log manager routes the editor's log
// lines to, named for the window's lookups. It counts the errors and warnings it shows since it was
// last emptied, and can show only the lines of chosen severities (errors, warnings, the others);
// emptying it shows every line again.
#pragma once

#include "log/qzyvlogfilewidget.h"

class TLLogView : public QZYVLogFileWidget
{
    Q_OBJECT

public:
    explicit TLLogView(QWidget* parent = nullptr);
    ~TLLogView() override;

    void receiveLogMessage(const QZYVLogMessage& message) override;
    // One line at a level of ui::core::LogLevel, counted like the routed ones.
    void logMessage(const QString& text, int level);

    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }

    // Which lines show; a line hidden by the filter comes back when the filter lets it through again.
    void setFilters(bool errors, bool warnings, bool information);
    bool showsErrors() const { return showErrors_; }
    bool showsWarnings() const { return showWarnings_; }
    bool showsInformation() const { return showInformation_; }

protected:
    // The standard entries, and "Show All Messages" while a filter hides some.
    void contextMenuEvent(QContextMenuEvent* event) override;

Q_SIGNALS:
    void countsChanged(int errorCount, int warningCount);

private:
    // Notes the level of the line just appended: its count, and whether the filter shows it.
    void noteLastLine(int level);
    bool passes(int level) const;
    void onTextChanged();

    int errors_ = 0;
    int warnings_ = 0;
    bool showErrors_ = true;
    bool showWarnings_ = true;
    bool showInformation_ = true;
};
