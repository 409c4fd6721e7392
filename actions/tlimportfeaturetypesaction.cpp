/*
 * Reads feature type schemas from a source dataset, lets the user pick among them and adds the
 * picked ones to a reader or writer. A run settles the target keyword, reads the schemas, works
 * out the chosen names, then has addSingleSchema build one node per chosen result, with
 * getGeometryType supplying its geometry. The finished nodes go into one DatasetAddOperation,
 * which is executed or added to the caller's compound. Presets and compound must therefore be set
 * before the run, and the imported flag read after it.
 */
#include "actions/tlimportfeaturetypesaction.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvformat.h"
#include "catalogue/zyvgeomtypemgr.h"
#include "commands/tlcommandcontext.h"
#include "dialogs/qzyvimportfeattypedlg.h"
#include "document/documentcontroller.h"
#include "document/rundialog.h"
#include "document/tlreadschema.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/datasetaddoperation.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <algorithm>
#include <memory>

// Both sides use the same object name, so it does not tell a reader action from a writer action;
// readerSide() does.
TLImportFeatureTypesAction::TLImportFeatureTypesAction(bool readerSide, bool prompt, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Import Feature Types..."), QStringLiteral("ImportFeatureTypes"), parent),
      readerSide_(readerSide), prompt_(prompt)
{
    setToolTip(readerSide ? tr("Import Reader Feature Types") : tr("Import Writer Feature Types"));
    setStatusTip(readerSide ? tr("Import reader feature types from an existing file")
                            : tr("Import writer feature types from an existing file"));
}

// The presets are not cleared by a run, so an action that is used again keeps them until this is
// called with new ones.
void TLImportFeatureTypesAction::setValues(const QString& dataset, const QString& format, const QString& keyword)
{
    dataset_ = dataset;
    format_ = format;
    keyword_ = keyword;
}

TLMainDoc* TLImportFeatureTypesAction::mainDocument() const
{
    // A caller that collects the steps works on the document of its compound.
    TLSuperDoc* superDoc = compound_ ? compound_->getSuperDoc() : tlcommand::activeDocument();
    return superDoc ? superDoc->mainDocument() : nullptr;
}

void TLImportFeatureTypesAction::updateState()
{
    TLMainDoc* main = mainDocument();
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    const TLSuperDocView* view = tlcommand::superViewFor(this);
    // A missing window or view does not disable the command; each blocks it only when present and
    // translating or read-only.
    setEnabled(main && !(readerSide_ ? main->readers() : main->writers()).isEmpty()
               && !(window && window->isTranslating()) && !(view && view->currentCanvasReadOnly()));
}

// Fills info from the result as a side effect, since the caller needs its geometry name too, and
// returns the type names joined by spaces. The text is empty when no geometry manager exists for a
// differing target format, and the feature type then gets no geometries.
QString TLImportFeatureTypesAction::getGeometryType(TLMainDoc* doc, const QString& keyword, const QString& sourceFormat,
                                                    const ui::cmd::SchemaResult& result, ui::cmd::GeometryInfo& info,
                                                    const ZYVFormat* format) const
{
    const QString targetFormat = doc->keywordFormat(keyword);
    const bool targetIsReader = doc->isReader(keyword);
    const bool several = doc->multiGeomTypesAllowed(keyword);
    info = ui::cmd::geometryFromFeature(result);
    if (format && !info.geometryName.isEmpty())
        info.geometryName = format->validateAttributeName(info.geometryName, {});
    QStringList names;
    // Between equal formats, whatever their case, the native names carry over unchanged, without
    // the detour through generic types or the cut to a single type below.
    if (sourceFormat.compare(targetFormat, Qt::CaseInsensitive) == 0) {
        names = info.formatGeometryNames;
    } else if (std::unique_ptr<ZYVGeomTypeMgr> geometries = ZYVGeomTypeMgr::create(targetFormat, targetIsReader)) {
        // A reader that may hold several types takes every type name of its format, whatever
        // geometry the source feature has.
        if (targetIsReader && several) {
            names = geometries->geomTypeNames();
        } else {
            // One generic type can map to several names in one text: if the first gives "a b" and
            // the second "b c", the list becomes a, b, c.
            for (const QString& generic : std::as_const(info.genericTypes))
                for (const QString& name : geometries->makeFormatSpecific(several, generic).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (!names.contains(name))
                        names.append(name);
        }
        // The target takes one type but several were found. A reader falls back to its format's
        // name for no geometry; a writer takes the format's default type, or the first name found
        // when no default is defined. With a, b and no default, a writer gets a.
        if (!several && names.size() > 1) {
            if (targetIsReader) {
                names = {geometries->makeFormatSpecific(false, QStringLiteral("zyv_no_geom"))};
            } else {
                const std::optional<FormatDefinition> definition =
                    ui::param::model::FormatUtil::instance().definition(targetFormat);
                const QString fallback = definition ? definition->info.value(QStringLiteral("DEFAULT_GEOMETRY_TYPE")) : QString();
                names = fallback.isEmpty() ? QStringList{names.first()} : QStringList{fallback};
            }
        }
    }
    names.removeDuplicates();
    return names.join(QLatin1Char(' '));
}

// Builds the node directly in the document, so a successful call has changed the model before the
// operation in onTriggered exists. The steps run from name to geometry to attributes, and the
// checks that return null come before any of them.
TLRecordNode* TLImportFeatureTypesAction::addSingleSchema(const ui::cmd::SchemaResult& result,
                                                          const QSet<QString>& chosenNames, const QString& keyword,
                                                          const QString& sourceFormat) const
{
    // A null result is the normal answer for a name that was not picked; the caller skips it.
    if (!chosenNames.contains(result.featureTypeName))
        return nullptr;
    TLMainDoc* doc = mainDocument();
    if (!doc || !doc->datasetMgr(keyword))
        return nullptr;
    const QSet<QString> formatAttributes = doc->recordNodeMgr()->getFormatAttributes(keyword);
    const QString targetFormat = doc->keywordFormat(keyword);
    const ZYVFormat format(targetFormat);
    ui::cmd::GeometryInfo info;
    const QString geometry = getGeometryType(doc, keyword, sourceFormat, result, info, &format);
    // The node can end up with another name than the source's, because uniqueName adapts it to
    // what the keyword already holds.
    TLRecordNode* node = doc->addFeatureType(keyword, doc->recordNodeMgr()->uniqueName(keyword, result.featureTypeName));
    if (!node)
        return nullptr;
    QList<zqw::GeometryDef> geometries;
    // Each type name becomes its own definition under the same geometry name: "a b" with geometry
    // name g gives (g, a) and (g, b). An unnamed geometry is called zyv_geometry.
    for (const QString& name : geometry.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        geometries.append({info.geometryName.isEmpty() ? QStringLiteral("zyv_geometry") : info.geometryName, name});
    node->setGeometries(geometries);
    node->updateGeometryDefinition();
    ZYVFeatureSchema schema;
    std::unique_ptr<ZYVDataTypeMgr> types = ZYVDataTypeMgr::create(targetFormat, doc->isReader(keyword));
    // Without a type manager for the target format, the attribute types are taken from the source
    // format's reader side.
    if (!types)
        types = ZYVDataTypeMgr::create(result.format, true);
    GetZYVFeatureSchema(result, types.get(), schema, formatAttributes, &format);
    // Attributes that belong to the target format are flagged as such by the last argument, which
    // is why the set was fetched for the keyword above.
    for (int i = 0; i < schema.count(); ++i)
        node->recordFeatureType()->addAttribute({schema.getName(i), schema.getType(i), schema.getName(i), QString()},
                                                formatAttributes.contains(schema.getName(i)));
    return node;
}

void TLImportFeatureTypesAction::onTriggered()
{
    TLMainDoc* doc = mainDocument();
    if (!doc)
        return;
    const QString title = readerSide_ ? tr("Import Reader Feature Types") : tr("Import Writer Feature Types");
    // A preset keyword skips the question; an empty one after asking ends the run with nothing
    // changed.
    QString keyword = keyword_;
    if (keyword.isEmpty())
        keyword = SelectKeywordPrompt(title, readerSide_);
    if (keyword.isEmpty())
        return;
    QList<ui::cmd::SchemaResult> results;
    QString sourceFormat;
    QString sourceDataset;
    if (!TLReadSchema(doc, dataset_, format_, keyword, readerSide_, title, QStringLiteral("tl_ft_manage"), results,
                      sourceFormat, sourceDataset, prompt_, TLReadSchemaImport, false)
        || results.isEmpty())
        return;
    // The format reported by the read wins, then the preset, then that of the first result. Taking
    // the first is valid because an empty result list has already returned.
    if (sourceFormat.isEmpty())
        sourceFormat = format_.isEmpty() ? results.first().format : format_;
    QZYVScopedCursor wait;

    // Names are compared with their qualifier. With A and B in the target and B and C read,
    // allNames is B, C and newNames is only C.
    QSet<QString> existing;
    for (const TLRecordNode* node : doc->recordNodeMgr()->getList(keyword))
        existing.insert(node->nameWithQualifier());
    QList<QString> allNames;
    QList<QString> newNames;
    for (const ui::cmd::SchemaResult& result : std::as_const(results)) {
        allNames.append(result.featureTypeName);
        if (!existing.contains(result.featureTypeName))
            newNames.append(result.featureTypeName);
    }
    QSet<QString> chosen;
    QList<QString> writers;
    bool sort = false;
    // When the pending flag is off nothing is asked and only names new to the target are imported;
    // existing ones are left alone.
    if (doc->featureTypePromptPending()) {
        QList<QString> descriptions;
        // Only an import into a reader offers the writers, so that the new feature types can be
        // added to them as well. For a writer the list stays empty.
        if (readerSide_)
            for (const QString& writer : doc->writers()) {
                writers.append(writer);
                descriptions.append(doc->keywordDescription(writer, true, -1));
            }
        TLSuperDocDelegate* delegate = doc->parent() ? doc->parent()->delegate() : nullptr;
        if (results.size() > 1 && writers.isEmpty() && delegate) {
            // Without writers to offer it is the workspace's own question, as when the model asks it.
            QList<QString> ticked = allNames;
            if (!delegate->promptUserImportFeatTypes(sourceFormat, newNames, ticked, sort))
                return;
            chosen = QSet<QString>(ticked.cbegin(), ticked.cend());
        } else if (results.size() > 1 || !writers.isEmpty()) {
            // From here on writers holds only those the user ticked; they are passed to the
            // operation at the end.
            QZYVImportFeatTypeDlg dialog(allNames, writers, descriptions, sourceFormat, newNames, true,
                                         tlcommand::dialogParent());
            if (!dialog.exec())
                return;
            writers = dialog.GetSelectedWriters();
            const QList<QString> ticked = dialog.GetSelectedFeatTypes();
            chosen = QSet<QString>(ticked.cbegin(), ticked.cend());
            sort = dialog.sorted();
        } else {
            // A single result with no writer to offer needs no question. It is taken even if its
            // name exists already, and uniqueName then settles the clash.
            chosen.insert(allNames.first());
            writers.clear();
        }
    } else {
        chosen = QSet<QString>(newNames.cbegin(), newNames.cend());
    }
    // This is the last point where the run can stop; no node has been added yet.
    if (!verifySchemaNamesEncoding(doc, results, chosen))
        return;

    // Sorted, the feature types are made in natural order of their names (Road1, Road2, Road10), so the
    // dataset lists them so.
    if (sort)
        std::stable_sort(results.begin(), results.end(), [](const ui::cmd::SchemaResult& a, const ui::cmd::SchemaResult& b) {
            return ui::core::naturalStringCompare(a.featureTypeName, b.featureTypeName);
        });
    QList<TLRecordNode*> nodes;
    QList<QString> names;
    // The chosen names form a set, so two results with the same name both pass and each gets a
    // node.
    for (const ui::cmd::SchemaResult& result : std::as_const(results))
        if (TLRecordNode* node = addSingleSchema(result, chosen, keyword, sourceFormat)) {
            if (!readerSide_ && doc->supportsStaticFeatureTypeWriting(keyword, doc->writerGenDirectives(keyword)))
                node->setConstantFeatureTypeIndicator();
            nodes.append(node);
            names.append(node->name());
            // The change is announced only once the node has its geometry, attributes and, for a
            // writer, its constant indicator.
            node->notifyOfChange(TLObjProps::Modifications(1));
        }
    if (sort)
        RecordNodeMgr::sortRecordNodeList(nodes);
    doc->updateFeatureTypesToRead();
    // Turns the question back on, so switching it off lasts for one completed run; a run that
    // returned earlier leaves the flag as it was.
    doc->setFeatureTypePromptPending(true);
    if (!nodes.isEmpty()) {
        QList<TLObject*> objects(nodes.cbegin(), nodes.cend());
        auto* add = new DatasetAddOperation(doc, objects, QString(), writers, {});
        // With a compound the step waits for the caller to run it, under the compound's own
        // handling; alone it gets a description and is executed at once.
        if (compound_) {
            compound_->addOperation(add);
        } else {
            add->setDescription(title);
            DocumentController::executeOperation(std::unique_ptr<TLSuperDocOperation>(add));
        }
        // Only an import that added something counts: a new writer whose import added nothing goes.
        imported_ = true;
    }
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->refreshDockWidgets();
}

#include "moc_tlimportfeaturetypesaction.cpp"
