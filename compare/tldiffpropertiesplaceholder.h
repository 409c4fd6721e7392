// The panel a property comparison shows on the side that has no such component.
#pragma once

#include <QMetaType>
#include <QWidget>

class TLDiffPropertiesPlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit TLDiffPropertiesPlaceholder(QWidget* parent = nullptr);
    ~TLDiffPropertiesPlaceholder() override;
};

Q_DECLARE_METATYPE(TLDiffPropertiesPlaceholder*)
