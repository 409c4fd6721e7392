// An edit of the transformer-properties form (keywords, categories, classification, blocking
// behaviour, comments, decoration): undo and redo write the values back into the form.
#pragma once

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/transformerversion.h>

#include <QList>
#include <QString>

#include <optional>

class ZqxTransformerProperties;

class ZqxTransformerPropertiesOperation : public QZYVApplicationOperation
{
public:
    using DataProcessing = std::optional<ui::xform::def::TransformerVersion::DataProcessing>;
    using Holding = std::optional<ui::xform::def::TransformerVersion::HoldOption>;

    struct Values
    {
        QList<QString> keywords;
        QList<QString> categories;
        DataProcessing dataProcessingType;
        Holding featureHolding;
        QList<QString> comments;
        std::optional<QString> decorationName;
        bool operator==(const Values&) const = default;
    };

    ZqxTransformerPropertiesOperation(ZqxTransformerProperties& editor, const Values& previous);
    ~ZqxTransformerPropertiesOperation() override;

    void setPrev(const Values& values) { previous_ = values; }
    void setChanged(const Values& values) { changed_ = values; }
    const Values& previous() const { return previous_; }
    const Values& changed() const { return changed_; }
    // Whether the form's values differ from the previous ones.
    bool isChanged() const;

    void doOperation() override;
    void undoOperation() override;

private:
    ZqxTransformerProperties& editor_;
    Values previous_;
    Values changed_;
};
