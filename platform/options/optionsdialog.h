// The options dialog of the programs that pick their own pages: the pages in the order added, one tab
// each, opened on the start index; OK writes every page, Cancel none.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QVariantMap>

class OptionsPage;
class QTabWidget;

class OptionsDialog : public QZYVDialog
{
    Q_OBJECT

public:
    OptionsDialog(QWidget* parent, const QString& title);
    ~OptionsDialog() override;

    // The dialog takes the page over.
    void addPage(OptionsPage* page);
    // The page in front when the dialog opens (the first when out of range).
    void setStartIndex(int index);
    int currentIndex() const;
    const QList<OptionsPage*>& pages() const { return pages_; }

    int exec() override;
    // Test mode records the page in front when the dialog was answered ("page": its title).
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;

private:
    QTabWidget* tabs_;
    QList<OptionsPage*> pages_;
    int startIndex_ = 0;
};
