// The read-only property widgets of connections, loops, custom-transformer ports, feature types and
// datasets, as the change summary's leaves build them for the property comparison dialog. Each
// returns a new widget that the caller owns.
#pragma once

#include "compare/diffcontainers.h"

#include <memory>
#include <optional>

class DatasetMgr;
class FeatureTypeContext;
class FeatureTypeProperties;
class QLabel;
class QWidget;
class QZYVQueryView;
class TLCanvas;
class TLFeatLink;
class TLLoopNode;
class TLRecordNode;
class TLSubDocIONode;
class TLZYVFormat;
class TLZYVSchema;
class ZYVFormat;

namespace tldiffsummary {

// A connection: its enabled state (aligned right beside a run-time order, else left) and its style
// in the connection style view of the canvas that draws it; without a canvas the style is shown all
// the same, read-only.
QWidget* linkView(TLCanvas* canvas, const TLFeatLink& link, bool before,
                  const std::optional<ui::wksp::diff::RunTimeOrder>& order);

// A loop: its name, enabled state and loop settings; `editor` receives the settings view.
QWidget* loopView(const TLLoopNode& loop, QZYVQueryView*& editor, bool before);

// A custom transformer's input, output or loop port, in its own editor view, read-only.
QWidget* ioNodeView(const TLSubDocIONode& node);

// What a feature type's properties widget reads while it lives: its schema, the formats of its side
// and its context. Kept by the leaf for as long as the widgets built on it.
struct FeatureTypeResources
{
    explicit FeatureTypeResources(const TLRecordNode& node);
    ~FeatureTypeResources();
    std::unique_ptr<TLZYVSchema> schema;
    std::vector<std::unique_ptr<TLZYVFormat>> formats;
    std::unique_ptr<FeatureTypeContext> context;
    QList<ZYVFormat*> formatList() const;
};
// A feature type: its enabled state and its properties, read-only; `properties` receives the widget.
QWidget* featureTypeView(const TLRecordNode& node, FeatureTypeResources& resources,
                         FeatureTypeProperties*& properties, bool before);

// A reader's or writer's dataset: its description, enabled state, run-time order (when given) and
// its parameters, read-only; `view` and `label` receive the parameter view and the description.
QWidget* datasetView(const DatasetMgr& dataset, QZYVQueryView*& view, QLabel*& label, bool before,
                     const std::optional<ui::wksp::diff::RunTimeOrder>& order);
// The description of a dataset's format keyword, as its document gives it.
QString datasetDescription(const DatasetMgr& dataset);

} // namespace tldiffsummary
