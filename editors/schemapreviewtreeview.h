// The schema preview's tree. Its property column opens at the width the user last gave it by hand (one
// width for every preview of the process, never saved) while that fits the view, else at the width of
// the widest property name.
#pragma once

#include <QTreeView>

class TLSchemaPreviewDetailsItem;

class SchemaPreviewTreeView : public QTreeView
{
    Q_OBJECT

public:
    SchemaPreviewTreeView(TLSchemaPreviewDetailsItem* item, QWidget* parent);
    ~SchemaPreviewTreeView() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    // Sizes the property column: the remembered width when it fits, else the ideal one.
    void resizeHeaders();
    // The widest property name plus three indentations.
    int idealPropertyColWidth() const;

    // The width the user last set by hand; -1 for none.
    static int propertyColumnWidth() { return propertyColumnWidth_; }
    static void setPropertyColumnWidth(int width) { propertyColumnWidth_ = width; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TLSchemaPreviewDetailsItem* item_;
    static int propertyColumnWidth_;
};
