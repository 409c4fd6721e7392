// The details item shown when nothing is selected: the properties of the workspace (title,
// description, usage, category, author), read from the primary document's values.
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class TLSuperDoc;

class TLNoSelectionDetailsItem : public QWidget
{
    Q_OBJECT

public:
    explicit TLNoSelectionDetailsItem(QWidget* parent = nullptr);
    ~TLNoSelectionDetailsItem() override;

    // The workspace properties shown, by parameter name.
    static const QStringList& propertyNames();

    void setDocument(TLSuperDoc* doc);
    // Reloads the shown values from the document, without reporting them as edits.
    void propertiesUpdated();
    QString value(const QString& name) const;

Q_SIGNALS:
    // The user changed a property.
    void propertyEdited(const QString& name, const QString& value);

private:
    TLSuperDoc* doc_ = nullptr;
    QHash<QString, QLineEdit*> editors_;
};
